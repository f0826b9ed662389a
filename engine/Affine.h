#pragma once
// 2D affine transforms for drawing and hit tests: p' = (a c) p + (tx)
//                                                      (b d)     (ty)
#include "engine/Math.h"

#include <cmath>

namespace engine {

struct Affine {
    float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;

    static Affine TRS(Vec2 t, float degrees, Vec2 s) {
        double r = degrees * 3.14159265358979323846 / 180.0;
        float cs = static_cast<float>(std::cos(r)), sn = static_cast<float>(std::sin(r));
        return {cs * s.x, sn * s.x, -sn * s.y, cs * s.y, t.x, t.y};
    }
    Affine operator*(const Affine& o) const {
        return {a * o.a + c * o.b, b * o.a + d * o.b,        a * o.c + c * o.d,
                b * o.c + d * o.d, a * o.tx + c * o.ty + tx, b * o.tx + d * o.ty + ty};
    }
    Vec2 Apply(Vec2 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
    Vec2 ApplyVector(Vec2 v) const { return {a * v.x + c * v.y, b * v.x + d * v.y}; }
    float Determinant() const { return a * d - b * c; }
    Affine Inverse() const {
        float det = Determinant();
        if (det == 0) return {0, 0, 0, 0, 0, 0};
        float ia = d / det, ib = -b / det, ic = -c / det, id = a / det;
        return {ia, ib, ic, id, -(ia * tx + ic * ty), -(ib * tx + id * ty)};
    }
    // Rotation in degrees (counter-clockwise) and scale of the x and y axes.
    float RotationDegrees() const {
        return static_cast<float>(std::atan2(b, a) * 180.0 / 3.14159265358979323846);
    }
    Vec2 Scale() const { return {std::sqrt(a * a + b * b), std::sqrt(c * c + d * d)}; }
};

} // namespace engine

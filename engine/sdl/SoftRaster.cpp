#include "engine/sdl/SoftRaster.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstring>
#include <vector>

namespace engine::raster {

namespace {

// x / 255, rounded, for x up to 65535.
inline uint32_t Div255(uint32_t x) {
    x += 128;
    return (x + (x >> 8)) >> 8;
}

inline uint32_t Pack(uint32_t r, uint32_t g, uint32_t b) {
    return 0xFF000000u | (r << 16) | (g << 8) | b;
}

// A straight-alpha colour over the pixel.
inline void OverStraight(uint32_t& d, uint32_t r, uint32_t g, uint32_t b, uint32_t a) {
    if (a == 0) return;
    if (a == 255) {
        d = Pack(r, g, b);
        return;
    }
    const uint32_t ia = 255 - a;
    d = Pack(Div255(r * a + ((d >> 16) & 255) * ia), Div255(g * a + ((d >> 8) & 255) * ia),
             Div255(b * a + (d & 255) * ia));
}

// A premultiplied colour over the pixel.
inline void OverPremultiplied(uint32_t& d, uint32_t r, uint32_t g, uint32_t b, uint32_t a) {
    if (a == 255) {
        d = Pack(r, g, b);
        return;
    }
    if ((a | r | g | b) == 0) return;
    const uint32_t ia = 255 - a;
    d = Pack(std::min(255u, r + Div255(((d >> 16) & 255) * ia)),
             std::min(255u, g + Div255(((d >> 8) & 255) * ia)), std::min(255u, b + Div255((d & 255) * ia)));
}

PixelRect Inside(const Target& t, const PixelRect& clip, const PixelRect& cover) {
    return cover.Intersect(clip).Intersect({0, 0, t.width, t.height});
}

constexpr int64_t kOne = 65536; // 16.16 fixed point

int64_t Fixed(double v) {
    return std::llround(std::clamp(v, -1e12, 1e12) * kOne);
}

int Clamp(int64_t v, int lo, int hi) {
    return static_cast<int>(std::clamp<int64_t>(v, lo, hi));
}

// Bilinear weights are 7 bits: the four corners' weights add up to 128 * 128.
constexpr uint32_t kWeight = 128;
constexpr uint32_t kWeightShift = 14;
constexpr uint32_t kHalfWeight = 1u << (kWeightShift - 1);
constexpr uint32_t kPremultipliedOne =
    (kWeight * kWeight) * 255; // a weighted alpha-times-colour sum of 255 * 255

// One bilinear sample of straight RGBA texels as a premultiplied colour.
inline void SampleRgba(const uint8_t* p00, const uint8_t* p01, const uint8_t* p10, const uint8_t* p11,
                       uint32_t wx, uint32_t wy, uint32_t& r, uint32_t& g, uint32_t& b, uint32_t& a) {
    const uint32_t w00 = (kWeight - wx) * (kWeight - wy), w01 = wx * (kWeight - wy),
                   w10 = (kWeight - wx) * wy, w11 = wx * wy;
    const uint32_t a00 = p00[3], a01 = p01[3], a10 = p10[3], a11 = p11[3];
    if ((a00 & a01 & a10 & a11) == 255) {
        r = (w00 * p00[0] + w01 * p01[0] + w10 * p10[0] + w11 * p11[0] + kHalfWeight) >> kWeightShift;
        g = (w00 * p00[1] + w01 * p01[1] + w10 * p10[1] + w11 * p11[1] + kHalfWeight) >> kWeightShift;
        b = (w00 * p00[2] + w01 * p01[2] + w10 * p10[2] + w11 * p11[2] + kHalfWeight) >> kWeightShift;
        a = 255;
        return;
    }
    const uint32_t v00 = w00 * a00, v01 = w01 * a01, v10 = w10 * a10, v11 = w11 * a11;
    a = (v00 + v01 + v10 + v11 + kHalfWeight) >> kWeightShift;
    if (a == 0) {
        r = g = b = 0;
        return;
    }
    constexpr uint32_t half = kPremultipliedOne / 2;
    r = (v00 * p00[0] + v01 * p01[0] + v10 * p10[0] + v11 * p11[0] + half) / kPremultipliedOne;
    g = (v00 * p00[1] + v01 * p01[1] + v10 * p10[1] + v11 * p11[1] + half) / kPremultipliedOne;
    b = (v00 * p00[2] + v01 * p01[2] + v10 * p10[2] + v11 * p11[2] + half) / kPremultipliedOne;
    r = std::min(r, a);
    g = std::min(g, a);
    b = std::min(b, a);
}

inline uint32_t SampleMask(const uint8_t* p00, const uint8_t* p01, const uint8_t* p10, const uint8_t* p11,
                           uint32_t wx, uint32_t wy) {
    const uint32_t w00 = (kWeight - wx) * (kWeight - wy), w01 = wx * (kWeight - wy),
                   w10 = (kWeight - wx) * wy, w11 = wx * wy;
    return (w00 * *p00 + w01 * *p01 + w10 * *p10 + w11 * *p11 + kHalfWeight) >> kWeightShift;
}

// A premultiplied colour tinted by a straight one.
inline void Tint(uint32_t& r, uint32_t& g, uint32_t& b, uint32_t& a, const Rgba& t) {
    r = Div255(Div255(r * t.r) * t.a);
    g = Div255(Div255(g * t.g) * t.a);
    b = Div255(Div255(b * t.b) * t.a);
    a = Div255(a * t.a);
}

// The columns of a copy: for every pixel of the span, the texel (and its right neighbour) and the
// weight between them.
struct Columns {
    std::vector<int32_t> a, b;
    std::vector<uint8_t> w;
};

template <bool kBilinear, bool kMask, bool kTint>
void CopyRows(const Target& t, const PixelRect& r, const Source& s, const Columns& cols, int64_t vb,
              int64_t dv, int ty0, int ty1, Rgba tint) {
    const int w = r.Width();
    for (int py = r.y0; py < r.y1; ++py) {
        const int64_t V = vb + py * dv;
        uint32_t* d = t.pixels + static_cast<size_t>(py) * t.stride + r.x0;
        if constexpr (!kBilinear) {
            const uint8_t* row = s.data + static_cast<size_t>(Clamp(V >> 16, ty0, ty1)) * s.pitch;
            for (int i = 0; i < w; ++i) {
                const uint8_t* p = row + cols.a[i];
                if constexpr (kMask) {
                    uint32_t a = kTint ? Div255(p[0] * uint32_t(tint.a)) : p[0];
                    OverStraight(d[i], tint.r, tint.g, tint.b, a);
                } else {
                    uint32_t cr = p[0], cg = p[1], cb = p[2], ca = p[3];
                    if constexpr (kTint) {
                        cr = Div255(cr * tint.r);
                        cg = Div255(cg * tint.g);
                        cb = Div255(cb * tint.b);
                        ca = Div255(ca * tint.a);
                    }
                    OverStraight(d[i], cr, cg, cb, ca);
                }
            }
        } else {
            const int64_t fl = V >> 16;
            const uint32_t wy = static_cast<uint32_t>((V >> 9) & (kWeight - 1));
            const uint8_t* row0 = s.data + static_cast<size_t>(Clamp(fl, ty0, ty1)) * s.pitch;
            const uint8_t* row1 = s.data + static_cast<size_t>(Clamp(fl + 1, ty0, ty1)) * s.pitch;
            for (int i = 0; i < w; ++i) {
                const int32_t ca = cols.a[i], cb = cols.b[i];
                const uint32_t wx = cols.w[i];
                if constexpr (kMask) {
                    uint32_t a = SampleMask(row0 + ca, row0 + cb, row1 + ca, row1 + cb, wx, wy);
                    if constexpr (kTint) a = Div255(a * tint.a);
                    OverStraight(d[i], tint.r, tint.g, tint.b, a);
                } else {
                    uint32_t pr, pg, pb, pa;
                    SampleRgba(row0 + ca, row0 + cb, row1 + ca, row1 + cb, wx, wy, pr, pg, pb, pa);
                    if constexpr (kTint) Tint(pr, pg, pb, pa, tint);
                    OverPremultiplied(d[i], pr, pg, pb, pa);
                }
            }
        }
    }
}

// Four 16-bit lanes in a 64-bit word: red, blue, green and alpha of a pixel (in that order, the
// cheapest to spread the bytes into), each 0..255 with room for a product of two bytes, so that
// one multiplication works on all four at once.
constexpr uint64_t kLanes = 0x00FF00FF00FF00FFull;

inline uint64_t Lanes(const uint8_t* rgba) {
    uint32_t v;
    std::memcpy(&v, rgba, 4);
    if constexpr (std::endian::native == std::endian::little) {
        // bytes r g b a: r and b stay in lanes 0 and 1, g and a move up to lanes 2 and 3
        return (v & 0x00FF00FFu) | (static_cast<uint64_t>(v & 0xFF00FF00u) << 24);
    } else {
        return static_cast<uint64_t>(rgba[0]) | (static_cast<uint64_t>(rgba[2]) << 16) |
               (static_cast<uint64_t>(rgba[1]) << 32) | (static_cast<uint64_t>(rgba[3]) << 48);
    }
}

// Each lane / 255, rounded (lanes up to 65535).
inline uint64_t LanesDiv255(uint64_t x) {
    x += 0x0080008000800080ull;
    return ((x + ((x >> 8) & kLanes)) >> 8) & kLanes;
}

// Straight colour to premultiplied.
inline uint64_t Premultiply(uint64_t p) {
    const uint64_t a = p >> 48;
    if (a == 255) return p;
    return LanesDiv255((p & 0x0000FFFFFFFFFFFFull) * a) | (a << 48);
}

// a + (b - a) * w / 128 in every lane (w 0..128).
inline uint64_t LanesLerp(uint64_t a, uint64_t b, uint32_t w) {
    return ((a * (kWeight - w) + b * w + 0x0040004000400040ull) >> 7) & kLanes;
}

// A premultiplied colour (lanes) over the pixel.
inline void OverLanes(uint32_t& d, uint64_t p) {
    const uint32_t a = static_cast<uint32_t>(p >> 48);
    if (a == 255) {
        d = Pack(static_cast<uint32_t>(p & 255), static_cast<uint32_t>((p >> 32) & 255),
                 static_cast<uint32_t>((p >> 16) & 255));
        return;
    }
    if (p == 0) return;
    const uint64_t dl = ((d >> 16) & 255) | (static_cast<uint64_t>(d & 255) << 16) |
                        (static_cast<uint64_t>((d >> 8) & 255) << 32);
    const uint64_t o = p + LanesDiv255(dl * (255 - a));
    auto lane = [&](int k) {
        return std::min<uint32_t>(255, static_cast<uint32_t>((o >> (16 * k)) & 0xFFFF));
    };
    d = Pack(lane(0), lane(2), lane(1));
}

// One row of texels, from the line's first, as premultiplied lanes: all of them, or only those
// listed (an image squeezed to less than half its width reads only two texels per pixel).
template <bool kOpaque>
void LanesRow(const uint8_t* texels, size_t count, const std::vector<int32_t>* only, uint64_t* out) {
    auto lanes = [&](size_t x) {
        const uint64_t p = Lanes(texels + x * 4);
        out[x] = kOpaque ? p : Premultiply(p);
    };
    if (only) {
        for (int32_t x : *only)
            lanes(static_cast<size_t>(x));
    } else {
        for (size_t x = 0; x < count; ++x)
            lanes(x);
    }
}

// Bilinear rows of an RGBA image: each row of the picture first blends the two texel rows it lies
// between (premultiplied) into a line, then every pixel blends two neighbours of that line. The
// two texel rows are kept as lanes: the next row of the picture mostly lies between the lower one
// and the one below it, so each texel row is spread and premultiplied once.
template <bool kTint, bool kOpaque>
void BilinearRgbaRows(const Target& t, const PixelRect& r, const Source& s, const Columns& cols,
                      int lineFirst, int lineLast, int64_t vb, int64_t dv, int ty0, int ty1, Rgba tint) {
    thread_local std::vector<uint64_t> line, upper, lower;
    thread_local std::vector<int32_t> needed;
    const size_t count = static_cast<size_t>(lineLast - lineFirst + 1);
    line.resize(count);
    upper.resize(count);
    lower.resize(count);
    const int w = r.Width();
    // Squeezed to less than half its width, a row reads fewer texels than the line holds: only
    // those are worked out (the others are never read).
    const std::vector<int32_t>* only = nullptr;
    if (count > 2 * static_cast<size_t>(w)) {
        needed.clear();
        for (int i = 0; i < w; ++i) {
            needed.push_back(cols.a[i]);
            needed.push_back(cols.b[i]);
        }
        std::sort(needed.begin(), needed.end());
        needed.erase(std::unique(needed.begin(), needed.end()), needed.end());
        only = &needed;
    }
    int lastRow0 = -1, lastRow1 = -1;
    uint32_t lastWy = 0;
    int upperRow = -1, lowerRow = -1;  // the texel rows held in upper and lower
    const uint64_t* current = nullptr; // this row's line: line, or upper when it lies on a texel row
    auto texels = [&](int j) {
        return s.data + static_cast<size_t>(j) * s.pitch + static_cast<size_t>(lineFirst) * 4;
    };
    for (int py = r.y0; py < r.y1; ++py) {
        const int64_t V = vb + py * dv;
        const int64_t fl = V >> 16;
        const int j0 = Clamp(fl, ty0, ty1), j1 = Clamp(fl + 1, ty0, ty1);
        const uint32_t wy = j0 == j1 ? 0 : static_cast<uint32_t>((V >> 9) & (kWeight - 1));
        if (j0 != lastRow0 || j1 != lastRow1 || wy != lastWy) {
            if (j0 == lowerRow) {
                std::swap(upper, lower);
                std::swap(upperRow, lowerRow);
            }
            if (j0 != upperRow) {
                LanesRow<kOpaque>(texels(j0), count, only, upper.data());
                upperRow = j0;
            }
            if (wy == 0) {
                current = upper.data();
            } else {
                if (j1 != lowerRow) {
                    LanesRow<kOpaque>(texels(j1), count, only, lower.data());
                    lowerRow = j1;
                }
                const uint64_t* p0 = upper.data();
                const uint64_t* p1 = lower.data();
                if (only) {
                    for (int32_t x : *only)
                        line[x] = LanesLerp(p0[x], p1[x], wy);
                } else {
                    for (size_t x = 0; x < count; ++x)
                        line[x] = LanesLerp(p0[x], p1[x], wy);
                }
                current = line.data();
            }
            lastRow0 = j0;
            lastRow1 = j1;
            lastWy = wy;
        }
        uint32_t* d = t.pixels + static_cast<size_t>(py) * t.stride + r.x0;
        for (int i = 0; i < w; ++i) {
            uint64_t p = LanesLerp(current[cols.a[i]], current[cols.b[i]], cols.w[i]);
            if constexpr (kTint) {
                uint32_t pr = static_cast<uint32_t>(p & 255), pb = static_cast<uint32_t>((p >> 16) & 255),
                         pg = static_cast<uint32_t>((p >> 32) & 255), pa = static_cast<uint32_t>(p >> 48);
                Tint(pr, pg, pb, pa, tint);
                p = pr | (static_cast<uint64_t>(pb) << 16) | (static_cast<uint64_t>(pg) << 32) |
                    (static_cast<uint64_t>(pa) << 48);
            }
            OverLanes(d[i], p);
        }
    }
}

// Integer division rounded down and up (b > 0).
int64_t FloorDiv(int64_t a, int64_t b) {
    int64_t q = a / b;
    return (a % b != 0 && (a < 0)) ? q - 1 : q;
}
int64_t CeilDiv(int64_t a, int64_t b) {
    int64_t q = a / b;
    return (a % b != 0 && (a > 0)) ? q + 1 : q;
}

void Triangle(const Target& t, const PixelRect& area, const Vertex& v0, const Vertex& v1, const Vertex& v2,
              const Source* src, const PixelRect& uvBounds) {
    // Positions in 1/256 pixels; every edge test is exact integer arithmetic.
    auto fx = [](float f) { return std::llround(std::clamp(static_cast<double>(f), -1e6, 1e6) * 256.0); };
    const Vertex corners[3] = {v0, v1, v2};
    PixelRect box = TrianglesCover(corners, 3).Intersect(area);
    if (box.Empty()) return;
    const Vertex* p[3] = {&v0, &v1, &v2};
    int64_t X[3] = {fx(v0.x), fx(v1.x), fx(v2.x)}, Y[3] = {fx(v0.y), fx(v1.y), fx(v2.y)};
    int64_t area2 = (X[1] - X[0]) * (Y[2] - Y[0]) - (X[2] - X[0]) * (Y[1] - Y[0]);
    if (area2 == 0) return;
    if (area2 < 0) {
        std::swap(p[1], p[2]);
        std::swap(X[1], X[2]);
        std::swap(Y[1], Y[2]);
        area2 = -area2;
    }
    // Edge k is the one opposite vertex k; E_k > 0 inside. A pixel centre on an edge belongs to
    // the triangle when the edge runs up, or right along a row: of two triangles sharing the edge
    // exactly one owns it.
    int64_t A[3], B[3], C[3], threshold[3];
    for (int k = 0; k < 3; ++k) {
        const int i = (k + 1) % 3, j = (k + 2) % 3;
        const int64_t dx = X[j] - X[i], dy = Y[j] - Y[i];
        // E(px, py) = dx * (Py - Yi) - dy * (Px - Xi), with P the pixel centre in 1/256 pixels
        A[k] = -dy * 256;
        B[k] = dx * 256;
        C[k] = dx * (128 - Y[i]) - dy * (128 - X[i]);
        const bool owns = dy < 0 || (dy == 0 && dx > 0);
        threshold[k] = owns ? 0 : 1;
    }
    const double inv = 1.0 / static_cast<double>(area2);
    const bool textured = src && src->data;
    const int ux0 = textured ? std::clamp(uvBounds.x0, 0, src->width - 1) : 0;
    const int ux1 = textured ? std::clamp(uvBounds.x1 - 1, ux0, src->width - 1) : 0;
    const int uy0 = textured ? std::clamp(uvBounds.y0, 0, src->height - 1) : 0;
    const int uy1 = textured ? std::clamp(uvBounds.y1 - 1, uy0, src->height - 1) : 0;
    const int bpp = textured && src->mask ? 1 : 4;
    for (int py = box.y0; py < box.y1; ++py) {
        // The span of this row where all three edge tests pass, from the exact edge values.
        int64_t lo = box.x0, hi = box.x1 - 1;
        int64_t rowE[3];
        for (int k = 0; k < 3; ++k) {
            rowE[k] = A[k] * box.x0 + B[k] * py + C[k];
            const int64_t need = threshold[k] - rowE[k]; // A * (x - x0) >= need
            if (A[k] > 0)
                lo = std::max(lo, box.x0 + CeilDiv(need, A[k]));
            else if (A[k] < 0)
                hi = std::min(hi, box.x0 + FloorDiv(-need, -A[k]));
            else if (need > 0)
                hi = lo - 1;
        }
        if (lo > hi) continue;
        uint32_t* d = t.pixels + static_cast<size_t>(py) * t.stride;
        for (int64_t px = lo; px <= hi; ++px) {
            const int64_t off = px - box.x0;
            const double l0 = static_cast<double>(rowE[0] + A[0] * off) * inv;
            const double l1 = static_cast<double>(rowE[1] + A[1] * off) * inv;
            const double l2 = 1.0 - l0 - l1;
            auto lerp = [&](float Vertex::*f) {
                return static_cast<float>(l0 * (p[0]->*f) + l1 * (p[1]->*f) + l2 * (p[2]->*f));
            };
            auto byte = [](float v) { return static_cast<uint32_t>(std::lround(std::clamp(v, 0.f, 255.f))); };
            Rgba c{static_cast<uint8_t>(byte(lerp(&Vertex::r))), static_cast<uint8_t>(byte(lerp(&Vertex::g))),
                   static_cast<uint8_t>(byte(lerp(&Vertex::b))),
                   static_cast<uint8_t>(byte(lerp(&Vertex::a)))};
            if (!textured) {
                OverStraight(d[px], c.r, c.g, c.b, c.a);
                continue;
            }
            const int64_t U = Fixed(lerp(&Vertex::u)) - kOne / 2, V = Fixed(lerp(&Vertex::v)) - kOne / 2;
            const int x0 = Clamp(U >> 16, ux0, ux1), x1 = Clamp((U >> 16) + 1, ux0, ux1);
            const int y0 = Clamp(V >> 16, uy0, uy1), y1 = Clamp((V >> 16) + 1, uy0, uy1);
            const uint32_t wx = static_cast<uint32_t>((U >> 9) & (kWeight - 1));
            const uint32_t wy = static_cast<uint32_t>((V >> 9) & (kWeight - 1));
            const uint8_t* r0 = src->data + static_cast<size_t>(y0) * src->pitch;
            const uint8_t* r1 = src->data + static_cast<size_t>(y1) * src->pitch;
            if (src->mask) {
                uint32_t a = SampleMask(r0 + x0, r0 + x1, r1 + x0, r1 + x1, wx, wy);
                OverStraight(d[px], c.r, c.g, c.b, Div255(a * c.a));
            } else {
                uint32_t pr, pg, pb, pa;
                SampleRgba(r0 + x0 * bpp, r0 + x1 * bpp, r1 + x0 * bpp, r1 + x1 * bpp, wx, wy, pr, pg, pb,
                           pa);
                Tint(pr, pg, pb, pa, c);
                OverPremultiplied(d[px], pr, pg, pb, pa);
            }
        }
    }
}

} // namespace

PixelRect Cover(float x0, float y0, float x1, float y1) {
    if (x1 < x0) std::swap(x0, x1);
    if (y1 < y0) std::swap(y0, y1);
    PixelRect r{PixelEdge(x0), PixelEdge(y0), PixelEdge(x1), PixelEdge(y1)};
    return r.Empty() ? PixelRect{} : r;
}

void FillRect(const Target& t, const PixelRect& clip, float x0, float y0, float x1, float y1, Rgba c) {
    const PixelRect r = Inside(t, clip, Cover(x0, y0, x1, y1));
    if (r.Empty() || c.a == 0) return;
    if (c.a == 255) {
        const uint32_t p = Pack(c.r, c.g, c.b);
        for (int y = r.y0; y < r.y1; ++y)
            std::fill_n(t.pixels + static_cast<size_t>(y) * t.stride + r.x0, r.Width(), p);
        return;
    }
    const uint32_t ia = 255 - c.a, cr = c.r * uint32_t(c.a), cg = c.g * uint32_t(c.a),
                   cb = c.b * uint32_t(c.a);
    for (int y = r.y0; y < r.y1; ++y) {
        uint32_t* d = t.pixels + static_cast<size_t>(y) * t.stride;
        for (int x = r.x0; x < r.x1; ++x) {
            const uint32_t v = d[x];
            d[x] = Pack(Div255(cr + ((v >> 16) & 255) * ia), Div255(cg + ((v >> 8) & 255) * ia),
                        Div255(cb + (v & 255) * ia));
        }
    }
}

void CopyRect(const Target& t, const PixelRect& clip, float x0, float y0, float x1, float y1, const Source& s,
              float u0, float v0, float u1, float v1, Rgba tint, Filter filter, bool opaqueTexels) {
    if (!s.data || s.width <= 0 || s.height <= 0 || tint.a == 0) return;
    for (float f : {x0, y0, x1, y1, u0, v0, u1, v1})
        if (!std::isfinite(f)) return;
    if (x1 < x0) {
        std::swap(x0, x1);
        std::swap(u0, u1);
    }
    if (y1 < y0) {
        std::swap(y0, y1);
        std::swap(v0, v1);
    }
    if (!(x1 > x0) || !(y1 > y0)) return;
    const PixelRect r = Inside(t, clip, Cover(x0, y0, x1, y1));
    if (r.Empty()) return;
    // The texels the corners span (inclusive): no sample reaches a neighbour on the sheet.
    const int tx0 = Clamp(static_cast<int64_t>(std::floor(std::min(u0, u1))), 0, s.width - 1);
    const int tx1 = Clamp(static_cast<int64_t>(std::ceil(std::max(u0, u1))) - 1, tx0, s.width - 1);
    const int ty0 = Clamp(static_cast<int64_t>(std::floor(std::min(v0, v1))), 0, s.height - 1);
    const int ty1 = Clamp(static_cast<int64_t>(std::ceil(std::max(v0, v1))) - 1, ty0, s.height - 1);
    // The texel under the centre of pixel p is u0 + (p + 0.5 - x0) * (u1 - u0) / (x1 - x0): a
    // function of p alone, in 16.16 fixed point.
    const double sx = (static_cast<double>(u1) - u0) / (static_cast<double>(x1) - x0);
    const double sy = (static_cast<double>(v1) - v0) / (static_cast<double>(y1) - y0);
    const int64_t du = Fixed(sx), dv = Fixed(sy);
    int64_t ub = Fixed(u0 + (0.5 - x0) * sx), vb = Fixed(v0 + (0.5 - y0) * sy);
    const bool bilinear = filter == Filter::Bilinear;
    if (bilinear) {
        ub -= kOne / 2;
        vb -= kOne / 2;
    }
    thread_local Columns cols;
    const int w = r.Width();
    cols.a.resize(static_cast<size_t>(w));
    cols.b.resize(static_cast<size_t>(w));
    cols.w.resize(static_cast<size_t>(w));
    const bool tinted = !(tint == Rgba{});
    // RGBA images filtered go through a line of blended texels, indexed from its first texel.
    const bool viaLine = bilinear && !s.mask;
    const int bpp = s.mask ? 1 : 4;
    int lineFirst = tx1, lineLast = tx0;
    for (int i = 0; i < w; ++i) {
        const int64_t U = ub + (r.x0 + i) * du;
        const int64_t fl = U >> 16;
        const int a = Clamp(fl, tx0, tx1), b = Clamp(fl + 1, tx0, tx1);
        lineFirst = std::min(lineFirst, std::min(a, b));
        lineLast = std::max(lineLast, std::max(a, b));
        cols.a[i] = a * bpp;
        cols.b[i] = b * bpp;
        cols.w[i] = static_cast<uint8_t>((U >> 9) & (kWeight - 1));
    }
    if (viaLine) {
        for (int i = 0; i < w; ++i) {
            cols.a[i] = cols.a[i] / 4 - lineFirst;
            cols.b[i] = cols.b[i] / 4 - lineFirst;
        }
        if (tinted) {
            if (opaqueTexels)
                BilinearRgbaRows<true, true>(t, r, s, cols, lineFirst, lineLast, vb, dv, ty0, ty1, tint);
            else
                BilinearRgbaRows<true, false>(t, r, s, cols, lineFirst, lineLast, vb, dv, ty0, ty1, tint);
        } else if (opaqueTexels) {
            BilinearRgbaRows<false, true>(t, r, s, cols, lineFirst, lineLast, vb, dv, ty0, ty1, tint);
        } else {
            BilinearRgbaRows<false, false>(t, r, s, cols, lineFirst, lineLast, vb, dv, ty0, ty1, tint);
        }
        return;
    }
    const int key = (bilinear ? 4 : 0) | (s.mask ? 2 : 0) | (tinted ? 1 : 0);
    switch (key) {
    case 0:
        return CopyRows<false, false, false>(t, r, s, cols, vb, dv, ty0, ty1, tint);
    case 1:
        return CopyRows<false, false, true>(t, r, s, cols, vb, dv, ty0, ty1, tint);
    case 2:
        return CopyRows<false, true, false>(t, r, s, cols, vb, dv, ty0, ty1, tint);
    case 3:
        return CopyRows<false, true, true>(t, r, s, cols, vb, dv, ty0, ty1, tint);
    case 4:
        return CopyRows<true, false, false>(t, r, s, cols, vb, dv, ty0, ty1, tint);
    case 5:
        return CopyRows<true, false, true>(t, r, s, cols, vb, dv, ty0, ty1, tint);
    case 6:
        return CopyRows<true, true, false>(t, r, s, cols, vb, dv, ty0, ty1, tint);
    default:
        return CopyRows<true, true, true>(t, r, s, cols, vb, dv, ty0, ty1, tint);
    }
}

PixelRect TrianglesCover(const Vertex* v, size_t count) {
    if (count < 3) return {};
    for (size_t i = 0; i < count; ++i)
        if (!std::isfinite(v[i].x) || !std::isfinite(v[i].y)) return {};
    float minx = v[0].x, maxx = v[0].x, miny = v[0].y, maxy = v[0].y;
    for (size_t i = 1; i < count; ++i) {
        minx = std::min(minx, v[i].x);
        maxx = std::max(maxx, v[i].x);
        miny = std::min(miny, v[i].y);
        maxy = std::max(maxy, v[i].y);
    }
    // as far as the triangles' positions are taken (Triangle clamps them the same way)
    minx = std::clamp(minx, -1e6f, 1e6f);
    miny = std::clamp(miny, -1e6f, 1e6f);
    maxx = std::clamp(maxx, -1e6f, 1e6f);
    maxy = std::clamp(maxy, -1e6f, 1e6f);
    // pixel centres from min to max, with room for the 1/256-pixel rounding of the vertices
    constexpr double e = 1.0 / 256;
    PixelRect r{static_cast<int>(std::ceil(minx - 0.5 - e)), static_cast<int>(std::ceil(miny - 0.5 - e)),
                static_cast<int>(std::floor(maxx - 0.5 + e)) + 1,
                static_cast<int>(std::floor(maxy - 0.5 + e)) + 1};
    return r.Empty() ? PixelRect{} : r;
}

void Triangles(const Target& t, const PixelRect& clip, const Vertex* v, size_t count, const Source* src,
               const PixelRect& uvBounds) {
    const PixelRect area = clip.Intersect({0, 0, t.width, t.height});
    if (area.Empty()) return;
    for (size_t k = 0; k + 2 < count; k += 3)
        Triangle(t, area, v[k], v[k + 1], v[k + 2], src, uvBounds);
}

} // namespace engine::raster

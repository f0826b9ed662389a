/*
 * Builds and plays the win animations, in which each piece's pose is a pure function of the
 * animation number, piece index, time and four random numbers. RegisterTemplates gives the engine
 * one builder per animation; BuildTemplate makes the pieces and a stage whose clip ends with the
 * event that WinAni3dEvents relays. While it runs, WinAnimationPlayer adds up frame time and
 * applies what Motion returns. The recipe table, ShapeOf, Motion and the special cases in
 * BuildPiece share the same numbering, so a renumbering has to reach all of them.
 */
#include "table/WinAnimations.h"

#include "app/UIKit.h"
#include "engine/Animator.h"
#include "engine/Runtime.h"
#include "engine/Sprite.h"
#include "engine/Time.h"
#include "table/WinAni3dEvents.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <map>
#include <random>

namespace {

using engine::Color;
using engine::Vec2;

constexpr float kPi = 3.14159265358979f;
// Half the width and height of the area the animations use (table scale 0.9).
constexpr float kHalfW = 1.9f;
constexpr float kHalfH = 3.1f;

// ---------------------------------------------------------------- generated shapes

enum class Shape { CardFace, CardBack, Circle, Ring, Star, Confetti, Ray, Glyph };

// Coverage of a pixel by a shape given as an inside test (4 x 4 samples).
template <class F> std::shared_ptr<engine::Sprite> Rasterize(int w, int h, const char* name, F inside) {
    std::vector<uint8_t> rgba(static_cast<size_t>(w) * h * 4, 0);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            float r = 0, g = 0, b = 0, a = 0;
            for (int sy = 0; sy < 4; ++sy)
                for (int sx = 0; sx < 4; ++sx) {
                    // The samples sit at 0.125, 0.375, 0.625 and 0.875 of the pixel in both
                    // directions.
                    float px = x + (sx + 0.5f) / 4, py = y + (sy + 0.5f) / 4;
                    Color c;
                    if (inside(px, py, c)) {
                        // Colours are weighted by alpha here and divided by the summed alpha
                        // below, so a half-covered edge pixel keeps the shape's colour instead of
                        // darkening.
                        r += c.r * c.a;
                        g += c.g * c.a;
                        b += c.b * c.a;
                        a += c.a;
                    }
                }
            size_t o = (static_cast<size_t>(y) * w + x) * 4;
            // A pixel that no sample hits stays transparent black, and the division by zero is
            // avoided.
            if (a > 0) {
                rgba[o] = static_cast<uint8_t>(std::clamp(r / a, 0.f, 1.f) * 255);
                rgba[o + 1] = static_cast<uint8_t>(std::clamp(g / a, 0.f, 1.f) * 255);
                rgba[o + 2] = static_cast<uint8_t>(std::clamp(b / a, 0.f, 1.f) * 255);
            }
            // Alpha is the mean over all 16 samples: 8 opaque hits give 0.5, stored as 127.
            rgba[o + 3] = static_cast<uint8_t>(std::clamp(a / 16, 0.f, 1.f) * 255);
        }
    return engine::Sprite::FromRGBA(w, h, std::move(rgba), name);
}

bool InRoundRect(float x, float y, float w, float h, float r) {
    if (x < 0 || y < 0 || x > w || y > h) return false;
    // Moves the point to the nearest spot of the rectangle inset by r; the point is inside if it
    // lies within r of that spot. With 88 x 136 and r = 9, the point (1, 1) goes to (9, 9), and 64
    // + 64 exceeds 81, so it is cut off; (1, 50) gives 64 and is inside. The width and height must
    // be at least 2r, or std::clamp gets reversed bounds.
    float cx = std::clamp(x, r, w - r), cy = std::clamp(y, r, h - r);
    float dx = x - cx, dy = y - cy;
    return dx * dx + dy * dy <= r * r;
}

bool InStar(float x, float y, float cx, float cy, float outer, float inner) {
    // Point in the ten-cornered polygon (even-odd rule).
    std::array<Vec2, 10> p;
    for (int i = 0; i < 10; ++i) {
        // Corners lie 36 degrees apart, starting at the one with the smallest y, and alternate
        // between the outer and inner radius.
        float a = -kPi / 2 + i * kPi / 5;
        float r = i % 2 ? inner : outer;
        p[static_cast<size_t>(i)] = {cx + r * std::cos(a), cy + r * std::sin(a)};
    }
    bool in = false;
    // j trails i by one and starts at 9, so the closing edge from the last corner to the first is
    // included.
    for (size_t i = 0, j = 9; i < 10; j = i++) {
        // The first test passes only edges whose ends lie on different sides of y. It also keeps
        // horizontal edges out, whose height would make the division one by zero.
        if ((p[i].y > y) != (p[j].y > y) && x < (p[j].x - p[i].x) * (y - p[i].y) / (p[j].y - p[i].y) + p[i].x)
            in = !in;
    }
    return in;
}

std::shared_ptr<engine::Sprite> ShapeSprite(Shape shape) {
    // Each shape is drawn once and the sprite is then shared by its pieces. Most shapes are plain
    // white so that the renderer's colour can tint them.
    static std::map<Shape, std::shared_ptr<engine::Sprite>> cache;
    auto it = cache.find(shape);
    if (it != cache.end()) return it->second;
    std::shared_ptr<engine::Sprite> s;
    const Color white{1, 1, 1, 1};
    switch (shape) {
    case Shape::CardFace:
        s = Rasterize(88, 136, "win_card_face", [&](float x, float y, Color& c) {
            if (!InRoundRect(x, y, 88, 136, 9)) return false;
            // Leaves a grey outline 2.5 pixels wide around the white face.
            c = InRoundRect(x - 2.5f, y - 2.5f, 83, 131, 7) ? white : Color{0.55f, 0.55f, 0.6f, 1};
            return true;
        });
        break;
    case Shape::CardBack:
        s = Rasterize(88, 136, "win_card_back", [&](float x, float y, Color& c) {
            if (!InRoundRect(x, y, 88, 136, 9)) return false;
            bool inner = InRoundRect(x - 7, y - 7, 74, 122, 5);
            bool frame = InRoundRect(x - 4, y - 4, 80, 128, 7) && !inner;
            // Diagonal stripes: x + y = 20 falls in band 3, which is odd and so dark, and x + y =
            // 26 in band 4, which is light.
            bool stripe = static_cast<int>((x + y) / 6) % 2 == 0;
            // The order of the tests builds the rim from the outside in: pale up to 2.5 pixels,
            // white between 4 and 7. Between 2.5 and 4 neither test holds, and the dark blue shows
            // as a thin line.
            if (!InRoundRect(x - 2.5f, y - 2.5f, 83, 131, 7))
                c = {0.85f, 0.85f, 0.9f, 1};
            else if (frame)
                c = white;
            else
                c = stripe && inner ? Color{0.16f, 0.32f, 0.78f, 1} : Color{0.11f, 0.24f, 0.62f, 1};
            return true;
        });
        break;
    case Shape::Circle:
        s = Rasterize(64, 64, "win_circle", [&](float x, float y, Color& c) {
            float d = std::hypot(x - 32, y - 32) / 32;
            if (d > 1) return false;
            // Solid up to 70% of the radius, then a linear fade: at 0.85 the alpha is 0.5.
            c = {1, 1, 1, d < 0.7f ? 1.f : (1 - d) / 0.3f};
            return true;
        });
        break;
    case Shape::Ring:
        s = Rasterize(64, 64, "win_ring", [&](float x, float y, Color& c) {
            float d = std::hypot(x - 32, y - 32);
            if (d > 31 || d < 25) return false;
            c = white;
            return true;
        });
        break;
    case Shape::Star:
        s = Rasterize(64, 64, "win_star", [&](float x, float y, Color& c) {
            if (!InStar(x, y, 32, 33, 31, 13)) return false;
            c = white;
            return true;
        });
        break;
    case Shape::Confetti:
        s = Rasterize(16, 10, "win_confetti", [&](float, float, Color& c) {
            c = white;
            return true;
        });
        break;
    case Shape::Ray:
        s = Rasterize(24, 256, "win_ray", [&](float x, float y, Color& c) {
            // The ray tapers and fades together: halfway along, at y = 128, it is 6 pixels wide to
            // each side with alpha 0.5.
            float half = 12 * (1 - y / 256);
            if (std::fabs(x - 12) > half) return false;
            c = {1, 1, 1, 1 - y / 256};
            return true;
        });
        break;
    // Suit symbols are not drawn here; BuildPiece takes them from UIKit's art and never asks for
    // this shape.
    case Shape::Glyph:
        break;
    }
    cache[shape] = s;
    return s;
}

// ---------------------------------------------------------------- the 31 animations

struct Recipe {
    const char* title;
    float duration;
    // Number of pieces. Many cases of Motion are laid out for exactly this number, such as 64 as
    // four bursts of 16 or 21 as three rows of seven, so change both together.
    int count;
};

// The position in this table is the animation's number.
constexpr Recipe kRecipes[WinAnimations::kCount] = {
    {"Card fountain", 3.5f, 40},  {"Card cascade", 4.0f, 24}, {"Confetti rain", 3.5f, 70},
    {"Fireworks", 3.5f, 64},      {"Star burst", 3.0f, 36},   {"Card spiral", 3.5f, 32},
    {"Suit shower", 3.5f, 40},    {"Ripples", 3.5f, 10},      {"Card fan", 3.5f, 13},
    {"Heart bloom", 3.8f, 36},    {"Vortex", 3.0f, 48},       {"Rising bubbles", 3.5f, 30},
    {"Starfield", 3.0f, 50},      {"Card wave", 3.5f, 21},    {"Card tornado", 3.5f, 30},
    {"Flip parade", 3.5f, 20},    {"Sunburst", 3.0f, 16},     {"Snowfall", 3.5f, 60},
    {"Comets", 3.2f, 40},         {"Pinwheel", 3.5f, 24},     {"Helix", 3.5f, 40},
    {"Dominoes", 3.5f, 10},       {"Card rainbow", 3.5f, 35}, {"Petals", 3.5f, 40},
    {"Bouncing suits", 3.5f, 16}, {"Orbits", 3.5f, 36},       {"Card shuffle", 3.6f, 20},
    {"Card zoom", 3.0f, 24},      {"Spotlights", 3.5f, 6},    {"Confetti cannons", 3.5f, 60},
    {"Grand finale", 4.0f, 55},
};

const Color kPalette[] = {{0.98f, 0.33f, 0.33f, 1}, {1.0f, 0.78f, 0.2f, 1},   {0.3f, 0.85f, 0.45f, 1},
                          {0.3f, 0.6f, 1.0f, 1},    {0.75f, 0.45f, 0.95f, 1}, {1.0f, 0.5f, 0.8f, 1},
                          {0.3f, 0.9f, 0.95f, 1},   {1.0f, 0.6f, 0.25f, 1}};
const Color kRainbow[] = {{0.95f, 0.25f, 0.25f, 1}, {1.0f, 0.55f, 0.15f, 1}, {1.0f, 0.9f, 0.2f, 1},
                          {0.3f, 0.85f, 0.35f, 1},  {0.25f, 0.6f, 1.0f, 1},  {0.35f, 0.3f, 0.9f, 1},
                          {0.7f, 0.35f, 0.9f, 1}};
// Red suits stand at the odd places, which SuitIsRed relies on.
const char* const kSuitArt[] = {"suit_spade", "suit_heart", "suit_club", "suit_diamond"};

bool SuitIsRed(int suit) {
    return suit % 2 == 1;
}

Shape ShapeOf(int anim, int i) {
    switch (anim) {
    case 0:
    case 1:
    case 5:
    case 8:
    case 13:
    case 15:
    case 19:
    case 21:
    case 22:
    case 26:
    case 27:
        // In the shuffle the odd pieces form the right-hand stack, so one stack shows faces and
        // the other backs; in the pinwheel the blades alternate.
        return (anim == 19 || anim == 26) && i % 2 ? Shape::CardBack : Shape::CardFace;
    case 14:
        return i % 3 == 0 ? Shape::CardBack : Shape::CardFace;
    case 2:
    case 29:
        return Shape::Confetti;
    case 3:
    case 10:
    case 18:
    case 20:
    case 25:
    case 28:
        return Shape::Circle;
    case 4:
    case 12:
        return Shape::Star;
    case 6:
    case 9:
    case 23:
    case 24:
        return Shape::Glyph;
    case 7:
    case 11:
        return Shape::Ring;
    case 16:
        return Shape::Ray;
    case 17:
        return i % 3 == 0 ? Shape::Star : Shape::Circle;
    case 30:
        // Piece 0 is the card, 1 to 24 are stars and the rest confetti. Motion splits its case 30
        // at the same indices.
        return i == 0 ? Shape::CardFace : (i <= 24 ? Shape::Star : Shape::Confetti);
    default:
        return Shape::Circle;
    }
}

float Clamp01(float v) {
    return std::clamp(v, 0.f, 1.f);
}
float EaseOut(float u) {
    // The clamp lets callers pass a raw delayed time such as (t - delay) / length: before the
    // start it yields 0, after the end 1.
    u = Clamp01(u);
    // Fast at first, then slowing: halfway through the time, 0.75 of the way is done.
    return 1 - (1 - u) * (1 - u);
}
float EaseInOut(float u) {
    u = Clamp01(u);
    // Slow at both ends: 0.25 gives about 0.16, and 0.5 gives 0.5.
    return u * u * (3 - 2 * u);
}
// 1 until the last `span` seconds of the animation, then down to 0.
float EndFade(float t, float d, float span = 0.4f) {
    // With d = 3.5 and the default span, t = 3.3 gives 0.5.
    return Clamp01((d - t) / span);
}
Vec2 Rotate(Vec2 v, float degrees) {
    // Positive angles turn counter-clockwise with y pointing up, so an upright offset {0, r} leans
    // left for a positive angle and right for a negative one.
    float a = degrees * kPi / 180, c = std::cos(a), s = std::sin(a);
    return {v.x * c - v.y * s, v.x * s + v.y * c};
}

using State = WinAnimationPlayer::State;

State Hidden() {
    State s;
    // Used for a piece whose start delay hasn't run out: it keeps existing but is invisible.
    s.alpha = 0;
    return s;
}

// Height of a bouncing drop from y0 to the floor with restitution e, after tau seconds.
float Bounce(float y0, float floor, float g, float e, float tau) {
    float h = y0 - floor;
    // Time of the first fall; y0 must not lie below the floor. The cascade's drop of 4.4 at g = 9
    // takes about 0.99 s.
    float t1 = std::sqrt(2 * h / g);
    if (tau < t1) return y0 - 0.5f * g * tau * tau;
    tau -= t1;
    // Impact speed times restitution gives the next upward speed. In the cascade about 8.9 becomes
    // 5.5, a hop of some 1.2 s.
    float v = g * t1 * e;
    // Ends after 8 hops or once the speed is down to 0.2; from then on the piece rests on the
    // floor.
    for (int k = 0; k < 8 && v > 0.2f; ++k) {
        float flight = 2 * v / g;
        if (tau < flight) return floor + v * tau - 0.5f * g * tau * tau;
        tau -= flight;
        v *= e;
    }
    return floor;
}

State Motion(int anim, int i, int n, float t, float d, const float* s) {
    // Nothing is remembered between calls, so a pose can be asked for at any time and in any
    // order. s points to the piece's four random numbers; n, the piece count, matters only to
    // cases 0, 9 and 16.
    State st;
    float u = t / d;
    switch (anim) {
    case 0: { // fountain from the bottom centre
        // Starts are spread over the first 2 seconds: piece 20 of 40 leaves at 1.0.
        float tau = t - 2.0f * i / n;
        if (tau < 0) return Hidden();
        float g = -7.0f;
        st.position = {(s[0] - 0.5f) * 2.4f * tau,
                       -kHalfH + (5.5f + s[1] * 1.5f) * tau + 0.5f * g * tau * tau};
        st.rotation = (s[2] - 0.5f) * 720 * tau;
        st.scale = {0.7f, 0.7f};
        st.alpha = EndFade(t, d);
        break;
    }
    case 1: { // cards leave the foundations one by one and bounce across the table
        // One card every 0.14 s, so the last of 24 starts at 3.22 of 4 seconds.
        float tau = t - 0.14f * i;
        if (tau < 0) return Hidden();
        float x0 = -0.9f + 0.6f * (i % 4);
        float dir = i % 2 ? -1.f : 1.f;
        st.position = {x0 + dir * (0.8f + s[0] * 1.0f) * tau, Bounce(1.9f, -2.5f, 9.f, 0.62f, tau)};
        st.scale = {0.66f, 0.66f};
        st.alpha = EndFade(t, d);
        break;
    }
    case 2: { // confetti falling with a sway and a flip
        float speed = 1.8f + s[2] * 1.6f;
        st.position = {(s[0] * 2 - 1) * kHalfW + 0.3f * std::sin(2 * kPi * (s[1] + t * 0.8f)),
                       kHalfH + 0.3f + s[3] * 2.0f - speed * t};
        st.rotation = 360 * s[1] + 200 * t;
        // The cosine carries the width through zero into negative values, which looks like a strip
        // turning over.
        st.scale = {1.4f * std::cos(2 * kPi * (t * (1 + s[2]) + s[0])), 1.4f};
        st.alpha = EndFade(t, d);
        break;
    }
    case 3: { // four bursts
        // Piece 37 belongs to burst 2 as spark 5; that burst goes off at 1.6 s.
        int burst = i / 16, k = i % 16;
        float tb = 0.2f + burst * 0.7f;
        float tau = t - tb;
        if (tau < 0) return Hidden();
        Vec2 c{burst % 2 ? 0.9f : -0.9f, 1.6f - burst * 0.55f};
        // The sparks shoot out and brake towards radius 1.3: after 0.2 s they have reached about
        // 0.65.
        float r = 1.3f * (1 - std::exp(-3.5f * tau));
        float a = 2 * kPi * k / 16;
        st.position = {c.x + r * std::cos(a), c.y + r * std::sin(a) - 0.3f * tau * tau};
        float sc = 0.28f * std::max(0.2f, 1 - 0.5f * tau);
        st.scale = {sc, sc};
        st.alpha = Clamp01(1 - tau / 1.3f);
        break;
    }
    case 4: { // stars from the centre outward
        // Three waves of 12, 0.6 s apart, with 0.05 s between the stars of a wave. Piece 25 starts
        // at 0.05 + 1.2 = 1.25 s.
        float tau = t - (i % 12) * 0.05f - (i / 12) * 0.6f;
        if (tau < 0) return Hidden();
        // Steps of 0.618 of a turn scatter the directions evenly without a visible order: 0, 222,
        // 85 degrees and so on.
        float a = 2 * kPi * std::fmod(i * 0.618f, 1.f);
        float r = 3.6f * EaseOut(tau / 1.6f);
        st.position = {r * std::cos(a), 0.3f + r * std::sin(a)};
        st.rotation = (s[0] > 0.5f ? 360.f : -360.f) * tau;
        float sc = 0.4f + 0.35f * s[1];
        st.scale = {sc, sc};
        // The fade runs from 1.1 to 1.6 s after the start, ending just as the star reaches its
        // full distance.
        st.alpha = Clamp01(1 - (tau - 1.1f) / 0.5f);
        break;
    }
    case 5: { // a spiral that opens
        float th = i * 0.5f + t * 2.5f;
        // The radius grows with the piece index; after 1.5 s the last of the 32 cards is about 2.8
        // from the centre, before the vertical stretch.
        float r = 0.15f + 0.085f * i * EaseOut(t / 1.5f);
        st.position = {r * std::cos(th), 0.2f + r * std::sin(th) * 1.3f};
        st.rotation = th * 180 / kPi + 90;
        st.scale = {0.5f, 0.5f};
        st.alpha = Clamp01(t / 0.3f) * EndFade(t, d);
        break;
    }
    case 6: { // suits fall from the top
        float speed = 2.0f + s[2] * 2.0f;
        st.position = {(s[0] * 2 - 1) * kHalfW, kHalfH + 0.4f + s[1] * 2.5f - speed * t};
        st.rotation = (s[3] - 0.5f) * 120 * t;
        float sc = 0.7f + s[2] * 0.9f;
        st.scale = {sc, sc};
        st.alpha = EndFade(t, d);
        break;
    }
    case 7: { // rings spreading from the centre
        float tau = t - i * 0.3f;
        if (tau < 0) return Hidden();
        float sc = 0.4f + 3.2f * tau;
        st.position = {(i % 2 ? 0.15f : -0.15f), 0.3f};
        st.scale = {sc, sc};
        st.alpha = Clamp01(1 - tau / 1.6f);
        break;
    }
    case 8: { // a fan that opens, then flies up
        float open = EaseInOut(t / 1.2f);
        // Card 6 is the upright middle of the 13; the outer ones open to 78 degrees on either
        // side.
        float angle = open * (i - 6) * 13.f;
        Vec2 pivot{0, -1.8f};
        Vec2 offset = Rotate({0, 1.3f}, angle);
        // The lift-off waits until the fan has been open for half a second, then the cards follow
        // one another by 0.06 s. The square makes each one accelerate.
        float lift = std::max(0.f, t - 1.7f - i * 0.06f);
        st.position = {pivot.x + offset.x, pivot.y + offset.y + 4.5f * lift * lift};
        st.rotation = angle;
        st.scale = {0.66f, 0.66f};
        st.alpha = EndFade(t, d);
        break;
    }
    case 9: { // hearts gather into a heart, beat, and scatter
        float ph = 2 * kPi * i / n;
        // The heart is a parametric curve reaching 16 units to each side, brought down to 1.6 by
        // the factor 0.1 below. std::pow takes the negative sines only because the exponent is a
        // whole number.
        float hx = 16 * std::pow(std::sin(ph), 3.f);
        float hy = 13 * std::cos(ph) - 5 * std::cos(2 * ph) - 2 * std::cos(3 * ph) - std::cos(4 * ph);
        Vec2 target{hx * 0.1f, 0.4f + hy * 0.1f};
        Vec2 start{(s[0] - 0.5f) * 3.f, -kHalfH - 0.5f};
        // Each heart starts up to 0.4 s late, so all are in place by 1.6 s.
        float k = EaseInOut((t - s[1] * 0.4f) / 1.2f);
        Vec2 p{start.x + (target.x - start.x) * k, start.y + (target.y - start.y) * k};
        float beat = t > 1.4f && t < 2.8f ? 1 + 0.15f * std::sin(8 * (t - 1.4f)) : 1;
        // Both the beat and the scattering scale around (0, 0.4), the point the heart is built
        // about, so it doesn't drift.
        p = {p.x * beat, 0.4f + (p.y - 0.4f) * beat};
        float out = std::max(0.f, t - 2.8f);
        p = {p.x * (1 + 2.5f * out), 0.4f + (p.y - 0.4f) * (1 + 2.5f * out)};
        st.position = p;
        st.scale = {0.8f, 0.8f};
        st.alpha = EndFade(t, d, 0.6f);
        break;
    }
    case 10: { // drawn into a vortex
        // The max keeps the base from going negative if t is past the end; with the exponent 1.2
        // that would give NaN.
        float r = (2.6f + s[0]) * std::pow(std::max(0.f, 1 - u), 1.2f);
        float th = s[1] * 2 * kPi + 6 * u * (1 + s[2]);
        st.position = {r * std::cos(th), 0.3f + r * std::sin(th)};
        float sc = 0.15f + 0.12f * s[3];
        st.scale = {sc, sc};
        st.alpha = u < 0.9f ? 1 : (1 - u) / 0.1f;
        break;
    }
    case 11: { // bubbles rise and pop
        float y = -kHalfH - s[2] * 2.5f + (1.8f + s[3] * 1.2f) * t;
        float popAt = 1.0f + s[0] * 1.6f;
        st.position = {(s[0] * 2 - 1) * 1.7f + 0.2f * std::sin(3 * t + s[1] * 6), y};
        float sc = 0.35f + 0.3f * s[1];
        // Height above the bubble's own popping point. Within the next 0.4 units it swells to 1.8
        // times its size and fades to nothing.
        float over = std::max(0.f, y - popAt);
        st.scale = {sc * (1 + 2 * over), sc * (1 + 2 * over)};
        st.alpha = Clamp01(1 - over * 2.5f) * EndFade(t, d);
        break;
    }
    case 12: { // flying through a field of stars
        // Each star repeats its flight about every 1.1 s, with s[0] as its place in the cycle.
        float tau = std::fmod(t * 0.9f + s[0], 1.f);
        float a = s[1] * 2 * kPi;
        // The square makes stars speed up as they approach.
        float r = 0.1f + 4.2f * tau * tau;
        st.position = {r * std::cos(a), 0.3f + r * std::sin(a)};
        float sc = 0.04f + 0.4f * tau;
        st.scale = {sc, sc};
        st.rotation = 90 * t;
        // The short fade-in hides the jump back to the centre when the cycle restarts.
        st.alpha = Clamp01(tau / 0.1f) * EndFade(t, d);
        break;
    }
    case 13: { // rows of cards in a wave
        int col = i % 7, row = i / 7;
        float x = -1.8f + 0.6f * col;
        float y = 1.4f - row * 1.5f + 0.35f * std::sin(3 * t - 0.7f * col + row);
        st.position = {x, y};
        // Uses the cosine of the phase whose sine sets the height, so a card stands upright at the
        // crest and trough and tilts most in between.
        st.rotation = 14 * std::cos(3 * t - 0.7f * col + row);
        float grow = EaseOut((t - 0.05f * i) / 0.4f);
        st.scale = {0.55f * grow, 0.55f * grow};
        st.alpha = EndFade(t, d);
        break;
    }
    case 14: { // a card tornado
        // Wraps over 6.2 units, the full height of the area, so a card leaving at the top comes
        // back at the bottom.
        float y = -kHalfH + std::fmod(s[0] * 6.2f + 1.8f * t, 6.2f);
        float r = 0.25f + 0.28f * (y + kHalfH);
        float th = s[1] * 2 * kPi + 4 * t;
        st.position = {r * std::cos(th), y};
        float sc = 0.45f + 0.12f * std::sin(th);
        // The sine of the angle acts as depth. At the sides it is 0 and the card narrows to 0.4 of
        // its width, as if seen nearly edge on.
        st.scale = {sc * (0.4f + 0.6f * std::fabs(std::sin(th))), sc};
        st.rotation = 10 * std::cos(th);
        st.alpha = Clamp01(t / 0.3f) * EndFade(t, d);
        break;
    }
    case 15: { // a grid of cards flipping one after the other
        int col = i % 4, row = i / 4;
        st.position = {-1.35f + 0.9f * col, 2.0f - 1.1f * row};
        // Each card takes half a second and starts 0.09 s after the one before; the last of 20 is
        // done at 2.51 s.
        float tau = Clamp01((t - 0.3f - 0.09f * i) / 0.5f);
        // Falls from 1 to 0 and rises again, one half-turn. The floor of 0.05 below keeps the card
        // from vanishing at the midpoint.
        float flip = std::fabs(std::cos(kPi * tau));
        st.scale = {0.55f * std::max(0.05f, flip), 0.55f};
        st.alpha = Clamp01(t / 0.3f) * EndFade(t, d);
        break;
    }
    case 16: { // turning rays
        float th = 360.f * i / n + 40 * t;
        float grow = EaseOut(t / 0.8f);
        // The distance grows by the same factor, grow * 1.5, as the ray's length below, so the
        // rays keep their place around the centre as they lengthen. Change the two together.
        Vec2 off = Rotate({0, 1.28f * grow * 1.5f}, th);
        st.position = {off.x, 0.3f + off.y};
        st.rotation = th;
        st.scale = {1.2f, grow * 1.5f};
        st.alpha = (0.45f + 0.3f * std::sin(4 * t + i)) * EndFade(t, d);
        break;
    }
    case 17: { // snow
        st.position = {(s[0] * 2 - 1) * kHalfW + 0.15f * std::sin(2 * t + s[1] * 6),
                       kHalfH + s[2] * 3.f - (0.9f + s[3] * 0.9f) * t * 1.5f};
        st.rotation = 60 * t;
        float sc = 0.1f + 0.14f * s[3];
        st.scale = {sc, sc};
        st.alpha = EndFade(t, d);
        break;
    }
    case 18: { // comets with tails
        // Five comets of 8 pieces. Piece k follows its head by k * 0.035 s and is smaller and
        // dimmer: k = 4 has half the size and half the alpha.
        int comet = i / 8, k = i % 8;
        float tau = t - comet * 0.45f - k * 0.035f;
        if (tau < 0 || tau > 1.3f) return Hidden();
        float side = comet % 2 ? 1.f : -1.f;
        Vec2 a{side * 2.4f, 2.6f - comet * 0.5f}, b{-side * 2.4f, -1.6f - comet * 0.3f};
        float k01 = tau / 1.3f;
        st.position = {a.x + (b.x - a.x) * k01, a.y + (b.y - a.y) * k01};
        float sc = 0.4f * (1 - k / 8.f);
        st.scale = {sc, sc};
        st.alpha = (1 - k / 8.f);
        break;
    }
    case 19: { // a turning pinwheel of cards
        // Three rings of eight blades; each ring moves out 0.2 s after the one inside it.
        int blade = i % 8, ring = i / 8;
        float spin = 200 * t * EaseOut(t / 1.0f);
        float th = 45.f * blade + spin;
        float r = (0.55f + 0.65f * ring) * EaseOut((t - ring * 0.2f) / 0.6f);
        Vec2 off = Rotate({0, r}, th);
        st.position = {off.x, 0.3f + off.y};
        st.rotation = th;
        st.scale = {0.42f, 0.42f};
        st.alpha = EndFade(t, d);
        break;
    }
    case 20: { // a rising double helix
        int strand = i % 2, k = i / 2;
        // The 6.8-unit range runs from -3.4 to 3.4, a little beyond the area, so the wrap from top
        // to bottom happens outside it.
        float y = -kHalfH - 0.3f + std::fmod(k * 0.33f + 1.3f * t, 6.8f);
        // The strands are half a turn apart. BuildPiece colours them by the same odd and even
        // split.
        float th = k * 0.6f + 3 * t + strand * kPi;
        st.position = {1.0f * std::cos(th), y};
        float sc = 0.18f + 0.07f * std::sin(th);
        st.scale = {sc, sc};
        st.alpha = Clamp01(t / 0.3f) * EndFade(t, d);
        break;
    }
    case 21: { // a row of dominoes
        float x = -1.8f + 0.4f * i;
        // A domino takes 0.28 s to fall and the next one starts after 0.18 s, so each begins to
        // tip before the one ahead of it has landed.
        float fall = EaseInOut((t - 0.5f - i * 0.18f) / 0.28f);
        float angle = -78 * fall;
        Vec2 base{x, -0.9f};
        // The centre swings around the foot at base. With a negative angle the card tips to the
        // right.
        Vec2 off = Rotate({0, 0.45f}, angle);
        st.position = {base.x + off.x, base.y + off.y};
        st.rotation = angle;
        st.scale = {0.66f, 0.66f};
        st.alpha = Clamp01(t / 0.3f) * EndFade(t, d);
        break;
    }
    case 22: { // cards travel along the arcs of a rainbow
        // Seven arcs with five cards each. BuildPiece picks the rainbow colour by the same i % 7,
        // so an arc has one colour.
        int arc = i % 7, j = i / 7;
        float r = 0.9f + 0.27f * arc;
        float k = Clamp01((t - j * 0.25f - arc * 0.05f) / 1.6f);
        // Runs from pi down to 0, which carries the card from left to right over the top.
        float a = kPi - kPi * k;
        st.position = {r * std::cos(a), -1.4f + r * std::sin(a)};
        st.rotation = 90 - a * 180 / kPi;
        st.scale = {0.34f, 0.34f};
        // k is 0 until the card's turn comes, so waiting cards don't pile up visibly at the left
        // end.
        st.alpha = (k > 0 ? 1.f : 0.f) * EndFade(t, d);
        break;
    }
    case 23: { // petals drifting down
        st.position = {(s[0] * 2 - 1) * kHalfW + 0.5f * std::sin(1.7f * t + s[1] * 6),
                       kHalfH + s[2] * 2.5f - (1.2f + s[3]) * t};
        st.rotation = 150 * t * (s[1] > 0.5f ? 1 : -1);
        float sc = 0.6f + 0.5f * s[3];
        st.scale = {sc * std::cos(2 * t + s[0] * 6), sc};
        st.alpha = EndFade(t, d);
        break;
    }
    case 24: { // suits bouncing on the floor
        // Sixteen suits leave 15 gaps, from -1.7 to 1.7.
        float x = -1.7f + i * (3.4f / 15);
        float h = 1.2f + s[1] * 2.2f;
        float bounce = std::fabs(std::sin(2.6f * t + s[0] * kPi));
        st.position = {x, -2.4f + bounce * h};
        // Near the floor the symbol flattens: at the lowest point the height is 0.675 and the
        // width 1.2. Dividing one and multiplying the other keeps the area the same.
        float squash = bounce < 0.15f ? 0.75f + bounce : 1.f;
        st.scale = {0.9f / squash, 0.9f * squash};
        st.alpha = Clamp01(t / 0.2f) * EndFade(t, d);
        break;
    }
    case 25: { // three orbits
        int orbit = i % 3, k = i / 3;
        float a = 0.8f + 0.55f * orbit, b = a * 0.5f;
        float dir = orbit % 2 ? -1.f : 1.f;
        // Twelve dots per orbit. The middle orbit turns the other way, and the outer ones are
        // slower.
        float th = 2 * kPi * k / 12 + dir * (1.6f - 0.35f * orbit) * t;
        Vec2 p = Rotate({a * std::cos(th), b * std::sin(th)}, 30.f * orbit - 30.f);
        st.position = {p.x, 0.3f + p.y};
        st.scale = {0.2f, 0.2f};
        st.alpha = Clamp01(t / 0.3f) * EndFade(t, d);
        break;
    }
    case 26: { // two stacks riffled together, then spread
        float side = i % 2 ? 0.9f : -0.9f;
        float k = EaseInOut((t - 0.4f - i * 0.06f) / 0.35f);
        // The target height rises with i and so does the drawing order, so the two stacks
        // interleave card by card.
        Vec2 from{side, -0.4f + i * 0.015f}, to{0, -0.4f + i * 0.02f};
        Vec2 p{from.x + (to.x - from.x) * k, from.y + (to.y - from.y) * k + 0.4f * std::sin(kPi * k)};
        // Starts at 2.2 s, after the last card has arrived at about 1.89 s. An earlier start would
        // fan cards that are still on their way.
        float spread = EaseOut((t - 2.2f) / 0.8f);
        // Centred between cards 9 and 10 of 20, reaching 85.5 degrees to either side.
        float angle = (i - 9.5f) * 9.f * spread;
        Vec2 off = Rotate({0, 1.6f * spread}, angle);
        st.position = {p.x + off.x, p.y + off.y};
        st.rotation = angle;
        st.scale = {0.55f, 0.55f};
        st.alpha = EndFade(t, d);
        break;
    }
    case 27: { // cards zoom out of the centre
        float tau = t - i * 0.08f;
        if (tau < 0) return Hidden();
        float a = 2 * kPi * std::fmod(i * 0.618f, 1.f);
        float r = 3.2f * EaseOut(tau / 1.2f);
        st.position = {r * std::cos(a), 0.3f + r * std::sin(a) * 1.3f};
        float sc = 0.1f + 0.7f * EaseOut(tau / 1.0f);
        st.scale = {sc, sc};
        st.rotation = 180 * tau;
        // Each card fades by its own clock between 1.0 and 1.6 s after its start.
        st.alpha = Clamp01(1 - (tau - 1.0f) / 0.6f);
        break;
    }
    case 28: { // sweeping spotlights
        st.position = {1.5f * std::sin(1.3f * t + i), -2.0f + 0.8f * i + 0.5f * std::cos(t + i)};
        st.scale = {2.6f, 2.6f};
        st.alpha = 0.35f * Clamp01(t / 0.4f) * EndFade(t, d, 0.6f);
        break;
    }
    case 29: { // two confetti cannons
        float side = i % 2 ? 1.f : -1.f;
        float tau = t - s[0] * 0.7f;
        if (tau < 0) return Hidden();
        // Elevation between 62 and 84 degrees; side mirrors the shot for the right-hand cannon.
        float angle = (62 + s[1] * 22) * kPi / 180;
        float v = 6.5f + s[2] * 2.5f;
        // Sideways speed dies away exponentially, so a strip travels at most v * cos(angle) / 1.5
        // across while it rises and falls under gravity alone.
        float drag = 1 - std::exp(-1.5f * tau);
        st.position = {side * (-kHalfW + std::cos(angle) * v * drag / 1.5f),
                       -kHalfH + std::sin(angle) * v * tau - 3.5f * tau * tau};
        st.rotation = 400 * tau * (s[3] - 0.5f);
        st.scale = {1.4f * std::cos(6 * tau + s[3] * 6), 1.4f};
        st.alpha = EndFade(t, d);
        break;
    }
    case 30: { // grand finale: a big turning card, bursts of stars, confetti
        if (i == 0) {
            float grow = EaseOut(t / 0.6f);
            st.position = {0, 0.3f};
            st.scale = {1.3f * grow * std::cos(2.5f * t), 1.3f * grow};
            st.alpha = EndFade(t, d);
        } else if (i <= 24) {
            // Piece 17 is star 4 of wave 1.
            int wave = (i - 1) / 12, k = (i - 1) % 12;
            float tau = std::fmod(t - wave * 0.5f, 1.2f);
            // fmod of a negative time is negative, so a wave that hasn't begun has to be hidden
            // here before tau is used.
            if (t < wave * 0.5f) return Hidden();
            // The second wave is turned by 0.26 radians, about half the 30-degree gap, and fills
            // the spaces of the first.
            float a = 2 * kPi * k / 12 + wave * 0.26f;
            float r = 0.8f + 2.4f * EaseOut(tau / 1.2f);
            st.position = {r * std::cos(a), 0.3f + r * std::sin(a)};
            st.rotation = 200 * tau;
            st.scale = {0.3f, 0.3f};
            st.alpha = Clamp01(1 - tau / 1.2f) * EndFade(t, d);
        } else {
            st.position = {(s[0] * 2 - 1) * kHalfW + 0.3f * std::sin(2 * t + s[1] * 6),
                           kHalfH + s[3] * 2.f - (1.8f + s[2] * 1.5f) * t};
            st.rotation = 300 * t * (s[1] - 0.5f);
            st.scale = {1.4f * std::cos(5 * t + s[0] * 6), 1.4f};
            st.alpha = EndFade(t, d);
        }
        break;
    }
    default:
        break;
    }
    return st;
}

// ---------------------------------------------------------------- the templates

void BuildPiece(engine::SceneObject& root, WinAnimationPlayer& player, int anim, int i, std::mt19937& rng) {
    std::uniform_real_distribution<float> uni(0.f, 1.f);
    WinAnimationPlayer::Piece piece;
    // Four draws per piece, in order. An extra draw here would shift the numbers of the later
    // pieces and change how the animations look.
    for (float& v : piece.seed)
        v = uni(rng);
    Shape shape = ShapeOf(anim, i);
    // Two orders per piece: the second is for the suit on a card, which thus lies above its own
    // face but below the next card.
    int order = WinAnimations::kBaseSortingOrder + 2 * i;
    auto* object = engine::SceneObject::Create("Piece" + std::to_string(i), &root);
    piece.object = object;
    // A seed of 0.6 gives suit 2. The remainder covers a draw that rounds up to 1.0, which would
    // otherwise index past the four suits.
    int suit = static_cast<int>(piece.seed[3] * 4) % 4;
    if (anim == 9) suit = 1;
    // Petals use just the two red suits, tinted pink further down.
    if (anim == 23) suit = piece.seed[3] > 0.5f ? 1 : 3;
    const Color suitColor = SuitIsRed(suit) ? Color{0.86f, 0.1f, 0.16f, 1} : Color{0.1f, 0.1f, 0.14f, 1};

    if (shape == Shape::Glyph) {
        // A free suit symbol.
        auto* sprite = object->AddComponent<engine::SpriteRenderer>();
        sprite->sprite(UIKit::Art(kSuitArt[suit]));
        sprite->sortingOrder(order);
        piece.sprite = sprite;
        // Apply multiplies this into the scale from Motion, which needn't know how large the
        // symbol art is.
        piece.baseScale = 0.62f;
        if (SuitIsRed(suit))
            piece.color = anim == 23 ? Color{1.f, 0.82f, 0.9f, 1} : Color{1, 1, 1, 1};
        else
            piece.color = {0.95f, 0.95f, 1.f, 1};
    } else {
        auto* sprite = object->AddComponent<engine::SpriteRenderer>();
        sprite->sprite(ShapeSprite(shape));
        sprite->sortingOrder(order);
        piece.sprite = sprite;
        if (shape == Shape::CardFace || shape == Shape::CardBack) {
            piece.color = {1, 1, 1, 1};
            if (anim == 22) piece.color = kRainbow[i % 7];
            if (shape == Shape::CardFace) {
                // The suit in the middle of the face.
                auto* pip = engine::SceneObject::Create("Suit", object);
                pip->SetLocalPosition({0, 0.02f, 0});
                pip->SetLocalScale({0.62f, 0.62f, 1});
                auto* pipSprite = pip->AddComponent<engine::SpriteRenderer>();
                pipSprite->sprite(UIKit::Art(kSuitArt[suit]));
                pipSprite->color(SuitIsRed(suit) ? Color{1, 1, 1, 1} : suitColor);
                pipSprite->sortingOrder(order + 1);
            }
        } else {
            const Color& base = anim == 20   ? kPalette[i % 2 ? 3 : 5]
                                : anim == 16 ? kPalette[i % 2 ? 1 : 7]
                                : anim == 28 ? kPalette[i % 8]
                                : anim == 17 ? Color{0.92f, 0.96f, 1.f, 1}
                                             : kPalette[static_cast<size_t>(piece.seed[2] * 8) % 8];
            piece.color = base;
        }
    }
    // The place in this list is the piece's index in Motion, so pieces must be added in the order
    // of i.
    player.pieces.push_back(piece);
}

void BuildTemplate(engine::SceneObject& root, int anim) {
    const Recipe& r = kRecipes[anim];
    auto* player = root.AddComponent<WinAnimationPlayer>();
    player->index = anim;
    player->duration = r.duration;
    // A fixed seed per animation makes it look the same on each run and gives the animations
    // different patterns.
    std::mt19937 rng(static_cast<uint32_t>(1000 + anim * 7919));
    for (int i = 0; i < r.count; ++i)
        BuildPiece(root, *player, anim, i, rng);

    // The stage: the title, the animator whose clip ends the animation, and the relay.
    auto* stage = engine::SceneObject::Create("Stage", &root);
    auto* title = engine::SceneObject::Create("Title", stage);
    title->SetLocalPosition({0, 2.05f, 0});
    auto* text = title->AddComponent<engine::TextMesh>();
    text->text(UIKit::Tr("You Win!"));
    text->fontSize(56);
    text->characterSize(0.1f);
    text->bold(true);
    text->color({1.f, 0.86f, 0.3f, 1});
    // Above all pieces: the largest recipe has 70, whose orders end at 139.
    text->sortingOrder(WinAnimations::kBaseSortingOrder + 1000);

    float d = r.duration;
    auto clip = engine::AnimationClip::Make(WinAnimations::TemplateName(anim), d);
    clip->Track("Title", engine::AnimProperty::Scale, {{0, 0}, {0.35f, 1.2f}, {0.55f, 1}, {d, 1}});
    // The keys must rise in time, so a duration has to be longer than 0.6 s; the shortest recipe
    // lasts 3.
    clip->Track("Title", engine::AnimProperty::Alpha, {{0, 0}, {0.2f, 1}, {d - 0.4f, 1}, {d, 0}});
    // Must match the name that WinAni3dEvents registers in OnCreate. Without this event nothing
    // here would end the animation.
    clip->Event(d, "OnAniFinished");
    auto* animator = stage->AddComponent<engine::Animator>();
    animator->AddState("Play", clip);
    // The relay sits on the animator's object, below the root that holds the player, where its
    // search through the parents finds it.
    stage->AddComponent<WinAni3dEvents>();
}

} // namespace

// ---------------------------------------------------------------- WinAnimations

std::string WinAnimations::TemplateName(int index) {
    return "WinAnimation_" + std::to_string(index);
}

const char* WinAnimations::Title(int index) {
    return index >= 0 && index < kCount ? kRecipes[index].title : "";
}

float WinAnimations::Duration(int index) {
    return index >= 0 && index < kCount ? kRecipes[index].duration : 0;
}

void WinAnimations::RegisterTemplates() {
    for (int i = 0; i < kCount; ++i) {
        std::string name = TemplateName(i);
        // Makes repeated calls harmless and keeps a template already registered under that name.
        if (engine::Templates::Has(name)) continue;
        // i is captured by value because the builder runs later, when the loop variable is gone.
        engine::Templates::Register(name, [i](engine::SceneObject& root) { BuildTemplate(root, i); });
    }
}

engine::SceneObject* WinAnimations::Instantiate(int index) {
    if (index < 0 || index >= kCount) return nullptr;
    // Registers on demand, so callers need no set-up call. An index out of range has already
    // returned null.
    RegisterTemplates();
    return engine::Templates::Instantiate(TemplateName(index));
}

// ---------------------------------------------------------------- WinAnimationPlayer

WinAnimationPlayer::State WinAnimationPlayer::Evaluate(int i, float t) const {
    // i must be a valid piece index; it is not checked.
    return Motion(index, i, static_cast<int>(pieces.size()), t, duration,
                  pieces[static_cast<size_t>(i)].seed);
}

void WinAnimationPlayer::OnStart() {
    m_time = 0;
    // Poses the pieces for time 0 at once, before the first update.
    Apply();
}

void WinAnimationPlayer::OnUpdate() {
    m_time += static_cast<float>(engine::Time::DeltaTime());
    Apply();
}

void WinAnimationPlayer::Apply() {
    // Past the end the last pose is held until the animation object is removed.
    float t = std::min(m_time, duration);
    for (size_t i = 0; i < pieces.size(); ++i) {
        Piece& p = pieces[i];
        engine::SceneObject* o = p.object.Get();
        // A piece whose object has been destroyed is skipped; the others keep their indices.
        if (!o) continue;
        State s = Evaluate(static_cast<int>(i), t);
        o->SetLocalPosition({s.position.x, s.position.y, 0});
        o->SetLocalRotation(s.rotation);
        o->SetLocalScale({s.scale.x * p.baseScale, s.scale.y * p.baseScale, 1});
        Color c = p.color;
        // Works on a copy, so the fade starts from the piece's own colour each frame and doesn't
        // build up.
        c.a *= Clamp01(s.alpha);
        if (auto* sr = p.sprite.Get()) sr->color(c);
        if (auto* tm = p.text.Get()) tm->color(c);
        for (auto* child : o->Children())
            if (auto* pip = child->GetComponent<engine::SpriteRenderer>()) {
                Color pc = pip->color();
                // The suit on a card has a renderer of its own, so it is given the card's alpha
                // here; otherwise it would stay visible on a faded card. Its tint is kept.
                pc.a = Clamp01(s.alpha);
                pip->color(pc);
            }
    }
}

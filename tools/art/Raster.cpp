/*
 * Turns shapes, paints and text into pixels of premultiplied float images. A shape answers with a
 * signed distance and a paint with a colour; Image turns the distance into coverage and blends the
 * colour over what is already there. Text goes from SDL_ttf glyphs to a cached coverage mask, and
 * DrawMask sends that through the same blend. An image takes its density when it is constructed,
 * and its drawing methods scale their unit arguments to pixels first. InitText has to succeed
 * before text is asked for, since a font that failed to open is remembered as missing until
 * QuitText.
 */
#include "Raster.h"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <map>
#include <memory>
#include <tuple>

namespace art {

namespace {
inline float Len(float x, float y) {
    return std::sqrt(x * x + y * y);
}
} // namespace

Paint Solid(Col c) {
    return [c](float, float) { return c; };
}

// The 1e-3 floor avoids a division by zero, so y1 <= y0 gives a hard step from a to b at y0. With
// y0 = 10 and y1 = 30, y = 15 gives t = 0.25.
Paint Vertical(Col a, Col b, float y0, float y1) {
    return
        [=](float, float y) { return a.Lerp(b, std::clamp((y - y0) / std::max(y1 - y0, 1e-3f), 0.f, 1.f)); };
}

// Beyond the radius the clamp holds the outer colour, and a zero radius gives outer nearly
// everywhere instead of dividing by zero.
Paint Radial(Col inner, Col outer, float cx, float cy, float radius) {
    return [=](float x, float y) {
        float d = Len(x - cx, y - cy) / std::max(radius, 1e-3f);
        return inner.Lerp(outer, std::clamp(d, 0.f, 1.f));
    };
}

Sdf Circle(float cx, float cy, float r) {
    return [=](float x, float y) { return Len(x - cx, y - cy) - r; };
}

// The result understates the distance along the longer axis but does not exceed it, which the tile
// skipping in Fill relies on. With rx = 4 and ry = 2, a point 8 to the right of the centre gives k
// = 2 and a result of 2, though the edge is 4 away. Both radii must be above zero.
Sdf Ellipse(float cx, float cy, float rx, float ry) {
    // Scaled circle distance: close enough for anti-aliasing at these sizes.
    return [=](float x, float y) {
        float dx = (x - cx) / rx, dy = (y - cy) / ry;
        float k = Len(dx, dy);
        return (k - 1.f) * std::min(rx, ry);
    };
}

// Measures against a box shrunk by the radius, then takes the radius off again, which rounds the
// corners. For a 10 by 10 box at the origin with radius 2, hx is 3: the point (10, 5) gives qx = 2
// and a result of 0, on the edge, and the centre gives -3 - 2 = -5.
Sdf RoundRect(float x, float y, float w, float h, float radius) {
    float cx = x + w / 2, cy = y + h / 2, hx = w / 2 - radius, hy = h / 2 - radius;
    return [=](float px, float py) {
        float qx = std::fabs(px - cx) - hx, qy = std::fabs(py - cy) - hy;
        float outside = Len(std::max(qx, 0.f), std::max(qy, 0.f));
        return outside + std::min(std::max(qx, qy), 0.f) - radius;
    };
}

// The size of the result is the distance to the nearest edge and its sign comes from an even-odd
// crossing count, so the winding direction does not matter. The last point joins the first. An
// empty list leaves 1e9, which Fill skips as far outside.
Sdf Polygon(std::vector<Vec> pts) {
    return [pts = std::move(pts)](float x, float y) {
        float best = 1e9f;
        bool inside = false;
        size_t n = pts.size();
        for (size_t i = 0, j = n - 1; i < n; j = i++) {
            Vec a = pts[j], b = pts[i];
            float ex = b.x - a.x, ey = b.y - a.y;
            float wx = x - a.x, wy = y - a.y;
            // The nearest point of the edge is at fraction t, clamped to stay between its ends.
            // The 1e-6 floor covers two equal neighbouring points.
            float t = std::clamp((wx * ex + wy * ey) / std::max(ex * ex + ey * ey, 1e-6f), 0.f, 1.f);
            best = std::min(best, Len(wx - ex * t, wy - ey * t));
            // Counts edges crossed by a ray going right from the point. The division is reached
            // only when the ends lie on different sides of y, so b.y - a.y is not zero there; a
            // horizontal edge is passed over.
            if (((a.y > y) != (b.y > y)) && (x < (b.x - a.x) * (y - a.y) / (b.y - a.y) + a.x))
                inside = !inside;
        }
        return inside ? -best : best;
    };
}

// The distance to the segment less the radius gives round ends. When a equals b, t is 0 and the
// shape is a circle.
Sdf Capsule(Vec a, Vec b, float radius) {
    return [=](float x, float y) {
        float ex = b.x - a.x, ey = b.y - a.y, wx = x - a.x, wy = y - a.y;
        float t = std::clamp((wx * ex + wy * ey) / std::max(ex * ex + ey * ey, 1e-6f), 0.f, 1.f);
        return Len(wx - ex * t, wy - ey * t) - radius;
    };
}

// The combinators below work on the sign: the minimum is negative where either shape is, the
// maximum where both are, and negating a shape swaps its inside and outside. They copy the
// functions they are given, so the inputs need not outlive the result.
Sdf Union(Sdf a, Sdf b) {
    return [=](float x, float y) { return std::min(a(x, y), b(x, y)); };
}
Sdf Subtract(Sdf a, Sdf b) {
    return [=](float x, float y) { return std::max(a(x, y), -b(x, y)); };
}
Sdf Intersect(Sdf a, Sdf b) {
    return [=](float x, float y) { return std::max(a(x, y), b(x, y)); };
}
Sdf Offset(Sdf a, float by) {
    return [=](float x, float y) { return a(x, y) - by; };
}
// Folding the distance at the outline makes both sides of it count alike. With width 4, a point 1
// inside gives 1 - 2 = -1 and is in the band, while one 3 outside gives 1 and is not.
Sdf Ring(Sdf a, float width) {
    return [=](float x, float y) { return std::fabs(a(x, y)) - width / 2; };
}

// Alternates outer and inner corners, so 5 points make 10 corners 36 degrees apart. The quarter
// turn taken off puts the first tip straight up, as y grows downwards.
Sdf Star(float cx, float cy, float outer, float inner, int points, float rotation) {
    std::vector<Vec> pts;
    for (int i = 0; i < points * 2; ++i) {
        float angle = rotation - float(M_PI) / 2 + float(M_PI) * i / points;
        float r = (i % 2 == 0) ? outer : inner;
        pts.push_back({cx + r * std::cos(angle), cy + r * std::sin(angle)});
    }
    return Polygon(std::move(pts));
}

// Pixel centres lie at half coordinates, so Sample(0.5, 0.5) is exactly At(0, 0) and Sample(1,
// 0.5) is halfway between the first two pixels. At gives 0 outside the mask, so its borders fade
// out.
float Mask::Sample(float x, float y) const {
    x -= 0.5f;
    y -= 0.5f;
    int x0 = int(std::floor(x)), y0 = int(std::floor(y));
    float fx = x - x0, fy = y - y0;
    float a00 = At(x0, y0), a10 = At(x0 + 1, y0), a01 = At(x0, y0 + 1), a11 = At(x0 + 1, y0 + 1);
    return (a00 * (1 - fx) + a10 * fx) * (1 - fy) + (a01 * (1 - fx) + a11 * fx) * fy;
}

// Takes a colour with straight alpha and stores it premultiplied, source over destination. White
// with alpha 0.5 at coverage 0.5 has a = 0.25 and leaves 0.25 in all four channels of an empty
// pixel.
void Image::Blend(int x, int y, Col c, float coverage) {
    if (x < 0 || y < 0 || x >= m_w || y >= m_h) return;
    float a = std::clamp(c.a * coverage, 0.f, 1.f);
    if (a <= 0) return;
    float* p = &m_px[(static_cast<size_t>(y) * m_w + x) * 4];
    p[0] = c.r * a + p[0] * (1 - a);
    p[1] = c.g * a + p[1] * (1 - a);
    p[2] = c.b * a + p[2] * (1 - a);
    p[3] = a + p[3] * (1 - a);
}

namespace {
int g_density = 1;
} // namespace

int CurrentDensity() {
    return g_density;
}
// Remembers the previous density, so scopes can nest and each puts back what it found. Images copy
// the density at construction, and one made inside a scope keeps it after the scope ends.
DensityScope::DensityScope(int density) : m_old(g_density) {
    g_density = std::max(1, density);
}
DensityScope::~DensityScope() {
    g_density = m_old;
}

void Image::Fill(const Sdf& shape, const Paint& paint, float x0, float y0, float x1, float y1,
                 float opacity) {
    // Pixels are visited, shapes and paints are asked in units (distances scaled back to pixels).
    const float d = float(m_d), inv = 1.f / d;
    x0 *= d, y0 *= d, x1 *= d, y1 *= d;
    // The extra pixel on each side leaves room for the soft edge of a shape that touches its box.
    int ix0 = std::max(0, int(std::floor(x0)) - 1), iy0 = std::max(0, int(std::floor(y0)) - 1);
    int ix1 = std::min(m_w, int(std::ceil(x1)) + 1), iy1 = std::min(m_h, int(std::ceil(y1)) + 1);
    // Tiles far outside the shape are skipped and tiles deep inside need no distance per pixel:
    // every shape here gives a distance or a lower bound of it.
    constexpr int T = 8;
    // Half the diagonal of an 8 pixel tile is about 5.66, plus one pixel for the soft edge. A
    // centre farther than this from the outline means that no pixel of the tile can be partly
    // covered.
    const float reach = T * 0.7072f + 1.f;
    for (int ty = iy0; ty < iy1; ty += T)
        for (int tx = ix0; tx < ix1; tx += T) {
            int ex = std::min(tx + T, ix1), ey = std::min(ty + T, iy1);
            // One distance at the tile's centre decides for the whole tile. Tiles cut short by the
            // box are smaller, so the same reach still holds.
            float dist = shape((tx + ex) * 0.5f * inv, (ty + ey) * 0.5f * inv) * d;
            if (dist > reach) continue;
            bool inside = dist < -reach;
            for (int y = ty; y < ey; ++y)
                for (int x = tx; x < ex; ++x) {
                    float cx = (x + 0.5f) * inv, cy = (y + 0.5f) * inv;
                    // A pixel centre on the outline is half covered, and coverage runs from full
                    // to none over one pixel. The distance is multiplied by the density because
                    // that ramp is measured in pixels, not units.
                    float coverage = inside ? 1.f : std::clamp(0.5f - shape(cx, cy) * d, 0.f, 1.f);
                    if (coverage > 0) Blend(x, y, paint(cx, cy), coverage * opacity);
                }
        }
}

// The scales are units per mask pixel, so at density 2 a scale of 0.5 maps one mask pixel to one
// image pixel. Coverage comes from the mask, while the paint is asked once per pixel, at its
// centre.
void Image::DrawMask(const Mask& mask, float x, float y, float sx, float sy, const Paint& paint,
                     float opacity) {
    if (mask.Empty() || sx <= 0 || sy <= 0) return;
    const float d = float(m_d), inv = 1.f / d;
    x *= d, y *= d, sx *= d, sy *= d;
    int ix0 = std::max(0, int(std::floor(x))), iy0 = std::max(0, int(std::floor(y)));
    int ix1 = std::min(m_w, int(std::ceil(x + mask.w * sx))),
        iy1 = std::min(m_h, int(std::ceil(y + mask.h * sy)));
    // Average a few samples when shrinking, so thin strokes stay smooth.
    int n = std::min(sx, sy) < 1.f ? 3 : 1;
    for (int py = iy0; py < iy1; ++py)
        for (int px = ix0; px < ix1; ++px) {
            float coverage = 0;
            // The samples are spread evenly inside the pixel: n = 3 puts them at 1/6, 1/2 and 5/6.
            // With n = 1, a scale of one pixel and a whole position, the sample falls on a mask
            // pixel's centre and copies it exactly.
            for (int j = 0; j < n; ++j)
                for (int i = 0; i < n; ++i)
                    coverage += mask.Sample((px + (i + 0.5f) / n - x) / sx, (py + (j + 0.5f) / n - y) / sy);
            coverage /= float(n * n);
            if (coverage > 0) Blend(px, py, paint((px + 0.5f) * inv, (py + 0.5f) * inv), coverage * opacity);
        }
}

void Image::Draw(const Image& o, float x, float y, float scale, Col tint) {
    if (o.m_w == 0 || scale <= 0) return;
    // from units to this image's pixels
    x *= float(m_d), y *= float(m_d);
    // From here on the scale is in pixels of this image per pixel of the other. A density 2 sprite
    // drawn at scale 1 on a density 1 image gets 0.5, so 200 pixels cover 100.
    scale *= float(m_d) / float(o.m_d);
    if (scale == 1.f && x == std::floor(x) && y == std::floor(y)) {
        // Whole pixels at their own size: a straight copy with the blend.
        int ox = int(x), oy = int(y);
        for (int sy = 0; sy < o.m_h; ++sy) {
            int py = oy + sy;
            if (py < 0 || py >= m_h) continue;
            for (int sx = 0; sx < o.m_w; ++sx) {
                int px = ox + sx;
                if (px < 0 || px >= m_w) continue;
                const float* q = &o.m_px[(static_cast<size_t>(sy) * o.m_w + sx) * 4];
                float a = q[3] * tint.a;
                if (a <= 0) continue;
                float* p = &m_px[(static_cast<size_t>(py) * m_w + px) * 4];
                // The source is premultiplied already, so its colour is multiplied by the tint and
                // the tint's alpha, but not by its own alpha again.
                p[0] = q[0] * tint.r * tint.a + p[0] * (1 - a);
                p[1] = q[1] * tint.g * tint.a + p[1] * (1 - a);
                p[2] = q[2] * tint.b * tint.a + p[2] * (1 - a);
                p[3] = a + p[3] * (1 - a);
            }
        }
        return;
    }
    int ix0 = std::max(0, int(std::floor(x))), iy0 = std::max(0, int(std::floor(y)));
    int ix1 = std::min(m_w, int(std::ceil(x + o.m_w * scale))),
        iy1 = std::min(m_h, int(std::ceil(y + o.m_h * scale)));
    // One bilinear sample reads a 2 by 2 block and would miss source pixels when shrinking, so
    // below 0.75 nine samples are averaged.
    int samples = scale < 0.75f ? 3 : 1;
    for (int py = iy0; py < iy1; ++py)
        for (int px = ix0; px < ix1; ++px) {
            float acc[4] = {0, 0, 0, 0};
            for (int sy = 0; sy < samples; ++sy)
                for (int sx = 0; sx < samples; ++sx) {
                    // Maps the sample back into the source. The last 0.5 moves from pixel edges to
                    // pixel centres, so that u0 and fu pick the right pair of neighbours.
                    float u = (px + (sx + 0.5f) / samples - x) / scale - 0.5f;
                    float v = (py + (sy + 0.5f) / samples - y) / scale - 0.5f;
                    int u0 = int(std::floor(u)), v0 = int(std::floor(v));
                    float fu = u - u0, fv = v - v0;
                    for (int k = 0; k < 4; ++k) {
                        auto at = [&](int xx, int yy) {
                            if (xx < 0 || yy < 0 || xx >= o.m_w || yy >= o.m_h) return 0.f;
                            return o.m_px[(static_cast<size_t>(yy) * o.m_w + xx) * 4 + k];
                        };
                        // Mixing premultiplied values weighs each neighbour's colour by its alpha,
                        // so fully transparent pixels add no dark or coloured fringe.
                        acc[k] += (at(u0, v0) * (1 - fu) + at(u0 + 1, v0) * fu) * (1 - fv) +
                                  (at(u0, v0 + 1) * (1 - fu) + at(u0 + 1, v0 + 1) * fu) * fv;
                    }
                }
            float n = float(samples * samples);
            float a = acc[3] / n * tint.a;
            if (a <= 0) continue;
            float* p = &m_px[(static_cast<size_t>(py) * m_w + px) * 4];
            float r = acc[0] / n * tint.r * tint.a, g = acc[1] / n * tint.g * tint.a,
                  b = acc[2] / n * tint.b * tint.a;
            p[0] = r + p[0] * (1 - a);
            p[1] = g + p[1] * (1 - a);
            p[2] = b + p[2] * (1 - a);
            p[3] = a + p[3] * (1 - a);
        }
}

// Replaces the pixels instead of blending, and premultiplies the colour as the rest of the class
// expects.
void Image::Clear(Col c) {
    for (size_t i = 0; i < m_px.size(); i += 4) {
        m_px[i] = c.r * c.a;
        m_px[i + 1] = c.g * c.a;
        m_px[i + 2] = c.b * c.a;
        m_px[i + 3] = c.a;
    }
}

// The factor is asked in units. A factor above 1 brightens, but the colour stops at the alpha,
// because a premultiplied channel above its alpha would come out brighter than full when divided
// back.
void Image::Shade(const std::function<float(float, float)>& factor) {
    for (int y = 0; y < m_h; ++y)
        for (int x = 0; x < m_w; ++x) {
            float k = factor((x + 0.5f) / float(m_d), (y + 0.5f) / float(m_d));
            float* p = &m_px[(static_cast<size_t>(y) * m_w + x) * 4];
            for (int c = 0; c < 3; ++c)
                p[c] = std::min(p[c] * k, p[3]);
        }
}

// The mask has one entry per pixel, not per unit. To draw it at its original size on an image of
// density 2, DrawMask needs a scale of 0.5.
Mask Image::Alpha() const {
    Mask m{m_w, m_h, std::vector<float>(static_cast<size_t>(m_w) * m_h)};
    for (size_t i = 0; i < m.a.size(); ++i)
        m.a[i] = m_px[i * 4 + 3];
    return m;
}

// Gives the colour back with straight alpha. The position indexes the buffer directly, so it must
// lie within PixelW() and PixelH().
Col Image::Pixel(int x, int y) const {
    const float* p = &m_px[(static_cast<size_t>(y) * m_w + x) * 4];
    if (p[3] <= 0) return {0, 0, 0, 0};
    return {p[0] / p[3], p[1] / p[3], p[2] / p[3], p[3]};
}

bool Image::SavePng(const std::string& path) const {
    // RGBA32 means the bytes lie in the order R, G, B, A on any byte order, which is what the
    // writes to q below count on.
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, m_w, m_h, 32, SDL_PIXELFORMAT_RGBA32);
    if (!s) return false;
    auto* out = static_cast<uint8_t*>(s->pixels);
    for (int y = 0; y < m_h; ++y)
        for (int x = 0; x < m_w; ++x) {
            const float* p = &m_px[(static_cast<size_t>(y) * m_w + x) * 4];
            // Rows are stepped by the pitch, since SDL may pad them beyond four bytes per pixel.
            uint8_t* q = out + y * s->pitch + x * 4;
            float a = std::clamp(p[3], 0.f, 1.f);
            // PNG stores straight alpha, so the colour is divided by it. A channel of 0.25 with
            // alpha 0.5 becomes 0.5 and is written as 128.
            for (int c = 0; c < 3; ++c)
                q[c] = a > 0 ? uint8_t(std::lround(std::clamp(p[c] / a, 0.f, 1.f) * 255)) : 0;
            q[3] = uint8_t(std::lround(a * 255));
        }
    bool ok = IMG_SavePNG(s, path.c_str()) == 0;
    SDL_FreeSurface(s);
    return ok;
}

// Text ------------------------------------------------------------------------------------------

namespace {
std::map<std::pair<std::string, int>, TTF_Font*>& Fonts() {
    static std::map<std::pair<std::string, int>, TTF_Font*> fonts;
    return fonts;
}

TTF_Font* FontOf(const std::string& path, int size) {
    auto key = std::make_pair(path, size);
    auto& fonts = Fonts();
    if (auto it = fonts.find(key); it != fonts.end()) return it->second;
    TTF_Font* f = TTF_OpenFont(path.c_str(), size);
    // A failed open is stored as null too, so a missing font is tried once and not for every text.
    fonts[key] = f;
    return f;
}
} // namespace

bool InitText() {
    return TTF_Init() == 0 && (IMG_Init(IMG_INIT_PNG) & IMG_INIT_PNG);
}

// Fonts have to be closed while SDL_ttf is still running, so TTF_Quit comes last. Masks kept by
// TextMask hold plain floats and stay usable.
void QuitText() {
    for (auto& [key, font] : Fonts())
        if (font) TTF_CloseFont(font);
    Fonts().clear();
    IMG_Quit();
    TTF_Quit();
}

Mask TextMask(const std::string& fontPath, int pointSize, const std::string& utf8, int outline) {
    // The same glyphs are asked for again and again (suits, numbers): keep what was rendered.
    static std::map<std::tuple<std::string, int, std::string, int>, Mask> cache;
    // Everything that changes the rendered result is part of the key. The caller gets a copy and
    // may alter it without touching the cache; empty results are kept as well.
    auto key = std::make_tuple(fontPath, pointSize, utf8, outline);
    if (auto it = cache.find(key); it != cache.end()) return it->second;
    Mask m = RenderText(fontPath, pointSize, utf8, outline);
    cache[key] = m;
    return m;
}

Mask RenderText(const std::string& fontPath, int pointSize, const std::string& utf8, int outline) {
    TTF_Font* font = FontOf(fontPath, pointSize);
    if (!font) return {};
    // The font object is shared through FontOf, so the outline is set for this one rendering and
    // put back to 0 before anything can return.
    TTF_SetFontOutline(font, outline);
    SDL_Surface* s = TTF_RenderUTF8_Blended(font, utf8.c_str(), SDL_Color{255, 255, 255, 255});
    TTF_SetFontOutline(font, 0);
    if (!s) return {};
    // The conversion gives a known layout with alpha in the fourth byte, which the lambda below
    // reads. The text is white, so alpha alone carries the coverage.
    SDL_Surface* conv = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(s);
    if (!conv) return {};
    int minX = conv->w, minY = conv->h, maxX = -1, maxY = -1;
    auto alpha = [&](int x, int y) {
        return static_cast<uint8_t*>(conv->pixels)[y * conv->pitch + x * 4 + 3];
    };
    for (int y = 0; y < conv->h; ++y)
        for (int x = 0; x < conv->w; ++x)
            if (alpha(x, y) > 0) {
                minX = std::min(minX, x);
                maxX = std::max(maxX, x);
                minY = std::min(minY, y);
                maxY = std::max(maxY, y);
            }
    Mask m;
    // Without any ink, as for a text of spaces, maxX is still -1 and the mask stays empty.
    // Otherwise both ends are inclusive, hence the + 1 in the sizes.
    if (maxX >= minX) {
        m.w = maxX - minX + 1;
        m.h = maxY - minY + 1;
        m.a.resize(static_cast<size_t>(m.w) * m.h);
        for (int y = 0; y < m.h; ++y)
            for (int x = 0; x < m.w; ++x)
                m.a[y * m.w + x] = alpha(x + minX, y + minY) / 255.f;
    }
    SDL_FreeSurface(conv);
    return m;
}

// Each pixel takes the strongest neighbour within the radius, weighted down near the rim. With
// radius 1.5 a side neighbour counts fully and a diagonal one, 1.41 away, about 0.59. The result
// is larger by the rounded-up radius on every side, so a caller lining it up with m must shift it
// by that much.
Mask Dilate(const Mask& m, float radius) {
    int r = int(std::ceil(radius));
    Mask out = Pad(m, r);
    // Reads go to this copy, because pixels already grown in out would otherwise spread further.
    Mask src = out;
    for (int y = 0; y < out.h; ++y)
        for (int x = 0; x < out.w; ++x) {
            float best = 0;
            for (int dy = -r; dy <= r; ++dy)
                for (int dx = -r; dx <= r; ++dx) {
                    float d = Len(float(dx), float(dy));
                    if (d > radius + 0.5f) continue;
                    float w = std::clamp(radius + 0.5f - d, 0.f, 1.f);
                    best = std::max(best, src.At(x + dx, y + dy) * w);
                }
            out.a[y * out.w + x] = best;
        }
    return out;
}

// The old content starts at (n, n). Padding an empty mask by n > 0 gives a mask of zeros that no
// longer counts as Empty().
Mask Pad(const Mask& m, int n) {
    Mask out{m.w + 2 * n, m.h + 2 * n, {}};
    out.a.assign(static_cast<size_t>(out.w) * out.h, 0.f);
    for (int y = 0; y < m.h; ++y)
        for (int x = 0; x < m.w; ++x)
            out.a[(y + n) * out.w + x + n] = m.a[y * m.w + x];
    return out;
}

void DrawFitted(Image& img, const Mask& m, float x, float y, float w, float h, const Paint& paint,
                float opacity) {
    if (m.Empty()) return;
    // The tighter side decides. A 200 by 100 mask in a 100 by 100 box gets scale 0.5, covers 100
    // by 50 and starts 25 below the top. The Empty() check above keeps these divisions from
    // meeting zero.
    float scale = std::min(w / m.w, h / m.h);
    float dx = x + (w - m.w * scale) / 2, dy = y + (h - m.h * scale) / 2;
    img.DrawMask(m, dx, dy, scale, paint, opacity);
}

} // namespace art

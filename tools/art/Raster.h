#pragma once
// A small anti-aliased rasteriser for the art generator: premultiplied float RGBA images, shapes
// given as signed distance functions (negative inside, in pixels), paints as functions of the
// position, text as coverage masks from SDL2_ttf, and PNG output through SDL2_image.
#include <cmath>
#include <functional>
#include <string>
#include <vector>

namespace art {

struct Col {
    float r = 0, g = 0, b = 0, a = 1;
    static Col Hex(unsigned rgb, float alpha = 1.f) {
        return {((rgb >> 16) & 255) / 255.f, ((rgb >> 8) & 255) / 255.f, (rgb & 255) / 255.f, alpha};
    }
    Col WithAlpha(float alpha) const { return {r, g, b, alpha}; }
    Col Lerp(const Col& o, float t) const {
        return {r + (o.r - r) * t, g + (o.g - g) * t, b + (o.b - b) * t, a + (o.a - a) * t};
    }
    Col Scaled(float k) const {
        return {std::fmin(r * k, 1.f), std::fmin(g * k, 1.f), std::fmin(b * k, 1.f), a};
    }
};

struct Vec {
    float x = 0, y = 0;
};

using Paint = std::function<Col(float x, float y)>;
using Sdf = std::function<float(float x, float y)>;

Paint Solid(Col c);
// A gradient from a at y0 to b at y1 (clamped).
Paint Vertical(Col a, Col b, float y0, float y1);
Paint Radial(Col inner, Col outer, float cx, float cy, float radius);

// Shapes (signed distances in pixels).
Sdf Circle(float cx, float cy, float r);
Sdf Ellipse(float cx, float cy, float rx, float ry);
Sdf RoundRect(float x, float y, float w, float h, float radius);
Sdf Polygon(std::vector<Vec> points);
Sdf Capsule(Vec a, Vec b, float radius);
Sdf Union(Sdf a, Sdf b);
Sdf Subtract(Sdf a, Sdf b);
Sdf Intersect(Sdf a, Sdf b);
Sdf Offset(Sdf a, float by);  // grows (by > 0) or shrinks the shape
Sdf Ring(Sdf a, float width); // a band of that width centred on the outline
Sdf Star(float cx, float cy, float outer, float inner, int points, float rotation = 0);

// A coverage mask (0..1 per pixel).
struct Mask {
    int w = 0, h = 0;
    std::vector<float> a;
    float At(int x, int y) const { return (x < 0 || y < 0 || x >= w || y >= h) ? 0.f : a[y * w + x]; }
    float Sample(float x, float y) const; // bilinear
    bool Empty() const { return w == 0 || h == 0; }
};

// Image pixels per unit of the images made from now on: 1, or 2 inside a DensityScope(2), so
// that a recipe written in interface units makes its sprite at twice the pixels.
int CurrentDensity();
class DensityScope {
public:
    explicit DensityScope(int density);
    ~DensityScope();
    DensityScope(const DensityScope&) = delete;
    DensityScope& operator=(const DensityScope&) = delete;

private:
    int m_old;
};

// Sizes and positions are given in units; an image holds W() x Density() pixels across.
class Image {
public:
    Image() = default;
    Image(int w, int h) : Image(w, h, CurrentDensity()) {}
    Image(int w, int h, int density)
        : m_w(w * density), m_h(h * density), m_d(density), m_px(static_cast<size_t>(m_w) * m_h * 4, 0.f) {}
    int W() const { return m_w / m_d; }
    int H() const { return m_h / m_d; }
    int PixelW() const { return m_w; }
    int PixelH() const { return m_h; }
    int Density() const { return m_d; }

    // Paints a shape within a box (pixels outside it are not visited).
    void Fill(const Sdf& shape, const Paint& paint, float x0, float y0, float x1, float y1,
              float opacity = 1.f);
    void Fill(const Sdf& shape, const Paint& paint, float opacity = 1.f) {
        Fill(shape, paint, 0, 0, float(m_w), float(m_h), opacity);
    }
    // Paints a mask with its top left at (x, y), scaled by scale.
    void DrawMask(const Mask& mask, float x, float y, float scale, const Paint& paint, float opacity = 1.f) {
        DrawMask(mask, x, y, scale, scale, paint, opacity);
    }
    void DrawMask(const Mask& mask, float x, float y, float sx, float sy, const Paint& paint,
                  float opacity = 1.f);
    // Draws another image with its top left at (x, y), scaled (bilinear), multiplied by a tint; a
    // scale of 1 keeps the other image's size in units.
    void Draw(const Image& other, float x, float y, float scale = 1.f, Col tint = {1, 1, 1, 1});
    void Clear(Col c);
    // Multiplies the colour by a per-pixel function (darkening, vignettes), keeping alpha.
    void Shade(const std::function<float(float x, float y)>& factor);
    // This image's alpha as a mask (in pixels).
    Mask Alpha() const;
    Col Pixel(int x, int y) const; // in pixels

    bool SavePng(const std::string& path) const;

private:
    void Blend(int x, int y, Col c, float coverage);
    int m_w = 0, m_h = 0; // pixels
    int m_d = 1;
    std::vector<float> m_px; // premultiplied RGBA
};

// Text as a coverage mask trimmed to its ink (empty when the font or text fails).
Mask TextMask(const std::string& fontPath, int pointSize, const std::string& utf8, int outline = 0);
Mask RenderText(const std::string& fontPath, int pointSize, const std::string& utf8,
                int outline = 0); // uncached
// Grows a mask by radius pixels (outline masks).
Mask Dilate(const Mask& m, float radius);
// Pads a mask by n pixels on every side.
Mask Pad(const Mask& m, int n);
// Draws a mask so that it fits the box (keeping its aspect), centred.
void DrawFitted(Image& img, const Mask& m, float x, float y, float w, float h, const Paint& paint,
                float opacity = 1.f);

bool InitText();
void QuitText();

} // namespace art

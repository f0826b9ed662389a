#pragma once
// Textures and sprites.
//
// A texture holds its pixels either as RGBA bytes or as the PNG bytes it was made from (decoded by
// the window backend when first drawn); the headless backend needs only its size. A sprite is a
// rectangle of a texture with a pivot, a pixels-per-unit scale for world drawing and optional
// 9-slice borders.
#include "engine/Math.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Texture {
public:
    // Straight RGBA, 4 bytes per pixel, rows from the top. Null when the sizes do not match.
    static std::shared_ptr<Texture> FromRGBA(int width, int height, std::vector<uint8_t> rgba,
                                             std::string name = {});
    // PNG bytes; the size is read from the header. Null (and a log line) when they are no PNG.
    static std::shared_ptr<Texture> FromPNG(std::vector<uint8_t> png, std::string name = {});
    // The same, sharing bytes that are held elsewhere too (an asset of a bundle): not copied.
    static std::shared_ptr<Texture> FromPNG(std::shared_ptr<const std::string> png, std::string name = {});
    // A PNG file from disk; null when it cannot be read.
    static std::shared_ptr<Texture> FromFile(const std::string& path);
    // A texture of one colour (the default white of untextured images).
    static std::shared_ptr<Texture> Solid(int width, int height, Color color, std::string name = {});

    uint64_t Id() const { return m_id; }
    const std::string& Name() const { return m_name; }
    int Width() const { return m_width; }
    int Height() const { return m_height; }
    const std::vector<uint8_t>& RGBA() const { return m_rgba; }
    std::string_view PNG() const { return m_png ? std::string_view(*m_png) : std::string_view(); }
    bool HasRGBA() const { return !m_rgba.empty(); }
    // Pixel (x, y) from the top left; transparent black when out of range or not decoded.
    Color PixelAt(int x, int y) const;

private:
    Texture();
    uint64_t m_id;
    std::string m_name;
    int m_width = 0;
    int m_height = 0;
    std::vector<uint8_t> m_rgba;
    std::shared_ptr<const std::string> m_png;
};

// Reads width and height from a PNG header; false when the bytes are no PNG.
bool ReadPngSize(std::string_view bytes, int& width, int& height);
bool ReadPngSize(const std::vector<uint8_t>& bytes, int& width, int& height);

struct SpriteBorder {
    float left = 0, bottom = 0, right = 0, top = 0; // pixels
    bool IsZero() const { return left == 0 && bottom == 0 && right == 0 && top == 0; }
};

class Sprite {
public:
    static constexpr float kDefaultPixelsPerUnit = 100.f;

    // The whole texture (or the rectangle of it, in pixels from the top left).
    static std::shared_ptr<Sprite> Create(std::shared_ptr<Texture> texture, std::string name = {});
    static std::shared_ptr<Sprite> Create(std::shared_ptr<Texture> texture, Rect rect, std::string name = {},
                                          Vec2 pivot = {0.5f, 0.5f},
                                          float pixelsPerUnit = kDefaultPixelsPerUnit,
                                          SpriteBorder border = {});
    static std::shared_ptr<Sprite> FromPNG(std::vector<uint8_t> png, std::string name = {});
    static std::shared_ptr<Sprite> FromRGBA(int width, int height, std::vector<uint8_t> rgba,
                                            std::string name = {});

    const std::string& Name() const { return m_name; }
    const std::shared_ptr<Texture>& GetTexture() const { return m_texture; }
    Rect TextureRect() const { return m_rect; }                 // pixels, from the top left of the texture
    Vec2 Size() const { return {m_rect.width, m_rect.height}; } // pixels
    Vec2 Pivot() const { return m_pivot; }
    float PixelsPerUnit() const { return m_pixelsPerUnit; }
    const SpriteBorder& Border() const { return m_border; }
    void SetBorder(SpriteBorder border) { m_border = border; }
    void SetPixelsPerUnit(float ppu) { m_pixelsPerUnit = ppu > 0 ? ppu : kDefaultPixelsPerUnit; }
    // World size when drawn by a sprite renderer.
    Vec2 WorldSize() const { return {m_rect.width / m_pixelsPerUnit, m_rect.height / m_pixelsPerUnit}; }

private:
    std::string m_name;
    std::shared_ptr<Texture> m_texture;
    Rect m_rect;
    Vec2 m_pivot{0.5f, 0.5f};
    float m_pixelsPerUnit = kDefaultPixelsPerUnit;
    SpriteBorder m_border;
};

using SpritePtr = std::shared_ptr<Sprite>;

} // namespace engine

/*
 * Builds textures from raw pixels, PNG bytes or a single colour, and sprites that share ownership
 * of a texture. The factories check their input first and return null on failure, and the sprite
 * factories pass that null on, so a caller needs just one check at the end. PNG data is not
 * decoded here: the size comes from the header and the bytes are kept as they are.
 */
#include "engine/Sprite.h"

#include "engine/Files.h"
#include "engine/Log.h"

#include <atomic>
#include <cmath>
#include <iterator>

namespace engine {

namespace {
// Shared by all textures and atomic, so textures made on different threads still get different
// ids. Ids start at 1.
std::atomic<uint64_t> g_nextTextureId{1};
// Clamps to 0..1, then rounds to the nearest byte: 0.5 gives 127.5 and so 128. A NaN becomes 0,
// because fmax returns its other argument.
uint8_t ToByte(float v) {
    return static_cast<uint8_t>(std::lround(std::fmin(1.f, std::fmax(0.f, v)) * 255.f));
}
} // namespace

Texture::Texture() : m_id(g_nextTextureId++) {}

std::shared_ptr<Texture> Texture::FromRGBA(int width, int height, std::vector<uint8_t> rgba,
                                           std::string name) {
    // The cast makes the product size_t instead of int. A 2 x 3 texture needs exactly 24 bytes.
    if (width <= 0 || height <= 0 || rgba.size() != static_cast<size_t>(width) * height * 4) {
        Log::Error("engine", "texture " + name + ": pixel data does not match its size");
        return nullptr;
    }
    // The constructor is private, so make_shared cannot reach it.
    auto t = std::shared_ptr<Texture>(new Texture());
    t->m_name = std::move(name);
    t->m_width = width;
    t->m_height = height;
    t->m_rgba = std::move(rgba);
    return t;
}

bool ReadPngSize(const std::vector<uint8_t>& b, int& width, int& height) {
    return ReadPngSize(std::string_view(reinterpret_cast<const char*>(b.data()), b.size()), width, height);
}

bool ReadPngSize(std::string_view text, int& width, int& height) {
    static const uint8_t sig[8] = {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A};
    const auto* b = reinterpret_cast<const uint8_t*>(text.data());
    // The 24 bytes are the signature (8), the chunk length (4), the chunk type (4), the width (4)
    // and the height (4).
    if (text.size() < 24) return false;
    for (int i = 0; i < 8; ++i)
        if (b[i] != sig[i]) return false;
    if (b[12] != 'I' || b[13] != 'H' || b[14] != 'D' || b[15] != 'R') return false;
    // PNG numbers are stored high byte first: 00 00 01 00 reads as 256.
    auto be32 = [&](size_t at) {
        return (uint32_t(b[at]) << 24) | (uint32_t(b[at + 1]) << 16) | (uint32_t(b[at + 2]) << 8) |
               uint32_t(b[at + 3]);
    };
    uint32_t w = be32(16), h = be32(20);
    // The upper limit also keeps both values within int for the casts below. On failure the
    // caller's width and height are left untouched.
    if (w == 0 || h == 0 || w > 16384 || h > 16384) return false;
    width = static_cast<int>(w);
    height = static_cast<int>(h);
    return true;
}

std::shared_ptr<Texture> Texture::FromPNG(std::vector<uint8_t> png, std::string name) {
    // Copies the bytes once into a shared string; the overload below then only shares it.
    return FromPNG(std::make_shared<const std::string>(png.begin(), png.end()), std::move(name));
}

std::shared_ptr<Texture> Texture::FromPNG(std::shared_ptr<const std::string> png, std::string name) {
    int w = 0, h = 0;
    if (!png || !ReadPngSize(std::string_view(*png), w, h)) {
        Log::Error("engine", "texture " + name + ": not a PNG image");
        return nullptr;
    }
    auto t = std::shared_ptr<Texture>(new Texture());
    t->m_name = std::move(name);
    t->m_width = w;
    t->m_height = h;
    t->m_png = std::move(png);
    return t;
}

std::shared_ptr<Texture> Texture::FromFile(const std::string& path) {
    auto text = Files::ReadFile(path);
    if (!text) {
        Log::Error("engine", "cannot read image " + path);
        return nullptr;
    }
    return FromPNG(std::vector<uint8_t>(text->begin(), text->end()), path);
}

std::shared_ptr<Texture> Texture::Solid(int width, int height, Color c, std::string name) {
    if (width <= 0 || height <= 0) return nullptr;
    std::vector<uint8_t> px(static_cast<size_t>(width) * height * 4);
    for (size_t i = 0; i < px.size(); i += 4) {
        px[i] = ToByte(c.r);
        px[i + 1] = ToByte(c.g);
        px[i + 2] = ToByte(c.b);
        px[i + 3] = ToByte(c.a);
    }
    return FromRGBA(width, height, std::move(px), std::move(name));
}

Color Texture::PixelAt(int x, int y) const {
    // A texture made from a PNG has no RGBA bytes, so each of its pixels reads as transparent
    // black.
    if (m_rgba.empty() || x < 0 || y < 0 || x >= m_width || y >= m_height) return {0, 0, 0, 0};
    // Rows follow each other without padding: in a texture 4 wide, pixel (1, 2) starts at (2 * 4 +
    // 1) * 4 = 36.
    size_t i = (static_cast<size_t>(y) * m_width + x) * 4;
    return {m_rgba[i] / 255.f, m_rgba[i + 1] / 255.f, m_rgba[i + 2] / 255.f, m_rgba[i + 3] / 255.f};
}

std::shared_ptr<Sprite> Sprite::Create(std::shared_ptr<Texture> texture, std::string name) {
    if (!texture) return nullptr;
    Rect r{0, 0, static_cast<float>(texture->Width()), static_cast<float>(texture->Height())};
    if (name.empty()) name = texture->Name();
    return Create(std::move(texture), r, std::move(name));
}

std::shared_ptr<Sprite> Sprite::Create(std::shared_ptr<Texture> texture, Rect rect, std::string name,
                                       Vec2 pivot, float pixelsPerUnit, SpriteBorder border) {
    if (!texture) return nullptr;
    auto s = std::make_shared<Sprite>();
    // The texture's name must be read before the next line moves the pointer away.
    s->m_name = name.empty() ? texture->Name() : std::move(name);
    s->m_texture = std::move(texture);
    s->m_rect = rect;
    s->m_pivot = pivot;
    // Goes through the setter so that zero or a negative scale becomes the default, which keeps
    // WorldSize from dividing by zero.
    s->SetPixelsPerUnit(pixelsPerUnit);
    s->m_border = border;
    return s;
}

std::shared_ptr<Sprite> Sprite::FromPNG(std::vector<uint8_t> png, std::string name) {
    // The name is passed on by copy, since both the texture and the sprite take it.
    return Create(Texture::FromPNG(std::move(png), name), name);
}

std::shared_ptr<Sprite> Sprite::FromRGBA(int width, int height, std::vector<uint8_t> rgba, std::string name) {
    return Create(Texture::FromRGBA(width, height, std::move(rgba), name), name);
}

} // namespace engine

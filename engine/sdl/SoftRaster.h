#pragma once
// The software renderer's pixel work: rectangles of colour, copies of images (scaled, mirrored,
// tinted) and triangles, blended into a 32-bit picture of opaque pixels (0xFFRRGGBB).
//
// Every pixel's colour is a function of the shape and of that pixel's position alone, never of
// where a clipped drawing started, so a shape drawn clipped to a rectangle paints inside it exactly
// what the shape drawn whole paints there. That is what lets a picture be redrawn in pieces.
#include "engine/ui/FrameDamage.h"

#include <cstddef>
#include <cstdint>

namespace engine::raster {

struct Target {
    uint32_t* pixels = nullptr;
    int width = 0, height = 0;
    int stride = 0; // pixels from one row to the next
};

// An image to copy from: straight-alpha RGBA bytes (red first), or a mask of alpha bytes that
// draws in its tint alone (text).
struct Source {
    const uint8_t* data = nullptr;
    int width = 0, height = 0;
    int pitch = 0; // bytes from one row to the next
    bool mask = false;
};

struct Rgba {
    uint8_t r = 255, g = 255, b = 255, a = 255;
    bool operator==(const Rgba&) const = default;
};

enum class Filter { Nearest, Bilinear };

// The pixels a rectangle covers: those whose centres lie inside it.
PixelRect Cover(float x0, float y0, float x1, float y1);

void FillRect(const Target& t, const PixelRect& clip, float x0, float y0, float x1, float y1, Rgba color);

// Copies the texels from (u0, v0) to (u1, v1) of src (u1 < u0 or v1 < v0 mirrors) onto the
// rectangle, tinted. Samples never reach outside the texels that the corners span; opaqueTexels
// says that all of those have full alpha (it only saves work).
void CopyRect(const Target& t, const PixelRect& clip, float x0, float y0, float x1, float y1,
              const Source& src, float u0, float v0, float u1, float v1, Rgba tint, Filter filter,
              bool opaqueTexels = false);

struct Vertex {
    float x = 0, y = 0;                       // pixels
    float r = 255, g = 255, b = 255, a = 255; // 0..255
    float u = 0, v = 0;                       // texels
};

// The bounding pixels of triangles (three vertices each).
PixelRect TrianglesCover(const Vertex* v, size_t count);

// Triangles with a colour per vertex, textured when src is given (bilinear samples kept inside
// the texels [uvBounds]). Two triangles that share an edge paint each of its pixels once.
void Triangles(const Target& t, const PixelRect& clip, const Vertex* v, size_t count, const Source* src,
               const PixelRect& uvBounds);

} // namespace engine::raster

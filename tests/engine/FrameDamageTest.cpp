// Damage between frames: what changed, moved, appeared, disappeared or changed places in the
// drawing order is damaged where it was and where it is; nothing else is; what an opaque shape
// hides is left out; and pixels drawn clipped to any rectangle are the pixels drawn whole.
#include "engine/ui/FrameDamage.h"
#include "engine/sdl/SoftRaster.h"

#include <gtest/gtest.h>

#include <functional>
#include <random>
#include <vector>

using engine::DamageTracker;
using engine::Footprint;
using engine::PixelRect;

namespace {

const PixelRect kScreen{0, 0, 100, 100};

Footprint Clear() {
    return {1, kScreen, kScreen, 0, 0};
}
Footprint Shape(uint64_t key, PixelRect r, bool opaque = false) {
    return {key, r, opaque ? r : PixelRect{}, 0, 0};
}

// Every pixel that the damage leaves out must look the same in both frames: the sequence of
// footprints touching it is the same.
bool DamageCoversEveryChange(const std::vector<Footprint>& a, const std::vector<Footprint>& b,
                             const std::vector<PixelRect>& damage) {
    for (int y = 0; y < kScreen.y1; ++y)
        for (int x = 0; x < kScreen.x1; ++x) {
            PixelRect p{x, y, x + 1, y + 1};
            bool damaged = false;
            for (const PixelRect& d : damage)
                damaged = damaged || d.Contains(p);
            if (damaged) continue;
            std::vector<uint64_t> sa, sb;
            for (const Footprint& f : a)
                if (f.bounds.Contains(p)) sa.push_back(f.key);
            for (const Footprint& f : b)
                if (f.bounds.Contains(p)) sb.push_back(f.key);
            if (sa != sb) return false;
        }
    return true;
}

int64_t Area(const std::vector<PixelRect>& rects) {
    int64_t a = 0;
    for (const PixelRect& r : rects)
        a += r.Area();
    return a;
}

struct Case {
    const char* what;
    std::vector<Footprint> before, after;
    int64_t mostDamage; // pixels
};

} // namespace

TEST(FrameDamageTest, OnlyWhatChangedIsDamagedWhereItWasAndWhereItIs) {
    const Footprint a = Shape(10, {10, 10, 30, 30}), b = Shape(11, {20, 20, 40, 40});
    const std::vector<Case> cases = {
        {"nothing changed", {Clear(), a, b}, {Clear(), a, b}, 0},
        {"a shape moved", {Clear(), a}, {Clear(), Shape(10 + 100, {50, 50, 70, 70})}, 800},
        {"a shape appeared", {Clear(), a}, {Clear(), a, b}, 400},
        {"a shape went", {Clear(), a, b}, {Clear(), b}, 400},
        {"two overlapping shapes changed places", {Clear(), a, b}, {Clear(), b, a}, 700},
        {"a text changed far from the rest",
         {Clear(), a, Shape(20, {80, 0, 100, 10})},
         {Clear(), a, Shape(21, {80, 0, 100, 10})},
         200},
        {"the clear colour changed", {Clear(), a}, {Footprint{2, kScreen, kScreen, 0, 0}, a}, 100 * 100},
    };
    for (const Case& c : cases) {
        DamageTracker t;
        std::vector<Footprint> frame = c.before;
        EXPECT_EQ(t.Update(frame, kScreen), std::vector<PixelRect>{kScreen}) << c.what << ": the first frame";
        frame = c.after;
        std::vector<PixelRect> damage = t.Update(frame, kScreen);
        EXPECT_TRUE(DamageCoversEveryChange(c.before, c.after, damage)) << c.what;
        EXPECT_LE(Area(damage), c.mostDamage) << c.what;
        if (c.mostDamage == 0) {
            EXPECT_TRUE(damage.empty()) << c.what;
        }
        for (const PixelRect& r : damage)
            EXPECT_TRUE(kScreen.Contains(r)) << c.what;
    }
}

TEST(FrameDamageTest, ManyChangesMergeIntoFewRectanglesThatStillCoverThem) {
    std::mt19937 rng(7);
    std::uniform_int_distribution<int> at(0, 90), size(1, 10);
    for (int round = 0; round < 20; ++round) {
        std::vector<Footprint> before{Clear()}, after{Clear()};
        for (uint64_t k = 0; k < 30; ++k) {
            // a third move (a key includes the bounds, as a renderer's does), the rest stay
            int x = at(rng), y = at(rng), w = size(rng), h = size(rng);
            before.push_back(Shape(100 + k, {x, y, x + w, y + h}));
            if (k % 3 == 0) {
                x = at(rng);
                y = at(rng);
            }
            after.push_back(Shape(100 + k + (k % 3 == 0 ? 1000 : 0), {x, y, x + w, y + h}));
        }
        DamageTracker t;
        std::vector<Footprint> frame = before;
        t.Update(frame, kScreen);
        frame = after;
        const std::vector<PixelRect>& damage = t.Update(frame, kScreen);
        EXPECT_LE(damage.size(), DamageTracker::kMaxRects);
        EXPECT_TRUE(DamageCoversEveryChange(before, after, damage)) << "round " << round;
    }
}

TEST(FrameDamageTest, WhatAnOpaqueShapeHidesIsDroppedAndItsPiecesStartAtTheCover) {
    std::vector<Footprint> frame = {Clear(), Shape(10, {10, 10, 20, 20}), Shape(11, {0, 0, 50, 100}, true),
                                    Shape(12, {40, 40, 60, 60})};
    frame[1].owner = 7;
    frame[3].owner = 8;
    std::vector<uint64_t> hidden;
    EXPECT_EQ(engine::DropHidden(frame, &hidden), 1u); // the shape under the panel; 12 shows beside it
    EXPECT_EQ(hidden, std::vector<uint64_t>{7});
    ASSERT_EQ(frame.size(), 3u);
    DamageTracker t;
    t.Update(frame, kScreen);
    // a rectangle half on the panel: the panel's half is drawn from the panel, the rest from the clear
    std::vector<DamageTracker::Piece> pieces;
    t.Pieces({30, 30, 70, 70}, pieces);
    int64_t area = 0;
    for (const auto& p : pieces) {
        area += p.rect.Area();
        EXPECT_TRUE(PixelRect({30, 30, 70, 70}).Contains(p.rect));
        const size_t expected = PixelRect({0, 0, 50, 100}).Contains(p.rect) ? 1u : 0u;
        EXPECT_EQ(p.first, expected) << "inside the panel the drawing starts at it";
        for (const auto& q : pieces)
            if (&p != &q) {
                EXPECT_FALSE(p.rect.Overlaps(q.rect)) << "the pieces cover the rectangle once";
            }
    }
    EXPECT_EQ(area, 40 * 40);
}

namespace {

// A picture of opaque pixels filled with a pattern, and one source image with soft alpha.
struct Picture {
    std::vector<uint32_t> pixels = std::vector<uint32_t>(64 * 48, 0xFF203040u);
    engine::raster::Target Target() { return {pixels.data(), 64, 48, 64}; }
};

std::vector<uint8_t> SoftImage(int w, int h) {
    std::vector<uint8_t> px(static_cast<size_t>(w) * h * 4);
    for (size_t i = 0; i < px.size(); ++i)
        px[i] = static_cast<uint8_t>((i * 37 + (i / 4) * 11) & 255);
    return px;
}

} // namespace

// The damage is only sound if a shape drawn in pieces is the shape drawn whole: every kind of
// shape the renderer draws, cut at every column and row offset a clip can have.
TEST(SoftRasterTest, AShapeDrawnInAnyClippedPiecesPaintsWhatItPaintsWhole) {
    using namespace engine::raster;
    const std::vector<uint8_t> image = SoftImage(13, 9);
    const Source src{image.data(), 13, 9, 13 * 4, false};
    // wider images drawn near their size: each row of the picture lies between the texel row of
    // the row above and the next
    const std::vector<uint8_t> wide = SoftImage(61, 47);
    const Source wideSrc{wide.data(), 61, 47, 61 * 4, false};
    std::vector<uint8_t> opaque = wide;
    for (size_t i = 3; i < opaque.size(); i += 4)
        opaque[i] = 255;
    const Source opaqueSrc{opaque.data(), 61, 47, 61 * 4, false};
    const std::vector<uint8_t> mask(13 * 9, 180);
    const Source maskSrc{mask.data(), 13, 9, 13, true};
    const Vertex tri[6] = {{3.3f, 2.7f, 255, 0, 0, 255, 0, 0},       {60.1f, 5.2f, 0, 255, 0, 200, 13, 0},
                           {30.5f, 44.9f, 0, 0, 255, 128, 13, 9},    {3.3f, 2.7f, 255, 255, 255, 255, 0, 0},
                           {30.5f, 44.9f, 255, 255, 255, 90, 13, 9}, {1.2f, 40.0f, 10, 20, 30, 255, 0, 9}};
    struct Shape {
        const char* what;
        std::function<void(const Target&, const engine::PixelRect&)> draw;
    };
    const std::vector<Shape> shapes = {
        {"a filled rectangle",
         [](auto& t, auto& c) {
             FillRect(t, c, 2.4f, 3.6f, 50.2f, 40.7f, {200, 100, 50, 160});
         }},
        {"an image magnified, filtered",
         [&](auto& t, auto& c) {
             CopyRect(t, c, 1.3f, 2.2f, 61.7f, 45.1f, src, 0, 0, 13, 9, {}, Filter::Bilinear);
         }},
        {"an image minified, mirrored, tinted",
         [&](auto& t, auto& c) {
             CopyRect(t, c, 5.5f, 4.5f, 11.25f, 8.1f, src, 13, 0, 0, 9, {255, 128, 64, 200},
                      Filter::Bilinear);
         }},
        {"an opaque image a little smaller than its texels, filtered",
         [&](auto& t, auto& c) {
             CopyRect(t, c, 2.5f, 1.5f, 60.5f, 46.0f, opaqueSrc, 0, 0, 61, 47, {}, Filter::Bilinear, true);
         }},
        {"a soft image a little larger than its texels, upside down",
         [&](auto& t, auto& c) {
             CopyRect(t, c, 0.75f, 0.25f, 63.5f, 47.75f, wideSrc, 0, 47, 61, 0, {}, Filter::Bilinear);
         }},
        {"a soft image squeezed to a sixth of its width, as a card half turned",
         [&](auto& t, auto& c) {
             CopyRect(t, c, 27.3f, 0.5f, 37.5f, 47.5f, wideSrc, 0, 0, 61, 47, {}, Filter::Bilinear);
         }},
        {"an image texel for texel",
         [&](auto& t, auto& c) {
             CopyRect(t, c, 20.5f, 10.5f, 33.5f, 19.5f, src, 0, 0, 13, 9, {}, Filter::Nearest);
         }},
        {"a text mask",
         [&](auto& t, auto& c) {
             CopyRect(t, c, 4, 30, 40, 47, maskSrc, 0, 0, 13, 9, {250, 250, 10, 255}, Filter::Bilinear);
         }},
        {"triangles, textured",
         [&](auto& t, auto& c) {
             Triangles(t, c, tri, 6, &src, {0, 0, 13, 9});
         }},
        {"triangles in colour", [&](auto& t, auto& c) { Triangles(t, c, tri, 6, nullptr, {}); }},
    };
    const engine::PixelRect whole{0, 0, 64, 48};
    for (const Shape& shape : shapes) {
        Picture reference;
        shape.draw(reference.Target(), whole);
        for (int cut = 1; cut < 7; ++cut) {
            Picture pieces;
            // a grid of pieces whose edges fall on every offset of the shapes' sampling
            for (int y = 0; y < 48; y += 5 + cut)
                for (int x = 0; x < 64; x += 3 + cut)
                    shape.draw(pieces.Target(), {x, y, std::min(64, x + 3 + cut), std::min(48, y + 5 + cut)});
            ASSERT_EQ(pieces.pixels, reference.pixels)
                << shape.what << ", pieces of " << 3 + cut << "x" << 5 + cut;
        }
    }
}

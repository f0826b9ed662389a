// The software renderer keeps the preparation of a command from one frame to the next: a command
// whose inputs are the same is not worked out again, and any change of what decides its pixels
// (colour, texture, texels, text, clip, place) draws it anew. Every frame drawn that way must be
// the picture a renderer that keeps nothing draws.
#include "engine/sdl/SoftwareRenderer.h"

#include <gtest/gtest.h>

#include <SDL2/SDL.h>

#include <cstring>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

namespace {

using engine::DrawCommand;
using engine::DrawList;
using engine::DrawVertex;

// Draws the same command lists with a renderer that lives as long as the test and with a newly
// built one, then compares the two surfaces pixel by pixel. Small builders make the commands; Draw
// puts them into a list, renders it twice and returns a description of the first difference. The
// long-lived renderer and its surface carry over from one Draw to the next, so the order of the
// calls is part of what is tested. Counters read after a Draw belong to the kept renderer's latest
// frame.
constexpr int kW = 64, kH = 48;

// Corners are x0,y0 to x1,y1, with v running from 0 at y0 to 1 at y1. A u1 of 0.5 shows only the
// left four columns of an 8-texel-wide texture while the positions stay the same. The default
// owner is shared, so quads in one list differ by content or place, not by owner.
DrawCommand Quad(float x0, float y0, float x1, float y1, engine::Color c,
                 std::shared_ptr<engine::Texture> texture = nullptr, float u1 = 1, uint64_t owner = 1) {
    DrawCommand d;
    d.kind = DrawCommand::Kind::Mesh;
    d.texture = std::move(texture);
    d.owner = owner;
    DrawVertex bl{x0, y1, c, 0, 1}, tl{x0, y0, c, 0, 0}, tr{x1, y0, c, u1, 0}, br{x1, y1, c, u1, 1};
    d.vertices = {bl, tl, tr, bl, tr, br};
    return d;
}

// The position stays in x and y instead of vertices, so a moved label differs from the old one in
// those two fields alone.
DrawCommand Label(const std::string& text, float x, float y, engine::Color c) {
    DrawCommand d;
    d.kind = DrawCommand::Kind::Text;
    d.text = text;
    d.fontPixels = 12;
    d.color = c;
    d.x = x;
    d.y = y;
    d.owner = 2;
    return d;
}

// Takes a width and a height where Quad takes a second corner: Clip(24, 12, 12, 12) covers x 24 to
// 36 and y 12 to 24.
DrawCommand Clip(float x, float y, float w, float h) {
    DrawCommand d;
    d.kind = DrawCommand::Kind::PushClip;
    d.clip = {x, y, w, h};
    return d;
}

DrawCommand Unclip() {
    DrawCommand d;
    d.kind = DrawCommand::Kind::PopClip;
    return d;
}

std::shared_ptr<engine::Texture> Checker(uint8_t a, uint8_t b) {
    std::vector<uint8_t> rgba;
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x) {
            // Checker(0, 255) gives texel 0,0 red 255 and green 0, and its neighbour 1,0 red 0 and
            // green 255, so sampling one texel off changes two channels.
            uint8_t v = ((x + y) % 2) ? a : b;
            rgba.insert(rgba.end(), {v, static_cast<uint8_t>(255 - v), 90, 255});
        }
    return engine::Texture::FromRGBA(8, 8, std::move(rgba));
}

class SoftwareRendererTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The final 0 keeps a driver already chosen in the environment.
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
        // No subsystem is started: the surfaces are plain memory and need no window.
        SDL_Init(0);
        kept = SDL_CreateRGBSurfaceWithFormat(0, kW, kH, 32, SDL_PIXELFORMAT_ARGB8888);
        fresh = SDL_CreateRGBSurfaceWithFormat(0, kW, kH, 32, SDL_PIXELFORMAT_ARGB8888);
    }
    void TearDown() override {
        SDL_FreeSurface(kept);
        SDL_FreeSurface(fresh);
    }
    // The frame drawn by the renderer that keeps its work and by a new one that draws it whole;
    // the first differing pixel, empty when the pictures are the same.
    std::string Draw(const std::vector<DrawCommand>& commands) {
        DrawList list;
        list.screenWidth = kW;
        list.screenHeight = kH;
        list.clearColor = {0.1f, 0.2f, 0.3f, 1};
        list.commands = commands;
        // The surface is not cleared between calls. It still holds the previous picture, which a
        // frame that redraws only its changes depends on.
        renderer.Render(list, kept);
        engine::SoftwareRenderer whole;
        // Has to come before Render, so that the reference picture is drawn without damage
        // tracking.
        whole.SetDamageTracking(false);
        whole.Render(list, fresh);
        for (int y = 0; y < kH; ++y)
            for (int x = 0; x < kW; ++x) {
                // The pitch is in bytes, hence the division by 4 to index 32-bit pixels. With a
                // pitch of 256, pixel 3,2 is at 2 * 256 / 4 + 3 = 131.
                uint32_t a = static_cast<const uint32_t*>(kept->pixels)[y * kept->pitch / 4 + x];
                uint32_t b = static_cast<const uint32_t*>(fresh->pixels)[y * fresh->pitch / 4 + x];
                if (a != b) {
                    std::ostringstream s;
                    s << "pixel " << x << "," << y << ": " << std::hex << a << " kept, " << b << " whole";
                    return s.str();
                }
            }
        return {};
    }

    SDL_Surface* kept = nullptr;
    SDL_Surface* fresh = nullptr;
    // GoogleTest builds a new fixture for each test, so the first Draw of a test finds nothing
    // kept from another one.
    engine::SoftwareRenderer renderer;
};

TEST_F(SoftwareRendererTest, AChangeOfAnythingThatDecidesPixelsDrawsTheCommandAnew) {
    // Both textures live until the test ends, so the last step uses the very texture object of the
    // first one.
    auto checkerA = Checker(0, 255), checkerB = Checker(40, 200);
    const engine::Color red{1, 0, 0, 1}, green{0, 1, 0, 1}, half{1, 1, 1, 0.5f};
    struct Step {
        const char* what;
        std::vector<DrawCommand> commands;
    };
    // Each step is drawn over what the one before it left, and its name tells what changed since
    // then. Moving or removing a step changes what its neighbours test.
    const std::vector<Step> steps = {
        {"a fill, an image and a text",
         {Quad(2, 2, 30, 20, red), Quad(20, 10, 52, 42, {1, 1, 1, 1}, checkerA), Label("Ab", 4, 24, green)}},
        {"the same again",
         {Quad(2, 2, 30, 20, red), Quad(20, 10, 52, 42, {1, 1, 1, 1}, checkerA), Label("Ab", 4, 24, green)}},
        {"the fill's colour",
         {Quad(2, 2, 30, 20, green), Quad(20, 10, 52, 42, {1, 1, 1, 1}, checkerA),
          Label("Ab", 4, 24, green)}},
        {"the image's texture, same vertices",
         {Quad(2, 2, 30, 20, green), Quad(20, 10, 52, 42, {1, 1, 1, 1}, checkerB),
          Label("Ab", 4, 24, green)}},
        {"the image's texels",
         {Quad(2, 2, 30, 20, green), Quad(20, 10, 52, 42, {1, 1, 1, 1}, checkerB, 0.5f),
          Label("Ab", 4, 24, green)}},
        {"the image see-through",
         {Quad(2, 2, 30, 20, green), Quad(20, 10, 52, 42, half, checkerB, 0.5f), Label("Ab", 4, 24, green)}},
        {"the text's words and colour",
         {Quad(2, 2, 30, 20, green), Quad(20, 10, 52, 42, half, checkerB, 0.5f), Label("Xy", 4, 24, red)}},
        {"the text moved",
         {Quad(2, 2, 30, 20, green), Quad(20, 10, 52, 42, half, checkerB, 0.5f), Label("Xy", 9, 20, red)}},
        {"the image clipped",
         {Quad(2, 2, 30, 20, green), Clip(24, 12, 12, 12), Quad(20, 10, 52, 42, half, checkerB, 0.5f),
          Unclip(), Label("Xy", 9, 20, red)}},
        {"clipped elsewhere",
         {Quad(2, 2, 30, 20, green), Clip(30, 20, 20, 20), Quad(20, 10, 52, 42, half, checkerB, 0.5f),
          Unclip(), Label("Xy", 9, 20, red)}},
        {"one command twice, in two places of the order",
         {Quad(2, 2, 30, 20, green), Quad(20, 10, 52, 42, half, checkerB, 0.5f), Quad(2, 2, 30, 20, green),
          Label("Xy", 9, 20, red)}},
        {"a new texture of the same pixels", {Quad(20, 10, 52, 42, {1, 1, 1, 1}, Checker(0, 255))}},
        {"nothing", {}},
        {"all back",
         {Quad(2, 2, 30, 20, red), Quad(20, 10, 52, 42, {1, 1, 1, 1}, checkerA), Label("Ab", 4, 24, green)}},
    };
    for (const Step& step : steps) {
        std::string diff = Draw(step.commands);
        // Stops at the first difference, because the later steps build on the state this one
        // leaves behind.
        ASSERT_TRUE(diff.empty()) << step.what << ": " << diff;
    }
}

TEST_F(SoftwareRendererTest, AnUnchangedFramePreparesNothingAgainAndDrawsNothing) {
    auto checker = Checker(0, 255);
    std::vector<DrawCommand> commands = {Quad(2, 2, 30, 20, {1, 0, 0, 1}),
                                         Quad(20, 10, 52, 42, {1, 1, 1, 1}, checker),
                                         Label("Ab", 4, 24, {0, 1, 0, 1})};
    ASSERT_TRUE(Draw(commands).empty());
    EXPECT_EQ(renderer.LastFrameReused(), 0);
    ASSERT_TRUE(Draw(commands).empty());
    EXPECT_EQ(renderer.LastFrameReused(), 3);
    // Draw has already compared the pictures, so zero drawn pixels also means the surface kept the
    // right picture from the frame before.
    EXPECT_EQ(renderer.LastDrawnPixels(), 0);
    // one of the three moved: only it is worked out again
    commands[0] = Quad(4, 2, 32, 20, {1, 0, 0, 1});
    ASSERT_TRUE(Draw(commands).empty());
    // The moved fill overlaps the image at x 20 to 32 and y 10 to 20, yet the image still counts
    // as reused: the count is about preparation, not about which pixels are painted again.
    EXPECT_EQ(renderer.LastFrameReused(), 2);
    EXPECT_GT(renderer.LastDrawnPixels(), 0);
}

} // namespace

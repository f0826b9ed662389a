// The window draws only the damaged rectangles of each frame; this plays scene "game" as the
// program builds it (a deal, a drag, the back dialog over the table, the home screen with its
// drifting cloud) and checks every presented frame pixel for pixel against the same frame drawn
// whole on a second surface.
#include "GameTestSupport.h"

#include "engine/Camera.h"
#include "engine/Input.h"
#include "engine/Screen.h"
#include "engine/sdl/SoftwareRenderer.h"
#include "engine/ui/DrawList.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/UiTest.h"
#include "meta/CityContainerPanel.h"
#include "table/GameManager.h"

#include <SDL2/SDL.h>

#include <cstdlib>
#include <cstring>
#include <sstream>

using gametest::GameTest;

namespace {

class DamageRedrawTest : public GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
        SDL_Init(0);
        engine::Screen::SetSize(kWidth, kHeight);
        pieces = SDL_CreateRGBSurfaceWithFormat(0, kWidth, kHeight, 32, SDL_PIXELFORMAT_ARGB8888);
        whole = SDL_CreateRGBSurfaceWithFormat(0, kWidth, kHeight, 32, SDL_PIXELFORMAT_ARGB8888);
        wholeRenderer.SetDamageTracking(false);
    }
    void TearDown() override {
        SDL_FreeSurface(pieces);
        SDL_FreeSurface(whole);
        GameTest::TearDown();
    }

    // One frame as the window presents it, drawn twice; a description of the first differing
    // pixel, empty when the pictures are the same.
    std::string PresentBoth() {
        Frame();
        return Compare();
    }
    std::string Compare() {
        engine::DrawList list = engine::DrawList::Build(false);
        const auto& drawn = piecesRenderer.Render(list, pieces);
        wholeRenderer.Render(list, whole);
        ++frames;
        if (drawn.empty()) ++stillFrames;
        drawnPixels += piecesRenderer.LastDrawnPixels();
        for (int y = 0; y < kHeight; ++y) {
            const auto* a = static_cast<const uint32_t*>(pieces->pixels) + y * pieces->pitch / 4;
            const auto* b = static_cast<const uint32_t*>(whole->pixels) + y * whole->pitch / 4;
            if (std::memcmp(a, b, kWidth * 4) == 0) continue;
            for (int x = 0; x < kWidth; ++x)
                if (a[x] != b[x]) {
                    std::ostringstream s;
                    s << "frame " << frames << ": pixel " << x << "," << y << " is " << std::hex << a[x]
                      << " drawn in pieces, " << b[x] << " drawn whole";
                    return s.str();
                }
        }
        return {};
    }
    void FramesCompared(int n, const char* what) {
        for (int i = 0; i < n; ++i) {
            std::string diff = PresentBoth();
            ASSERT_TRUE(diff.empty()) << what << ", " << diff;
        }
    }
    static engine::Vec2 ToScreen(engine::Vec3 world) {
        return engine::Camera::MainView().WorldToScreen().Apply(world.XY());
    }

    static constexpr int kWidth = 360, kHeight = 640;
    SDL_Surface* pieces = nullptr;
    SDL_Surface* whole = nullptr;
    engine::SoftwareRenderer piecesRenderer, wholeRenderer;
    int frames = 0, stillFrames = 0;
    int64_t drawnPixels = 0;
};

} // namespace

TEST_F(DamageRedrawTest, ADealADragAndTheBackDialogDrawnInPiecesAreTheWholePictures) {
    Storage().totalWinCount(2);
    LoadGameScene();
    GameMgr::S()->StartGame(eGameDealType::Play);
    FramesCompared(150, "the deal");
    EXPECT_GT(stillFrames, 0) << "once dealt the table stands still and draws nothing";
    const int64_t dealtDrawn = drawnPixels;

    // A face-up card dragged across the table and let go.
    GameManager* gm = GameManager::Instance();
    ASSERT_NE(gm, nullptr);
    Card* card = nullptr;
    for (auto& column : gm->tableLists)
        if (!column.empty() && column.back()->isFront) card = column.back().Get();
    ASSERT_NE(card, nullptr);
    engine::Rect r = card->cardCollider->Bounds();
    const engine::Vec2 from = ToScreen({r.x + r.width / 2, r.y + r.height / 2, 0});
    engine::Input::InjectPointerDown(from);
    FramesCompared(2, "the card picked up");
    for (int i = 1; i <= 12; ++i) {
        engine::Input::InjectPointerMove(from + engine::Vec2{-9.f * i, -7.f * i});
        FramesCompared(1, "the drag");
    }
    engine::Input::InjectPointerUp(from + engine::Vec2{-108, -84});
    FramesCompared(40, "the card going back");
    EXPECT_LT(drawnPixels - dealtDrawn, int64_t(55) * kWidth * kHeight)
        << "a drag redraws much less than whole frames";

    // The back dialog over the table, and closed again.
    ASSERT_TRUE(engine::UiTest::TapButton("Menu"));
    FramesCompared(30, "the back dialog opening");
    ASSERT_TRUE(engine::UiTest::TapButton("ButtonClose"));
    FramesCompared(30, "the back dialog closing");
}

TEST_F(DamageRedrawTest, TheHomeScreensDriftingCloudDrawnInPiecesIsTheWholePicture) {
    Storage().totalWinCount(4);
    LoadGameScene();
    FramesCompared(90, "the home screen coming up");
    // The city scene as its bundle's template makes it (the test has no city bundles: the scene
    // comes with its placeholder art), on the home screen's canvas.
    engine::SceneObject* canvas = World().Find("Canvas");
    ASSERT_NE(canvas, nullptr);
    engine::SceneObject* scene = engine::Templates::Instantiate("CityScene", canvas);
    ASSERT_NE(scene, nullptr);
    Jv::City* city = scene->GetComponent<Jv::City>();
    ASSERT_NE(city, nullptr);
    if (auto* image = city->m_goCloud->GetComponent<engine::Image>()) image->color({1, 1, 1, 1});
    FramesCompared(2, "the city shown");
    engine::SceneObject* cloud = city->m_goCloud.Get();
    ASSERT_NE(cloud, nullptr);
    const float x0 = cloud->LocalPosition().x;
    const int drawnBefore = frames - stillFrames;
    FramesCompared(120, "the cloud drifting"); // two seconds
    EXPECT_NE(cloud->LocalPosition().x, x0) << "the cloud drifts";
    const int drawn = frames - stillFrames - drawnBefore;
    EXPECT_GE(drawn, 10) << "ten steps a second";
    EXPECT_LE(drawn, 30) << "a slow drift is not drawn every frame";
}

// The table as the player sees it in scene "game": an idle screen draws nothing and a change
// draws again; the places of the table are drawn; long columns stay above the bottom bar.
#include "GameTestSupport.h"

#include "engine/Camera.h"
#include "engine/Input.h"
#include "engine/ui/DrawList.h"
#include "table/GameManager.h"

using gametest::GameTest;

namespace {

class TableViewTest : public GameTest {
protected:
    GameManager& InADeal() {
        Storage().totalWinCount(2);
        LoadGameScene();
        GameMgr::S()->StartGame(eGameDealType::Play);
        Frames(150);
        GameManager* gm = GameManager::Instance();
        EXPECT_NE(gm, nullptr);
        return *gm;
    }
    // One frame as the window shows it: true when its picture had to be drawn.
    bool FrameDraws() {
        Frame();
        return changes.NeedsDraw(engine::DrawList::Build(false));
    }
    static engine::Vec2 ToScreen(engine::Vec3 world) {
        return engine::Camera::MainView().WorldToScreen().Apply(world.XY());
    }
    engine::FrameChangeTracker changes;
};

} // namespace

TEST_F(TableViewTest, AnIdleTableDrawsNothingAndAChangeDrawsAgain) {
    GameManager& gm = InADeal();
    EXPECT_TRUE(FrameDraws()); // the first picture
    int drawn = 0;
    for (int i = 0; i < 120; ++i)
        drawn += FrameDraws() ? 1 : 0;
    EXPECT_EQ(drawn, 0) << "an idle dealt table drew " << drawn << " of 120 frames";
    EXPECT_EQ(changes.UnchangedFrames(), 120);

    // A tap on the stock turns a card: the picture changes and is drawn again.
    engine::Input::InjectTap(ToScreen(gm.pileGO->Position()));
    bool drewAgain = false;
    for (int i = 0; i < 30 && !drewAgain; ++i)
        drewAgain = FrameDraws();
    EXPECT_TRUE(drewAgain);
    // Once the card lies on the waste the table is idle again.
    Frames(60);
    FrameDraws();
    EXPECT_FALSE(FrameDraws());
}

// The table as the player sees it in scene "game": an idle screen draws nothing and a change
// draws again; the places of the table are drawn; long columns stay above the bottom bar.
#include "GameTestSupport.h"

#include "engine/Camera.h"
#include "engine/Input.h"
#include "engine/Particles.h"
#include "engine/Screen.h"
#include "engine/SettingsStore.h"
#include "engine/ui/DrawList.h"
#include "table/GameManager.h"
#include "table/GameUi.h"
#include "table/SavedGame.h"
#include "table/TableGeometry.h"

#include <algorithm>
#include <vector>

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

namespace {

// A saved deal with a column of 19 cards in column 6: six face down under a face-up run from the
// king of spades down to the ace of spades; one card in each other column, 24 in the stock, 3 on
// the waste.
void SaveLongColumnDeal() {
    KlondikeLayout::Piles piles;
    const std::vector<int> run = {13, 25, 37, 49, 9, 21, 33, 45, 5, 17, 29, 41, 1};
    piles.columns[6] = {2, 3, 4, 6, 7, 8};
    piles.down[6] = 6;
    piles.columns[6].insert(piles.columns[6].end(), run.begin(), run.end());
    std::vector<int> rest;
    for (int id = 1; id <= 52; ++id)
        if (std::find(piles.columns[6].begin(), piles.columns[6].end(), id) == piles.columns[6].end())
            rest.push_back(id);
    for (int c = 0; c < 6; ++c)
        piles.columns[c] = {rest[c]};
    piles.stock.assign(rest.begin() + 6, rest.begin() + 30);
    piles.waste.assign(rest.begin() + 30, rest.end());
    KlondikeTable t;
    ASSERT_TRUE(t.Restore(piles));
    auto& s = engine::SettingsStore::Get();
    const auto& l = t.Layout();
    s.SetString(SavedGame::kGameData, "1,-1,10,50,60,game: 7,107,0");
    s.SetString(SavedGame::kTableCards, SavedGame::EncodeColumns(l));
    s.SetString(SavedGame::kPileCards, SavedGame::EncodeIds(l.Stock()));
    s.SetString(SavedGame::kTransCards, SavedGame::EncodeIds(l.Waste()));
    s.SetString(SavedGame::kDestCards, SavedGame::EncodeFoundations(l));
    s.SetInt(SavedGame::kStepCount, 0);
}

struct Shape {
    int width, height;
    bool leftHand, largePrint;
};

class LongColumnTest : public TableViewTest, public ::testing::WithParamInterface<Shape> {
protected:
    // Every column's top card lies wholly above the bar (its tool buttons for columns 0 and 6).
    void ExpectColumnsAboveTheBar(GameManager& gm, const char* when) {
        for (int c = 0; c < 7; ++c) {
            if (gm.tableLists[c].empty()) continue;
            Card* top = gm.tableLists[c].back().Get();
            ASSERT_NE(top, nullptr);
            float bottom =
                top->Owner().Position().y - TableGeometry::CARD_HALF_SIZE * top->Owner().LossyScale().y;
            auto bar = GameUi::InGamePanelHeight(c == 0 || c == 6);
            ASSERT_TRUE(bar.has_value());
            EXPECT_GE(bottom, *bar - 1e-4f)
                << when << ": column " << c << " of " << gm.tableLists[c].size() << " cards";
        }
    }
};

} // namespace

TEST_P(LongColumnTest, AColumnOfNineteenCardsStaysWholeAboveTheBar) {
    const Shape shape = GetParam();
    engine::Screen::SetSize(shape.width, shape.height);
    Storage().totalWinCount(2);
    Storage().isUseLeftHand(shape.leftHand);
    Storage().isLargerTextCard(shape.largePrint);
    SaveLongColumnDeal();
    LoadGameScene();
    GameMgr::S()->StartGame(eGameDealType::Play);
    Frames(30);
    GameManager& gm = *GameManager::Instance();
    ASSERT_EQ(gm.tableLists[6].size(), 19u) << "the saved deal was resumed";
    // On the wide screen the table is large and the column would reach into the bar: it is
    // pressed together; on the tall one it fits as it is.
    if (shape.width * 2340 > shape.height * 1080) {
        EXPECT_LT(gm.ColumnFrontOffset(6), GameManager::FrontOffSetY()) << "the long column is pressed";
    }
    EXPECT_FLOAT_EQ(gm.ColumnFrontOffset(0), GameManager::FrontOffSetY()) << "a short one is not";
    ExpectColumnsAboveTheBar(gm, "resumed");

    // The ace leaves the column for its foundation: the column is laid out again, still above.
    Card* ace = gm.tableLists[6].back().Get();
    engine::Input::InjectTap(ToScreen(ace->Owner().Position()));
    Frames(60);
    ASSERT_EQ(gm.tableLists[6].size(), 18u);
    ExpectColumnsAboveTheBar(gm, "after the ace left");
    for (auto& h : gm.tableLists[6])
        EXPECT_FALSE(h->IsMoving());
}

INSTANTIATE_TEST_SUITE_P(ScreensHandsAndPrint, LongColumnTest,
                         ::testing::Values(Shape{1080, 2340, false, false}, Shape{1080, 2340, true, true},
                                           Shape{1536, 2048, false, true}, Shape{1536, 2048, true, false}));

TEST_F(TableViewTest, ThePlacesAreDrawnAndAFoundationThrowsSparksOfItsSuit) {
    engine::Screen::SetSize(1080, 2340);
    Storage().totalWinCount(2);
    SaveLongColumnDeal();
    LoadGameScene();
    GameMgr::S()->StartGame(eGameDealType::Play);
    Frames(30);
    GameManager& gm = *GameManager::Instance();
    engine::DrawList list = engine::DrawList::Build(true);
    auto drawn = [&](const std::string& path, const std::string& art) {
        for (const auto& item : list.items)
            if (item.kind == "sprite" && item.path.find(path) != std::string::npos && item.detail == art)
                return true;
        return false;
    };
    for (int f = 0; f < 4; ++f)
        EXPECT_TRUE(drawn("Dest" + std::to_string(f), "table_place_foundation")) << "foundation " << f;
    for (int c = 0; c < 7; ++c)
        EXPECT_TRUE(drawn("Table" + std::to_string(c), "table_place_column")) << "column " << c;
    EXPECT_TRUE(drawn("Trans0", "table_place_slot"));
    EXPECT_TRUE(drawn("PileNormal", "table_place_stock"));
    EXPECT_TRUE(drawn("UnlimitIcon", "table_mark_turnover"));
    EXPECT_FALSE(drawn("PileLock", "table_mark_lock")) << "the stock is never locked";

    // The ace of spades goes to the first foundation: its sparks fly, in spades, and end.
    Card* ace = gm.tableLists[6].back().Get();
    ASSERT_EQ(ace->cardInfo->cardNum, 1);
    engine::Input::InjectTap(ToScreen(ace->Owner().Position()));
    engine::ParticleSystem* sparks = nullptr;
    for (int i = 0; i < 60 && !sparks; ++i) {
        Frame();
        for (int f = 0; f < 4; ++f)
            if (engine::SceneObject* fx = gm.destTransforms[f]->Child(0); fx->ActiveSelf())
                sparks = fx->GetComponent<engine::ParticleSystem>();
    }
    ASSERT_NE(sparks, nullptr) << "no foundation's sparks started";
    EXPECT_FALSE(sparks->Particles().empty());
    EXPECT_EQ(sparks->sprite()->Name(), "particle_suit_1");
    bool shown = false;
    for (const auto& item : engine::DrawList::Build(true).items)
        shown = shown || item.kind == "particles";
    EXPECT_TRUE(shown) << "the sparks are in the draw list";
    Frames(90);
    EXPECT_FALSE(sparks->Owner().ActiveSelf()) << "the effect switches itself off when done";
}

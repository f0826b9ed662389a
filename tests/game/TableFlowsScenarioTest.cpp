// Flows of the card table as a player meets them in scene "game", played by taps: the tools stay
// on the bar after a use, the items chosen in the bag are what the table draws, the hint's text
// and its button's call, quick taps on the stock, and the tutorial's face-down cards.
#include "GameTestSupport.h"

#include "app/Boot.h"
#include "app/UIDialog.h"
#include "app/UIMgr.h"
#include "engine/Camera.h"
#include "engine/Files.h"
#include "engine/Input.h"
#include "engine/Time.h"
#include "engine/ui/UiTest.h"
#include "framework/PlayerPrefsMgr.h"
#include "framework/SFXMgr.h"
#include "meta/CityInfo.h"
#include "screens/BottomPanel.h"
#include "shop/BagPanel.h"
#include "shop/ShopItemBackground.h"
#include "shop/ShopItemCells.h"
#include "table/CardArt.h"
#include "table/GameBackGround.h"
#include "table/GameHintArea.h"
#include "table/GameManager.h"
#include "table/GameUi.h"
#include "table/GuideParser.h"
#include "table/WinAni3dEvents.h"
#include "table/WinAnimations.h"

#include <algorithm>
#include <string>
#include <vector>

using gametest::GameTest;
using Kestrel::eUIClassName;
using Item = ConstData::eItemID;

namespace {

// Shared ground for the flows below. A test works on placeholder-free real art only after
// UseRealArt, which swaps process-wide state and raises m_realArt; TearDown undoes that state only
// when the flag is up, so the other tests pay nothing for it.
class TableFlows : public GameTest {
protected:
    void TearDown() override {
        // The resolver, the clip source and the assets directory are static and would reach the
        // next test. The directory goes back before the journey's tables are reset, so that a
        // later read of them cannot find the build's bundles, and all this comes before the base
        // class ends the world.
        if (m_realArt) {
            CardArt::SetResolver(nullptr);
            SFXMgr::SetClipSource(nullptr);
            engine::Files::SetStreamingAssetsDir(m_streamingAssets);
            Jv::DataMgr::Reset();
        }
        GameTest::TearDown();
    }
    // The art and the bundles the build made, as the program reads them.
    void UseRealArt() {
        // Call this once in a test and before LoadGameScene. The old directory has to be kept
        // before it is replaced, and a second call would keep the build's directory as the one
        // TearDown restores.
        m_realArt = true;
        m_streamingAssets = engine::Files::StreamingAssetsDir();
        engine::Files::SetStreamingAssetsDir(std::string(SOLITAIRE_BINARY_DIR_PATH) + "/streaming-assets");
        Jv::DataMgr::Reset(); // the journey's tables from those bundles
        Boot::ConnectArt();
    }
    // Uses the main camera as it stands at the call and drops the depth, so compute the point
    // right before the tap and not before a change of scene or screen.
    static engine::Vec2 ToScreen(engine::Vec3 world) {
        return engine::Camera::MainView().WorldToScreen().Apply(world.XY());
    }
    // Taps the control that is this object, where it is drawn.
    bool TapObject(const engine::SceneObject& o) {
        // Compares addresses and not names, so that cells built alike are told apart. An object
        // with no control in the snapshot gets no tap and gives false; the three frames run only
        // after a tap.
        for (const auto& c : engine::UiTest::Snapshot().controls)
            if (c.object.Get() == &o) {
                engine::UiTest::TapAt(engine::UiTest::Centre(c.rect));
                Frames(3);
                return true;
            }
        return false;
    }
    static bool OnScreen(const std::string& name) {
        return engine::UiTest::Snapshot().FindControl(name) != nullptr;
    }
    // Ui and Table dereference the current instance without a check, so they need a loaded scene,
    // and Table a game manager in it.
    UIMgr& Ui() { return *UIMgr::Current(); }
    bool DialogOpen(eUIClassName name) { return Ui().GetOpenedDialogByName(name) != nullptr; }
    GameManager& Table() { return *GameManager::Instance(); }
    // The first deal of a new player, dealt and ready for touches.
    void FirstDeal() {
        // A failed ASSERT leaves only this helper, not the test that called it, which is why
        // callers check the pointers they fetch afterwards. 120 frames are two seconds at 60 a
        // second.
        LoadGameScene();
        Frames(120);
        ASSERT_TRUE(GameMgr::S()->IsInGame());
        ASSERT_NE(GameManager::Instance(), nullptr);
    }
    GameHintArea* HintBar() { return World().FindComponent<GameHintArea>(); }

    bool m_realArt = false;
    std::string m_streamingAssets;
};

} // namespace

TEST_F(TableFlows, MagicAndShuffleStayOnTheBarAfterAFreeUse) {
    FirstDeal();
    BottomPanel* bottom = GameUi::Bottom();
    ASSERT_NE(bottom, nullptr);
    // Both tools are used in one deal, one after the other, so the second pass also runs on a
    // table the first tool has already changed. Each tool has its own use count, hence 1 in both
    // passes.
    for (auto [button, tool] :
         {std::pair{"ButtonMagic", Item::Magic}, std::pair{"ButtonShuffle", Item::Shuffle}}) {
        ASSERT_TRUE(Tap(button)) << button;
        Frames(5);
        ASSERT_TRUE(DialogOpen(eUIClassName::UseToolDialog)) << button;
        ASSERT_TRUE(Tap("ButtonFree")) << button;
        Frames(300); // the tool plays on the table
        EXPECT_FALSE(DialogOpen(eUIClassName::UseToolDialog));
        EXPECT_EQ(Storage().GetItemUsedCount(tool), 1) << button;
        EXPECT_TRUE(OnScreen(button)) << button << " stays on the bar for the rest of the deal";
    }
    // No units owned: no count badge; the units the player gets show on it.
    EXPECT_FALSE(bottom->m_textMagicCount->Owner().ActiveInHierarchy());
    // Only magic gets units: its badge must appear with "2" while the shuffle badge stays hidden,
    // which shows that the two counts are not mixed up.
    Storage().AddItemCount(Item::Magic, 2);
    Frames(2);
    EXPECT_TRUE(bottom->m_textMagicCount->Owner().ActiveInHierarchy());
    EXPECT_EQ(bottom->m_textMagicCount->text(), "2");
    EXPECT_TRUE(OnScreen("ButtonMagic"));
    EXPECT_FALSE(bottom->m_textShuffleCount->Owner().ActiveInHierarchy());
    EXPECT_TRUE(OnScreen("ButtonShuffle"));
}

TEST_F(TableFlows, TheBackgroundCardBackAndFaceChosenInTheInGameBagAreWhatTheTableDraws) {
    UseRealArt();
    // Stored before the scene loads: with two wins the test starts its deal by ButtonPlay, while a
    // new player's scene in FirstDeal goes straight into one. That leaves time to unlock the items
    // first.
    Storage().totalWinCount(2);
    DataManager& data = *DataManager::S();
    LoadGameScene();
    Frames(60);
    data.UnlockShopItem(data.GetAllShopBackgrounds()[1], false, false);
    data.UnlockShopItem(data.GetAllShopCardBacks()[2], false, false);
    ASSERT_TRUE(Tap("ButtonPlay"));
    Frames(120);
    ASSERT_TRUE(GameMgr::S()->IsInGame());
    GameBackGround* bg = World().FindComponent<GameBackGround>();
    ASSERT_NE(bg, nullptr);
    auto builtIn = bg->m_RawImageBG->texture();
    ASSERT_NE(builtIn, nullptr);

    ASSERT_TRUE(Tap("ButtonInGameBag"));
    Frames(20);
    engine::SceneObject* dialog = Ui().GetOpenedDialogByName(eUIClassName::InGameBagDialog);
    ASSERT_NE(dialog, nullptr);
    auto* bag = dialog->GetComponent<BagPanel>();
    ASSERT_NE(bag, nullptr);
    ASSERT_EQ(bag->m_currentPageIndex, 0) << "the backgrounds";
    // Reads the children at each call, so the same lambda serves the backgrounds and, after the
    // tap on Tab1, the card backs. An index past the end gives nullptr and fails the ASSERT
    // instead of reading outside the list.
    auto cell = [&](int index) -> ShopItemBaseCell* {
        auto children = bag->m_contentTransform->Children();
        return index < static_cast<int>(children.size()) ? children[index]->GetComponent<ShopItemBaseCell>()
                                                         : nullptr;
    };
    ASSERT_NE(cell(1), nullptr);
    ASSERT_TRUE(TapObject(cell(1)->m_mainButton->Owner()));
    EXPECT_EQ(data.GetSelectedShopBackground()->index, 1);
    // The city's full picture comes from its bundle and replaces the built-in one.
    for (int i = 0; i < 120 && bg->Loading(); ++i)
        Frame();
    ASSERT_NE(bg->ShownItem(), nullptr);
    EXPECT_EQ(bg->ShownItem()->index, 1);
    ASSERT_NE(bg->m_RawImageBG->texture(), nullptr);
    EXPECT_NE(bg->m_RawImageBG->texture(), builtIn) << "the table shows the chosen background";
    EXPECT_NE(bg->m_RawImageBG->texture()->Name().find("_BigBG"), std::string::npos)
        << bg->m_RawImageBG->texture()->Name();

    // The card back: the face-down cards show the city's back, at the size of a card.
    ASSERT_TRUE(Tap("Tab1"));
    Frames(5);
    ASSERT_NE(cell(2), nullptr);
    ASSERT_TRUE(TapObject(cell(2)->m_mainButton->Owner()));
    Frames(5);
    EXPECT_EQ(data.GetSelectedShopCardBack()->index, 2);
    Card* down = nullptr;
    // There is no break, so the last match is kept; one face-down card is enough, as they share
    // the chosen back. The status test leaves out cards that are not in the columns.
    for (auto& h : Table().allCards)
        if (Card* c = h.Get(); c && !c->isFront && c->cardStatus == CardStatus::Table) down = c;
    ASSERT_NE(down, nullptr);
    engine::SpritePtr back = down->cardSR->sprite();
    ASSERT_NE(back, nullptr);
    auto expected = data.GetAllShopCardBacks()[2]->itemResourceSprite();
    ASSERT_NE(expected, nullptr);
    // Texture names are compared, not sprite pointers: the table may hold its own sprite cut from
    // the same picture at another size. The size is checked on its own, 0.87 to 0.89 world units.
    EXPECT_EQ(back->GetTexture()->Name(), expected->GetTexture()->Name());
    EXPECT_NEAR(back->WorldSize().x, 0.88f, 0.01f) << "as wide as a card";

    // A grade of card faces chosen in the bag: a face-up card of that grade is drawn with it.
    Card* up = nullptr;
    for (auto& h : Table().allCards)
        if (Card* c = h.Get(); c && c->isFront && c->cardStatus == CardStatus::Table) up = c;
    ASSERT_NE(up, nullptr);
    const int id = up->cardInfo->CardId();
    // The grade is kept per card under its id, so a card with id 14 uses "keyCardGrade_14". It is
    // written before the face is chosen, and the card must then carry grade 2, the grade that
    // belongs to face index 1.
    PlayerPrefsMgr::SetInt("keyCardGrade_" + std::to_string(id), 2);
    data.GetAllShopCardFaces()[1]->status(ShopItem::ItemStatus::Normal);
    ASSERT_TRUE(Tap("Tab2"));
    Frames(5);
    Kestrel::EventSystem::S()->Send(Kestrel::eUICommonMessage::ClickShopCardFaceItem, {1});
    Frames(3);
    EXPECT_EQ(up->cardInfo->cardGrade, 2);
    ASSERT_NE(up->cardSR->sprite(), nullptr);
    EXPECT_EQ(up->cardSR->sprite()->Name(), "g02_bg");
}

TEST_F(TableFlows, TheWinAnimationChosenInTheBagIsTheOnePlayed) {
    Storage().totalWinCount(2);
    DataManager& data = *DataManager::S();
    LoadGameScene();
    Frames(60);
    const auto& all = data.GetAllShopWinAnimations();
    ASSERT_GT(all.size(), 2u);
    auto selected = data.GetSelectedShopWinAnimations();
    ASSERT_TRUE(selected);
    // Animation 2 owned (as bought in the shop); in the bag the player picks it and drops the others.
    all[2]->status(ShopItem::ItemStatus::Normal);
    ASSERT_TRUE(Tap("ButtonBag"));
    Frames(30);
    ASSERT_TRUE(Tap("Tab3"));
    Frames(3);
    // The click event toggles: it adds an animation that is not chosen and drops one that is.
    // Number 2 is added first, so the choice never runs empty while the others are dropped.
    Kestrel::EventSystem::S()->Send(Kestrel::eUICommonMessage::ClickShopWinAnimationItem, {2});
    for (const auto& a : *selected)
        if (a->index != 2)
            Kestrel::EventSystem::S()->Send(Kestrel::eUICommonMessage::ClickShopWinAnimationItem, {a->index});
    ASSERT_EQ(data.GetSelectedShopWinAnimations()->size(), 1u);
    ASSERT_EQ(data.GetSelectedShopWinAnimations()->front()->index, 2);
    ASSERT_TRUE(Tap("ButtonPanelClose"));
    Frames(30);
    ASSERT_TRUE(Tap("ButtonPlay"));
    Frames(120);
    ASSERT_TRUE(GameMgr::S()->IsInGame());
    // Ends the deal as won without playing it out; two frames later the animation's root must
    // exist, and its name carries the chosen index.
    GameMgr::S()->EndGame(true, true, true);
    Frames(2);
    auto* relay = World().FindComponent<WinAni3dEvents>();
    ASSERT_NE(relay, nullptr) << "a win animation plays";
    ASSERT_NE(relay->AniRoot(), nullptr);
    EXPECT_EQ(relay->AniRoot()->Name(), "WinAnimation_2");
}

TEST_F(TableFlows, TheHintsTextStaysForItsMovesAndAnEarlierHintNeverTakesItAway) {
    FirstDeal();
    GameHintArea* hints = HintBar();
    ASSERT_NE(hints, nullptr);
    // A copy of the table, so working out the moves leaves the live deal as it is. The text lasts
    // one HINT_DELAY per move, and one delay even when there is no move.
    KlondikeTable position = Table().Table();
    const int n = static_cast<int>(position.AutoMove(false).size());
    const double life = std::max(n, 1) * GameManager::HINT_DELAY;
    ASSERT_TRUE(Tap("ButtonHint"));
    EXPECT_TRUE(hints->m_goTextHintBG->ActiveSelf()) << "the hint names its move";
    const std::string first = hints->m_textGameMoveHint->text();
    EXPECT_FALSE(first.empty());
    // Checks just before and just after the end. With a life of 2 s, 1.9 * 60 - 3 is 111 frames,
    // which with 3 for the tap makes 114 of 120; the 12 frames that follow reach 126.
    Frames(static_cast<int>((life - 0.1) * 60) - 3);
    EXPECT_TRUE(hints->m_goTextHintBG->ActiveSelf()) << "shown for " << life << " s";
    Frames(12);
    EXPECT_FALSE(hints->m_goTextHintBG->ActiveSelf()) << "gone when the hint's time is over";

    // A second hint asked while the first is still on keeps its text for its own time.
    ASSERT_TRUE(Tap("ButtonHint"));
    Frames(30); // 0.5 s
    ASSERT_TRUE(Tap("ButtonHint"));
    // Frames gone since the first of the two taps: the 30 waited and 3 for each tap.
    const int already = 36;
    // With a life of 2 s this runs 120 - 36 + 6 = 90 frames and stops at frame 126, past the first
    // hint's end at 120 but before the second's at 153. The 36 frames after that reach 162, when
    // the second must be gone too.
    Frames(static_cast<int>(life * 60) - already + 6); // past the first one's end
    EXPECT_TRUE(hints->m_goTextHintBG->ActiveSelf()) << "the first hint's end does not hide the second";
    Frames(static_cast<int>(0.6 * 60));
    EXPECT_FALSE(hints->m_goTextHintBG->ActiveSelf());
}

TEST_F(TableFlows, TheHintNamesItsMoveAndTheCountInThePlayersLanguage) {
    // "N" stands for the number of hinted moves.
    const std::pair<const char*, std::string> cases[] = {
        {"English", "Move 1 of N"},
        {"French", "Coup 1 sur N"},
        {"Japanese", "N手中1手目"},
        {"Chinese (Traditional)", "第1步，共N步"},
    };
    for (const auto& [language, shown] : cases) {
        SCOPED_TRACE(language);
        // The language is set before the scene is loaded, and each pass loads a new scene, so the
        // hint bar and the move count are fetched again every time.
        ASSERT_TRUE(engine::Localization::SetCurrent(language));
        FirstDeal();
        GameHintArea* hints = HintBar();
        ASSERT_NE(hints, nullptr);
        KlondikeTable position = Table().Table();
        const int n = static_cast<int>(position.AutoMove(false).size());
        ASSERT_GT(n, 0) << "the first deal has a move";
        ASSERT_TRUE(Tap("ButtonHint"));
        std::string expected = shown;
        // Replaces the first capital N only, so a new sentence must not have one before the count.
        // With 3 moves "Move 1 of N" becomes "Move 1 of 3". The bytes of the Japanese and Chinese
        // characters in UTF-8 are all above ASCII and cannot match.
        expected.replace(expected.find('N'), 1, std::to_string(n));
        EXPECT_EQ(hints->m_textGameMoveHint->text(), expected);
    }
}

TEST_F(TableFlows, TheHintButtonsCallStopsWhenAutomaticHintsAreTurnedOff) {
    FirstDeal();
    BottomPanel* bottom = GameUi::Bottom();
    ASSERT_NE(bottom, nullptr);
    ASSERT_TRUE(Storage().isAutoHint());
    engine::Input::InjectTap(ToScreen(Table().pileGO->Position())); // the first move starts the clock
    Frames(3);
    // One second more than the idle time, so the call has surely begun.
    Frames(9 * 60); // 8 s without a touch: the hint button calls
    ASSERT_TRUE(bottom->m_goHintFinger->ActiveSelf());
    Frames(15);
    EXPECT_GT(bottom->m_imageHintLight->color().a, 0.f) << "the light pulses";

    ASSERT_TRUE(Tap("ButtonSetting"));
    Frames(5);
    ASSERT_TRUE(DialogOpen(eUIClassName::InGameSettingDialog));
    ASSERT_TRUE(Tap("RowAutoHint"));
    // The setting changes with the tap on the row, before the dialog is closed.
    EXPECT_FALSE(Storage().isAutoHint());
    ASSERT_TRUE(Tap("ButtonClose"));
    Frames(5);
    ASSERT_FALSE(DialogOpen(eUIClassName::InGameSettingDialog));
    EXPECT_FALSE(bottom->m_goHintFinger->ActiveSelf()) << "the call stopped with the setting";
    EXPECT_EQ(bottom->m_imageHintLight->color().a, 0.f);
    // 40 seconds is five times the idle time, so a clock still running would have called again by
    // now.
    Frames(40 * 60);
    EXPECT_FALSE(bottom->m_goHintFinger->ActiveSelf()) << "and stays off";
    EXPECT_EQ(bottom->m_imageHintLight->color().a, 0.f);
}

TEST_F(TableFlows, TheHintButtonsGlowShinesAroundTheButtonAndNeverOverItsLabel) {
    FirstDeal();
    BottomPanel* bottom = GameUi::Bottom();
    ASSERT_NE(bottom, nullptr);
    // Sends the call directly, which spares the idle wait and fixes the frame at which the light's
    // pulse starts.
    Kestrel::EventSystem::S()->Send(Kestrel::eGameMessage::TriggerAutoHint, {true});
    Frames(31); // the light at its brightest
    EXPECT_GT(bottom->m_imageHintLight->color().a, 0.9f);
    auto list = engine::UiTest::Snapshot();
    // Places in the draw list, where a later item is drawn over an earlier one; -1 means not found
    // and fails the ASSERTs below. The button is matched by its image, and the label by its
    // English text.
    int light = -1, button = -1, label = -1;
    for (size_t i = 0; i < list.items.size(); ++i) {
        const auto& item = list.items[i];
        engine::SceneObject* o = item.object.Get();
        if (o == &bottom->m_imageHintLight->Owner()) light = static_cast<int>(i);
        if (o == &bottom->m_buttonHint->Owner() && item.kind == "image") button = static_cast<int>(i);
        if (item.kind == "text" && item.text == "Hint") label = static_cast<int>(i);
    }
    ASSERT_GE(light, 0);
    ASSERT_GE(button, 0);
    ASSERT_GE(label, 0);
    EXPECT_LT(light, button) << "the glow lies behind the button";
    EXPECT_LT(light, label);
    const engine::Rect l = list.items[light].rect, b = list.items[button].rect;
    // Strict on all four sides: a glow that only equals the button's edge on one side would be
    // hidden there and fails.
    EXPECT_TRUE(l.x < b.x && l.y < b.y && l.x + l.width > b.x + b.width && l.y + l.height > b.y + b.height)
        << "and shows around its edge";
}

TEST_F(TableFlows, FiftyQuickTapsOnTheStockMakeFiftyDraws) {
    FirstDeal();
    GameMgr* mgr = GameMgr::S();
    const int stock = static_cast<int>(Table().pileList.size());
    // The counts below rest on 24 cards: 24 draws and one turn-over make 25 moves, and 50 taps go
    // through that round exactly twice.
    ASSERT_EQ(stock, 24);
    // Five taps a second, faster than the cool-down of a draw.
    for (int i = 0; i < 50; ++i) {
        engine::Input::InjectTap(ToScreen(Table().pileGO->Position()));
        Frames(12);
    }
    // Taps that come during the cool-down wait in a queue, so the moves are complete only when it
    // is empty. The limit of 600 frames keeps a stuck queue from hanging the test.
    for (int i = 0; i < 600 && Table().PendingStockTaps() > 0; ++i)
        Frame();
    Frames(30);
    EXPECT_EQ(mgr->m_pGameData->Moves(), 50) << "every tap drew or turned the waste over";
    // 24 draws, a turn-over, 24 draws, a turn-over: the stock as it was dealt.
    EXPECT_EQ(static_cast<int>(Table().pileList.size()), stock);
    EXPECT_TRUE(Table().transList.empty());
    EXPECT_FALSE(DialogOpen(eUIClassName::UseToolDialog));

    // A touch elsewhere drops the taps still waiting.
    engine::Input::InjectTap(ToScreen(Table().pileGO->Position()));
    Frames(2);
    engine::Input::InjectTap(ToScreen(Table().pileGO->Position()));
    Frames(2);
    // The first tap draws at once; the second falls into its cool-down and waits.
    EXPECT_EQ(Table().PendingStockTaps(), 1);
    engine::Input::InjectTap({10, 10});
    Frames(40);
    // 50 moves from before and the one draw made at once; the dropped tap adds none.
    EXPECT_EQ(mgr->m_pGameData->Moves(), 51);
}

TEST_F(TableFlows, ATutorialCardLaidFaceDownAboveAFaceUpOneIsShownFaceDown) {
    auto read = [](const char* name) {
        auto text = engine::Files::ReadFile(SourceDir() + "/assets/bundles/pz_datas/" + name + ".json");
        return text ? *text : std::string();
    };
    const std::string deals = read("GuideDeals"), steps = read("GuideSteps");
    ASSERT_FALSE(deals.empty());
    // The taught deal with the seven of hearts laid face down on the six of spades.
    std::string changed = deals;
    // Must match the data file to the letter, spaces included. If the file's text changes, the
    // ASSERT stops the test before replace is called with a position that does not exist.
    const std::string from = "\"table1\": \"1061\"";
    ASSERT_NE(changed.find(from), std::string::npos);
    // Here 1061 is the six of spades face up and 2070 the seven of hearts face down: suit, two
    // digits of the number, then the face. The card listed last lies on top.
    changed.replace(changed.find(from), from.size(), "\"table1\": \"1061,2070\"");
    Storage().totalWinCount(1);
    LoadGameScene();
    Frames(60);
    // Parsed after the scene is up and before the tutorial is started, so the deal that Start lays
    // out is the changed one.
    ASSERT_TRUE(GuideParser::Parse(changed, steps));
    ASSERT_TRUE(Tap("ButtonHelp"));
    Frames(5);
    ASSERT_TRUE(Tap("Start"));
    Frames(60);
    GameManager& gm = Table();
    ASSERT_TRUE(gm.m_guideDeal);
    Card* six = gm.FindCard(KlondikeCard::Id(1, 6));
    Card* seven = gm.FindCard(KlondikeCard::Id(2, 7));
    ASSERT_NE(six, nullptr);
    ASSERT_NE(seven, nullptr);
    EXPECT_TRUE(six->isFront);
    EXPECT_FALSE(seven->isFront) << "the face the deal gives it";
    EXPECT_EQ(seven->cardSR->sprite()->Name(), CardArt::Get(CardArt::BackName())->Name());
    EXPECT_FALSE(seven->cardCollider->Enabled()) << "a face-down card takes no touch";
    // The table is laid out again at every move: the card stays face down.
    gm.RefreshCards(false);
    Frames(3);
    EXPECT_FALSE(seven->isFront);
    // The parsed deals are shared by the whole process, so the unchanged ones are put back for the
    // tests that follow.
    ASSERT_TRUE(GuideParser::Parse(deals, steps));
}

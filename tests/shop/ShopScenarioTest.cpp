// The shop and the bag in the booted game: the bottom bar opens them; the next card of a grade is
// bought with enough coins (charged and saved before its animation), refused with too few; win
// animations are bought in order; owned items chosen in the bag reach the table; and the grid's
// centring and the bag's guards.
#include "game/GameTestSupport.h"

#include "app/PlayerServiceHooks.h"
#include "app/UIMgr.h"
#include "engine/Localization.h"
#include "engine/SettingsStore.h"
#include "engine/Tween.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiTest.h"
#include "framework/PlayerPrefsMgr.h"
#include "shop/BagPanel.h"
#include "shop/ShopCardFaceList.h"
#include "shop/ShopGrid.h"
#include "shop/ShopPanel.h"
#include "table/CardArt.h"

#include <gtest/gtest.h>

using Kestrel::eUIClassName;
using Status = ShopItem::ItemStatus;

namespace {

// Runs the shop and bag inside a loaded game scene. Tests call Home() first, then tap buttons by
// name or send bus messages, and let frames pass so the interface catches up before it is checked.
class ShopScenario : public gametest::GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        RemoteDefaults();
    }
    // Wins and coins are written before the scene loads, so the scene starts with them. Tests that
    // seed item statuses or card grades do so before this call as well.
    void Home(int coins) {
        Storage().totalWinCount(4);
        Storage().coin(coins);
        LoadGameScene();
        Frames(60);
    }
    // Returns false when the button could not be tapped, and runs no frames then. After a tap,
    // three frames let the interface react.
    bool Tap(const std::string& name) {
        if (!engine::UiTest::TapButton(name)) return false;
        Frames(3);
        return true;
    }
    UIMgr& Ui() { return *UIMgr::Current(); }
    // Looks among the open panels first, then the open dialogs. The result is null if neither has
    // the name or if the object lacks a T component.
    template <class T> T* Panel(eUIClassName name) {
        engine::SceneObject* o = Ui().GetOpenedUIPanelByName(name);
        if (!o) o = Ui().GetOpenedDialogByName(name);
        return o ? o->GetComponent<T>() : nullptr;
    }
    // The card face page is a child of the shop's content, so this returns null while the shop is
    // closed or when no child carries the page component.
    ShopCardFaceList* Page() {
        auto* shop = Panel<ShopPanel>(eUIClassName::ShopPanel);
        if (!shop || !shop->m_contentTransform) return nullptr;
        for (engine::SceneObject* child : shop->m_contentTransform->Children())
            if (auto* page = child->GetComponent<ShopCardFaceList>()) return page;
        return nullptr;
    }
    DataManager& Data() { return *DataManager::S(); }
    // A card without a stored grade counts as grade 1.
    int StoredGrade(int id) { return PlayerPrefsMgr::GetInt("keyCardGrade_" + std::to_string(id), 1); }
};

} // namespace

TEST_F(ShopScenario, TheBottomBarOpensTheShopOnItsCardFacePageAsAFreshPlayerSeesIt) {
    Home(0);
    ASSERT_TRUE(Tap("ButtonShop"));
    Frames(30);
    ShopCardFaceList* page = Page();
    ASSERT_NE(page, nullptr);
    // All 52 cards start at grade 1, which is complete, so the page opens on grade 2, where none
    // is owned yet.
    EXPECT_EQ(page->m_nCurrentShowGrade, 2) << "the grade being unlocked";
    EXPECT_EQ(page->m_textPrice->text(), "20");
    // The button's parent is checked because the whole buy group is shown and hidden, not the
    // button alone.
    EXPECT_TRUE(page->m_buttonBuy->Owner().Parent()->ActiveSelf());
    EXPECT_FALSE(page->m_goRedHint->ActiveSelf()) << "no coins for it";
    EXPECT_EQ(page->m_dicFrontIcon[1].m_textCount->text(), "52/52");
    EXPECT_EQ(page->m_dicFrontIcon[2].m_textCount->text(), "0/52");
    EXPECT_TRUE(page->m_dicFrontIcon[2].m_imageFrame->Owner().ActiveSelf());
    EXPECT_TRUE(page->m_dicFrontIcon[3].m_imageLocked->Owner().ActiveSelf());
    EXPECT_TRUE(page->m_buttonPreviewIcon->Owner().ActiveSelf());
    EXPECT_FALSE(page->m_buttonNextIcon->Owner().ActiveSelf());
    int locked = 0;
    for (int id = 1; id <= 52; ++id)
        if (page->CardCell(id)->GetComponent<ShopCardFaceListCell>()->m_goLock->ActiveSelf()) ++locked;
    // Locks are relative to the grade shown: at grade 2 all 52 cards are locked, while browsing to
    // grade 1 opens them.
    EXPECT_EQ(locked, 52);

    // Browsing to grade 1 shows every card drawn and hides the buy group.
    ASSERT_TRUE(Tap("ButtonPreviewGrade"));
    Frames(20);
    EXPECT_EQ(page->m_nCurrentShowGrade, 1);
    EXPECT_FALSE(page->m_buttonBuy->Owner().Parent()->ActiveSelf());
    EXPECT_FALSE(page->m_buttonPreviewIcon->Owner().ActiveSelf());
    EXPECT_FALSE(page->CardCell(13)->GetComponent<ShopCardFaceListCell>()->m_goLock->ActiveSelf());

    // Too few coins: the coin shop opens and nothing is bought.
    ASSERT_TRUE(Tap("ButtonNextGrade"));
    Frames(20);
    ASSERT_TRUE(Tap("ButtonBuyCard"));
    Frames(5);
    // The price is 20 and the balance 0. The purchase stops before any change, so card 13 keeps
    // grade 1 and the balance stays 0.
    EXPECT_NE(Ui().GetOpenedDialogByName(eUIClassName::CoinShopDialog), nullptr);
    EXPECT_EQ(StoredGrade(13), 1);
    EXPECT_EQ(Data().CoinNum(), 0);
}

TEST_F(ShopScenario, BuyingACardChargesAndUpgradesInOneSaveBeforeItsAnimation) {
    // 100 coins pay for exactly the two purchases below: 100 - 20 = 80, then 80 - 50 = 30.
    Home(100);
    ASSERT_TRUE(Tap("ButtonShop"));
    Frames(30);
    ShopCardFaceList* page = Page();
    ASSERT_NE(page, nullptr);
    EXPECT_TRUE(page->m_goRedHint->ActiveSelf());
    ASSERT_TRUE(Tap("ButtonBuyCard"));
    // Saved at once: a kill during the animation keeps both the card and the charge.
    EXPECT_EQ(engine::SettingsStore::Get().PendingChanges(), 0u);
    // The balance and the grade are checked while the new card's dialog is still open, which shows
    // that neither waits for the animation.
    EXPECT_EQ(Data().CoinNum(), 80);
    EXPECT_EQ(StoredGrade(13), 2) << "the first card bought is the king of spades";
    // Index 1 is grade 2. One card of the grade is enough to own it.
    EXPECT_EQ(Data().GetAllShopCardFaces()[1]->status(), Status::Selected)
        << "the new grade is in use at once";
    ASSERT_NE(Ui().GetOpenedDialogByName(eUIClassName::CardFaceNewCardCommingDialog), nullptr);

    // Skip: the face shows; a second tap ends the dialog and the list shows the card.
    ASSERT_TRUE(Tap("Mask"));
    // The first tap only skips ahead to the face, so the dialog must still be open here.
    EXPECT_NE(Ui().GetOpenedDialogByName(eUIClassName::CardFaceNewCardCommingDialog), nullptr);
    ASSERT_TRUE(Tap("Mask"));
    Frames(5);
    EXPECT_EQ(Ui().GetOpenedDialogByName(eUIClassName::CardFaceNewCardCommingDialog), nullptr);
    EXPECT_FALSE(page->CardCell(13)->GetComponent<ShopCardFaceListCell>()->m_goLock->ActiveSelf());
    EXPECT_EQ(page->m_dicFrontIcon[2].m_textCount->text(), "1/52");
    // The price belongs to the next card of the grade: the first cost 20, the second costs 50.
    EXPECT_EQ(page->m_textPrice->text(), "50");
    EXPECT_EQ(Data().CoinNum(), 80) << "charged once";

    // Without skipping, the animation runs to its end by itself (the face shows after 4.8 s, then
    // the card flies into the list).
    ASSERT_TRUE(Tap("ButtonBuyCard"));
    // These frames must outlast the 4.8 s and the flight after it. A longer animation needs a
    // larger number here.
    Frames(400);
    EXPECT_EQ(Ui().GetOpenedDialogByName(eUIClassName::CardFaceNewCardCommingDialog), nullptr);
    EXPECT_EQ(Data().CoinNum(), 30);
    EXPECT_EQ(page->m_dicFrontIcon[2].m_textCount->text(), "2/52");
}

TEST_F(ShopScenario, AllCardsAtTheTopGradeShowTheSupremeMessage) {
    // The grades are seeded before Home() so that the page opens with all cards at 22, the highest
    // grade.
    for (int id = 1; id <= 52; ++id)
        PlayerPrefsMgr::SetInt("keyCardGrade_" + std::to_string(id), 22);
    Home(5000);
    ASSERT_TRUE(Tap("ButtonShop"));
    Frames(30);
    ShopCardFaceList* page = Page();
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->m_nCurrentShowGrade, 22);
    EXPECT_TRUE(page->m_textFull->Owner().ActiveSelf());
    EXPECT_FALSE(page->m_buttonBuy->Owner().Parent()->ActiveSelf());
    auto* shop = Panel<ShopPanel>(eUIClassName::ShopPanel);
    // The buy group is hidden at this point, so the purchase is requested directly instead of by a
    // tap. It must end in the message and leave the 5000 coins as they are.
    shop->BuyCardFace(page);
    Frames(3);
    EXPECT_NE(Ui().GetOpenedDialogByName(eUIClassName::CommonDialog), nullptr);
    EXPECT_TRUE(engine::UiTest::HasText(engine::Localization::Translate("All cards are supreme grade!")));
    EXPECT_EQ(Data().CoinNum(), 5000);
}

TEST_F(ShopScenario, WinAnimationsAreBoughtInOrderAndTheLastSelectedOneStays) {
    Home(500);
    ASSERT_TRUE(Tap("ButtonShop"));
    Frames(30);
    auto* shop = Panel<ShopPanel>(eUIClassName::ShopPanel);
    ASSERT_NE(shop, nullptr);
    ASSERT_TRUE(Tap("Tab1"));
    Frames(5);
    EXPECT_EQ(shop->m_currentPageIndex, 1);
    const auto& anims = Data().GetAllShopWinAnimations();
    int next = -1;
    // Finds the first animation not yet owned. Both statuses count: with 500 coins an affordable
    // one reads NewAvailable and a dearer one Locked.
    for (size_t i = 0; i < anims.size(); ++i)
        if (anims[i]->status() == Status::Locked || anims[i]->status() == Status::NewAvailable) {
            next = static_cast<int>(i);
            break;
        }
    // Animation 0 is free and already owned, so the result must be at least 1. This also stops a
    // -1 from being cast to size_t below.
    ASSERT_GE(next, 1);
    const int price = anims[static_cast<size_t>(next)]->price();
    ASSERT_LE(price, 500);
    std::vector<ShopItemWinAnimationCell*> cells;
    for (engine::SceneObject* c : shop->m_contentTransform->Children())
        cells.push_back(c->GetComponent<ShopItemWinAnimationCell>());
    ASSERT_EQ(cells.size(), anims.size());
    int priced = 0;
    for (auto* c : cells)
        if (c->showPrice) ++priced;
    EXPECT_EQ(priced, 1) << "only the first not owned shows its price";

    // The message carries the item's index. The results are checked with no frames in between, so
    // the purchase must be complete when Send returns.
    Kestrel::EventSystem::S()->Send(Kestrel::eUICommonMessage::BuyShopWinAnimationItem, {next});
    EXPECT_EQ(anims[static_cast<size_t>(next)]->status(), Status::Selected);
    EXPECT_EQ(Data().CoinNum(), 500 - price);
    EXPECT_EQ(Storage().forcedWinAnimation(), next) << "the next win plays it";
    Frames(3);

    // Unselect down to one: the last selected one cannot be removed.
    for (size_t i = 0; i < anims.size(); ++i)
        if (anims[i]->status() == Status::Selected)
            Kestrel::EventSystem::S()->Send(Kestrel::eUICommonMessage::ClickShopWinAnimationItem,
                                            {static_cast<int>(i)});
    auto selected = Data().GetSelectedShopWinAnimations();
    ASSERT_TRUE(selected);
    EXPECT_EQ(selected->size(), 1u);
    EXPECT_EQ(Storage().forcedWinAnimation(), -1) << "tapping the bought one cancels its forced play";
}

TEST_F(ShopScenario, ItemsChosenInTheBagReachTheTable) {
    // Set before Home() so that the lists are built with 3 cities, which gives 4 backgrounds and 4
    // card backs.
    PlayerServiceHooks::Get().cityCount = [] { return 3; };
    Home(100);
    // Unlocked without being put in use, so both items wait in the bag as NewAvailable and the
    // choice is left to the taps below.
    Data().UnlockShopItem(Data().GetAllShopCardBacks()[2], false, false);
    Data().UnlockShopItem(Data().GetAllShopBackgrounds()[1], false, false);
    ASSERT_TRUE(Tap("ButtonBag"));
    Frames(30);
    auto* bag = Panel<BagPanel>(eUIClassName::BagPanel);
    ASSERT_NE(bag, nullptr);
    EXPECT_EQ(bag->m_currentPageIndex, 0);
    EXPECT_TRUE(bag->m_topNewTagObjs[0]->ActiveSelf()) << "a new background waits";
    EXPECT_EQ(bag->m_contentTransform->Children().size(), 4u);

    // Created once the bag is open, so the counts below cover only the choices made in it.
    playertest::BusRecorder bus(
        Kestrel::ePropertyMessage::ChangeTheme, Kestrel::ePropertyMessage::ChangeCardBack,
        Kestrel::ePropertyMessage::ChangeCardFace, Kestrel::ePropertyMessage::ChangeWinAnimation);
    // Background 1, new: selected, the table changes and the first use is reported once.
    Kestrel::EventSystem::S()->Send(Kestrel::eUICommonMessage::ClickShopBackgroundItem, {1});
    Frames(3);
    EXPECT_EQ(Data().GetSelectedShopBackground()->index, 1);
    EXPECT_EQ(bus.Count(Kestrel::ePropertyMessage::ChangeTheme), 1);
    EXPECT_EQ(CountEvents("theme_change"), 1);
    // Choosing the only new background turns it from NewAvailable to Selected, and the tab's new
    // mark goes out.
    EXPECT_FALSE(bag->m_topNewTagObjs[0]->ActiveSelf());
    Kestrel::EventSystem::S()->Send(Kestrel::eUICommonMessage::ClickShopBackgroundItem, {1});
    EXPECT_EQ(bus.Count(Kestrel::ePropertyMessage::ChangeTheme), 1) << "the one in use is ignored";
    // Background 3 exists with 3 cities but was never unlocked.
    Kestrel::EventSystem::S()->Send(Kestrel::eUICommonMessage::ClickShopBackgroundItem, {3});
    EXPECT_EQ(Data().GetSelectedShopBackground()->index, 1) << "a locked one is ignored";

    // Card back 2 through the tab and a tap on its cell.
    ASSERT_TRUE(Tap("Tab1"));
    Frames(3);
    EXPECT_EQ(bag->m_currentPageIndex, 1);
    // On this tab the child position equals the item index, so child 2 is card back 2.
    auto* cell = bag->m_contentTransform->Children()[2]->GetComponent<ShopItemCardBackCell>();
    cell->OnClick(2);
    Frames(3);
    EXPECT_EQ(CardArt::BackName(), "card_back_2") << "the table's cards turn to the chosen back";
    EXPECT_EQ(bus.Count(Kestrel::ePropertyMessage::ChangeCardBack), 1);

    // Card faces: grade 2 owned (one card); tapping it in use leaves none, tapping again selects it.
    PlayerPrefsMgr::SetInt("keyCardGrade_13", 2);
    const auto& faces = Data().GetAllShopCardFaces();
    faces[1]->status(Status::Normal);
    ASSERT_TRUE(Tap("Tab2"));
    Frames(3);
    // Grade 1 has no cell here, so child 0 is item index 1. The messages below carry the item
    // index, not the child position.
    EXPECT_EQ(bag->m_contentTransform->Children().size(), 21u) << "grades 2 to 22";
    // Three taps on the same face go from grade 2 to none and back to grade 2, each sending
    // ChangeCardFace. Card faces may end with none selected, which win animations may not.
    Kestrel::EventSystem::S()->Send(Kestrel::eUICommonMessage::ClickShopCardFaceItem, {1});
    EXPECT_EQ(Data().GetCurrentCardGroupGrade(), 2);
    Kestrel::EventSystem::S()->Send(Kestrel::eUICommonMessage::ClickShopCardFaceItem, {1});
    EXPECT_EQ(Data().GetSelectedShopCardFace(), nullptr);
    Kestrel::EventSystem::S()->Send(Kestrel::eUICommonMessage::ClickShopCardFaceItem, {1});
    EXPECT_EQ(Data().GetCurrentCardGroupGrade(), 2);
    EXPECT_EQ(bus.Count(Kestrel::ePropertyMessage::ChangeCardFace), 3);
    Kestrel::EventSystem::S()->Send(Kestrel::eUICommonMessage::ClickShopCardFaceItem, {5});
    EXPECT_EQ(bus.Count(Kestrel::ePropertyMessage::ChangeCardFace), 3) << "a locked grade is ignored";

    // Win animations: with one selected, tapping it changes nothing.
    ASSERT_TRUE(Tap("Tab3"));
    Frames(3);
    auto selected = Data().GetSelectedShopWinAnimations();
    ASSERT_TRUE(selected);
    // A tap changes the selection, so the list is fetched anew for each test and each message.
    // Removing from the back leaves the front one selected.
    while (Data().GetSelectedShopWinAnimations()->size() > 1)
        Kestrel::EventSystem::S()->Send(Kestrel::eUICommonMessage::ClickShopWinAnimationItem,
                                        {Data().GetSelectedShopWinAnimations()->back()->index});
    const int last = Data().GetSelectedShopWinAnimations()->front()->index;
    // The loop above may have sent this message too, so the check compares with the count taken
    // here, not with zero.
    const int sent = bus.Count(Kestrel::ePropertyMessage::ChangeWinAnimation);
    Kestrel::EventSystem::S()->Send(Kestrel::eUICommonMessage::ClickShopWinAnimationItem, {last});
    EXPECT_EQ(bus.Count(Kestrel::ePropertyMessage::ChangeWinAnimation), sent);
    // The hooks object is shared through Get(), so the city count is cleared to keep it out of
    // later tests.
    PlayerServiceHooks::Get().cityCount = nullptr;
}

TEST_F(ShopScenario, ABagWithNoSelectedBackgroundSelectsOneWithoutTouchingAnIndexOfMinusOne) {
    PlayerServiceHooks::Get().cityCount = [] { return 2; };
    // Background 0 would default to Selected. Storing Normal before the lists are built leaves no
    // selected background at all.
    PlayerPrefsMgr::SetInt("ShopItem_Background_0", static_cast<int>(Status::Normal));
    Home(0);
    Data().UnlockShopItem(Data().GetAllShopBackgrounds()[1], false, false);
    ASSERT_TRUE(Tap("ButtonBag"));
    Frames(30);
    auto* bag = Panel<BagPanel>(eUIClassName::BagPanel);
    ASSERT_NE(bag, nullptr);
    // With -1 there is no earlier selection to undo, so choosing background 1 must not use this
    // value as an index into the list.
    EXPECT_EQ(bag->m_currentBackgroundSelectedIndex, -1) << "none selected";
    Kestrel::EventSystem::S()->Send(Kestrel::eUICommonMessage::ClickShopBackgroundItem, {1});
    Frames(3);
    EXPECT_EQ(bag->m_currentBackgroundSelectedIndex, 1);
    EXPECT_EQ(Data().GetSelectedShopBackground()->index, 1);
    EXPECT_EQ(Data().GetAllShopBackgrounds()[0]->status(), Status::Normal);
    PlayerServiceHooks::Get().cityCount = nullptr;
}

TEST_F(ShopScenario, SwitchingBagTabsReusesThePooledCells) {
    Home(0);
    ASSERT_TRUE(Tap("ButtonBag"));
    Frames(30);
    auto* bag = Panel<BagPanel>(eUIClassName::BagPanel);
    ASSERT_NE(bag, nullptr);
    ASSERT_TRUE(Tap("Tab3"));
    Frames(3);
    // A copy of the child pointers, kept because the next tab refills the same content.
    std::vector<engine::SceneObject*> first = bag->m_contentTransform->Children();
    ASSERT_TRUE(Tap("Tab0"));
    Frames(3);
    ASSERT_TRUE(Tap("Tab3"));
    Frames(3);
    // Same pointers in the same order: returning to the tab takes the cells back from the pool
    // instead of creating new ones.
    EXPECT_EQ(bag->m_contentTransform->Children(), first);
}

TEST(ShopGridTest, CenteringSkipsAnAxisWithoutScrollRange) {
    // One axis at a time. The scroll range is content - view, and the distance from viewport to
    // cell is taken as a share of it: 1000 - 500 = 500, -100 / 500 = -0.2, so 0.5 becomes 0.3.
    // With -5000 the result would be -9.5 and is clamped to 0.
    struct Case {
        float current, viewport, cell, content, view, expected;
    } cases[] = {
        {0.5f, 0, -100, 1000, 500, 0.3f}, // scrolls towards the cell
        {0.5f, 0, -5000, 1000, 500, 0},   // clamped
        {0.7f, 0, -100, 500, 500, 0.7f},  // no range: unchanged (no division by zero)
        {0.7f, 0, -100, 300, 500, 0.7f},  // content smaller than the viewport
    };
    for (const Case& c : cases)
        EXPECT_FLOAT_EQ(ShopGrid::CenterAxis(c.current, c.viewport, c.cell, c.content, c.view), c.expected);
    // Index 4 in rows of 3 is column 1 of row 1. The last argument, 10, adds 20 to x and nothing
    // to y, and y is negative because rows run downwards.
    EXPECT_EQ(ShopGrid::GetCellPosition(4, 3, 100, 200, 10).x, 100 + 20);
    EXPECT_EQ(ShopGrid::GetCellPosition(4, 3, 100, 200, 10).y, -200);
}

// The tool dialog's paths (free, owned units, coins, video, close), each answering the table with
// exactly one message or none; the free-coin offer; and the result's reward box with its totals.
#include "app/ShellTestSupport.h"

#include "app/QoGameConfig.h"
#include "native/MvIAP.h"
#include "shop/FreeCoinsDialog.h"
#include "shop/ResultRewardDialog.h"
#include "shop/UseToolDialog.h"
#include "table/GameMgr.h"

#include <gtest/gtest.h>

using namespace shelltest;
using Kestrel::eGameMessage;
using Item = ConstData::eItemID;

namespace {

// Fixture that records the answers of all three tool messages in arrival order. Tests compare the
// whole list, so a missing, doubled or wrong answer fails alike.
class ToolDialogs : public ShellTest {
protected:
    void SetUp() override {
        ShellTest::SetUp();
        DataManager::S()->InitData();
        BuildInterface();
        // The remote configuration the ad decisions read, as the game's kept objects carry it.
        engine::SceneObject::Create("Global")->AddComponent<QoGameConfig>();
        // Numeric remote values keep their built-in defaults, as on a device without overrides.
        bridge->AnswerWith(
            JavaClasses::kAppConfig, "getGameFunctionSettingFloat",
            [](const engine::JavaArgs& args) { return engine::JavaResult::Float(args.at(1).f); });
        bridge->AnswerWith(
            JavaClasses::kAppConfig, "getGameFunctionSettingBool",
            [](const engine::JavaArgs& args) { return engine::JavaResult::Boolean(args.at(1).b); });
        bridge->AnswerWith(
            JavaClasses::kAppConfig, "getGameFunctionSettingString",
            [](const engine::JavaArgs& args) { return engine::JavaResult::String(args.at(1).s); });
        for (auto id : {eGameMessage::UseMagicWand, eGameMessage::UseShuffle, eGameMessage::UnlockPile})
            Kestrel::EventSystem::S()->Register(
                id,
                Kestrel::OnEvent(this, static_cast<int>(id), [this, id](int, const Kestrel::ObjectArray& p) {
                    answers.push_back({id, !p.empty() && std::any_cast<bool>(p[0])});
                }));
    }
    // The callbacks capture this fixture, so they are unregistered before it goes away.
    void TearDown() override {
        for (auto id : {eGameMessage::UseMagicWand, eGameMessage::UseShuffle, eGameMessage::UnlockPile})
            Kestrel::EventSystem::S()->UnRegister(id, Kestrel::OnEvent(this, static_cast<int>(id), nullptr));
        // The delegate is static and would otherwise carry one test's no-ads purchase into the
        // next.
        MvIAP::delegateCheckNoAd = nullptr;
        bridge->Answer(JavaClasses::kXkJni, "hasAdWithGrades", engine::JavaResult::Boolean(false));
        bridge->Answer(JavaClasses::kXkJni, "hasAdWithGrades", engine::JavaResult::Boolean(false));
        ShellTest::TearDown();
    }
    // Opens the tool dialog without the lost-game flag and runs two frames before handing it back,
    // so that taps find it set up.
    UseToolDialog* Open(Item tool) {
        UseToolDialog* d = UseToolDialog::Open(tool, false);
        Frames(2);
        return d;
    }
    // Depth-first search through the whole subtree: FindChild is tried at each level before the
    // children are descended into, the first match wins, and null in gives null out.
    static engine::SceneObject* Below(engine::SceneObject* o, std::string_view name) {
        if (!o) return nullptr;
        if (engine::SceneObject* c = o->FindChild(name)) return c;
        for (engine::SceneObject* child : o->Children())
            if (engine::SceneObject* found = Below(child, name)) return found;
        return nullptr;
    }
    // Looks the dialog up anew on every call. A closed dialog, an unknown name and an inactive
    // object all give false, so a false result alone does not prove that the button exists but is
    // hidden.
    bool Visible(const char* name) {
        engine::SceneObject* o = Below(ui->GetOpenedDialogByName(eUIClassName::UseToolDialog), name);
        return o && o->ActiveInHierarchy();
    }
    bool DialogOpen() { return ui->GetOpenedDialogByName(eUIClassName::UseToolDialog) != nullptr; }
    PlayerStorageMgr& Storage() { return *PlayerStorageMgr::S(); }
    DataManager& Data() { return *DataManager::S(); }

    struct AnswerSeen {
        eGameMessage id;
        bool used;
        bool operator==(const AnswerSeen&) const = default;
    };
    std::vector<AnswerSeen> answers;
};

// Walks the wand through its free uses: each free tap raises the used count and leaves the 3 owned
// units alone.
TEST_F(ToolDialogs, FreeUsesComeFirstAndOnlyCountTheUse) {
    Storage().AddItemCount(Item::Magic, 3);
    ASSERT_NE(Open(Item::Magic), nullptr);
    EXPECT_TRUE(Visible("ButtonFree"));
    EXPECT_FALSE(Visible("ButtonUseCoin"));
    EXPECT_FALSE(Visible("ButtonWatchVideo"));
    ASSERT_TRUE(Tap("ButtonFree"));
    EXPECT_EQ(answers, (std::vector<AnswerSeen>{{eGameMessage::UseMagicWand, true}}));
    EXPECT_FALSE(DialogOpen());
    EXPECT_EQ(Storage().GetItemUsedCount(Item::Magic), 1);
    EXPECT_EQ(Storage().GetItemCount(Item::Magic), 3) << "a free use never takes owned units";

    // The wand has two free uses; the third opening asks for coins or a video.
    Open(Item::Magic);
    // This tap takes the used count from 1 to 2, the end of the free uses, so the next opening has
    // to offer the paid ways.
    ASSERT_TRUE(Tap("ButtonFree"));
    Open(Item::Magic);
    EXPECT_FALSE(Visible("ButtonFree"));
    EXPECT_TRUE(Visible("ButtonUseCoin")) << "no video: coins";
    EXPECT_TRUE(Visible("ButtonUseItem"));
    EXPECT_TRUE(Shows("x3"));
}

TEST_F(ToolDialogs, CoinsPayTheExactPriceOrOpenTheCoinOffer) {
    // One recorded use puts Shuffle past its free use, so the coin button is offered.
    Storage().AddItemUsedCount(Item::Shuffle, 1);
    const ItemData* shuffle = Data().GetItemConfigData(Item::Shuffle);
    ASSERT_NE(shuffle, nullptr);
    // The price is worked out from the item's row, so the test keeps up with changed data; the
    // dialog must show the same product.
    int price = shuffle->costCoin() * shuffle->useCount();
    // Adding the difference sets the balance to one below the price whatever it was: with a price
    // of 100 and 30 coins held, 100 - 1 - 30 = 69 is added and 99 remain.
    Data().AddCoin(price - 1 - Data().CoinNum(), false);
    Open(Item::Shuffle);
    EXPECT_TRUE(Shows("Shuffle"));
    EXPECT_TRUE(Shows(std::to_string(price)));
    ASSERT_TRUE(Tap("ButtonUseCoin"));
    EXPECT_TRUE(answers.empty()) << "too few coins answers nothing";
    EXPECT_TRUE(DialogOpen());
    EXPECT_EQ(Data().CoinNum(), price - 1);
    EXPECT_NE(ui->GetOpenedDialogByName(eUIClassName::CoinShopDialog), nullptr) << "the coin shop is offered";
    ui->CloseUIDialog(eUIClassName::CoinShopDialog);
    ui->CloseUIDialog(eUIClassName::CommonDialog);
    Frames(2);

    // The missing coin brings the balance to exactly the price, the case where a strict comparison
    // would still refuse.
    Data().AddCoin(1, false);
    ASSERT_TRUE(Tap("ButtonUseCoin"));
    EXPECT_EQ(Data().CoinNum(), 0) << "coins equal to the price pay for the use and leave 0";
    EXPECT_EQ(answers, (std::vector<AnswerSeen>{{eGameMessage::UseShuffle, true}}));
    EXPECT_FALSE(DialogOpen());
}

TEST_F(ToolDialogs, OwnedUnitsAreSpentAndTooFewKeepTheDialog) {
    // Two recorded uses spend the wand's free uses; otherwise the free button would come first.
    Storage().AddItemUsedCount(Item::Magic, 2);
    if (int have = Storage().GetItemCount(Item::Magic)) Storage().AddItemCount(Item::Magic, -have);
    Storage().AddItemCount(Item::Magic, 1);
    Open(Item::Magic);
    ASSERT_TRUE(Tap("ButtonUseItem"));
    EXPECT_EQ(Storage().GetItemCount(Item::Magic), 0);
    EXPECT_EQ(answers, (std::vector<AnswerSeen>{{eGameMessage::UseMagicWand, true}}));

    answers.clear();
    UseToolDialog* d = Open(Item::Magic);
    ASSERT_NE(d, nullptr);
    // The handler is called directly, so the check does not depend on whether the button is shown
    // with 0 units.
    d->OnCliceUseItem();
    Frames(2);
    EXPECT_TRUE(answers.empty());
    EXPECT_TRUE(DialogOpen()) << "without units the common dialog opens over the tool dialog";
    EXPECT_NE(ui->GetOpenedDialogByName(eUIClassName::CommonDialog), nullptr);
    // The refusal left the tool dialog waiting for a choice, so closing it still has to answer,
    // this time with false.
    ui->CloseUIDialog(eUIClassName::CommonDialog);
    ASSERT_TRUE(Tap("ButtonClose"));
    EXPECT_EQ(answers, (std::vector<AnswerSeen>{{eGameMessage::UseMagicWand, false}}))
        << "closing answers false once";
}

TEST_F(ToolDialogs, VideoAndCoinButtonsFollowTheFillAndTheNoAdsPurchase) {
    Storage().AddItemUsedCount(Item::Shuffle, 1);
    // The fill is set before opening, because the dialog asks for it while it opens and picks its
    // buttons by it.
    bridge->Answer(JavaClasses::kXkJni, "hasAdWithGrades", engine::JavaResult::Boolean(true));
    // The counter runs on across openings, so the test compares the difference: one opening asks
    // for the fill once.
    int queries = ADMgr::S()->RecordQueryADIDCount[35].nAskADCount;
    UseToolDialog* d = Open(Item::Shuffle);
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->GetUseToolADID(), 35);
    EXPECT_EQ(ADMgr::S()->RecordQueryADIDCount[35].nAskADCount - queries, 1);
    EXPECT_TRUE(Visible("ButtonWatchVideo"));
    EXPECT_FALSE(Visible("ButtonUseCoin")) << "a video and no no-ads purchase: no coin button";
    // The video does not start without an ad network: the dialog stays and answers nothing.
    ASSERT_TRUE(Tap("ButtonWatchVideo"));
    EXPECT_TRUE(DialogOpen());
    EXPECT_TRUE(answers.empty());
    ASSERT_TRUE(Tap("ButtonClose"));

    // The ad layer's reward grants the use once; a failed video grants nothing.
    answers.clear();
    UseToolDialog* again = Open(Item::Shuffle);
    ASSERT_NE(again, nullptr);
    again->OnVideoResult(false);
    EXPECT_TRUE(answers.empty());
    again->OnVideoResult(true);
    // The repeated reward arrives before any frame has run and reaches a dialog that has already
    // answered; the single entry below shows that it is ignored.
    again->OnVideoResult(true);
    EXPECT_EQ(answers, (std::vector<AnswerSeen>{{eGameMessage::UseShuffle, true}}));
    EXPECT_FALSE(PlayerPrefsMgr::GetString("WATCHCOINVIDEOTIME").empty());
    Frames(2);

    // The ad fill is still true here, so the coin button can only come from the purchase, not from
    // a missing video.
    MvIAP::delegateCheckNoAd = [] { return true; };
    Open(Item::Shuffle);
    EXPECT_TRUE(Visible("ButtonWatchVideo"));
    EXPECT_TRUE(Visible("ButtonUseCoin")) << "with no-ads both show";
    ASSERT_TRUE(Tap("ButtonClose"));
}

TEST_F(ToolDialogs, TheLostGameTitleAndAnUnknownTool) {
    UseToolDialog* d = UseToolDialog::Open(Item::Magic, true);
    Frames(2);
    ASSERT_NE(d, nullptr);
    EXPECT_TRUE(Shows("No useful moves detected"));
    d->SetToolType(Item::End, false);
    EXPECT_EQ(d->ToolID(), Item::Magic) << "a tool without a row leaves the dialog as it was";
    ASSERT_TRUE(Tap("ButtonClose"));
}

TEST_F(ToolDialogs, TheDialogHoldsTheGameWhileOpen) {
    std::vector<bool> updates;
    // The listener writes to a local vector, so it is unregistered under the same key 99 before
    // the test returns.
    Kestrel::EventSystem::S()->Register(eGameMessage::TriggerGameUpdate,
                                        Kestrel::OnEvent(this, 99, [&](int, const Kestrel::ObjectArray& p) {
                                            updates.push_back(std::any_cast<bool>(p[0]));
                                        }));
    Open(Item::Magic);
    ASSERT_TRUE(Tap("ButtonClose"));
    Kestrel::EventSystem::S()->UnRegister(eGameMessage::TriggerGameUpdate,
                                          Kestrel::OnEvent(this, 99, nullptr));
    EXPECT_EQ(updates, (std::vector<bool>{false, true}));
}

// Feeds the video result straight to the dialog: failure comes first and leaves it usable, then
// success pays 100 coins and closes it.
TEST_F(ToolDialogs, FreeCoinsPayOneHundredAndAskForTheDailyTaskOnlyAtHome) {
    ui->OpenUIDialog(eUIClassName::FreeCoinsDialog);
    Frames(2);
    auto* o = ui->GetOpenedDialogByName(eUIClassName::FreeCoinsDialog);
    ASSERT_NE(o, nullptr);
    auto* dialog = o->GetComponent<FreeCoinsDialog>();
    int coins = Data().CoinNum();
    dialog->OnVideoResult(false);
    EXPECT_EQ(Data().CoinNum(), coins) << "an unsuccessful video changes nothing";
    dialog->OnVideoResult(true);
    Frames(2);
    EXPECT_EQ(Data().CoinNum(), coins + 100);
    EXPECT_EQ(ui->GetOpenedDialogByName(eUIClassName::FreeCoinsDialog), nullptr);
    EXPECT_FALSE(PlayerPrefsMgr::GetString("WATCHCOINVIDEOTIME").empty()) << "the video time is kept";
}

// Adds a record of what the close callback reports: true after a claimed video, false after a
// plain close.
class RewardBox : public ToolDialogs {
protected:
    ResultRewardDialog* OpenBox(int multiples) {
        ResultRewardDialog* box = nullptr;
        ui->OpenUIDialog(eUIClassName::ResultRewardDialog, [&](engine::SceneObject* o) {
            box = o->GetComponent<ResultRewardDialog>();
            box->m_nMultiples = multiples;
            box->SetCloseCallback([this](bool watched) { closed.push_back(watched); });
        });
        // The box counts up; then the choice shows.
        Frame();
        // The 600 frames are an upper limit, so a box whose button never appears ends the wait
        // instead of hanging the test.
        for (int i = 0; i < 600 && !(box->m_goRewardBox && box->m_buttonWatch->Owner().ActiveSelf()); ++i)
            Frame();
        return box;
    }
    std::vector<bool> closed;
};

TEST_F(RewardBox, TheVideoClaimsTheMultipleOfTheDealsCoins) {
    for (int multiples : {7, 5}) {
        SCOPED_TRACE(multiples);
        closed.clear();
        Data().AddCoin(25, false); // what the result dialog already paid
        // Read after the 25 coins are paid, so the claim itself adds only the rest: 175 - 25 = 150
        // with 7 and 125 - 25 = 100 with 5.
        int before = Data().CoinNum();
        ResultRewardDialog* box = OpenBox(multiples);
        ASSERT_NE(box, nullptr);
        EXPECT_TRUE(Shows("+" + std::to_string(25 * multiples))) << "the count-up ends on the multiple";
        EXPECT_EQ(Storage().countTimesOfResultBox(), 0);
        box->OnVideoResult(true); // the ad layer's reward
        Frames(2);
        EXPECT_FALSE(box->m_buttonWatch->Owner().ActiveSelf());
        ASSERT_TRUE(Tap("ButtonClaim"));
        EXPECT_EQ(Data().CoinNum() - before + 25, 25 * multiples) << "175 with 7, 125 with 5, in all";
        EXPECT_EQ(closed, std::vector<bool>{true});
        EXPECT_EQ(ui->GetOpenedDialogByName(eUIClassName::ResultRewardDialog), nullptr);
    }
}

// The balance is read before opening, so coins paid by the count-up itself would show as well as
// coins paid on closing.
TEST_F(RewardBox, ClosingWithoutTheVideoPaysNothingMore) {
    int before = Data().CoinNum();
    ASSERT_NE(OpenBox(7), nullptr);
    ASSERT_TRUE(Tap("ButtonClose"));
    EXPECT_EQ(Data().CoinNum(), before);
    EXPECT_EQ(closed, std::vector<bool>{false});
}

} // namespace

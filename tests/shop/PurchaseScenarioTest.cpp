// Purchases in the booted game against the desktop sandbox: a coin pack bought from the coin shop
// arrives once; a game stopped between payment and grant grants it at the next start through the
// store's restore, exactly once; and the purchase manager's own rules (catalogue amounts, one grant
// per order, clamped quantities, one purchase at a time, the pending list and the prices).
#include "game/GameTestSupport.h"

#include "app/UIKit.h"
#include "app/UIMgr.h"
#include "engine/Files.h"
#include "engine/Input.h"
#include "engine/Localization.h"
#include "engine/RecordingBridge.h"
#include "engine/Runtime.h"
#include "engine/SettingsStore.h"
#include "engine/Tween.h"
#include "engine/ui/UiTest.h"
#include "native/DesktopOverlay.h"
#include "native/DesktopSdk.h"
#include "native/NativeTestSupport.h"
#include "native/Platform.h"
#include "native/QoStaRecord.h"
#include "native/VxNimboMessenger.h"
#include "shop/CoinShopDialog.h"
#include "shop/IAPMgr.h"

#include <gtest/gtest.h>

#include <filesystem>

using desktop::DesktopSdk;
using Kestrel::eUIClassName;

namespace {

constexpr const char* kSmallPack = "palisade.coins.1200";
// Carries both a fixed 3000 coins and the no-ads right, so tests can see the two effects of a
// single order.
constexpr const char* kBundle = "palisade.noads.bundle";

// Runs the game against a sandbox store whose files, like the settings database and the pending
// list, lie in a directory of this test. What was written there is what survives KillAndStart; the
// rest of the state is rebuilt. Tests therefore compare coins before and after a restart to see
// whether a grant was saved and whether it is repeated.
class PurchaseScenario : public gametest::GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        nativetest::ResetNativeState();
        // The process id keeps test processes that run at the same time out of each other's files.
        dataDir = (std::filesystem::temp_directory_path() / ("solitaire-iap-" + std::to_string(::getpid())))
                      .string();
        // A directory left behind by an earlier process with the same id would bring its orders
        // and coins into this test.
        std::filesystem::remove_all(dataDir);
        std::filesystem::create_directories(dataDir);
        // The directory has to exist and be set before the settings store and the sandbox open
        // their files in it.
        engine::Files::SetDataDir(dataDir);
        engine::SettingsStore::Open(dataDir + "/settings.db");
        sdk = DesktopSdk::Install(dataDir);
    }
    void TearDown() override {
        // The sandbox and the bridge to it go first. The settings store returns to memory before
        // the directory that holds its database is deleted.
        sdk.reset();
        engine::JavaBridge::Set(nullptr);
        GameTest::TearDown();
        engine::SettingsStore::UseMemory();
        engine::Files::SetDataDir("");
        std::filesystem::remove_all(dataDir);
    }
    // The home screen, booted as the program does.
    void Boot() {
        // Must be set before the scene loads. Four wins are also what the first-payment check
        // relies on when it expects level 5.
        Storage().totalWinCount(4);
        TaskDailySign().SetTodayIsSigned(1); // no sign-in pop-up over the home screen
        LoadGameScene();
        Frames(60);
    }
    // The program ends here without another frame (killed); the next start finds its files.
    void KillAndStart() {
        // No frame runs between the call and this point, so a reply still waiting for the game is
        // lost, as it would be in a real kill.
        sdk.reset();
        engine::JavaBridge::Set(nullptr);
        engine::Tweens::KillAll();
        // Calls the base pair directly. This fixture's own TearDown would delete dataDir, and with
        // it the files the next start has to find.
        RuntimeTest::TearDown();
        RuntimeTest::SetUp();
        nativetest::ResetNativeState();
        // Both starts share one process, so values held in memory have to be replaced by hand, or
        // they would hide a grant that was never saved.
        NewDataStore();
        PlayerStorageMgr::S()->ResetSessionValues();
        engine::SettingsStore::Open(dataDir + "/settings.db"); // what reached the disk
        // Installed before Boot, because the game asks the store for unfinished orders while it
        // starts.
        sdk = DesktopSdk::Install(dataDir);
        Boot();
    }
    // The balance in memory. StoredCoins reads the saved one, and the two are compared to show
    // that a grant was written and not only counted.
    int Coins() { return DataManager::S()->CoinNum(); }
    // The default of -1 tells a balance that was never saved from a saved 0.
    int StoredCoins() { return PlayerPrefsMgr::GetInt("COIN", -1); }
    bool Tap(const std::string& name) {
        if (!engine::UiTest::TapButton(name)) return false;
        Frames(3);
        return true;
    }

    // Shared by two tests that differ in how the question about restore support fails, and defined
    // next to them.
    void PhoneBilling(bool missing);

    std::string dataDir;
    std::shared_ptr<DesktopSdk> sdk;
};

} // namespace

TEST_F(PurchaseScenario, TheSandboxSheetOfTheCoinButtonPaysThePackOnceAndSavesIt) {
    Boot();
    // Balances are compared with this value and not with fixed numbers, so the test does not
    // depend on the starting coins.
    const int before = Coins();
    ASSERT_TRUE(Tap("ButtonCoinShop")); // the "+" of the top bar
    ASSERT_NE(UIMgr::Current()->GetOpenedDialogByName(eUIClassName::CoinShopDialog), nullptr);
    EXPECT_TRUE(engine::UiTest::HasText("+1200 #coin#") || engine::UiTest::HasText("+1200"));
    EXPECT_TRUE(engine::UiTest::HasText("$1.99")) << "no store price yet: the dollar fallback";
    ASSERT_TRUE(Tap("ButtonBuyCoin199"));

    // The store's sheet is up, over the game: product, price, Pay and Cancel.
    auto* overlay = desktop::DesktopOverlay::Find();
    ASSERT_NE(overlay, nullptr);
    EXPECT_TRUE(overlay->SheetShown());
    EXPECT_EQ(sdk->Purchase().productId, kSmallPack);
    EXPECT_TRUE(engine::UiTest::HasText("Test purchase"));
    EXPECT_TRUE(engine::UiTest::HasText("1200 Coins  (palisade.coins.1200)"));
    EXPECT_TRUE(engine::UiTest::HasText("$1.99"));
    // The game under the sheet hears nothing: its close button does not close the shop.
    engine::UiTest::TapButton("ButtonClose");
    // The tap's own result is ignored. What counts is that the shop is still open and the sheet
    // still up afterwards.
    Frames(3);
    EXPECT_NE(UIMgr::Current()->GetOpenedDialogByName(eUIClassName::CoinShopDialog), nullptr);
    EXPECT_TRUE(overlay->SheetShown());

    ASSERT_TRUE(Tap(desktop::DesktopOverlay::kPay));
    Frames(5);
    EXPECT_FALSE(overlay->SheetShown());
    // The reply reaches the game during the frames above, so the coins are there only after they
    // have run.
    EXPECT_EQ(Coins(), before + 1200);
    EXPECT_EQ(StoredCoins(), before + 1200) << "saved with the grant";
    EXPECT_TRUE(engine::UiTest::HasText("Thanks for your purchase"));
    EXPECT_TRUE(sdk->UnconsumedPurchases().empty()) << "the granted order is consumed";
    EXPECT_TRUE(sdk->JournalContains("consume: "));
    // A granted order also leaves the pending list; otherwise it would be carried into the next
    // start.
    EXPECT_TRUE(IAPMgr::instance()->purchasingIAPs.datas.empty());
    // A second of further frames gives a late or doubled reply time to show up as extra coins.
    Frames(60);
    EXPECT_EQ(Coins(), before + 1200) << "granted once";
    // The restart asks the store again. The order was consumed, so there is nothing left to
    // restore.
    KillAndStart();
    EXPECT_EQ(Coins(), before + 1200) << "and once only, at the next start too";
}

TEST_F(PurchaseScenario, CancelOnTheSheetGrantsNothingAndTheNextPurchaseStarts) {
    Boot();
    const int before = Coins();
    ASSERT_TRUE(Tap("ButtonCoinShop"));
    ASSERT_TRUE(Tap("ButtonBuyCoin199"));
    auto* overlay = desktop::DesktopOverlay::Find();
    ASSERT_TRUE(overlay && overlay->SheetShown());
    // Cancelling leaves no paid order behind, so both the balance and the store's list must be as
    // they were.
    ASSERT_TRUE(Tap(desktop::DesktopOverlay::kCancel));
    Frames(5);
    EXPECT_FALSE(overlay->SheetShown());
    EXPECT_EQ(Coins(), before);
    EXPECT_TRUE(sdk->UnconsumedPurchases().empty());
    EXPECT_FALSE(engine::UiTest::HasText("Thanks for your purchase"));

    // The game hears the player again, and the next purchase starts at once.
    ASSERT_TRUE(Tap("ButtonBuyCoin999"));
    // The same overlay object serves the second sheet, so the pointer found earlier is used again.
    ASSERT_TRUE(overlay->SheetShown());
    EXPECT_EQ(sdk->Purchase().productId, "palisade.coins.8000");
    EXPECT_TRUE(engine::UiTest::HasText("$9.99"));
    ASSERT_TRUE(Tap(desktop::DesktopOverlay::kPay));
    Frames(5);
    EXPECT_EQ(Coins(), before + 8000);

    // Escape, the back key, cancels the sheet as it does on a phone, and the game's back menu
    // does not open under it.
    UIMgr::Current()->CloseUIDialog(eUIClassName::CommonDialog);
    Frames(2);
    ASSERT_TRUE(Tap("ButtonBuyCoin199"));
    ASSERT_TRUE(overlay->SheetShown());
    // The key goes down and up in different frames, so the game gets a whole frame in which it is
    // held.
    engine::Input::InjectKeyDown(engine::KeyCode::Escape);
    Frames(1);
    engine::Input::InjectKeyUp(engine::KeyCode::Escape);
    Frames(4);
    EXPECT_FALSE(overlay->SheetShown());
    EXPECT_EQ(Coins(), before + 8000);
    EXPECT_NE(UIMgr::Current()->GetOpenedDialogByName(eUIClassName::CoinShopDialog), nullptr)
        << "the key went to the sheet only";
}

TEST_F(PurchaseScenario, EveryPressStartsThePurchaseAndTheStoreKeepsOneSheet) {
    Boot();
    IAPMgr* iap = IAPMgr::instance();
    // This sheet stays open on purpose, so that the next call meets a store that is busy.
    ASSERT_TRUE(iap->StartPurchase(*iap->ProductAt(0)));
    ASSERT_TRUE(sdk->Purchase().showing);
    // The return value only says that the request was passed on. The refusal happens in the store
    // and shows in its journal, not here.
    EXPECT_TRUE(iap->StartPurchase(*iap->ProductAt(1))) << "started, as the store is asked every time";
    Frames(3);
    EXPECT_EQ(sdk->Purchase().productId, kSmallPack) << "the store keeps its sheet";
    EXPECT_TRUE(sdk->JournalContains("purchase refused: palisade.coins.8000"));
    const int before = Coins();
    ASSERT_TRUE(Tap(desktop::DesktopOverlay::kPay));
    // The refused request for the larger pack must not add its 8000 coins when the first one is
    // paid.
    Frames(5);
    EXPECT_EQ(Coins(), before + 1200) << "only the paid order is granted";
}

TEST_F(PurchaseScenario, AKillBetweenPaymentAndGrantGrantsItOnceAtTheNextStart) {
    Boot();
    const int before = Coins();
    ASSERT_TRUE(Tap("ButtonCoinShop"));
    ASSERT_TRUE(Tap("ButtonBuyCoin199"));
    // Pays directly in the sandbox. No frame may run before KillAndStart, or the reply would be
    // delivered and the order granted in the ordinary way.
    ASSERT_TRUE(sdk->ConfirmPurchase()); // paid; the store's reply never reaches the game
    // Paid but not consumed is the state from which the next start restores an order.
    ASSERT_EQ(sdk->UnconsumedPurchases().size(), 1u);

    KillAndStart();
    // The old balance came back from the settings file, and the restored order was added to it
    // during Boot.
    EXPECT_EQ(Coins(), before + 1200) << "the restore grants the paid order";
    EXPECT_EQ(StoredCoins(), before + 1200);
    EXPECT_TRUE(sdk->UnconsumedPurchases().empty());

    // The second restart shows that the consume was written to disk: an order still listed as
    // unconsumed would be offered again here.
    KillAndStart();
    EXPECT_EQ(Coins(), before + 1200) << "and only once";
}

TEST_F(PurchaseScenario, ARepeatedReportOfAGrantedOrderGrantsNothingMore) {
    Boot();
    const int before = Coins();
    IAPMgr* iap = IAPMgr::instance();
    ASSERT_NE(iap, nullptr);
    // The purchase token is what identifies the order in the check of WasGranted below.
    const std::string paid =
        R"({"orderId":"O.1","productId":"palisade.coins.1200","quantity":1,"purchaseToken":"tok-1"})";
    auto* receiver = Platform::NimboMessenger();
    receiver->productPurchaseSucceeded(paid); // no pending entry: paid, so granted all the same
    EXPECT_EQ(Coins(), before + 1200);
    receiver->productPurchaseSucceeded(paid);
    // A restore uses the same record of granted tokens as a purchase, so an order granted on one
    // path is refused on the other.
    receiver->productRestoreSucceeded(paid);
    EXPECT_EQ(Coins(), before + 1200) << "one grant per order token";
    EXPECT_TRUE(iap->WasGranted("tok-1"));
    EXPECT_TRUE(engine::Files::Exists(dataDir + "/iap.dat") || iap->purchasingIAPs.datas.empty());
}

TEST_F(PurchaseScenario, AReportWithoutAUsableTokenGrantsNothing) {
    Boot();
    auto* receiver = Platform::NimboMessenger();
    const int before = Coins();
    // A usable token is a string that is not empty. The reports try a missing, an empty, an
    // object, a number and a null token.
    const std::string reports[] = {
        R"({"productId":"palisade.coins.1200","quantity":1})",
        R"({"productId":"palisade.coins.1200","quantity":1})",
        R"({"productId":"palisade.coins.1200","purchaseToken":""})",
        R"({"productId":"palisade.coins.1200","purchaseToken":{"id":"t"}})",
        R"({"productId":"palisade.coins.1200","purchaseToken":12345})",
        R"({"productId":"palisade.noads.bundle","purchaseToken":null})",
    };
    for (const std::string& report : reports) {
        // A new capture for each report, so that an error logged for an earlier one cannot satisfy
        // the check.
        testsupport::LogCapture log;
        receiver->productPurchaseSucceeded(report);
        receiver->productRestoreSucceeded(report);
        EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "without a usable order token is not granted"))
            << report;
    }
    Frames(5);
    EXPECT_EQ(Coins(), before);
    EXPECT_FALSE(engine::UiTest::HasText("Thanks for your purchase"));
    // The last report names the bundle, which would have turned the ads off had it been granted.
    EXPECT_FALSE(XkJni::IsIAPNoAD());
}

TEST_F(PurchaseScenario, ASandboxOrderWithANumericTokenIsGrantedOnceAndFinished) {
    Boot();
    const int before = Coins();
    // The running sandbox is let go before its state file is replaced, so the one that reads the
    // new contents is installed by KillAndStart.
    sdk.reset();
    // The same number as a token is refused when a report brings it straight to the game. Here it
    // sits in the sandbox's own file and is replaced by a proper token before the order is
    // reported.
    engine::Files::WriteFileAtomic(dataDir + "/" + DesktopSdk::kStateFile,
                                   R"({"device_id":"0123456789abcdef0123456789abcdef","unconsumed":[)"
                                   R"({"orderId":"DESKTOP.7","productId":"palisade.coins.1200",)"
                                   R"("quantity":1,"purchaseToken":12345}]})");
    KillAndStart();
    // The saved balance is the one from the first boot, so the whole difference comes from the
    // restored order.
    EXPECT_EQ(Coins(), before + 1200) << "given a token once, then granted";
    // Consuming needs the token to match the order, so an empty list shows that the replacement
    // was used from grant to consume.
    EXPECT_TRUE(sdk->UnconsumedPurchases().empty()) << "and consumed";
    KillAndStart();
    EXPECT_EQ(Coins(), before + 1200) << "nothing more at the next start";
}

TEST_F(PurchaseScenario, TheNoAdsOrderIsAcknowledgedAndNeverConsumed) {
    Boot();
    ASSERT_TRUE(Tap("ButtonCoinShop"));
    ASSERT_TRUE(Tap("ButtonNoAD"));
    ASSERT_EQ(sdk->Purchase().productId, "palisade.noads");
    ASSERT_TRUE(Tap(desktop::DesktopOverlay::kPay));
    Frames(5);
    EXPECT_TRUE(XkJni::IsIAPNoAD());
    // Acknowledging also finishes an order in the sandbox, so the list is empty although nothing
    // was consumed.
    EXPECT_TRUE(sdk->UnconsumedPurchases().empty());
    EXPECT_TRUE(sdk->JournalContains("acknowledge: "));
    EXPECT_FALSE(sdk->JournalContains("consume: ")) << "a no-ads order is never consumed";
    // Ownership has to come from what was kept on disk, because the order is no longer in the list
    // of unfinished ones.
    KillAndStart();
    EXPECT_TRUE(XkJni::IsIAPNoAD()) << "still owned at the next start";

    // The sandbox refuses a consume of a no-ads order all the same.
    sdk->CallStatic(DesktopSdk::kNimboIap, "purchase", {engine::JavaValue::String("palisade.noads.bundle")},
                    engine::JavaType::Void);
    // The purchase was asked of the sandbox directly, and no frame runs after the payment, so the
    // game has not yet handled the order and it is still in the list.
    ASSERT_TRUE(sdk->ConfirmPurchase());
    ASSERT_EQ(sdk->UnconsumedPurchases().size(), 1u);
    const std::string token = sdk->UnconsumedPurchases()[0]["purchaseToken"];
    sdk->CallStatic(DesktopSdk::kNimboIap, "consume", {engine::JavaValue::String(token)},
                    engine::JavaType::Void);
    // The refused consume must leave the order where it was.
    EXPECT_EQ(sdk->UnconsumedPurchases().size(), 1u);
    EXPECT_TRUE(sdk->JournalContains("consume refused"));
}

// The phone's billing: no restore, consume or acknowledge; the extension's question fails (the
// method is missing) or answers no.
void PurchaseScenario::PhoneBilling(bool missing) {
    // Takes the sandbox's place as the Java bridge and only records calls, so the test can count
    // what the game asked of the store.
    auto phone = std::make_shared<engine::RecordingBridge>();
    phone->Answer(DesktopSdk::kNimboIap, "isIAPSupported", engine::JavaResult::Boolean(true));
    // Without this failure the question is left to the bridge's default answer, which stands for a
    // store that says no.
    if (missing) phone->Fail(DesktopSdk::kNimboIap, "isRestoreSupported", "java.lang.NoSuchMethodError");
    // Set before Boot, since a restore would be asked for during the start.
    engine::JavaBridge::Set(phone);
    Boot();
    const int before = Coins();
    const std::string paid = R"({"productId":"palisade.coins.1200","quantity":1,"purchaseToken":"phone-1"})";
    Platform::NimboMessenger()->productPurchaseSucceeded(paid);
    EXPECT_EQ(Coins(), before + 1200) << "granted as the store reports it";
    // The token alone must stop the second grant here, because this store offers no consume that
    // would finish the order.
    Platform::NimboMessenger()->productPurchaseSucceeded(paid);
    EXPECT_EQ(Coins(), before + 1200) << "once per order";
    // The counts cover the start as well as both reports.
    for (const char* method : {"restore", "consume", "acknowledge"})
        EXPECT_EQ(phone->Count(DesktopSdk::kNimboIap, method), 0u) << method;
    // Shows that the game did put the question, so the zeros above come from its answer and not
    // from a path that was never reached.
    EXPECT_GE(phone->Count(DesktopSdk::kNimboIap, "isRestoreSupported"), 1u);
}

TEST_F(PurchaseScenario, APhoneBillingWithoutTheExtensionIsAskedNoRestore) {
    PhoneBilling(true);
}

TEST_F(PurchaseScenario, APhoneBillingThatAnswersNoIsAskedNoRestore) {
    PhoneBilling(false);
}

TEST_F(PurchaseScenario, GrantsComeFromTheCatalogueWithClampedQuantities) {
    Boot();
    auto* receiver = Platform::NimboMessenger();
    struct Case {
        // Coins are the catalogue amount times a quantity held between 1 and 10: 8000 x 2 = 16000,
        // -5 counts as 1, and 100000 as 10. An amount in the report is ignored, the bundle pays
        // 3000 whatever its quantity, and an unknown product pays nothing. The tokens differ,
        // since a repeated one would be taken for an order already granted.
        const char* json;
        int coins;
    } cases[] = {
        {R"({"productId":"palisade.coins.8000","quantity":2,"purchaseToken":"a"})", 16000},
        {R"({"productId":"palisade.coins.1200","quantity":-5,"purchaseToken":"b"})", 1200},
        {R"({"productId":"palisade.coins.1200","quantity":100000,"purchaseToken":"c"})", 1200 * 10},
        {R"({"productId":"palisade.coins.1200","coinNum":999999,"purchaseToken":"d"})", 1200},
        {R"({"productId":"palisade.noads.bundle","quantity":3,"purchaseToken":"e"})", 3000},
        {R"({"productId":"palisade.noads","purchaseToken":"f"})", 0},
        {R"({"productId":"unknown.product","purchaseToken":"g"})", 0},
    };
    for (const Case& c : cases) {
        // Read again for each row, because the grants add up in the same balance.
        const int before = Coins();
        receiver->productPurchaseSucceeded(c.json);
        EXPECT_EQ(Coins() - before, c.coins) << c.json;
    }
    const int before = Coins();
    receiver->productPurchaseFailed(kSmallPack);
    EXPECT_EQ(Coins(), before) << "a failed purchase grants nothing";
}

TEST_F(PurchaseScenario, NoAdsBoughtTurnsTheOffersIntoSoldOutMarksAndFirstPayIsRecordedOnce) {
    Boot();
    ASSERT_TRUE(Tap("ButtonCoinShop"));
    engine::SceneObject* open = UIMgr::Current()->GetOpenedDialogByName(eUIClassName::CoinShopDialog);
    // The component is kept so that its buttons can be checked after the purchase, while the
    // dialog stays open.
    auto* shop = open ? open->GetComponent<CoinShopDialog>() : nullptr;
    ASSERT_NE(shop, nullptr);
    EXPECT_TRUE(shop->m_buttonNoAD->Owner().ActiveSelf());
    EXPECT_FALSE(shop->m_soldOut1->ActiveSelf());
    ASSERT_TRUE(Tap("ButtonSaleBundle"));
    ASSERT_EQ(sdk->Purchase().productId, kBundle);
    const int before = Coins();
    // Pays without tapping the sheet; the frames below deliver the reply, and the open shop
    // changes its offers in the same stretch.
    ASSERT_TRUE(sdk->ConfirmPurchase());
    Frames(5);
    EXPECT_EQ(Coins(), before + 3000);
    EXPECT_TRUE(XkJni::IsIAPNoAD());
    EXPECT_FALSE(shop->m_buttonNoAD->Owner().ActiveSelf());
    EXPECT_FALSE(shop->m_buttonSaleBundle->Owner().ActiveSelf());
    EXPECT_TRUE(shop->m_soldOut1->ActiveSelf());
    EXPECT_TRUE(shop->m_soldOut2->ActiveSelf());
    EXPECT_TRUE(engine::UiTest::HasText(UIKit::Tr("Thanks for your purchase You can play with No Ads Now")));
    // The level is the number of wins plus one.
    EXPECT_EQ(QoStaRecord::FirstPayMaxLevel(), 5) << "4 wins: the first payment at level 5";
}

TEST_F(PurchaseScenario, ThePendingListKeepsAtMostThreeEntriesPerPackAndOneForNoAds) {
    Boot();
    IAPMgr* iap = IAPMgr::instance();
    auto small = iap->ProductAt(0);
    auto noAds = iap->ProductAt(2);
    // Four starts of the pack leave three entries and two of no ads leave one, so 4 remain where 6
    // were begun.
    for (int i = 0; i < 4; ++i) {
        ASSERT_TRUE(iap->StartPurchase(*small));
        // Frees the store for the next round. The entry made by StartPurchase stays in the pending
        // list, for cancelling does not remove it.
        sdk->CancelPurchase();
        Frames(2);
    }
    for (int i = 0; i < 2; ++i) {
        ASSERT_TRUE(iap->StartPurchase(*noAds));
        sdk->CancelPurchase();
        Frames(2);
    }
    EXPECT_EQ(iap->purchasingIAPs.datas.size(), 4u);
    KillAndStart();
    // Fetched again, because the pointer from before the restart may no longer be the current
    // manager.
    iap = IAPMgr::instance();
    ASSERT_EQ(iap->purchasingIAPs.datas.size(), 4u) << "the pending list survives the restart";
    EXPECT_EQ(iap->purchasingIAPs.datas.front()->googlePlayIapId, noAds->googlePlayIapId) << "newest first";
    // The entry read from the file must come back as its own class and not as a plain base object.
    EXPECT_NE(dynamic_cast<IAPNoADBundle*>(iap->purchasingIAPs.datas.front().get()), nullptr);
}

TEST_F(PurchaseScenario, StorePricesReplaceTheDollarFallbackAndAnEmptyReplyKeepsThem) {
    Boot();
    IAPMgr* iap = IAPMgr::instance();
    EXPECT_EQ(iap->GetIAPPriceOfProductId(kSmallPack, "$1.99"), "$1.99");
    // Only text is taken as a price. The number 7 is passed over, so no ads keeps the fallback
    // handed in by the caller.
    iap->OnIabValidateFinished(R"({"palisade.coins.1200":"1,99 €","palisade.noads":7})");
    EXPECT_EQ(iap->GetIAPPriceOfProductId(kSmallPack, "$1.99"), "1,99 €");
    EXPECT_EQ(iap->GetIAPPriceOfProductId("palisade.noads", "$2.99"), "$2.99");
    // An empty object is a valid reply without prices, and it must not wipe out those already
    // known.
    iap->OnIabValidateFinished("{}");
    EXPECT_EQ(iap->GetIAPPriceOfProductId(kSmallPack, "$1.99"), "1,99 €");
    EXPECT_EQ(IAPMgr::FallbackPrice(1.99f), "$1.99");
    // Zeros at the end are dropped together with a bare decimal point: 5 gives "$5" and not
    // "$5.00".
    EXPECT_EQ(IAPMgr::FallbackPrice(5), "$5");
    EXPECT_EQ(IAPMgr::FallbackPrice(2.5f), "$2.5");
}

TEST_F(PurchaseScenario, ABrokenPendingFileGivesAnEmptyList) {
    // Written before Boot, so the broken file is already in place when the pending list is loaded.
    engine::Files::WriteFileAtomic(dataDir + "/iap.dat", "{not json");
    Boot();
    EXPECT_TRUE(IAPMgr::instance()->purchasingIAPs.datas.empty());
}

TEST_F(PurchaseScenario, TheSaleBundleDialogClosesOnceBoughtAndARemoveAdsButtonHides) {
    Boot();
    ASSERT_TRUE(Tap("ButtonOnSale"));
    ASSERT_NE(UIMgr::Current()->GetOpenedDialogByName(eUIClassName::IAPMegaBundleDialog), nullptr);
    EXPECT_TRUE(engine::UiTest::HasText("+3000"));
    EXPECT_TRUE(engine::UiTest::HasText("$4.99"));
    // A remove-ads button elsewhere on screen, as the result screens carry one.
    engine::Button* other = UIKit::AddButton(engine::Runtime::Get().Find("Canvas"), "ButtonRemoveAdsProbe",
                                             "x", {0, 0}, {10, 10});
    // Attached to a button made with the label "x"; the label checked below shows that the
    // component sets its own text.
    ButtonRemoveAds* removeAds = ButtonRemoveAds::AttachTo(other);
    Frames(3);
    EXPECT_TRUE(engine::UiTest::HasText("### " + engine::Localization::Translate("Remove Ads")));
    ASSERT_TRUE(Tap("ButtonBuyBundle"));
    // The purchase is of the bundle and not of the plain no-ads product, so the check on the other
    // button also shows that the bundle counts as no ads.
    ASSERT_EQ(sdk->Purchase().productId, kBundle);
    ASSERT_TRUE(sdk->ConfirmPurchase());
    Frames(5);
    EXPECT_EQ(UIMgr::Current()->GetOpenedDialogByName(eUIClassName::IAPMegaBundleDialog), nullptr);
    // This button was never tapped. It hides because the no-ads right changed, wherever the
    // purchase came from.
    EXPECT_FALSE(removeAds->Owner().ActiveSelf());
    UIMgr::Current()->CloseUIDialog(eUIClassName::CommonDialog);
    Frames(2);
}

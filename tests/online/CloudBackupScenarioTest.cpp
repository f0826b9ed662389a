// The cloud backup as a player meets it, booted as the program boots: two data folders share one
// desktop cloud folder; the first logs in with the desktop identity and uploads from the settings
// panel, the second downloads and restores it. The account deletion, its cancelling and its
// taking effect follow the time that passes (the injected wall clock, and the machine's own clock
// that the stand-in's service clock follows).
#include "app/ShellTestSupport.h"

#include "app/Boot.h"
#include "app/DataManager.h"
#include "engine/SqliteSettingsStore.h"
#include "engine/ui/Widgets.h"
#include "framework/Messages.h"
#include "meta/TaskDailySign.h"
#include "native/DesktopSdk.h"
#include "native/MvAd.h"
#include "online/DeleteAccountDialog.h"
#include "online/FBRecoverSelectDialog.h"
#include "online/TaskBackup.h"
#include "screens/ScreenNav.h"
#include "table/GameManager.h"
#include "table/SavedGame.h"

#include <gmock/gmock.h>

#include <filesystem>
#include <unistd.h>

using namespace shelltest;
using desktop::DesktopSdk;
// The item whose count travels with the backup: four are added on the first device and looked for
// on the second.
constexpr auto kWand = ConstData::eItemID::Magic;

namespace {

// Each device is a folder under root, and "cloud" beside them is shared by all. A test calls
// Device and then Boot to start the game on a folder; a new name is another device, and a name
// used before is a restart with its data kept. Between two names, data passes only through the
// cloud folder.
class CloudScenario : public ShellTest {
protected:
    void SetUp() override {
        ShellTest::SetUp();
        // The process id keeps test runs at the same time apart. The folder is removed first,
        // since an earlier process with the same id may have left one behind.
        root = (std::filesystem::temp_directory_path() /
                ("solitaire-cloud-scenario-" + std::to_string(::getpid())))
                   .string();
        std::filesystem::remove_all(root);
        std::filesystem::create_directories(root);
        // The callback captures the fixture, so TearDown has to take it out before the fixture is
        // gone.
        DesktopSdk::SetUptimeSource([this] { return uptime; });
    }
    void TearDown() override {
        DesktopSdk::SetUptimeSource(nullptr);
        engine::Files::SetStreamingAssetsDir("");
        sdk.reset();
        ShellTest::TearDown();
        // The settings database lies under root, so the store is closed before the folder is
        // removed. Switching to memory and forgetting the registry keeps later tests from working
        // on this test's keys.
        engine::SettingsStore::Close();
        engine::SettingsStore::UseMemory();
        PlayerPrefsMgr::ForgetLoadedRegistry();
        std::filesystem::remove_all(root);
    }

    // A device on the data folder `name`: its own store and stand-in, the shared cloud folder, the
    // desktop identity "ann" for the social login. Nothing booted yet.
    void Device(const std::string& name, bool socialLogin = true) {
        if (booted) NewProcess();
        // The old store is closed and its key registry forgotten before the next one opens, so no
        // keys of the previous folder carry over.
        engine::SettingsStore::Close();
        PlayerPrefsMgr::ForgetLoadedRegistry();
        const std::string dir = root + "/" + name;
        std::filesystem::create_directories(dir);
        engine::Files::SetDataDir(dir);
        // A failed ASSERT leaves only this helper, not the test that called it.
        ASSERT_TRUE(engine::SettingsStore::Open(dir + "/settings.db"));
        sdk = DesktopSdk::Install(dir);
        // The 0.2 seconds are well under the waits of a second or more that the tests use after
        // cloud steps.
        nlohmann::json developer = {{"cloud_seconds", 0.2}};
        if (socialLogin) developer["social_login"] = "ann";
        sdk->SetDeveloperSettings(developer);
        // The same path whatever the device's name, which is what lets the second device find the
        // first one's upload.
        sdk->SetCloudDir(root + "/cloud");
        // The day's sign-in is done, so its launch pop-up covers nothing here.
        TaskDailySign().SetTodayIsSigned(1);
    }
    // Time passes: the device's clock and the machine's move on together.
    void Pass(double seconds) {
        // This is the only place where uptime moves; Frame and Wait leave it alone. Called between
        // two starts, it stands for time during which the game was closed.
        wall->Advance(seconds);
        uptime += seconds;
    }
    void Boot() {
        // Set before the start is checked, so that the next Device call ends the process even if
        // this start failed.
        booted = true;
        ASSERT_TRUE(BootAsMain());
        Frames(10, 0.05);
    }
    // Runs the game in steps of 0.05, so Wait(1) is about twenty frames.
    void Wait(double seconds) {
        for (double t = 0; t < seconds; t += 0.05)
            Frame(0.05);
    }
    engine::SceneObject* Dialog(eUIClassName name) {
        // Null can mean that the dialog is not open or that there is no UI manager at the moment.
        UIMgr* mgr = UIMgr::Current();
        return mgr ? mgr->GetOpenedDialogByName(name) : nullptr;
    }
    void OpenSettings() {
        ASSERT_TRUE(Tap("ButtonSetting"));
        Frames(30);
    }
    // Searches depth first, beginning with the object itself, and returns the first match in child
    // order. Hidden objects with the right name are skipped, so a row is found only if it is
    // active together with all its parents.
    static engine::SceneObject* Descendant(engine::SceneObject* o, const std::string& name) {
        if (!o) return nullptr;
        if (o->Name() == name && o->ActiveInHierarchy()) return o;
        for (size_t i = 0; i < o->ChildCount(); ++i)
            if (engine::SceneObject* found = Descendant(o->Child(i), name)) return found;
        return nullptr;
    }
    // Taps the first of the rows shown in the open settings (the home panel or the in-game dialog),
    // scrolling its list so that the row is on screen.
    void TapRow(std::initializer_list<const char*> names) {
        engine::SceneObject* canvas = World().Find("Canvas");
        for (const char* name : names) {
            engine::SceneObject* row = Descendant(canvas, name);
            // The names are tried in order of preference; a row that is not shown is passed over
            // for the next.
            if (!row) continue;
            engine::SceneObject* content = row->Parent();
            // Rows lie at negative y below the top of the list. A row at -900 moves the content to
            // 600, which leaves the row 300 below the top; a row at -200 would give -100, and the
            // clamp keeps the list at its start.
            float y = -row->LocalPosition().y - 300;
            engine::Vec3 p = content->LocalPosition();
            content->SetLocalPosition({p.x, std::max(0.0f, y), p.z});
            Frames(2);
            ASSERT_TRUE(Tap(name)) << engine::UiTest::Dump();
            return;
        }
        FAIL() << "no settings row shown" << engine::UiTest::Dump();
    }
    // The settings panel's login-and-backup row, through to the restore dialog.
    void OpenRestoreDialog() {
        OpenSettings();
        // Whichever of the two rows is shown leads to the same dialog, with "RowFacebook" tried
        // first.
        TapRow({"RowFacebook", "RowBackup"});
        Wait(1.5); // the login, then the cloud authorisation and the background download
        ASSERT_NE(Dialog(eUIClassName::FBRecoverSelectDialog), nullptr);
    }

    std::string root;
    std::shared_ptr<DesktopSdk> sdk;
    bool booted = false;
    double uptime = 1000; // the machine's own clock, seconds since it started
};

} // namespace

TEST_F(CloudScenario, ABackupMadeOnOneDeviceIsRestoredOnAnotherThatKeepsItsOwnSavedGameAndConsent) {
    Device("first");
    Boot();
    DataManager* data = DataManager::S();
    data->AddCoin(730, false);
    // Adds just the experience still missing to the threshold of level 6, whatever the new game
    // started with.
    data->AddExp(data->GetLevelExp(6) - data->Exp());
    PlayerStorageMgr::S()->totalWinCount(17);
    // The starting count is read and not assumed, so the check after the restore can expect
    // exactly four more.
    const int wands = PlayerStorageMgr::S()->GetItemCount(kWand);
    PlayerStorageMgr::S()->AddItemCount(kWand, 4);
    PlayerPrefsMgr::Save(true);
    // Kept as plain values because the first device's game has ended by the time they are
    // compared.
    const int coins = data->CoinNum(), level = data->Level(), exp = data->Exp();

    OpenRestoreDialog();
    auto* select = ScreenNav::OpenedDialog<FBRecoverSelectDialog>(eUIClassName::FBRecoverSelectDialog);
    ASSERT_NE(select, nullptr);
    // Ready and valid are separate: the download has finished, but there is no backup in it to
    // restore.
    EXPECT_TRUE(select->m_dataIsReady) << "an empty cloud answers the download with success";
    EXPECT_FALSE(select->m_dataIsValid);
    ASSERT_TRUE(Tap("ButtonUpload"));
    Frames(5);
    ASSERT_NE(Dialog(eUIClassName::FBRecoverConfirmDialog), nullptr);
    // The confirmation shows both sides, so x0 for the empty cloud and this device's own coins
    // appear together.
    EXPECT_TRUE(Shows("#Coin# x0")) << "no cloud backup yet";
    EXPECT_TRUE(Shows("#Coin# x" + std::to_string(coins)));
    ASSERT_TRUE(Tap("ButtonConfirm"));
    Wait(1);
    EXPECT_EQ(Dialog(eUIClassName::FBRecoverConfirmDialog), nullptr);
    EXPECT_EQ(Dialog(eUIClassName::FBRecoverSelectDialog), nullptr);
    EXPECT_TRUE(Shows(engine::Localization::Translate("FBUploadDataSucceed")));

    // The second device: a game of its own in progress and its own consent answer.
    Device("second");
    // Written straight to the store before the start, so the second device boots with its consent
    // already given.
    engine::SettingsStore::Get().SetInt(MvAd::kConsentKey, 1);
    engine::SettingsStore::Get().Save();
    Boot();
    // A deal of its own in progress: a stock tap records it.
    ASSERT_NE(GameManager::Instance(), nullptr);
    GameManager::Instance()->ExchangePileAndTrans();
    Wait(1);
    const std::string savedDeal = engine::SettingsStore::Get().GetString(SavedGame::kDealCards);
    const std::string savedTable = engine::SettingsStore::Get().GetString(SavedGame::kTableCards);
    // Two empty texts would also be equal, so without a recorded deal the comparison after the
    // restore would prove nothing.
    ASSERT_FALSE(savedDeal.empty()) << "the second device has a deal of its own in progress";
    // If the fresh device happened to hold the same coins, the check after the restore would pass
    // without any restore.
    ASSERT_NE(DataManager::S()->CoinNum(), coins) << "a fresh device";
    OpenRestoreDialog();
    select = ScreenNav::OpenedDialog<FBRecoverSelectDialog>(eUIClassName::FBRecoverSelectDialog);
    ASSERT_NE(select, nullptr);
    EXPECT_TRUE(select->m_dataIsValid);
    ASSERT_TRUE(Tap("ButtonDownload"));
    Frames(5);
    ASSERT_NE(Dialog(eUIClassName::FBRecoverConfirmDialog), nullptr);
    EXPECT_TRUE(Shows("#Coin# x" + std::to_string(coins))) << "the cloud's coins";
    // The recorder has to exist before the tap, because the restart message is expected as soon as
    // the tap returns.
    BusRecorder bus(Kestrel::eUICommonMessage::RestartApp);
    ASSERT_TRUE(Tap("ButtonConfirm"));
    EXPECT_EQ(bus.Count(Kestrel::eUICommonMessage::RestartApp), 1);
    Wait(3);
    // Fetched anew after the restart; the pointer taken on the first device must not be used here.
    data = DataManager::S();
    EXPECT_EQ(data->CoinNum(), coins);
    EXPECT_EQ(data->Level(), level);
    EXPECT_EQ(data->Exp(), exp);
    EXPECT_EQ(PlayerStorageMgr::S()->totalWinCount(), 17);
    EXPECT_EQ(PlayerStorageMgr::S()->GetItemCount(kWand), wands + 4);
    EXPECT_EQ(engine::SettingsStore::Get().GetString(SavedGame::kDealCards), savedDeal)
        << "its own deal goes on";
    EXPECT_EQ(engine::SettingsStore::Get().GetString(SavedGame::kTableCards), savedTable);
    EXPECT_EQ(engine::SettingsStore::Get().GetInt(MvAd::kConsentKey), 1);
}

TEST_F(CloudScenario, ABadCloudSnapshotChangesNothing) {
    Device("first");
    Boot();
    DataManager::S()->AddCoin(40, false);
    PlayerPrefsMgr::Save(true);
    const int coins = DataManager::S()->CoinNum();
    // The cloud holds a snapshot whose registry says "COIN" is text while it is a number.
    OpenRestoreDialog();
    // The first opening did the login and saw an empty cloud. The dialog is closed and opened
    // again after the push, so that it downloads the new snapshot.
    ScreenNav::CloseDialog(eUIClassName::FBRecoverSelectDialog);
    Frames(2);
    // The registry text lists each key followed by its type: 2 stands beside texts and 1 beside
    // whole numbers. "COIN,2" therefore contradicts the number 999999, while "EXP,1" fits its
    // value.
    const std::string bad =
        R"({"COIN":999999,"EXP":50,"Public_Task_LastVersion":"4.0.0","PlayerPrefsMgrCachedKeys":"COIN,2,EXP,1,"})";
    bool pushed = false;
    // The address of pushed identifies the listener, so Remove must be given the same one. The
    // lambda writes to that local, so it has to be removed before the test function ends.
    MvCloud_V2::eventPushData.Set(&pushed, [&](const MvCloud_V2::CloudData& d) { pushed = d.IsSucceed(); });
    MvCloud_V2::PushData(bad, true);
    Wait(1);
    MvCloud_V2::eventPushData.Remove(&pushed);
    ASSERT_TRUE(pushed);
    ScreenNav::OpenDialog(eUIClassName::FBRecoverSelectDialog);
    Wait(1);
    ASSERT_TRUE(Tap("ButtonDownload"));
    Frames(5);
    ASSERT_NE(Dialog(eUIClassName::FBRecoverConfirmDialog), nullptr);
    BusRecorder bus(Kestrel::eUICommonMessage::RestartApp);
    ASSERT_TRUE(Tap("ButtonConfirm"));
    // Leaves time for a late restart message before the count is checked for zero.
    Wait(2);
    EXPECT_EQ(bus.Count(Kestrel::eUICommonMessage::RestartApp), 0) << "nothing restored, no restart";
    // Checks both the running game and the stored value, as a half-done restore could change one
    // without the other.
    EXPECT_EQ(DataManager::S()->CoinNum(), coins);
    EXPECT_EQ(PlayerPrefsMgr::GetInt("COIN"), coins);
}

TEST_F(CloudScenario, WithoutASocialLoginTheBackupButtonSaysThatNoAccountIsSetUp) {
    // Without the social login no identity is set, which is the case that needs its own message.
    Device("alone", false);
    PlayerStorageMgr::S()->totalWinCount(3); // the home screen, with its top bar's shortcuts
    PlayerPrefsMgr::Save(true);
    Boot();
    Wait(2);
    ASSERT_TRUE(Tap("ButtonCloudLogin")) << engine::UiTest::Dump();
    Wait(1);
    EXPECT_TRUE(engine::UiTest::HasText("No account for the cloud backup is set up on this device."))
        << engine::UiTest::Dump();
    EXPECT_FALSE(engine::UiTest::HasText("The login failed. Please try again."))
        << "trying again cannot help";
    EXPECT_EQ(Dialog(eUIClassName::FBRecoverSelectDialog), nullptr);
}

TEST_F(CloudScenario, ALocalDeletionIsPendingForThirtyDaysCanBeCancelledAndThenWipesTheData) {
    Device("local", false);
    Boot();
    DataManager::S()->AddCoin(90, false);
    PlayerPrefsMgr::Save(true);
    // Walks through the three pages of the deletion. It serves twice, so it expects a running game
    // with the settings closed.
    auto deleteAccount = [&] {
        OpenSettings();
        TapRow({"RowDeleteAccount"});
        Frames(5);
        ASSERT_NE(Dialog(eUIClassName::DeleteAccountDialog), nullptr);
        ASSERT_TRUE(Tap("ButtonFirstDelete"));
        auto* dialog = ScreenNav::OpenedDialog<DeleteAccountDialog>(eUIClassName::DeleteAccountDialog);
        ASSERT_NE(dialog, nullptr);
        ASSERT_TRUE(Tap("ButtonSecondDelete"));
        // A tap with an empty field must not move on, so the second page is still active.
        EXPECT_NE(dialog->m_secondPopDialog->ActiveSelf(), false) << "nothing typed: the page stays";
        // Setting the text is enough to raise isInputDelete, and only then does the same button
        // lead to the third page.
        dialog->m_deleteInput->text("delete");
        EXPECT_TRUE(dialog->isInputDelete);
        ASSERT_TRUE(Tap("ButtonSecondDelete"));
        ASSERT_TRUE(Tap("ButtonThirdContinue"));
        Frames(5);
    };
    deleteAccount();
    // An ASSERT inside the lambda ends only the lambda, so the test has to stop itself here.
    if (HasFatalFailure()) return;
    EXPECT_TRUE(World().QuitRequested()) << "a local deletion quits at once";
    const float stamp = engine::SettingsStore::Get().GetFloat(TaskBackup::kDeleteTimeStampKey);
    // The stamp is the time at which the deletion takes effect: now plus 30 × 86400 = 2592000
    // seconds. It is stored as a float, and floats between 2^30 and 2^31 are 128 apart, so a
    // present-day time in seconds can't be matched exactly.
    EXPECT_NEAR(stamp, playertest::kDay1Noon + 2592000, 128);

    // The next start within the grace period offers to cancel; cancelling keeps everything.
    Pass(86400);
    Device("local", false);
    Boot();
    ASSERT_NE(Dialog(eUIClassName::CancelDeleteAccountDialog), nullptr);
    ASSERT_TRUE(Tap("ButtonPlay"));
    Frames(3);
    // Cancelling removes the stamp itself, so later starts have no deletion left to act on.
    EXPECT_FALSE(engine::SettingsStore::Get().HasKey(TaskBackup::kDeleteTimeStampKey));
    EXPECT_EQ(PlayerPrefsMgr::GetInt("COIN"), DataManager::S()->CoinNum());
    EXPECT_GE(DataManager::S()->CoinNum(), 90);

    // Deleted again, and started after the grace period: the data is wiped.
    deleteAccount();
    if (HasFatalFailure()) return;
    // The extra hour is far more than the rounding of the stored stamp, so this start is clearly
    // past the end of the period.
    Pass(2592000 + 3600);
    Device("local", false);
    Boot();
    EXPECT_NE(Dialog(eUIClassName::AccountIsDeleteDialog), nullptr);
    EXPECT_FALSE(engine::SettingsStore::Get().HasKey(TaskBackup::kDeleteTimeStampKey));
    EXPECT_FALSE(PlayerPrefsMgr::HasKey("COIN")) << "the store of the deleted account is wiped";
    ASSERT_TRUE(Tap("ButtonConfirm"));
    Frames(3);
    // The choice of data may or may not appear after the confirmation; if it does, it has to be
    // answered before the new game can go on.
    if (Dialog(eUIClassName::AccountSelectData)) {
        ASSERT_TRUE(Tap("ButtonDelete"));
    }
    Wait(3);
    EXPECT_EQ(DataManager::S()->CoinNum(), 0) << "a new game on a fresh store";
}

// Here each key in the registry has the right type, but "COIN" is missing from it. The
// confirmation takes its number from the snapshot itself, while a restore brings back only
// registered keys, so what was shown and what would arrive differ.
TEST_F(CloudScenario, ARestoreKeepsThePlayersCoinsWhenTheSnapshotLeavesOutWhatItShowed) {
    Device("first");
    Boot();
    DataManager::S()->AddCoin(40, false);
    PlayerPrefsMgr::Save(true);
    const int coins = DataManager::S()->CoinNum();
    OpenRestoreDialog();
    ScreenNav::CloseDialog(eUIClassName::FBRecoverSelectDialog);
    Frames(2);
    // The confirmation will show 999999 coins, but the registry does not name "COIN": restored,
    // the player would be left with none.
    const std::string bad =
        R"({"COIN":999999,"EXP":50,"Public_Task_LastVersion":"4.0.0","TOTALWINCOUNT":3,)"
        R"("PlayerPrefsMgrCachedKeys":"EXP,1,Public_Task_LastVersion,2,TOTALWINCOUNT,1,"})";
    bool pushed = false;
    MvCloud_V2::eventPushData.Set(&pushed, [&](const MvCloud_V2::CloudData& d) { pushed = d.IsSucceed(); });
    MvCloud_V2::PushData(bad, true);
    Wait(1);
    MvCloud_V2::eventPushData.Remove(&pushed);
    ASSERT_TRUE(pushed);
    ScreenNav::OpenDialog(eUIClassName::FBRecoverSelectDialog);
    Wait(1);
    ASSERT_TRUE(Tap("ButtonDownload"));
    Frames(5);
    ASSERT_NE(Dialog(eUIClassName::FBRecoverConfirmDialog), nullptr);
    EXPECT_TRUE(Shows("#Coin# x999999")) << "what the player agrees to";
    BusRecorder bus(Kestrel::eUICommonMessage::RestartApp);
    ASSERT_TRUE(Tap("ButtonConfirm"));
    Wait(2);
    // The whole restore is refused, not just the coins left out, so the game is not restarted
    // either.
    EXPECT_EQ(bus.Count(Kestrel::eUICommonMessage::RestartApp), 0) << "nothing restored, no restart";
    EXPECT_EQ(DataManager::S()->CoinNum(), coins);
    EXPECT_EQ(PlayerPrefsMgr::GetInt("COIN"), coins);
}

TEST_F(CloudScenario, ARestoredSnapshotComesBackWithinTheRangesAPlayerCanReach) {
    Device("first");
    Boot();
    // Differs from the snapshot's "[]", so the last check can tell which of the two records was
    // kept.
    PlayerPrefsMgr::SetString("IAPGrantedOrders", R"(["paid-here"])", false);
    PlayerPrefsMgr::Save(true);
    OpenRestoreDialog();
    ScreenNav::CloseDialog(eUIClassName::FBRecoverSelectDialog);
    Frames(2);
    // All the types agree with the registry, so unlike the two snapshots above this one is
    // restored, with its values brought into range: COIN -500 becomes 0, EXP 2147483647 becomes
    // 1000000000, TOTALWINCOUNT becomes 0 and keyCardGrade_1 99999 becomes 1.
    const std::string hostile =
        R"({"COIN":-500,"EXP":2147483647,"Public_Task_LastVersion":"4.0.0","TOTALWINCOUNT":-2147483648,)"
        R"("keyCardGrade_1":99999,"IAPGrantedOrders":"[]",)"
        R"("PlayerPrefsMgrCachedKeys":"COIN,1,EXP,1,Public_Task_LastVersion,2,TOTALWINCOUNT,1,keyCardGrade_1,1,IAPGrantedOrders,2,"})";
    bool pushed = false;
    MvCloud_V2::eventPushData.Set(&pushed, [&](const MvCloud_V2::CloudData& d) { pushed = d.IsSucceed(); });
    MvCloud_V2::PushData(hostile, true);
    Wait(1);
    MvCloud_V2::eventPushData.Remove(&pushed);
    ASSERT_TRUE(pushed);
    ScreenNav::OpenDialog(eUIClassName::FBRecoverSelectDialog);
    Wait(1);
    ASSERT_TRUE(Tap("ButtonDownload"));
    Frames(5);
    ASSERT_NE(Dialog(eUIClassName::FBRecoverConfirmDialog), nullptr);
    BusRecorder bus(Kestrel::eUICommonMessage::RestartApp);
    // Starts before the tap, since the restore and its warnings belong to the confirmation.
    testsupport::LogCapture log;
    ASSERT_TRUE(Tap("ButtonConfirm"));
    // Values out of range are corrected and do not cause a refusal, so the restart does take
    // place.
    EXPECT_EQ(bus.Count(Kestrel::eUICommonMessage::RestartApp), 1);
    Wait(3);
    auto& store = engine::SettingsStore::Get();
    EXPECT_EQ(store.GetInt("COIN"), 0);
    EXPECT_EQ(DataManager::S()->CoinNum(), 0);
    EXPECT_TRUE(
        log.Contains(engine::LogLevel::Warning, "\"EXP\" = 2147483647, out of its range; 1000000000"));
    // The restarted game moves a snapshot without a data version to its level table.
    EXPECT_LE(store.GetInt("EXP"), PlayerStorageMgr::kCounterCeiling);
    EXPECT_EQ(DataManager::S()->Level(), DataManager::kMaxLevel);
    EXPECT_EQ(store.GetInt("TOTALWINCOUNT"), 0);
    // A grade that is too high goes back to 1 and is not cut to some upper limit.
    EXPECT_EQ(store.GetInt("keyCardGrade_1"), 1);
    EXPECT_EQ(store.GetString("IAPGrantedOrders"), R"(["paid-here"])")
        << "the purchase records stay this device's";
}

// The cloud backup task over the recording bridge: each reply answers the request that sent it,
// the status rule and its deletion stamp, the summary of a downloaded backup, the restore's check,
// and the deletion dialog closed while its upload runs.
#include "app/ShellTestSupport.h"

#include "app/PlayerStorageMgr.h"
#include "engine/ui/Widgets.h"
#include "native/MvCloud_V2.h"
#include "native/MvFacebook.h"
#include "online/DeleteAccountDialog.h"
#include "online/TaskBackup.h"
#include "screens/ScreenNav.h"

#include <gmock/gmock.h>

using namespace shelltest;
using JR = engine::JavaResult;

namespace {

// Shared ground for the tests: `bridge` stands for the Java side. Answer sets what a Java method
// returns, Count tells how often one was called, and the replies arrive when a test calls an
// MvCloud_V2::On... function itself. A request thus stays open for as long as the test wants.
class TaskBackupTest : public ShellTest {
protected:
    void SetUp() override {
        ShellTest::SetUp();
        MvCloud_V2::Start("palisade");
    }
    // A phone logged in to the social login and authorised with the cloud.
    void LoggedIn(bool authorised = true) {
        // Sets answers and starts nothing. With authorised false the social login still holds and
        // just the cloud says no, which is the state that makes an upload authorise first.
        bridge->Answer(JavaClasses::kNimboFB, "isLogin", JR::Boolean(true));
        bridge->Answer(JavaClasses::kNimboFB, "getToken",
                       JR::String(R"({"userID":"u1","tokenString":"t1"})"));
        bridge->Answer(JavaClasses::kMorvelCloud, "isAuthorized", JR::Boolean(authorised));
    }
    // A backup is one flat object of values plus a registry of pairs, key then kind, each followed
    // by a comma. In these tests kind 1 goes with whole numbers and kind 2 with text, so "COIN,1,"
    // registers COIN as a number.
    static std::string Snapshot(int coins, const char* version = "4.0.0") {
        return nlohmann::json{{"COIN", coins},
                              {"EXP", 0},
                              {"Public_Task_LastVersion", version},
                              {"PlayerPrefsMgrCachedKeys", "COIN,1,EXP,1,Public_Task_LastVersion,2,"}}
            .dump();
    }
    // The backup travels as text inside the reply, so it is encoded twice: Pull("{}") gives
    // {"data":"{}","errcode":0}, where data is a string and not an object.
    static std::string Pull(const std::string& data) {
        return nlohmann::json{{"errcode", 0}, {"data", data}}.dump();
    }
};

} // namespace

// The second FBUpload replaces the first one's callback, yet both pushes have gone out. The
// replies carry no request id, so they count in the order sent: code 7 belongs to the first push
// and is dropped, code 0 to the second. Giving each reply to the newest request would report
// "second:failed".
TEST_F(TaskBackupTest, AReplyAnswersOnlyTheRequestThatSentIt) {
    LoggedIn();
    TaskBackup task;
    std::vector<std::string> calls;
    task.FBUpload([&](bool ok) { calls.push_back(std::string("first:") + (ok ? "ok" : "failed")); });
    task.FBUpload([&](bool ok) { calls.push_back(std::string("second:") + (ok ? "ok" : "failed")); });
    EXPECT_EQ(bridge->Count(JavaClasses::kMorvelCloud, "pushData"), 2u);
    MvCloud_V2::OnPushData(R"({"errcode":7})"); // the first push's answer
    EXPECT_TRUE(calls.empty()) << "the replaced request's answer reaches nobody";
    MvCloud_V2::OnPushData(R"({"errcode":0})");
    EXPECT_THAT(calls, testing::ElementsAre("second:ok"));
    // Both pushes are answered by now, so a third reply must find no callback left to run again.
    MvCloud_V2::OnPushData(R"({"errcode":0})");
    EXPECT_EQ(calls.size(), 1u) << "an answer without a request calls nobody";

    // A cancelled download: its answer neither calls back nor keeps the data.
    bool called = false;
    task.FBDownload([&](bool) { called = true; });
    task.CancelFBDownload();
    MvCloud_V2::OnPullData(Pull(Snapshot(5)));
    EXPECT_FALSE(called);
    // Checked apart from the callback: data kept from a cancelled download could still be
    // summarised or restored later.
    EXPECT_FALSE(task.FbCloudJsonData().has_value());
}

// One FBUpload call covers both steps. The push waits for the authorisation reply, then follows
// without a second call, and the caller's callback runs at the push's answer.
TEST_F(TaskBackupTest, AnUploadWhileNotAuthorisedAuthorisesFirstAndKeepsTheReplyStatus) {
    LoggedIn(false);
    TaskBackup task;
    std::optional<bool> result;
    task.FBUpload([&](bool ok) { result = ok; });
    ASSERT_EQ(bridge->Count(JavaClasses::kMorvelCloud, "authFacebook"), 1u);
    EXPECT_EQ(bridge->Count(JavaClasses::kMorvelCloud, "pushData"), 0u);
    // Switched before the reply is delivered, because the upload goes on inside OnAuth and must
    // find the cloud already authorised there.
    bridge->Answer(JavaClasses::kMorvelCloud, "isAuthorized", JR::Boolean(true));
    MvCloud_V2::OnAuth(R"({"errcode":0,"userid":"c1","token":"k","statusInfo":{"status":0}})");
    EXPECT_EQ(task.AccountStatus, 0);
    EXPECT_EQ(bridge->Count(JavaClasses::kMorvelCloud, "pushData"), 1u);
    MvCloud_V2::OnPushData(R"({"errcode":0})");
    EXPECT_EQ(result, std::optional<bool>(true));
}

// statusInfo.status decides when present, otherwise a nonzero error becomes the status, otherwise
// it is -1: {"error":12} gives 12, {"error":0} gives -1. Status 2 writes a new stamp, 0 and 1
// remove it, and the other cases leave it alone, so an unreadable reply does not cancel a pending
// deletion.
TEST_F(TaskBackupTest, TheStatusRuleKeepsOrRemovesTheDeletionStamp) {
    struct Case {
        const char* reply;
        int status;
        bool stamp;
    };
    const double now = playertest::kDay1Noon;
    for (Case c : {Case{R"({"error":0,"statusInfo":{"status":2,"leftTime":86400}})", 2, true},
                   Case{R"({"error":0,"statusInfo":{"status":0}})", 0, false},
                   Case{R"({"error":0,"statusInfo":{"status":1}})", 1, false},
                   Case{R"({"error":12})", 12, true}, Case{R"({"error":0})", -1, true},
                   Case{R"({"statusInfo":{"status":5}})", 5, true}, Case{"not json", -1, true}}) {
        SCOPED_TRACE(c.reply);
        // Planted anew for each case, since an earlier one may have removed or replaced it. The
        // odd value tells a stamp left alone from one written again.
        PlayerPrefsMgr::SetFloat(TaskBackup::kDeleteTimeStampKey, 123.0f, false);
        auto parsed = JsonHelper::ToObject(c.reply);
        // Text that does not parse is passed on as a null pointer, which the rule must take as an
        // unknown status, -1.
        EXPECT_EQ(TaskBackup::AccountStatusJsonData(parsed ? &*parsed : nullptr), c.status);
        EXPECT_EQ(PlayerPrefsMgr::HasKey(TaskBackup::kDeleteTimeStampKey), c.stamp);
        if (c.status == 2) {
            // The stamp is stored as a float. For seconds between 2^30 and 2^31 neighbouring
            // floats lie 128 apart, so an exact comparison would fail on rounding alone.
            EXPECT_NEAR(PlayerPrefsMgr::GetFloat(TaskBackup::kDeleteTimeStampKey), now + 86400, 128);
        } else if (c.stamp) {
            EXPECT_FLOAT_EQ(PlayerPrefsMgr::GetFloat(TaskBackup::kDeleteTimeStampKey), 123.0f);
        }
    }
}

// Two separate verdicts: the download succeeds when the reply can be read, and the summary exists
// when the backup inside can be used. An unusable backup must therefore still report success to
// the callback.
TEST_F(TaskBackupTest, ADownloadedBackupIsSummarisedOnlyWhenUsable) {
    LoggedIn();
    TaskBackup task;
    struct Case {
        std::string data;
        bool summary;
    };
    // A usable backup has COIN, EXP and a version made of numbers. An older version passes and
    // 4.0.1 does not, so a backup from a newer game is not offered; "4.0" with two parts is
    // accepted, "4.x.0" is not.
    for (const Case& c :
         {Case{Snapshot(300), true}, Case{Snapshot(300, "1.0.0"), true}, Case{Snapshot(300, "4.0.1"), false},
          Case{R"({"COIN":5})", false}, Case{R"({"EXP":5,"Public_Task_LastVersion":"4.0.0"})", false},
          Case{"{}", false}, Case{R"({"COIN":5,"EXP":0,"Public_Task_LastVersion":"4.x.0"})", false},
          Case{R"({"COIN":5,"EXP":0,"Public_Task_LastVersion":"4.0"})", true}}) {
        SCOPED_TRACE(c.data);
        bool ok = false;
        task.FBDownload([&](bool success) { ok = success; });
        MvCloud_V2::OnPullData(Pull(c.data));
        EXPECT_TRUE(ok) << "a readable reply is a successful download";
        auto summary = task.GetFBCloudData();
        EXPECT_EQ(summary.has_value(), c.summary);
        // The last case also has a summary, but with 5 coins, so the amount is compared just for
        // the backups built with 300.
        if (summary && c.data.find("300") != std::string::npos) {
            EXPECT_EQ(summary->coins, 300);
        }
    }
}

// Three downloads in a row on one task, two refused and one restored. Each FBDownload replaces
// what the one before left, and the refused ones must leave no trace for the third.
TEST_F(TaskBackupTest, ARestoreChecksTheSnapshotFirstAndKeepsTheDeviceOnlyKeys) {
    LoggedIn();
    TaskBackup task;
    PlayerPrefsMgr::SetInt("COIN", 10);
    // The good snapshot below holds both of these keys with other values and registers them
    // properly, so nothing but a rule about the keys themselves can keep the device's values.
    engine::SettingsStore::Get().SetString("SAVE_GAME_DATA", "this device's deal");
    engine::SettingsStore::Get().SetInt("ad_gdpr", 1);
    // Recording starts before the first attempt, so the final count of 1 also proves that neither
    // refusal asked for a restart.
    BusRecorder bus(Kestrel::eUICommonMessage::RestartApp);

    // Kinds that do not match the registry: nothing changes, no restart.
    task.FBDownload(nullptr);
    MvCloud_V2::OnPullData(Pull(R"({"COIN":"lots","PlayerPrefsMgrCachedKeys":"COIN,1,"})"));
    EXPECT_FALSE(task.FBRecover());
    EXPECT_EQ(PlayerPrefsMgr::GetInt("COIN"), 10);
    EXPECT_EQ(bus.Count(Kestrel::eUICommonMessage::RestartApp), 0);
    // An empty object is nothing to restore.
    task.FBDownload(nullptr);
    MvCloud_V2::OnPullData(Pull("{}"));
    EXPECT_FALSE(task.FBRecover());

    // A good snapshot that also carries this device's own keys: those stay as they are.
    task.FBDownload(nullptr);
    MvCloud_V2::OnPullData(Pull(nlohmann::json{
        {"COIN", 500},
        {"EXP", 0},
        {"Public_Task_LastVersion", "4.0.0"},
        {"SAVE_GAME_DATA", "the other deal"},
        {"ad_gdpr", 0},
        {"PlayerPrefsMgrCachedKeys", "COIN,1,EXP,1,Public_Task_LastVersion,2,SAVE_GAME_DATA,2,ad_gdpr,1,"}}
                                    .dump()));
    EXPECT_TRUE(task.FBRecover());
    EXPECT_EQ(PlayerPrefsMgr::GetInt("COIN"), 500);
    EXPECT_EQ(engine::SettingsStore::Get().GetString("SAVE_GAME_DATA"), "this device's deal");
    EXPECT_EQ(engine::SettingsStore::Get().GetInt("ad_gdpr"), 1);
    EXPECT_EQ(bus.Count(Kestrel::eUICommonMessage::RestartApp), 1);
}

// The summary reads the values while the restore goes by the registry, so the two can disagree.
// All four snapshots hold the same values and differ in the registry alone, which must list COIN,
// EXP and the version with the right kinds.
TEST_F(TaskBackupTest, ARestoreNeedsEveryValueItsConfirmationShowedRegistered) {
    LoggedIn();
    TaskBackup task;
    PlayerPrefsMgr::SetInt("COIN", 10);
    PlayerPrefsMgr::SetInt("EXP", 20);
    BusRecorder bus(Kestrel::eUICommonMessage::RestartApp);
    const char* registries[] = {
        "EXP,1,Public_Task_LastVersion,2,", // no COIN: the restore would leave no coins at all
        "COIN,1,Public_Task_LastVersion,2,", "COIN,1,EXP,1,",
        "COIN,0,EXP,1,Public_Task_LastVersion,2,", // COIN of another kind than shown
    };
    for (const char* registry : registries) {
        SCOPED_TRACE(registry);
        task.FBDownload(nullptr);
        MvCloud_V2::OnPullData(Pull(nlohmann::json{{"COIN", 999999},
                                                   {"EXP", 50},
                                                   {"Public_Task_LastVersion", "4.0.0"},
                                                   {"PlayerPrefsMgrCachedKeys", registry}}
                                        .dump()));
        ASSERT_TRUE(task.GetFBCloudData()) << "the confirmation has coins to show";
        EXPECT_FALSE(task.FBRecover());
        // The check has to come before the first write. Under the first registry a restore key by
        // key would already have set EXP to 50 before anyone missed COIN.
        EXPECT_EQ(PlayerPrefsMgr::GetInt("COIN"), 10);
        EXPECT_EQ(PlayerPrefsMgr::GetInt("EXP"), 20);
    }
    EXPECT_EQ(bus.Count(Kestrel::eUICommonMessage::RestartApp), 0);
}

// A restored number passes through the range of its key, and the purchase records in the snapshot
// are ignored. The restore as a whole still succeeds: one bad number is corrected and does not
// refuse the backup.
TEST_F(TaskBackupTest, ARestoredValueComesBackWithinItsRangeAndThePurchaseRecordsStayOnTheDevice) {
    LoggedIn();
    TaskBackup task;
    PlayerPrefsMgr::SetString("IAPGrantedOrders", R"(["token-1"])", false);
    PlayerPrefsMgr::SetString("IAPPrices", "local prices", false);
    struct Value {
        const char* key;
        int restored, kept;
    };
    // Counters are held between 0 and the ceiling, so -5 becomes 0. Other keys fall back to a
    // value of their own: card grade 99999 becomes 1, although 3 is a valid grade. A key without a
    // range, such as SOMEOTHERKEY, keeps even -7.
    const Value values[] = {
        {"COIN", -5, 0},
        {"EXP", 2147483647, PlayerStorageMgr::kCounterCeiling},
        {"TOTALWINCOUNT", -2147483647 - 1, 0},
        {"GAMEITEM_1", 2000000000, PlayerStorageMgr::kCounterCeiling},
        {"keyCardGrade_7", 99999, 1},
        {"keyCardGrade_8", 3, 3},
        {"FORCEDWINANIMATION", 99, -1},
        {"DAYLUCKYSPINCOUNT", 2, 2},
        {"SOMEOTHERKEY", -7, -7},
    };
    // The purchase keys are registered below like the rest, so they are turned down for what they
    // are and not for a missing entry.
    nlohmann::ordered_json snapshot = {{"Public_Task_LastVersion", "4.0.0"},
                                       {"IAPGrantedOrders", R"(["forged"])"},
                                       {"IAPPrices", "forged prices"},
                                       {"RetainLuckySpinPaid", "1:10,:1,"}};
    std::string registry = "Public_Task_LastVersion,2,IAPGrantedOrders,2,IAPPrices,2,RetainLuckySpinPaid,2,";
    for (const Value& v : values) {
        snapshot[v.key] = v.restored;
        registry += std::string(v.key) + ",1,";
    }
    // Stored last, once the loop has added every key; a value missing from the registry would not
    // test its range.
    snapshot["PlayerPrefsMgrCachedKeys"] = registry;
    task.FBDownload(nullptr);
    MvCloud_V2::OnPullData(Pull(snapshot.dump()));
    testsupport::LogCapture log;
    ASSERT_TRUE(task.FBRecover());
    for (const Value& v : values)
        EXPECT_EQ(PlayerPrefsMgr::GetInt(v.key), v.kept) << v.key;
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "\"COIN\" = -5, out of its range"));
    EXPECT_EQ(PlayerPrefsMgr::GetString("IAPGrantedOrders"), R"(["token-1"])")
        << "this device's granted orders";
    EXPECT_EQ(PlayerPrefsMgr::GetString("IAPPrices"), "local prices");
    // This device had no such record, and the restore must not create one from the snapshot.
    EXPECT_FALSE(PlayerPrefsMgr::HasKey("RetainLuckySpinPaid"));
    EXPECT_THAT(PlayerPrefsMgr::Backup(), testing::Not(testing::HasSubstr("forged")));
}

// The upload's callback outlives the dialog that asked for it. Closing must cut that link, or a
// successful answer would reach a destroyed dialog and go on to delete the account.
TEST_F(TaskBackupTest, TheDeletionDialogClosedDuringItsUploadIsNeverTouchedAndDeletesNothing) {
    LoggedIn();
    BuildInterface();
    ScreenNav::OpenDialog(eUIClassName::DeleteAccountDialog);
    Frames(3);
    auto* dialog = ScreenNav::OpenedDialog<DeleteAccountDialog>(eUIClassName::DeleteAccountDialog);
    ASSERT_NE(dialog, nullptr);
    EXPECT_TRUE(dialog->isUploading);
    // Proves that a push is still open at the moment of closing; without it the late answer below
    // would test nothing.
    ASSERT_EQ(bridge->Count(JavaClasses::kMorvelCloud, "pushData"), 1u);
    ASSERT_TRUE(Tap("ButtonFirstClose"));
    Frames(2);
    // From here on `dialog` points at an object that may be gone, so the checks go through
    // ScreenNav and the bridge.
    EXPECT_EQ(ScreenNav::OpenedDialogObject(eUIClassName::DeleteAccountDialog), nullptr);
    MvCloud_V2::OnPushData(R"({"errcode":0})"); // the upload ran on; its answer finds no dialog
    Frames(2);
    EXPECT_EQ(bridge->Count(JavaClasses::kMorvelCloud, "deleteAccount"), 0u);
    EXPECT_FALSE(PlayerPrefsMgr::HasKey(TaskBackup::kDeleteTimeStampKey));
}

// Case is ignored and nothing else is: a trailing space, a missing letter or an empty field must
// not confirm a deletion.
TEST_F(TaskBackupTest, TheDeleteWordIsTheTranslatedTermInAnyCase) {
    for (const char* typed : {"delete", "DELETE", "Delete"})
        EXPECT_TRUE(DeleteAccountDialog::IsDeleteWord(typed)) << typed;
    for (const char* typed : {"Delete ", "Delet", ""})
        EXPECT_FALSE(DeleteAccountDialog::IsDeleteWord(typed)) << typed;
}

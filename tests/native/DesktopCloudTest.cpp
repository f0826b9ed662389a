// The desktop stand-in's cloud folder: two data folders share one cloud, the answers come through
// the cloud front after the stand-in's delay, deletion follows the service's clock (which a device
// clock moved by hand does not move), and a damaged record still gets every request its answer.
#include "NativeTestSupport.h"

#include "engine/Files.h"
#include "engine/Time.h"
#include "native/DesktopSdk.h"
#include "native/MvCloud_V2.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <unistd.h>

using namespace nativetest;
using desktop::DesktopSdk;

namespace {
class DesktopCloudTest : public NativeTest {
protected:
    void SetUp() override {
        NativeTest::SetUp();
        // The process id keeps test programs that run side by side out of each other's folders.
        // The removal below clears what an earlier run with the same id may have left.
        root = (std::filesystem::temp_directory_path() / ("solitaire-cloud-" + std::to_string(::getpid())))
                   .string();
        std::filesystem::remove_all(root);
        std::filesystem::create_directories(root);
        wall = std::make_shared<engine::ManualWallClock>(1'800'000'000.0, 0);
        engine::Time::SetWallClock(wall);
        Platform::NimboMessenger();
    }
    void TearDown() override {
        sdk.reset();
        engine::Time::SetWallClock(nullptr);
        NativeTest::TearDown();
        std::filesystem::remove_all(root);
    }
    // A device on its own data folder, pointed at the shared cloud.
    void Device(const std::string& name) {
        sdk = DesktopSdk::Install(root + "/" + name);
        // The shared folder is set before Start, so no request can go to the default cloud beside
        // this device's own data folder.
        sdk->SetCloudDir(root + "/cloud");
        MvCloud_V2::Start("palisade");
    }
    // Runs frames until the stand-in's answer has come.
    void Settle() { Frames(30, 0.05); }

    std::string root;
    std::shared_ptr<engine::ManualWallClock> wall;
    std::shared_ptr<DesktopSdk> sdk;
};
} // namespace

TEST_F(DesktopCloudTest, TheDefaultCloudFolderIsBesideTheDataFolder) {
    auto own = std::make_shared<DesktopSdk>(root + "/data");
    // The default is the data path with "-cloud" added. An empty data path gives an empty cloud
    // path, not a folder called "-cloud".
    EXPECT_EQ(own->CloudDir(), root + "/data-cloud");
    auto none = std::make_shared<DesktopSdk>("");
    EXPECT_TRUE(none->CloudDir().empty());
}

TEST_F(DesktopCloudTest, ABackupPushedOnOneDeviceIsPulledOnAnother) {
    Device("first");
    std::optional<MvCloud_V2::AuthData> auth;
    MvCloud_V2::eventAuth.Set(this, [&](const MvCloud_V2::AuthData& d) { auth = d; });
    MvCloud_V2::PushData("{\"coins\":1}", true);
    std::optional<MvCloud_V2::CloudData> pushed;
    // Set after the push was made and still in time, since the answer comes only while Settle runs
    // frames.
    MvCloud_V2::eventPushData.Set(this, [&](const MvCloud_V2::CloudData& d) { pushed = d; });
    Settle();
    ASSERT_TRUE(pushed);
    EXPECT_FALSE(pushed->IsSucceed()) << "nothing is pushed before an authorisation";

    MvCloud_V2::AuthFacebook("fb-user", "fb-token");
    EXPECT_FALSE(auth) << "answered later, as the real service";
    Settle();
    ASSERT_TRUE(auth);
    EXPECT_TRUE(auth->IsSucceed());
    EXPECT_TRUE(MvCloud_V2::IsAuthorized());
    const std::string user = MvCloud_V2::GetUserId();
    // Forgets the refused push, so the check below can pass only on a new answer.
    pushed.reset();
    MvCloud_V2::PushData("{\"coins\":250,\"level\":7}", true);
    Settle();
    ASSERT_TRUE(pushed);
    EXPECT_TRUE(pushed->IsSucceed());

    Device("second");
    // The authorisation belongs to the device's own folder, not to the shared cloud, so the second
    // device has to authorise for itself.
    EXPECT_FALSE(MvCloud_V2::IsAuthorized());
    // The handler set at the start of the test is still in use; clearing its result makes the next
    // check wait for the second device's own answer.
    auth.reset();
    MvCloud_V2::AuthFacebook("fb-user", "fb-token");
    Settle();
    ASSERT_TRUE(auth && auth->IsSucceed());
    EXPECT_EQ(MvCloud_V2::GetUserId(), user) << "the same identity is the same account";
    std::optional<MvCloud_V2::CloudData> pulled;
    MvCloud_V2::eventPullData.Set(this, [&](const MvCloud_V2::CloudData& d) { pulled = d; });
    MvCloud_V2::PullData();
    Settle();
    ASSERT_TRUE(pulled && pulled->IsSucceed());
    ASSERT_NE(pulled->Json(), nullptr);
    // 250 comes from the push that was accepted; the refused one carried 1.
    EXPECT_EQ((*pulled->Json())["coins"], 250);
    for (auto& entry : std::filesystem::recursive_directory_iterator(root + "/cloud"))
        EXPECT_EQ(entry.path().string().find(".tmp"), std::string::npos) << "no temporary file is left";
}

TEST_F(DesktopCloudTest, DeletionIsPendingForTheGracePeriodCanBeCancelledAndThenErasesTheBackup) {
    Device("first");
    MvCloud_V2::AuthFacebook("fb-user", "fb-token");
    MvCloud_V2::PushData("{\"coins\":9}", false);
    Settle();
    JsonData status;
    // Copies the object, because status is read long after the handler has returned. A null answer
    // becomes an empty value. The three account events share this handler, so status holds the
    // latest answer of any of them.
    auto keep = [&](const JsonData* o) { status = o ? *o : JsonData(); };
    MvCloud_V2::eventDeleteAccount.Set(this, keep);
    MvCloud_V2::eventCancelDeleteAccount.Set(this, keep);
    MvCloud_V2::eventAccountStatusInfo.Set(this, keep);

    MvCloud_V2::DeleteAccount();
    Settle();
    EXPECT_EQ(status["statusInfo"]["status"], 2);
    // 2592000 s is 30 × 86400, a grace period of thirty days. Status 2 means that the deletion is
    // pending.
    EXPECT_EQ(status["statusInfo"]["leftTime"], 2592000.0);
    // Forty days is more than the whole grace period, so a service that followed the device clock
    // would have finished the deletion by now.
    wall->Advance(40 * 86400);
    MvCloud_V2::GetAccountStatus();
    Settle();
    EXPECT_EQ(status["statusInfo"]["status"], 2) << "a device clock moved ahead settles nothing";
    EXPECT_NEAR(status["statusInfo"]["leftTime"].get<double>(), 2592000.0, 5);
    // Frame time does count, unlike the jump of the device clock: 2592000 - 86400 leaves 2505600
    // s, give or take the seconds spent in Settle.
    Frame(86400); // a day of the machine's own time
    MvCloud_V2::GetAccountStatus();
    Settle();
    EXPECT_EQ(status["statusInfo"]["status"], 2);
    EXPECT_NEAR(status["statusInfo"]["leftTime"].get<double>(), 2592000.0 - 86400, 5);
    MvCloud_V2::CancelDeleteAccount();
    Settle();
    EXPECT_EQ(status["error"], 0);
    EXPECT_EQ(status["statusInfo"]["status"], 0);

    // Must come before the deletion is asked for, since the answer to that request already carries
    // the shorter time.
    MvCloud_V2::SetCloudUrl(true); // the debug address: five minutes
    MvCloud_V2::DeleteAccount();
    Settle();
    EXPECT_EQ(status["statusInfo"]["leftTime"], 300.0);
    // One second past the 300 s. The status turns from 2, pending, to 1, deleted, with no further
    // request to delete.
    Frame(301);
    MvCloud_V2::GetAccountStatus();
    Settle();
    EXPECT_EQ(status["statusInfo"]["status"], 1);
    std::optional<MvCloud_V2::CloudData> pulled;
    MvCloud_V2::eventPullData.Set(this, [&](const MvCloud_V2::CloudData& d) { pulled = d; });
    MvCloud_V2::PullData();
    Settle();
    ASSERT_TRUE(pulled);
    EXPECT_TRUE(pulled->IsEmpty()) << "a deleted account keeps no backup";
    MvCloud_V2::CancelDeleteAccount();
    Settle();
    EXPECT_NE(status["error"], 0) << "a deletion that took effect cannot be cancelled";
}

TEST_F(DesktopCloudTest, ABadRecordCountsAsAbsentAndEveryRequestIsAnswered) {
    // Each record breaks one rule: text that is not JSON, a deletion time given as text, a number
    // for the deleted mark, an object where the backup must be a text, and a list where the record
    // must be an object.
    const char* records[] = {
        "{broken",
        R"({"data":"{}","delete_at":"tomorrow"})",
        R"({"data":"{}","deleted":1})",
        R"({"data":{"coins":1}})",
        R"([1,2])",
    };
    for (const char* bad : records) {
        SCOPED_TRACE(bad);
        Device("first");
        MvCloud_V2::AuthFacebook("fb-user", "fb-token");
        Settle();
        ASSERT_TRUE(MvCloud_V2::IsAuthorized());
        std::string account;
        // The file name of the account is not known here, so the single .json file in the folder
        // is looked up. The check below keeps an empty path from being written to.
        for (auto& entry : std::filesystem::directory_iterator(root + "/cloud/accounts"))
            if (entry.path().extension() == ".json") account = entry.path().string();
        ASSERT_FALSE(account.empty());
        engine::Files::WriteFileAtomic(account, bad);

        // Made after the record was damaged, so the error it finds was logged by the requests that
        // follow.
        testsupport::LogCapture log;
        int answers = 0;
        std::optional<MvCloud_V2::CloudData> pulled, pushed;
        JsonData status;
        MvCloud_V2::eventPullData.Set(this, [&](const MvCloud_V2::CloudData& d) { pulled = d, ++answers; });
        MvCloud_V2::eventPushData.Set(this, [&](const MvCloud_V2::CloudData& d) { pushed = d, ++answers; });
        MvCloud_V2::eventAccountStatusInfo.Set(this, [&](const JsonData* o) {
            status = o ? *o : JsonData();
            ++answers;
        });
        // Three requests go out before any frame runs. Each must be answered, so a failure to read
        // the record for one of them must not swallow the others.
        MvCloud_V2::GetAccountStatus();
        MvCloud_V2::PullData();
        MvCloud_V2::PushData("{\"coins\":5}", false);
        Settle();
        EXPECT_EQ(answers, 3) << "status, download and upload each get their answer";
        ASSERT_TRUE(pulled && pushed);
        EXPECT_FALSE(pulled->IsSucceed()) << "the account reads as absent";
        EXPECT_FALSE(pushed->IsSucceed());
        EXPECT_NE(status["errcode"], 0);
        EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "counts as absent"));

        // Authorising again makes the account anew and keeps the damaged file beside it.
        MvCloud_V2::AuthFacebook("fb-user", "fb-token");
        Settle();
        // Clears the refusal from above, so the success below has to come from the account made
        // anew.
        pushed.reset();
        MvCloud_V2::PushData("{\"coins\":6}", false);
        Settle();
        ASSERT_TRUE(pushed);
        EXPECT_TRUE(pushed->IsSucceed());
        bool kept = false;
        for (auto& entry : std::filesystem::directory_iterator(root + "/cloud/accounts"))
            kept = kept || entry.path().string().find(".corrupt-") != std::string::npos;
        EXPECT_TRUE(kept);
        // Only the cloud is emptied, so the next record meets a fresh account file and no damaged
        // copy from this pass. The device's data folder stays.
        std::filesystem::remove_all(root + "/cloud");
    }
}

TEST_F(DesktopCloudTest, TheServiceClockNeverFollowsADeviceClockMovedByHand) {
    const std::string data = root + "/clock";
    double first = 0;
    {
        auto sdk1 = DesktopSdk::Install(data);
        first = XkJni::GetServerTime();
        EXPECT_DOUBLE_EQ(first, 1'800'000'000.0) << "at the first start, the device clock";
        Frame(120);
        EXPECT_NEAR(XkJni::GetServerTime(), first + 120, 1e-6) << "on with the time that passes";
        wall->Advance(365 * 86400.0);
        EXPECT_NEAR(XkJni::GetServerTime(), first + 120, 1e-6) << "a clock moved ahead moves nothing";
        // Together with the step ahead the device clock now stands 35 days before its start, and
        // the service time has still not moved from first + 120.
        wall->Advance(-400 * 86400.0);
        EXPECT_NEAR(XkJni::GetServerTime(), first + 120, 1e-6) << "nor one moved back";
    }
    // The next start goes on from the time last saved, moved on by the seconds the machine has run
    // since (here hardly any), whatever the device clock says.
    wall->Set(1'800'000'000.0 + 90 * 86400.0);
    auto sdk2 = DesktopSdk::Install(data);
    // Close to first and not to first + 120: the two minutes stepped with Frame do not carry over
    // to the new start, nor do the ninety days by which the device clock is ahead.
    EXPECT_NEAR(XkJni::GetServerTime(), first, 5);
    engine::JavaBridge::Set(nullptr);
}

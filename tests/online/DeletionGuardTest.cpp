// A pending account deletion on the desktop: the deletion is carried out only when the service's
// clock says it is due, and the desktop stand-in's service clock does not follow a device clock
// moved ahead by hand, so moving the clock keeps the player's data.
#include "app/ShellTestSupport.h"

#include "engine/Time.h"
#include "native/DesktopSdk.h"
#include "online/TaskBackup.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <unistd.h>

using namespace shelltest;

namespace {

class DeletionGuardTest : public ShellTest {
protected:
    void SetUp() override {
        ShellTest::SetUp();
        dataDir =
            (std::filesystem::temp_directory_path() / ("solitaire-deletion-" + std::to_string(::getpid())))
                .string();
        std::filesystem::remove_all(dataDir);
        wall = std::make_shared<engine::ManualWallClock>(1'800'000'000.0, 0);
        engine::Time::SetWallClock(wall);
    }
    void TearDown() override {
        engine::JavaBridge::Set(nullptr);
        engine::Time::SetWallClock(nullptr);
        std::filesystem::remove_all(dataDir);
        ShellTest::TearDown();
    }
    // The stand-in of a program started on the data folder.
    void Start() { desktop::DesktopSdk::Install(dataDir); }
    int Status(TaskBackup& task) {
        int status = -1;
        task.GetAccountStatusInfo([&](int s) { status = s; });
        return status;
    }

    std::string dataDir;
    std::shared_ptr<engine::ManualWallClock> wall;
};

} // namespace

TEST_F(DeletionGuardTest, ADeviceClockMovedAheadKeepsThePlayersData) {
    Start();
    TaskBackup task;
    PlayerPrefsMgr::SetInt("COIN", 777, true);
    int deleting = -1;
    task.onDeleteAccount([&](int s) { deleting = s; });
    ASSERT_EQ(deleting, static_cast<int>(TaskBackup::AccountStatusEnum::Deleting));
    ASSERT_TRUE(PlayerPrefsMgr::HasKey(TaskBackup::kDeleteTimeStampKey));

    // The clock is set forty days ahead and the game started again.
    wall->Advance(40 * 86400.0);
    Start();
    EXPECT_EQ(Status(task), static_cast<int>(TaskBackup::AccountStatusEnum::Deleting))
        << "due by the device clock only: kept pending";
    EXPECT_EQ(PlayerPrefsMgr::GetInt("COIN", 0), 777) << "nothing is wiped";

    // The service's own time reaches the stamp: the deletion is carried out.
    Frame(TaskBackup::del_timeStamp + 60.0);
    EXPECT_EQ(Status(task), static_cast<int>(TaskBackup::AccountStatusEnum::Deleted));
    EXPECT_EQ(PlayerPrefsMgr::GetInt("COIN", 0), 0);
}

// A kill during an upload: a child process pushes large backups to a desktop cloud folder in a
// loop and is killed with SIGKILL at random moments; the account record stays readable and holds
// one whole backup, the old or the new one.
#include "engine/Files.h"
#include "engine/Json.h"
#include "native/DesktopCloud.h"

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <filesystem>
#include <random>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace fs = std::filesystem;

TEST(CloudKill, AKillDuringAnUploadLeavesTheOldOrTheNewBackupWhole) {
    std::string pattern = (fs::path(::testing::TempDir()) / "cloud-kill-XXXXXX").string();
    ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
    const std::string folder = pattern;
    desktop::DesktopCloud cloud(folder);
    std::string user;
    ASSERT_EQ(cloud.Authorize("ann", "token", user).value("errcode", -1), 0);
    // Two backups of a few megabytes each, so that a write takes a while.
    auto backup = [](char fill) {
        return nlohmann::json{{"COIN", 1}, {"pad", std::string(3 << 20, fill)}}.dump();
    };
    const std::string a = backup('a'), b = backup('b');
    ASSERT_EQ(cloud.Push(user, a).value("errcode", -1), 0);

    std::mt19937 random(12345);
    for (int run = 0; run < 8; ++run) {
        pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            desktop::DesktopCloud writer(folder);
            for (int i = 0;; ++i)
                writer.Push(user, i % 2 ? a : b);
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(20 + random() % 200));
        ::kill(child, SIGKILL);
        int status = 0;
        ::waitpid(child, &status, 0);

        nlohmann::json pulled = cloud.Pull(user);
        ASSERT_EQ(pulled.value("errcode", -1), 0) << "run " << run;
        const std::string data = pulled.value("data", std::string());
        EXPECT_TRUE(data == a || data == b) << "run " << run << ": a backup of " << data.size() << " bytes";
        EXPECT_TRUE(engine::Json::Parse(data).has_value());
    }
    fs::remove_all(folder);
}

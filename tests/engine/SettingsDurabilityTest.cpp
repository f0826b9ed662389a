// A writer process is killed at random moments while it saves; every save it reported as done must
// be on disk afterwards, and the file must always hold one whole round of values.
#include "engine/SettingsStore.h"

#include "engine/SqliteSettingsStore.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <random>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace fs = std::filesystem;

namespace {

float FloatOf(int n) {
    return static_cast<float>(n) + 0.25f;
}
std::string TextOf(int n) {
    return "round " + std::to_string(n);
}
std::string BigOf(int n) {
    return std::string(20000, static_cast<char>('a' + n % 26)) + std::to_string(n);
}

// The child: saves round after round and reports each round once its save returned true.
[[noreturn]] void RunWriter(const std::string& path, int reportFd) {
    engine::SqliteSettingsStore store(path);
    if (!store.IsOpen()) _exit(3);
    // Checkpoint often so that kills land inside checkpoints too.
    sqlite3_exec(store.Database(), "PRAGMA wal_autocheckpoint=16", nullptr, nullptr, nullptr);
    int n = store.GetInt("n", 0);
    for (;;) {
        ++n;
        store.SetInt("n", n);
        store.SetFloat("f", FloatOf(n));
        store.SetString("s", TextOf(n));
        store.SetString("big", BigOf(n));
        if (n % 2 != 0)
            store.SetInt("odd", n);
        else
            store.DeleteKey("odd");
        if (!store.Save()) _exit(4);
        if (write(reportFd, &n, sizeof n) != static_cast<ssize_t>(sizeof n)) _exit(5);
    }
}

} // namespace

TEST(SettingsDurability, KilledWriterNeverLosesAReportedSaveNorMixesRounds) {
    std::string pattern = (fs::path(::testing::TempDir()) / "settings-kill-XXXXXX").string();
    ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
    const std::string dir = pattern;
    const std::string path = dir + "/settings.db";

    std::mt19937 rng(1234567);
    std::uniform_int_distribution<int> delayUs(0, 25000);
    int onDisk = 0;
    int reportedTotal = 0;
    int inFlightCommitted = 0;
    const int rounds = 40;

    for (int round = 0; round < rounds; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        int fds[2];
        ASSERT_EQ(pipe(fds), 0);
        pid_t pid = fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            close(fds[0]);
            RunWriter(path, fds[1]);
        }
        close(fds[1]);
        // Every few rounds kill at once, so that the open itself is interrupted too.
        usleep(static_cast<useconds_t>(round % 5 == 0 ? delayUs(rng) / 20 : delayUs(rng)));
        kill(pid, SIGKILL);
        int status = 0;
        ASSERT_EQ(waitpid(pid, &status, 0), pid);
        ASSERT_TRUE(WIFSIGNALED(status)) << "writer exited with " << WEXITSTATUS(status);

        int lastReported = onDisk;
        int value = 0;
        while (read(fds[0], &value, sizeof value) == static_cast<ssize_t>(sizeof value)) {
            ASSERT_EQ(value, lastReported + 1);
            lastReported = value;
            ++reportedTotal;
        }
        close(fds[0]);

        // A kill during the very first open can leave an empty file: it starts fresh, with the
        // one warning of an empty store.
        std::error_code ec;
        const bool emptyFile = fs::exists(path, ec) && fs::file_size(path, ec) == 0;
        testsupport::LogCapture log;
        engine::SqliteSettingsStore store(path);
        ASSERT_TRUE(store.IsOpen());
        EXPECT_EQ(log.Count(engine::LogLevel::Error), 0u);
        EXPECT_EQ(log.Count(engine::LogLevel::Warning), emptyFile ? 1u : 0u);
        const int n = store.GetInt("n", 0);
        // The save in flight at the kill may or may not have committed; nothing older is allowed.
        ASSERT_TRUE(n == lastReported || n == lastReported + 1) << "n=" << n << " reported=" << lastReported;
        if (n == lastReported + 1) ++inFlightCommitted;
        if (n > 0) {
            EXPECT_EQ(store.GetFloat("f"), FloatOf(n));
            EXPECT_EQ(store.GetString("s"), TextOf(n));
            EXPECT_EQ(store.GetString("big"), BigOf(n));
            EXPECT_EQ(store.HasKey("odd"), n % 2 != 0);
            if (n % 2 != 0) {
                EXPECT_EQ(store.GetInt("odd"), n);
            }
        } else {
            EXPECT_TRUE(store.Keys().empty());
        }
        onDisk = n;
    }
    // Nothing was ever set aside as damaged.
    for (const auto& entry : fs::directory_iterator(dir))
        EXPECT_EQ(entry.path().filename().string().find("corrupt"), std::string::npos) << entry.path();
    EXPECT_GT(reportedTotal, 0);
    RecordProperty("reported_saves", reportedTotal);
    RecordProperty("in_flight_committed", inFlightCommitted);

    std::error_code ec;
    fs::remove_all(dir, ec);
}

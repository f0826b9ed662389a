// The kill trial: the program plays a scripted game (new deals, moves, wins, the end-of-game
// screens) and is killed with SIGKILL at random points, then started again on the same data
// folder, a few dozen times. After every kill the saved data must hold: the store opens as it was
// left (nothing set aside), the saved deal is whole (52 cards, once each), wins, coins and
// experience never go back, and every recorded win's reward is paid or owed exactly once.
#include "engine/SettingsStore.h"
#include "engine/SqliteSettingsStore.h"
#include "table/SavedGame.h"

#include <gtest/gtest.h>

#include <charconv>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

constexpr int kRuns = 24;
constexpr int kBaseReward = 25;
constexpr int kWinExp = 10;

// Game seconds after the scene starts: a deal from the home screen, a few moves, a win, Done
// (back home), and again.
constexpr const char* kScript = "play=0.5;draw=1;auto=1.5;draw=2;win=2.5;done=11;"
                                "play=12;draw=12.5;auto=13;win=14;done=22.5;"
                                "play=23.5;auto=24;win=25;done=33.5;"
                                "play=34.5;draw=35;win=36;done=44.5;"
                                "play=45.5;win=46.5;done=55";

std::string Read(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

struct Saved {
    int wins = 0, coins = 0, exp = 0;
    int owedExp = 0, owedCoins = 0;
    int chestCoins = 0; // the day's task chests claimed: the k-th pays 50 k
};

class KillTrial : public ::testing::Test {
protected:
    void SetUp() override {
        std::string pattern = (fs::path(::testing::TempDir()) / "kill-trial-XXXXXX").string();
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        dir = pattern;
    }
    void TearDown() override {
        engine::SettingsStore::UseMemory();
        if (!HasFailure()) {
            std::error_code ec;
            fs::remove_all(dir, ec);
        } else {
            std::cerr << "the trial's data folder is kept: " << dir << "\n";
        }
    }

    // Starts the program headless on the folder; its process id.
    pid_t Start(int frames, const std::string& log) {
        pid_t pid = fork();
        if (pid == 0) {
            int fd = ::open(log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
            if (fd >= 0) {
                dup2(fd, 1);
                dup2(fd, 2);
            }
            setenv("SOLITAIRE_DEBUG", kScript, 1);
            setenv("SDL_AUDIODRIVER", "dummy", 1);
            std::string program = std::string(SOLITAIRE_BINARY_DIR_PATH) + "/solitaire";
            std::string count = std::to_string(frames);
            execl(program.c_str(), program.c_str(), "--headless", "--frames", count.c_str(), "--data-dir",
                  dir.c_str(), static_cast<char*>(nullptr));
            _exit(127);
        }
        return pid;
    }

    // What the next start of the program will find.
    Saved Check(const std::string& when) {
        Saved s;
        for (auto& entry : fs::directory_iterator(dir))
            EXPECT_EQ(entry.path().filename().string().find(".corrupt-"), std::string::npos)
                << when << ": " << entry.path() << " was set aside";
        engine::SqliteSettingsStore store((fs::path(dir) / "settings.db").string());
        EXPECT_TRUE(store.IsOpen()) << when;
        s.wins = store.GetInt("TOTALWINCOUNT");
        s.coins = store.GetInt("COIN");
        s.exp = store.GetInt("EXP");
        const std::string owed = store.GetString("PENDINGWINREWARD");
        if (!owed.empty()) {
            auto comma = owed.find(',');
            EXPECT_NE(comma, std::string::npos) << when << ": " << owed;
            if (comma != std::string::npos) {
                std::from_chars(owed.data(), owed.data() + comma, s.owedExp);
                std::from_chars(owed.data() + comma + 1, owed.data() + owed.size(), s.owedCoins);
            }
        }
        // Daily tasks whose chests were claimed read "<type>-finish-1" ("-finish-0": not yet).
        const std::string tasks = store.GetString("DAILYTASKLIST") + ",";
        int claimed = 0;
        for (size_t at = tasks.find("-finish-1,"); at != std::string::npos;
             at = tasks.find("-finish-1,", at + 1))
            ++claimed;
        s.chestCoins = 50 * claimed * (claimed + 1) / 2;
        if (!store.GetString(SavedGame::kGameData).empty()) {
            std::string error;
            auto table = SavedGame::ReadTable(store, error);
            EXPECT_TRUE(table.has_value()) << when << ": the saved deal does not read: " << error;
        }
        return s;
    }

    std::string dir;
};

} // namespace

TEST_F(KillTrial, AScriptedGameKilledAtRandomPointsKeepsItsDataAndPaysEachWinOnce) {
    // A first start that runs to its end: the new player's coins and experience.
    {
        pid_t pid = Start(60, dir + "/run-first.log");
        int status = 0;
        waitpid(pid, &status, 0);
        ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << Read(dir + "/run-first.log");
    }
    const Saved first = Check("after the first start");
    ASSERT_EQ(first.wins, 0);
    const int coins0 = first.coins, exp0 = first.exp;

    const unsigned seed = static_cast<unsigned>(std::chrono::steady_clock::now().time_since_epoch().count());
    std::mt19937 random(seed);
    std::uniform_int_distribution<int> killAfterMs(150, 5000);
    Saved last = first;
    for (int run = 0; run < kRuns; ++run) {
        const std::string log = dir + "/run-" + std::to_string(run) + ".log";
        const int wait = killAfterMs(random);
        pid_t pid = Start(1000000, log);
        std::this_thread::sleep_for(std::chrono::milliseconds(wait));
        kill(pid, SIGKILL);
        int status = 0;
        waitpid(pid, &status, 0);
        const std::string when = "run " + std::to_string(run) + " (seed " + std::to_string(seed) +
                                 ", killed after " + std::to_string(wait) + " ms)";
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL)
            << when << ": the program ended by itself (status " << status << ")\n"
            << Read(log).substr(0, 6000);

        const Saved now = Check(when);
        EXPECT_GE(now.wins, last.wins) << when;
        EXPECT_GE(now.coins, last.coins) << when;
        EXPECT_GE(now.exp, last.exp) << when;
        // Every recorded win's reward is either paid or owed, once; the task chests come on top.
        EXPECT_EQ(now.coins + now.owedCoins, coins0 + kBaseReward * now.wins + now.chestCoins) << when;
        int bonusWins = 0; // the 5th and every 10th win of a day count double once the guide is done
        for (int w = 1; w <= now.wins; ++w)
            if (w == 5 || w % 10 == 0) ++bonusWins;
        EXPECT_GE(now.exp + now.owedExp, exp0 + kWinExp * now.wins) << when;
        EXPECT_LE(now.exp + now.owedExp, exp0 + kWinExp * (now.wins + bonusWins)) << when;
        if (HasFailure()) return;
        last = now;
    }
    std::cout << "kill trial: " << kRuns << " kills (seed " << seed << "), " << last.wins << " wins\n";

    // A start that runs to its end (15 game seconds: one more deal won and its screens done) pays
    // whatever is still owed.
    pid_t pid = Start(900, dir + "/run-last.log");
    int status = 0;
    waitpid(pid, &status, 0);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << Read(dir + "/run-last.log").substr(0, 6000);
    const Saved end = Check("after the last start");
    EXPECT_GE(end.wins, last.wins);
    EXPECT_GT(end.wins, 0) << "the script won no deal: the trial proved nothing";
    EXPECT_EQ(end.coins + end.owedCoins, coins0 + kBaseReward * end.wins + end.chestCoins);
}

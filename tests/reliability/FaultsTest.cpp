// Hostile files and a careless machine: JSON beyond its limits, counters at the top of their
// range, a settings store that can only be read late, a damaged stand-in state file, and the log
// of a disk that keeps failing.
#include "app/Boot.h"
#include "app/PlayerStorageMgr.h"
#include "app/QoGameConfig.h"
#include "engine/Json.h"
#include "engine/SettingsStore.h"
#include "engine/SqliteSettingsStore.h"
#include "framework/JsonHelper.h"
#include "native/DesktopSdk.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <climits>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <sys/wait.h>

namespace fs = std::filesystem;
using engine::LogLevel;

namespace {

// A temporary folder of its own for each test, deleted with its contents when the object goes.
// Declare it before any store or SDK that works inside it, so that those are destroyed first.
class Folder {
public:
    Folder() {
        std::string pattern = (fs::path(::testing::TempDir()) / "reliability-XXXXXX").string();
        // mkdtemp writes the chosen name over the X letters in place, so it needs the string's own
        // writable buffer.
        if (::mkdtemp(pattern.data())) m_dir = pattern;
    }
    ~Folder() {
        // The overload with an error code does not throw on a failed delete; an exception leaving
        // a destructor would end the whole test program.
        std::error_code ec;
        fs::remove_all(m_dir, ec);
    }
    std::string File(const std::string& name) const { return (fs::path(m_dir) / name).string(); }
    const std::string& Path() const { return m_dir; }

private:
    std::string m_dir;
};

void Write(const std::string& path, const std::string& bytes) {
    // Binary mode keeps damaged bytes exactly as given. The stream closes on return, so the next
    // reader sees the complete file.
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << bytes;
}

// A file that cannot be opened reads as an empty string, so a missing log shows up as a text not
// found.
std::string Read(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

// Nested(3) is "[[[]]]": well-formed JSON, so depth is the one thing a parser can object to.
std::string Nested(size_t levels) {
    return std::string(levels, '[') + std::string(levels, ']');
}

std::string Program() {
    return std::string(SOLITAIRE_BINARY_DIR_PATH) + "/solitaire";
}

// Runs the program headless on a data folder; its exit status.
int RunProgram(const std::string& dataDir, int frames) {
    // The quotes keep paths with spaces in one piece, and both output streams go to run.log in the
    // data folder, where the tests look for messages.
    std::string command = "SDL_AUDIODRIVER=dummy '" + Program() + "' --headless --frames " +
                          std::to_string(frames) + " --data-dir '" + dataDir + "' >'" + dataDir +
                          "/run.log' 2>&1";
    // This is a wait status and not the exit code itself; callers unpack it with WIFEXITED and
    // WEXITSTATUS.
    return std::system(command.c_str());
}

} // namespace

// ---------------------------------------------------------------- JSON limits

TEST(JsonLimits, DepthAndSizeOverTheirLimitsAreRefusedWithTheReason) {
    std::string why;
    // The limit is inclusive: kMaxDepth levels still parse, one more is refused.
    EXPECT_TRUE(engine::Json::Parse(Nested(engine::Json::kMaxDepth)).has_value());
    EXPECT_FALSE(engine::Json::Parse(Nested(engine::Json::kMaxDepth + 1), &why).has_value());
    EXPECT_NE(why.find("nested deeper"), std::string::npos) << why;
    // Brackets inside strings are text, not nesting.
    EXPECT_TRUE(engine::Json::Parse("{\"a\": \"" + std::string(1000, '[') + "\"}").has_value());
    // Valid JSON of 102 bytes, refused for its size under the small limits passed here.
    EXPECT_FALSE(engine::Json::Parse(std::string(100, ' ') + "{}", &why, {64, 8}).has_value());
    EXPECT_NE(why.find("over the limit"), std::string::npos) << why;
    EXPECT_FALSE(engine::Json::ParseOrdered("{\"a\":", &why).has_value());
    // rfind with position 0 matches at the start alone, so the reason must begin with "malformed".
    EXPECT_EQ(why.rfind("malformed", 0), 0u) << why;
    EXPECT_FALSE(JsonHelper::ToObject("[" + std::string(JsonHelper::kMaxBytes, ' ') + "]").has_value());
}

TEST(JsonLimits, ADeeplyNestedRemoteConfigGivesTheDefaultsAndALogLine) {
    Folder dir;
    // A parser that calls itself for each level could run out of stack on 100000 of them. The
    // harmless "other" key shows that the file is well-formed apart from its depth.
    Write(dir.File("remote_config.json"), "{\"wrate\": " + Nested(100000) + ", \"other\": 1}");
    // The capture must exist before the SDK, which reads the file and logs while it is being
    // constructed.
    testsupport::LogCapture log;
    desktop::DesktopSdk sdk(dir.Path());
    EXPECT_TRUE(log.Contains(LogLevel::Error, "remote_config.json is not a JSON object"));
    auto value = sdk.CallStatic(desktop::DesktopSdk::kAppConfig, "getGameFunctionSettingString",
                                {engine::JavaValue::String("wrate"), engine::JavaValue::String("default")},
                                engine::JavaType::String);
    EXPECT_EQ(value.AsString().value_or(""), "default") << "the built-in default holds";
}

TEST(JsonLimits, TheProgramDealsWithADeeplyNestedRemoteConfig) {
    Folder dir;
    Write(dir.File("remote_config.json"), "{\"wrate\": " + Nested(100000) + "}");
    // The same input through the real program in a process of its own, so that a crash becomes a
    // bad status here and does not take the test run down.
    int status = RunProgram(dir.Path(), 400);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "status " << status << "\n"
                                                               << Read(dir.File("run.log")).substr(0, 4000);
    EXPECT_NE(Read(dir.File("run.log")).find("remote_config.json is not a JSON object"), std::string::npos);
}

// ---------------------------------------------------------------- the desktop stand-in's state

TEST(DesktopState, ADamagedStateFileIsSetAsideAndWhatCanBeReadIsKept) {
    Folder dir;
    const std::string path = dir.File(desktop::DesktopSdk::kStateFile);
    const std::string id = "0123456789abcdef0123456789abcdef";
    // Cut off in the middle of a write: the device id and the purchases are still there.
    const std::string damaged = "{\n  \"adid\": \"aaaa\",\n  \"device_id\": \"" + id +
                                "\",\n  \"owned\": [\"com.game.noads\", \"com.game.coins\"],\n  \"open_d";
    // The text breaks off inside a key, so it cannot parse as a whole; the id and the product list
    // stand complete before the break and can still be picked out.
    Write(path, damaged);
    testsupport::LogCapture log;
    {
        // The block ends this SDK before the folder is examined, as if the program had been
        // closed, and `again` below plays the next start.
        desktop::DesktopSdk sdk(dir.Path());
        EXPECT_EQ(sdk.DeviceId(), id);
        EXPECT_EQ(sdk.OwnedProducts(), (std::set<std::string>{"com.game.coins", "com.game.noads"}));
    }
    EXPECT_TRUE(log.Contains(LogLevel::Error, "is damaged"));
    int asides = 0;
    for (auto& entry : fs::directory_iterator(dir.Path()))
        if (entry.path().filename().string().rfind(std::string(desktop::DesktopSdk::kStateFile) + ".corrupt-",
                                                   0) == 0) {
            // The name is the state file's plus ".corrupt-" and an ending that varies, so the loop
            // matches the beginning. Exactly one copy may appear.
            ++asides;
            EXPECT_EQ(Read(entry.path().string()), damaged) << "kept as it was found";
        }
    EXPECT_EQ(asides, 1);
    // The new file is whole, and the next start reads the same device.
    EXPECT_TRUE(engine::Json::Parse(Read(path)).has_value());
    desktop::DesktopSdk again(dir.Path());
    EXPECT_EQ(again.DeviceId(), id);
    EXPECT_EQ(again.OwnedProducts().size(), 2u);
}

TEST(DesktopState, AnUnreadableStateFileStillGetsAFreshDevice) {
    Folder dir;
    // The length is given because the text starts with a zero byte: built from the pointer alone
    // the string would be empty, which is a different case from garbage.
    Write(dir.File(desktop::DesktopSdk::kStateFile), std::string("\x00\xff garbage", 10));
    desktop::DesktopSdk sdk(dir.Path());
    EXPECT_EQ(sdk.DeviceId().size(), 32u);
    EXPECT_TRUE(sdk.OwnedProducts().empty());
}

// ---------------------------------------------------------------- counters from storage

class Counters : public testsupport::RuntimeTest {
protected:
    void SetUp() override {
        RuntimeTest::SetUp();
        // Swapped in after the base set-up, so that the counts planted by a test are what InitData
        // reads and no settings file is involved.
        engine::SettingsStore::UseMemory();
    }
};

// Values are limited twice, when InitData loads them and again when a setter stores them. A stored
// INT_MAX loads as the ceiling, and -5 loads as 0.
TEST_F(Counters, CountsAtTheTopOfTheirRangeSaturateInsteadOfOverflowing) {
    auto& store = engine::SettingsStore::Get();
    for (const char* key : {"TOTALWINCOUNT", "TOTALPLAYCOUNT", "TODAYWINCOUNT", "TOTALSOLITAIREWINCOUNT"})
        store.SetInt(key, INT_MAX);
    store.SetInt("TODAY_PLAY_COUNT", -5);
    testsupport::LogCapture log;
    auto* storage = PlayerStorageMgr::S();
    storage->InitData();
    EXPECT_EQ(storage->totalWinCount(), PlayerStorageMgr::kCounterCeiling);
    EXPECT_EQ(storage->todayPlayCount(), 0);
    EXPECT_EQ(storage->totalSolitaireWinCount(), PlayerStorageMgr::kCounterCeiling);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "out of range"));
    // What the game does with a count stays defined, and the stored count stays at the ceiling.
    storage->totalWinCount(storage->totalWinCount() + 1);
    // The ceiling plus one went into the setter and came back as the ceiling. Had INT_MAX itself
    // been loaded, the caller's + 1 would have overflowed before the setter could limit anything.
    EXPECT_EQ(storage->totalWinCount(), PlayerStorageMgr::kCounterCeiling);
    EXPECT_EQ(store.GetInt("TOTALWINCOUNT"), PlayerStorageMgr::kCounterCeiling);
    storage->totalSolitaireWinCount(storage->totalSolitaireWinCount() + 1);
    EXPECT_EQ(store.GetInt("TOTALSOLITAIREWINCOUNT"), PlayerStorageMgr::kCounterCeiling);
}

TEST(CountersInTheProgram, AWinCountAtTheLargestIntStartsAndDeals) {
    Folder dir;
    {
        // The block closes this store before the program opens the same database.
        engine::SqliteSettingsStore store(dir.File("settings.db"));
        store.SetInt("TOTALWINCOUNT", INT_MAX);
        store.SetInt("TODAYWINCOUNT", INT_MAX);
        ASSERT_TRUE(store.Save());
    }
    int status = RunProgram(dir.Path(), 400);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "status " << status << "\n"
                                                               << Read(dir.File("run.log")).substr(0, 4000);
    engine::SqliteSettingsStore store(dir.File("settings.db"));
    EXPECT_EQ(store.GetInt("TOTALWINCOUNT"), INT_MAX) << "a count that was not changed is not rewritten";
    // The program may change today's count during its run, so just the sign is checked: a count
    // that overflowed would typically show as negative.
    EXPECT_GE(store.GetInt("TODAYWINCOUNT"), 0);
}

// ---------------------------------------------------------------- a store read late

class LateStore : public ::testing::Test {
protected:
    void TearDown() override {
        // The listener refers to a local variable of the test that has just ended, so it must go
        // before another reload can call it.
        engine::SettingsStore::SetReloadListener(nullptr);
        engine::SettingsStore::UseMemory();
    }
    Folder dir;
    // Built from dir, which therefore has to stay declared above it.
    std::string path = dir.File("settings.db");
};

TEST_F(LateStore, AStoreThatCouldNotBeReadNeverWritesOverTheFileAndTheFileWins) {
    {
        engine::SqliteSettingsStore s(path);
        s.SetInt("COIN", 50);
        s.SetString("SavedGame", "the deal in progress");
        s.SetInt("TOTALWINCOUNT", 7);
        ASSERT_TRUE(s.Save());
    }
    // The file cannot be opened at start (a lock held, a full disk...).
    sqlite3* holder = nullptr;
    ASSERT_EQ(sqlite3_open(path.c_str(), &holder), SQLITE_OK);
    // In exclusive locking mode SQLite keeps the lock after COMMIT until the connection closes, so
    // this single transaction shuts the file to others until holder is closed.
    ASSERT_EQ(sqlite3_exec(holder, "PRAGMA locking_mode=EXCLUSIVE; BEGIN EXCLUSIVE; COMMIT", nullptr, nullptr,
                           nullptr),
              SQLITE_OK);
    int told = 0;
    engine::SettingsStore::SetReloadListener([&] { ++told; });
    engine::SqliteSettingsStore s(path);
    ASSERT_FALSE(s.IsOpen());
    // The session starts from defaults and plays on.
    s.SetInt("COIN", 25);
    s.DeleteKey("SavedGame");
    s.SetInt("TOTALWINCOUNT", 1);
    s.SetInt("SESSIONONLY", 3);
    // A failed save loses nothing: the session's changes stay in memory for the next attempt.
    EXPECT_FALSE(s.Save());
    EXPECT_EQ(told, 0);

    sqlite3_close(holder);
    // With the lock gone, this save first reads the file and merges. Stored keys win, so COIN goes
    // back from 25 to 50 and the deleted SavedGame returns, while SESSIONONLY is added. Writing
    // the session straight out would have replaced the player's progress with defaults.
    EXPECT_TRUE(s.Save());
    EXPECT_EQ(told, 1) << "the game is told once";
    EXPECT_EQ(s.GetInt("COIN"), 50);
    EXPECT_EQ(s.GetString("SavedGame"), "the deal in progress");
    EXPECT_EQ(s.GetInt("TOTALWINCOUNT"), 7);
    EXPECT_EQ(s.GetInt("SESSIONONLY"), 3) << "a key the file does not hold overwrites nothing";
    EXPECT_TRUE(s.Save());
    // The merge happens once; a later save is an ordinary one and does not call the listener
    // again.
    EXPECT_EQ(told, 1);

    engine::SqliteSettingsStore again(path);
    EXPECT_EQ(again.GetInt("COIN"), 50);
    EXPECT_EQ(again.GetString("SavedGame"), "the deal in progress");
    EXPECT_EQ(again.GetInt("SESSIONONLY"), 3);
}

// The counterpart of the late read: when the file turns out not to exist, there is nothing to
// merge, so the session's own values are saved and the listener stays silent.
TEST_F(LateStore, ANewPlayersFirstSaveAfterAFailedOpenKeepsTheSession) {
    fs::create_directory(path); // a folder where the file should be: nothing can be opened
    int told = 0;
    engine::SettingsStore::SetReloadListener([&] { ++told; });
    engine::SqliteSettingsStore s(path);
    s.SetInt("COIN", 25);
    EXPECT_FALSE(s.Save());
    fs::remove(path);
    EXPECT_TRUE(s.Save());
    EXPECT_EQ(told, 0) << "nothing was read late";
    EXPECT_EQ(engine::SqliteSettingsStore(path).GetInt("COIN"), 25);
}

TEST_F(LateStore, AFailingDiskLogsTheFirstFailureAndTheRecoveryOnly) {
    fs::create_directory(path);
    testsupport::LogCapture log;
    engine::SqliteSettingsStore s(path);
    for (int i = 0; i < 20; ++i) {
        // A new value each time gives every save something to write, so all twenty attempts really
        // meet the failure.
        s.SetInt("tick", i);
        EXPECT_FALSE(s.Save());
    }
    EXPECT_LE(log.Count(LogLevel::Error), 3) << "one report of the failure, not one per retry";
    fs::remove(path);
    EXPECT_TRUE(s.Save());
    EXPECT_TRUE(log.Contains(LogLevel::Info, "saved to"));
}

// SQLite accepts a file of zero bytes as an empty database, so opening succeeds and the warning is
// the one sign that a file was there without content.
TEST_F(LateStore, AnEmptyFileStartsFreshWithALogLine) {
    Write(path, "");
    testsupport::LogCapture log;
    engine::SqliteSettingsStore s(path);
    EXPECT_TRUE(s.IsOpen());
    EXPECT_TRUE(s.Keys().empty());
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "empty file"));
}

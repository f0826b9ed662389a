// A settings store that could not be opened at start (a full disk, a lock held) and is read once
// the disk is back: the saved progress wins over what was played meanwhile, the player is told
// once, and the game starts its scene again on the saved data.
#include "GameTestSupport.h"

#include "app/Boot.h"
#include "app/DataManager.h"
#include "engine/SettingsStore.h"
#include "engine/SqliteSettingsStore.h"
#include "engine/ui/UiTest.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <filesystem>

namespace fs = std::filesystem;

namespace {

class StoreReadLate : public gametest::GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        std::string pattern = (fs::path(::testing::TempDir()) / "store-late-XXXXXX").string();
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        dir = pattern;
        path = (fs::path(dir) / "settings.db").string();
    }
    void TearDown() override {
        if (holder) sqlite3_close(holder);
        engine::SettingsStore::SetReloadListener(nullptr);
        engine::SettingsStore::UseMemory();
        GameTest::TearDown();
        std::error_code ec;
        fs::remove_all(dir, ec);
    }
    std::string dir, path;
    sqlite3* holder = nullptr;
};

} // namespace

TEST_F(StoreReadLate, TheSavedProgressWinsThePlayerIsToldOnceAndTheGameReadsItAgain) {
    {
        engine::SqliteSettingsStore saved(path);
        saved.SetInt("COIN", 50);
        saved.SetInt("EXP", 40);
        ASSERT_TRUE(saved.Save());
    }
    ASSERT_EQ(sqlite3_open(path.c_str(), &holder), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(holder, "PRAGMA locking_mode=EXCLUSIVE; BEGIN EXCLUSIVE; COMMIT", nullptr, nullptr,
                           nullptr),
              SQLITE_OK);
    engine::SettingsStore::SetReloadListener(Boot::OnStoreReloaded);
    ASSERT_FALSE(engine::SettingsStore::Open(path)) << "the store starts in memory";

    LoadGameScene();
    Frames(90);
    DataManager* data = DataManager::S();
    ASSERT_NE(data, nullptr);
    EXPECT_NE(data->CoinNum(), 50) << "this start could not read the saved coins";
    data->AddCoin(5, false);

    // The disk is back: the next save reads the file, whose values win.
    sqlite3_close(holder);
    holder = nullptr;
    Frames(90);
    EXPECT_EQ(engine::SettingsStore::Get().GetInt("COIN"), 50);
    EXPECT_TRUE(engine::UiTest::HasText("could not be saved")) << "the player is told";
    ASSERT_TRUE(engine::UiTest::TapButton("ButtonDone"));
    Frames(120);
    data = DataManager::S();
    EXPECT_EQ(data->CoinNum(), 50) << "the game reads the saved coins again";
    EXPECT_EQ(data->Exp(), 40);
    EXPECT_FALSE(engine::UiTest::HasText("could not be saved"));
    Frames(120);
    EXPECT_FALSE(engine::UiTest::HasText("could not be saved")) << "told once";
    engine::SettingsStore::Get().Save();
    EXPECT_EQ(engine::SqliteSettingsStore(path).GetInt("COIN"), 50);
}

TEST_F(StoreReadLate, AMessageAnEndedWorldLeftWaitingDoesNotSilenceTheNextWorld) {
    LoadGameScene();
    Frames(90);
    Boot::OnStoreReloaded(); // the message waits for a later frame, and this world ends first
    testsupport::RuntimeTest::TearDown();
    testsupport::RuntimeTest::SetUp();
    LoadGameScene();
    Frames(90);
    Boot::OnStoreReloaded();
    Frames(30);
    EXPECT_TRUE(engine::UiTest::HasText("could not be saved")) << "the player is told";
}

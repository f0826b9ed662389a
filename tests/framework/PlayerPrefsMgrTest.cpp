// The preferences store: registry, deferred flush, backup snapshot and recover.
#include "TestSupport.h"

#include "engine/SettingsStore.h"
#include "framework/PlayerPrefsMgr.h"

#include <gmock/gmock.h>

using testsupport::LogCapture;
using testsupport::RuntimeTest;
using Json = nlohmann::ordered_json;

namespace {

// Exercises the preferences manager over an in-memory settings store. Values written through the
// manager reach the store at once, while the registry text that lists the backed-up keys is
// written on a flush. A test therefore runs a frame of one second, or saves directly, before it
// reads that text. Backup turns the registered keys into JSON and Recover replaces them from such
// a snapshot, so several tests write, back up, change and recover in that order. Some write to the
// store directly, to plant values the manager has not registered.
class PrefsTest : public RuntimeTest {
protected:
    void SetUp() override {
        RuntimeTest::SetUp();
        engine::SettingsStore::UseMemory();
        // The memory store is in place before this wipe, so the wipe and all later writes act on
        // it. The wipe also forgets a registry loaded by an earlier test.
        PlayerPrefsMgr::DeleteAllData();
        PlayerPrefsMgr::S();
        Frame(1.0); // its first frame flushes at once; the next flush is a second away
    }
    engine::SettingsStore& Store() { return engine::SettingsStore::Get(); }
    // Reads the stored text and not the manager's registry in memory, so a change shows up here
    // only after a flush.
    std::string RegistryText() { return Store().GetString(PlayerPrefsMgr::kCachedKeysKey); }
};

} // namespace

TEST_F(PrefsTest, TypedWritesEnterTheRegistryAndTheSnapshot) {
    PlayerPrefsMgr::SetInt("A", 5);
    PlayerPrefsMgr::SetFloat("B", 1.5f);
    PlayerPrefsMgr::SetString("C", "x");
    PlayerPrefsMgr::SetInt("Local", 9, false);
    EXPECT_EQ(PlayerPrefsMgr::GetInt("A"), 5) << "writes reach the store at once";
    Frame(1.0);
    // One key and one kind number for each entry, with a comma after both: 0 is a float, 1 an
    // integer and 2 a string. Entries stand in the order of writing, and Local is left out because
    // its last argument was false.
    EXPECT_EQ(RegistryText(), "A,1,B,0,C,2,");
    auto doc = Json::parse(PlayerPrefsMgr::Backup());
    EXPECT_EQ(doc["A"], 5);
    EXPECT_TRUE(doc["B"].is_number_float());
    EXPECT_DOUBLE_EQ(doc["B"].get<double>(), 1.5);
    EXPECT_EQ(doc["C"], "x");
    EXPECT_EQ(doc[PlayerPrefsMgr::kCachedKeysKey], "A,1,B,0,C,2,");
    EXPECT_FALSE(doc.contains("Local")) << "written with backup off";
    std::vector<std::string> order;
    // ordered_json keeps the members in the order of the text, so this walk sees the order in
    // which Backup wrote them, with the registry last.
    for (auto it = doc.begin(); it != doc.end(); ++it)
        order.push_back(it.key());
    EXPECT_THAT(order, ::testing::ElementsAre("A", "B", "C", "PlayerPrefsMgrCachedKeys"));
}

TEST_F(PrefsTest, WholeFloatsRoundTripAsFloats) {
    // A whole float has to be written as 3.0. Written as 3 it would be parsed as an integer, and
    // the key would no longer come back with the Float kind.
    PlayerPrefsMgr::SetFloat("F", 3.0f);
    PlayerPrefsMgr::SetFloat("G", 0.1f);
    Frame(1.0);
    std::string text = PlayerPrefsMgr::Backup();
    EXPECT_THAT(text, ::testing::HasSubstr("\"F\":3.0"));
    EXPECT_THAT(text, ::testing::HasSubstr("\"G\":0.1"));
    // Moves F away from the snapshot's value, so that reading 3 afterwards proves Recover wrote
    // it.
    PlayerPrefsMgr::SetFloat("F", 7.0f);
    PlayerPrefsMgr::Recover(Json::parse(text));
    EXPECT_EQ(Store().KindOf("F"), engine::SettingsStore::Kind::Float);
    EXPECT_FLOAT_EQ(PlayerPrefsMgr::GetFloat("F"), 3.0f);
    EXPECT_FLOAT_EQ(PlayerPrefsMgr::GetFloat("G"), 0.1f);
}

TEST_F(PrefsTest, RegistryTextParsing) {
    PlayerPrefsMgr::DeleteAllData(); // forget the loaded registry: the next use reads this text
    // Read in pairs: A has kind 1, B has a kind that is no number and C has none at all, so A
    // alone survives.
    Store().SetString(PlayerPrefsMgr::kCachedKeysKey, "A,1,B,x,C");
    // Goes straight to the store, so the manager does not register A itself and the text above is
    // its only source.
    Store().SetInt("A", 4);
    auto doc = Json::parse(PlayerPrefsMgr::Backup());
    EXPECT_TRUE(doc.contains("A"));
    EXPECT_FALSE(doc.contains("B"));
    EXPECT_FALSE(doc.contains("C"));

    PlayerPrefsMgr::DeleteAllData();
    Store().SetString(PlayerPrefsMgr::kCachedKeysKey, "K,7,");
    EXPECT_FALSE(Json::parse(PlayerPrefsMgr::Backup()).contains("K")) << "unknown kind numbers are left out";
}

TEST_F(PrefsTest, KindChangeAndDeletesMarkTheRegistry) {
    PlayerPrefsMgr::SetInt("K", 1);
    Frame(1.0);
    // A write of another type changes the key's entry from K,1, to K,2, instead of adding a second
    // one.
    PlayerPrefsMgr::SetString("K", "now text");
    Frame(1.0);
    EXPECT_EQ(RegistryText(), "K,2,");
    PlayerPrefsMgr::SetInt("Plain", 1, false);
    PlayerPrefsMgr::DeleteKey("Plain");
    Frame(1.0);
    EXPECT_EQ(RegistryText(), "K,2,") << "a key never registered leaves the text alone";
    EXPECT_FALSE(Store().HasKey("Plain"));
    PlayerPrefsMgr::DeleteKey("K");
    Frame(1.0);
    EXPECT_EQ(RegistryText(), "");
}

TEST_F(PrefsTest, KeysWithACommaAreRefused) {
    LogCapture log;
    // The comma separates the fields of the registry text. Registered, this key would give
    // "a,b,1,", which reads back as key a with kind b and shifts everything after it by one field.
    PlayerPrefsMgr::SetInt("a,b", 3);
    PlayerPrefsMgr::SetInt("ok", 1);
    Frame(1.0);
    EXPECT_EQ(RegistryText(), "ok,1,");
    EXPECT_EQ(PlayerPrefsMgr::GetInt("a,b"), 3) << "the value itself is still kept";
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "a,b"));
}

TEST_F(PrefsTest, RecoverReplacesBackedUpKeysAndKeepsDeviceLocalOnes) {
    PlayerPrefsMgr::SetInt("coins", 10);
    PlayerPrefsMgr::SetInt("old", 1);
    // These three bypass the manager and so stay unregistered. The last one also appears in the
    // snapshot below with another value, to show which side wins.
    Store().SetString("SAVE_GAME_DATA", "table");
    Store().SetInt("ad_gdpr", 1);
    Store().SetInt("isSystemPushOpen", 1);
    Frame(1.0);
    // The boolean, the list and the null match none of the three stored kinds. The number in big
    // is 2^32 + 1, which cut to 32 bits would become 1, so the key is dropped rather than stored
    // wrongly.
    Json snapshot = Json::parse(R"({"coins":250,"rate":2.5,"name":"Ann","flag":true,"list":[1],
        "big":4294967297,"nothing":null,"isSystemPushOpen":0,
        "PlayerPrefsMgrCachedKeys":"coins,1,rate,0,name,2,","PlayerPrefsMgrDeviceId":"dev-1"})");
    PlayerPrefsMgr::Recover(snapshot);
    EXPECT_EQ(PlayerPrefsMgr::GetInt("coins"), 250);
    EXPECT_FLOAT_EQ(PlayerPrefsMgr::GetFloat("rate"), 2.5f);
    EXPECT_EQ(PlayerPrefsMgr::GetString("name"), "Ann");
    EXPECT_FALSE(Store().HasKey("old")) << "backed-up keys not in the snapshot are gone";
    for (const char* skipped : {"flag", "list", "big", "nothing"})
        EXPECT_FALSE(Store().HasKey(skipped)) << skipped;
    EXPECT_EQ(Store().GetString("SAVE_GAME_DATA"), "table") << "device-local keys stay";
    EXPECT_EQ(Store().GetInt("ad_gdpr"), 1);
    EXPECT_EQ(Store().GetInt("isSystemPushOpen"), 1) << "the device's own value wins";
    EXPECT_EQ(Store().GetString("PlayerPrefsMgrDeviceId"), "dev-1");
    EXPECT_EQ(Store().PendingChanges(), 0u) << "saved at once";
    auto doc = Json::parse(PlayerPrefsMgr::Backup());
    EXPECT_EQ(doc["coins"], 250) << "the registry comes back from the restored text";
    EXPECT_FALSE(doc.contains("old"));
}

TEST_F(PrefsTest, RecoverRefusesAnythingButAValidSnapshot) {
    LogCapture log;
    PlayerPrefsMgr::SetInt("coins", 10);
    // All five parse as JSON: an array, a number, a string, an object without registry text and
    // one whose registry is a number. Refusal has to come before anything is deleted or written,
    // or coins would be gone or, in the fourth case, 1.
    for (const char* text :
         {"[1,2]", "5", R"("text")", R"({"coins":1})", R"({"PlayerPrefsMgrCachedKeys":3})"}) {
        PlayerPrefsMgr::Recover(Json::parse(text));
        EXPECT_EQ(PlayerPrefsMgr::GetInt("coins"), 10) << text;
    }
    EXPECT_GE(log.Count(engine::LogLevel::Error), 5u);
    PlayerPrefsMgr::Recover(Json::parse(R"({"PlayerPrefsMgrCachedKeys":""})"));
    EXPECT_FALSE(Store().HasKey("coins")) << "an empty but valid snapshot empties the backed-up keys";
}

TEST_F(PrefsTest, DeferredSaveReachesTheStoreWithinASecondOfRealTime) {
    PlayerPrefsMgr::SetInt("x", 1, false);
    PlayerPrefsMgr::Save();
    EXPECT_GT(Store().PendingChanges(), 0u);
    // The last flush was in SetUp's frame. Half a second is short of the one-second gap, and 0.5 +
    // 0.6 = 1.1 s is past it.
    Frame(0.5);
    EXPECT_GT(Store().PendingChanges(), 0u) << "coalesced: not yet";
    engine::Time::SetTimeScale(0); // the pause screen holds game time
    Frame(0.6);
    EXPECT_EQ(Store().PendingChanges(), 0u) << "saved although game time stands still";

    PlayerPrefsMgr::SetInt("y", 2, false);
    PlayerPrefsMgr::Save();
    // No frame runs between Save and this call, so the pending change can only be written by the
    // pause itself. The quit below works the same way.
    World().SetApplicationPaused(true);
    EXPECT_EQ(Store().PendingChanges(), 0u) << "saved when the application goes to the background";

    PlayerPrefsMgr::SetInt("z", 3, false);
    PlayerPrefsMgr::Save();
    World().Quit();
    EXPECT_EQ(Store().PendingChanges(), 0u) << "saved at quit";
}

TEST_F(PrefsTest, DirectSaveWritesAtOnce) {
    PlayerPrefsMgr::SetInt("a", 1);
    // Passing true skips the wait for a frame and writes the registry text along with the values.
    PlayerPrefsMgr::Save(true);
    EXPECT_EQ(Store().PendingChanges(), 0u);
    EXPECT_EQ(RegistryText(), "a,1,");
}

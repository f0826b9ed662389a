// The content updater and the bundle manager against a real nginx on loopback.
#include "ContentTestSupport.h"
#include "NginxServer.h"
#include "TestSupport.h"

#include "app/JvJsonHelper.h"
#include "app/JvResMgr.h"
#include "app/JvUpdateMgr.h"
#include "app/QoResourcesLoader.h"
#include "engine/BundleCache.h"
#include "engine/Files.h"
#include "engine/Http.h"
#include "engine/SettingsStore.h"
#include "engine/Sha256.h"
#include "meta/CityInfo.h"
#include "meta/TaskCityMgr.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <chrono>
#include <functional>
#include <thread>

using engine::Hash128;
using engine::NetworkReachability;
using Jv::ResMgr;
using Jv::UpdateMgr;

namespace {

// Has no leading slash: Put takes it as it stands, while the request paths in Log and Hits begin
// with one, so the tests add it there.
constexpr const char* kFolder = "k7r/palisade/abs/Android/";

// Fixture that keeps the settings in memory and puts the data, streaming and cache folders into
// one temporary folder, so nothing carries over between tests. nginx runs only in tests that ask
// for it through REQUIRE_SERVER. serverList mirrors the hash list on the server and grows with
// each listed Publish; reachability is the network state the engine sees.
class ContentTest : public testsupport::RuntimeTest {
protected:
    void SetUp() override {
        testsupport::RuntimeTest::SetUp();
        engine::SettingsStore::UseMemory();
        engine::Files::SetDataDir(dir.File("data"));
        engine::Files::SetStreamingAssetsDir(dir.File("streaming"));
        engine::BundleCache::SetFolder(dir.File("cache"));
        // The provider reads the member at each call, so a test changes the network by assigning
        // to reachability. It holds this, so TearDown has to take it away before the fixture is
        // destroyed.
        engine::Http::SetReachabilityProvider([this] { return reachability; });
        // Tests start with empty addresses and name their own, a running server or a closed port.
        UpdateMgr::SetServerAddresses({});
    }
    void TearDown() override {
        // The runtime is reset first, while the folders, the provider and the addresses it may use
        // are still in place. The base class, set up first, is torn down last.
        engine::Runtime::Reset();
        QoResourcesLoader::S()->Clear();
        engine::Bundle::UnloadAll(true);
        engine::Http::SetReachabilityProvider(nullptr);
        UpdateMgr::ResetServerAddresses();
        engine::Files::SetStreamingAssetsDir("");
        engine::BundleCache::SetFolder("");
        testsupport::RuntimeTest::TearDown();
    }
    // False means either no nginx or a failed start; REQUIRE_SERVER checks for the program
    // beforehand to tell a skip from a failure.
    bool StartServer() {
        if (contenttest::NginxServer::Program().empty()) return false;
        return server.Start();
    }
    // Plays the server that is down: nothing is expected to listen on the port, so requests to it
    // fail without any answer.
    std::string Closed() const {
        return "http://127.0.0.1:" + std::to_string(contenttest::ClosedPort()) + "/";
    }

    // Runs frames of dt game seconds until the condition holds; the network needs real time, so
    // each frame also waits a millisecond. At most 20000 frames.
    bool RunUntil(const std::function<bool()>& condition, double dt = 1.0 / 60.0) {
        // The condition is tested before each frame, so one that already holds costs none. A
        // larger dt passes long waits in fewer frames: 30 game seconds take 1800 frames at the
        // default and 100 at 0.3. The default covers about 333 game seconds in all.
        for (int i = 0; i < 20000 && !condition(); ++i) {
            Frame(dt);
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        // When the frame limit ends the loop, the state after the last frame has not been tested
        // yet, hence one more call.
        return condition();
    }
    // A bundle of one text asset "Table".
    static std::string CityBundle(const std::string& name, const std::string& text) {
        return contenttest::MakeBundle({name, {{"Table", text}}, {}});
    }
    // Puts a bundle on the server (and, unless told otherwise, its hash into the server's list).
    std::string Publish(const std::string& name, const std::string& bytes, bool listed = true) {
        server.Put(std::string(kFolder) + name, bytes);
        // Taken over the bytes of the whole zip. The same text is the version in the hash list and
        // the one the cache is asked for.
        std::string hash = Hash128::Of(bytes).ToString();
        if (listed) {
            // The list is written anew in full, so bundles listed earlier stay in it and a new
            // hash replaces the old one under the same name.
            serverList[name] = hash;
            server.Put(std::string(kFolder) + "hashs.json", serverList.dump());
        }
        return hash;
    }
    void PutLocal(const std::string& name, const std::string& bytes) {
        // A bundle in the streaming folder has no extension; its file name is the bundle name.
        contenttest::WriteFile(engine::Files::Join(engine::Files::StreamingAssetsDir(), name), bytes);
    }
    std::string Stored(const std::string& key) { return engine::SettingsStore::Get().GetString(key, ""); }

    contenttest::TempDir dir;
    contenttest::NginxServer server;
    nlohmann::json serverList = nlohmann::json::object();
    NetworkReachability reachability = NetworkReachability::ReachableViaLocalAreaNetwork;
};

// A macro and not a function, because GTEST_SKIP and ASSERT_TRUE return from the function they
// stand in: inside a helper they would leave only the helper, and the test would run on without a
// server.
#define REQUIRE_SERVER()                                                                                     \
    do {                                                                                                     \
        if (contenttest::NginxServer::Program().empty()) GTEST_SKIP() << "nginx is not installed";           \
        ASSERT_TRUE(StartServer()) << server.Error();                                                        \
    } while (0)

// Hash list ------------------------------------------------------------------------------------

TEST_F(ContentTest, HashListIsFetchedThenRevalidatedWithItsEntityTag) {
    REQUIRE_SERVER();
    // The first address works and the second is closed, so each answer in this test comes from the
    // first.
    UpdateMgr::SetServerAddresses({server.BaseUrl(), Closed(), ""});
    std::string hash = Publish("city_1", CityBundle("city_1", "[]"));
    auto* updater = UpdateMgr::S();

    // The first round fills three things that the second relies on: the parsed list, the stored
    // text and the entity tag.
    updater->UpdateABHashInfo();
    ASSERT_TRUE(RunUntil([&] { return !updater->IsHashInfoRequestRunning(); }));
    EXPECT_EQ(updater->GetHashInfoOfAssetBundle("city_1").value_or(""), hash);
    std::string etag = UpdateMgr::GetHttpRequestETag("hashs.json");
    EXPECT_FALSE(etag.empty());
    EXPECT_EQ(Stored("ABHashInfo"), serverList.dump());

    // Now a tag is stored and goes out as If-None-Match. The file has not changed, so nginx
    // answers 304 without a body, and the list must survive an answer that brings none.
    updater->UpdateABHashInfo();
    ASSERT_TRUE(RunUntil([&] { return !updater->IsHashInfoRequestRunning(); }));
    auto log = server.Log();
    ASSERT_EQ(log.size(), 2u);
    std::string listPath = std::string("/") + kFolder + "hashs.json";
    // nginx logs a missing header as "-" and a quote as \x22.
    std::string logged = etag;
    // The search starts over after each replacement. It ends because the text put in holds no
    // quote itself.
    for (size_t at; (at = logged.find('"')) != std::string::npos;)
        logged.replace(at, 1, "\\x22");
    EXPECT_EQ(log[0], listPath + "|200|-"); // no tag stored: no If-None-Match
    EXPECT_EQ(log[1], listPath + "|304|" + logged);
    // A 304 keeps the list and the tag.
    EXPECT_EQ(UpdateMgr::GetHttpRequestETag("hashs.json"), etag);
    EXPECT_EQ(updater->GetHashInfoOfAssetBundle("city_1").value_or(""), hash);
    EXPECT_TRUE(UpdateMgr::S()->usingGCFirst());
}

TEST_F(ContentTest, AnOversizedHashListIsRefusedAndNeverStored) {
    REQUIRE_SERVER();
    UpdateMgr::SetServerAddresses({server.BaseUrl(), server.BaseUrl(), ""});
    std::string hash = Publish("city_1", CityBundle("city_1", "[]"));
    auto* updater = UpdateMgr::S();
    updater->UpdateABHashInfo();
    ASSERT_TRUE(RunUntil([&] { return !updater->IsHashInfoRequestRunning(); }));
    ASSERT_EQ(updater->GetHashInfoOfAssetBundle("city_1").value_or(""), hash);
    // Kept for comparison, since the refused list must leave the stored text untouched.
    const std::string good = Stored("ABHashInfo");

    // A list padded far past what a list of bundles needs: a valid document, but not a hash list.
    nlohmann::json huge = serverList;
    // The padding alone is four times the limit, so the size check applies whatever the rest of
    // the list weighs. The entry for city_1 stays in and is valid.
    huge["padding"] = std::string(UpdateMgr::kHashInfoMaxBytes * 4, 'p');
    server.Put(std::string(kFolder) + "hashs.json", huge.dump());
    // Without a stored tag the request carries no If-None-Match, so the server has to send the
    // whole body.
    UpdateMgr::SetHttpRequestETag("hashs.json", "");
    testsupport::LogCapture log;
    updater->UpdateABHashInfo();
    ASSERT_TRUE(RunUntil([&] { return !updater->IsHashInfoRequestRunning(); }));
    EXPECT_EQ(Stored("ABHashInfo"), good) << "the last good list stays";
    EXPECT_EQ(updater->GetHashInfoOfAssetBundle("city_1").value_or(""), hash);
    // Stored text of that size (an older version kept one) is not read either.
    EXPECT_FALSE(updater->ParseABHashInfo(huge.dump()));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "hash list of"));
}

// Follows the failure counter through a switch of address. Attempts one and two go to the closed
// port and raise it to 2, the third reaches the server and sets it back to 0.
TEST_F(ContentTest, HashListSwitchesToTheSecondAddressWhenTheFirstIsDown) {
    REQUIRE_SERVER();
    UpdateMgr::SetServerAddresses({Closed(), server.BaseUrl(), ""});
    Publish("city_1", CityBundle("city_1", "[]"));
    auto* updater = UpdateMgr::S();
    updater->UpdateABHashInfo();
    // The counter goes up when an attempt has failed, so 1 means that the first one is over and
    // the next is waiting.
    ASSERT_TRUE(RunUntil([&] { return updater->abHashInfoRetryTimes == 1; }));
    EXPECT_TRUE(updater->abHashInfoNeedRetry);
    // The second attempt (5 s later) still goes to the first address, the third to the other one.
    ASSERT_TRUE(RunUntil([&] { return updater->abHashInfoRetryTimes == 2; }, 0.25));
    // Two failures and still no hit here: both attempts went to the first address.
    EXPECT_EQ(server.Hits(std::string("/") + kFolder + "hashs.json"), 0);
    ASSERT_TRUE(RunUntil([&] { return !updater->GetABHashInfo().empty(); }, 0.25));
    EXPECT_EQ(server.Hits(std::string("/") + kFolder + "hashs.json"), 1);
    // The server that answered is tried first from now on, and the failure run is over.
    EXPECT_FALSE(updater->usingGCFirst());
    // The default of 1 makes a missing key fail the check, so only a stored 0 passes. The choice
    // is thus kept in the settings and not just in the updater.
    EXPECT_EQ(engine::SettingsStore::Get().GetInt("CityUpdateMgr_UsingGCFirst", 1), 0);
    EXPECT_EQ(updater->abHashInfoRetryTimes, 0);

    // A new round begins at the remembered address: the hit count goes from 1 to 2 with no failed
    // attempt in between.
    updater->UpdateABHashInfo();
    ASSERT_TRUE(RunUntil([&] { return !updater->IsHashInfoRequestRunning(); }));
    EXPECT_EQ(server.Hits(std::string("/") + kFolder + "hashs.json"), 2);
    EXPECT_FALSE(updater->usingGCFirst());
}

// A single failure is not enough to change the address. Both attempts reach the same server, and
// Hits counts the 404 as well as the answer that brings the list, which makes 2.
TEST_F(ContentTest, OneFailedHashListThenSuccessStaysOnTheFirstAddress) {
    REQUIRE_SERVER();
    UpdateMgr::SetServerAddresses({server.BaseUrl(), Closed(), ""});
    auto* updater = UpdateMgr::S();
    updater->UpdateABHashInfo(); // the list is not there yet: 404
    ASSERT_TRUE(RunUntil([&] { return updater->abHashInfoRetryTimes == 1; }));
    // Published only after the first failure has been counted, so the first attempt is sure to
    // miss the list.
    Publish("city_1", CityBundle("city_1", "[]"));
    ASSERT_TRUE(RunUntil([&] { return !updater->GetABHashInfo().empty(); }, 0.25));
    EXPECT_EQ(server.Hits(std::string("/") + kFolder + "hashs.json"), 2);
    EXPECT_TRUE(updater->usingGCFirst());
}

// Runs without the fixture, as parsing needs no server and no frames. It therefore resets the
// runtime and switches the settings to memory by itself.
TEST(ContentHashList, ParsingRulesAndBadBodiesKeepTheLastGoodList) {
    testsupport::LogCapture log;
    engine::Runtime::Reset();
    // Has to come before the first S(): a fresh updater reads the stored list, and the check for
    // an empty one relies on fresh settings.
    engine::SettingsStore::UseMemory();
    auto* updater = UpdateMgr::S();
    EXPECT_TRUE(updater->GetABHashInfo().empty());
    // Of the five entries only a and d hold 32 hex digits, which gives the size of 2 below. A bad
    // entry costs just itself, not the whole list.
    updater->SetABHashInfoStr(R"({"a": "0123456789abcdef0123456789abcdef", "b": "", "c": 12,
                                  "d": "fedcba9876543210fedcba9876543210", "e": "not a hash"})");
    // Only well-formed hashes are kept: an empty text, a number or a malformed text names no version.
    EXPECT_EQ(updater->GetABHashInfo().size(), 2u);
    EXPECT_FALSE(updater->GetHashInfoOfAssetBundle("b"));
    EXPECT_FALSE(updater->GetHashInfoOfAssetBundle("c"));
    EXPECT_FALSE(updater->GetHashInfoOfAssetBundle("e"));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "malformed hash for bundle e"));

    // Each text with the message it must log: nothing at all, a document cut short, valid JSON
    // that is an array where an object is needed, and a member without a value.
    const std::pair<const char*, const char*> bad[] = {{"", "Result is Null!"},
                                                       {"{\"a\": ", "JsonException"},
                                                       {"[1, 2]", "JsonException"},
                                                       {"{\"a\": }", "JsonException"}};
    for (auto& [text, message] : bad) {
        EXPECT_FALSE(updater->ParseABHashInfo(text)) << text;
        EXPECT_TRUE(log.Contains(engine::LogLevel::Error, message)) << text;
        // Parsing reports the failure, while the setter swallows it and leaves the two entries in
        // place.
        updater->SetABHashInfoStr(text);
        EXPECT_EQ(updater->GetABHashInfo().size(), 2u) << text;
    }
    // The stored list is what a fresh updater starts from.
    engine::Runtime::Reset();
    // The settings outlive the reset. Two entries here also show that none of the bad texts
    // replaced the stored list.
    EXPECT_EQ(UpdateMgr::S()->GetABHashInfo().size(), 2u);
    engine::Runtime::Reset();
}

TEST(ContentHashList, AStoredListTooLargeToReadIsDroppedAtTheNextStart) {
    engine::Runtime::Reset();
    engine::SettingsStore::UseMemory();
    // The padding alone fills the limit, so the whole text lies above it. city_1 has a well-formed
    // hash, so the empty list below means that the text was refused as a whole.
    nlohmann::json huge = {{"city_1", "0123456789abcdef0123456789abcdef"},
                           {"padding", std::string(UpdateMgr::kHashInfoMaxBytes, 'p')}};
    engine::SettingsStore::Get().SetString(UpdateMgr::kABHashInfoKey, huge.dump());
    testsupport::LogCapture log;
    // The first S() after the reset creates the updater, which reads the stored text at once. The
    // check of the key has to follow it, since this is the call that removes the key.
    EXPECT_TRUE(UpdateMgr::S()->GetABHashInfo().empty());
    EXPECT_FALSE(engine::SettingsStore::Get().HasKey(UpdateMgr::kABHashInfoKey))
        << "not loaded at every start";
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "hash list of"));
    engine::Runtime::Reset();
}

// Bundle downloads ------------------------------------------------------------------------------

TEST_F(ContentTest, ACityBundleIsDownloadedVerifiedCachedAndThenServedFromTheCache) {
    REQUIRE_SERVER();
    UpdateMgr::SetServerAddresses({server.BaseUrl(), server.BaseUrl(), ""});
    std::string hash = Publish("city_1", CityBundle("city_1", R"([{"City": 1}])"));
    UpdateMgr::S()->UpdateABHashInfo();
    ASSERT_TRUE(RunUntil([&] { return !UpdateMgr::S()->GetABHashInfo().empty(); }));
    // Knowing the hash is not enough; the bundle counts as cached only once its file is there.
    EXPECT_FALSE(ResMgr::S()->GetAssetBunloadIsCached("city_1"));

    auto request = ResMgr::S()->LoadAssetAsync("city_1", "Table");
    // isDone is also set when a load fails, so the asset is checked separately.
    ASSERT_TRUE(RunUntil([&] { return request->isDone; }));
    ASSERT_TRUE(request->asset);
    EXPECT_EQ(request->asset->Data(), R"([{"City": 1}])");
    // For a downloaded bundle the info is the hash of its version; a local one carries a fixed
    // text instead.
    EXPECT_EQ(ResMgr::GetAbCacheInfo("city_1"), hash);
    EXPECT_TRUE(ResMgr::S()->GetAssetBunloadIsCached("city_1"));
    // Parse gives an optional. It can be dereferenced here because the text came from Hash128
    // itself.
    EXPECT_TRUE(engine::BundleCache::Has("city_1", *Hash128::Parse(hash)));
    EXPECT_TRUE(ResMgr::S()->IsHeld("city_1"));
    EXPECT_FALSE(UpdateMgr::S()->GetAssetBundleIsLoading("city_1"));

    // A cached bundle's request is done at once.
    auto cache = ResMgr::S()->CacheAssetBundleFromWeb("city_1");
    EXPECT_TRUE(cache->isDone);
    EXPECT_TRUE(cache->abIsLoaded);

    // A new start reads the cached copy: no second download.
    ResMgr::S()->Reset();
    UpdateMgr::S()->Reset();
    Frame();
    // With no bundle open, the next load cannot be served from memory.
    EXPECT_EQ(engine::Bundle::OpenBundleCount(), 0u);
    auto again = ResMgr::S()->LoadAssetAsync("city_1", "Table");
    ASSERT_TRUE(RunUntil([&] { return again->isDone; }));
    ASSERT_TRUE(again->asset);
    // Still the single hit of the first load.
    EXPECT_EQ(server.Hits(std::string("/") + kFolder + "city_1"), 1);
}

// The cache is asked for a name together with a hash. Changing the list is therefore enough to
// make the copy of [1] count as missing, and the next load fetches [22].
TEST_F(ContentTest, ANewHashMakesTheCachedCopyStaleAndTheNewVersionIsFetched) {
    REQUIRE_SERVER();
    UpdateMgr::SetServerAddresses({server.BaseUrl(), server.BaseUrl(), ""});
    Publish("city_1", CityBundle("city_1", "[1]"));
    UpdateMgr::S()->UpdateABHashInfo();
    ASSERT_TRUE(RunUntil([&] { return !UpdateMgr::S()->GetABHashInfo().empty(); }));
    auto first = ResMgr::S()->CacheAssetBundleFromWeb("city_1");
    ASSERT_TRUE(RunUntil([&] { return first->isDone; }));
    EXPECT_TRUE(first->abIsLoaded);
    EXPECT_FALSE(ResMgr::S()->IsHeld("city_1")); // warmed the cache only

    // (Another length: nginx's entity tag is the file's time and size.)
    std::string v2 = Publish("city_1", CityBundle("city_1", "[22]"));
    UpdateMgr::S()->UpdateABHashInfo();
    // An empty optional compares unequal to the text, so the wait also covers a list that lacks
    // the bundle.
    ASSERT_TRUE(RunUntil([&] { return UpdateMgr::S()->GetHashInfoOfAssetBundle("city_1") == v2; }));
    EXPECT_FALSE(ResMgr::S()->GetAssetBunloadIsCached("city_1"));
    auto load = ResMgr::S()->LoadAssetAsync("city_1", "Table");
    ASSERT_TRUE(RunUntil([&] { return load->isDone; }));
    ASSERT_TRUE(load->asset);
    EXPECT_EQ(load->asset->Data(), "[22]");
    // One version is left, so the old copy does not pile up beside the new one.
    EXPECT_EQ(engine::BundleCache::CachedVersions("city_1").size(), 1u);
}

TEST_F(ContentTest, ABundleThatDoesNotMatchItsHashIsDiscardedAndTheWaitersAreAnswered) {
    REQUIRE_SERVER();
    UpdateMgr::SetServerAddresses({server.BaseUrl(), server.BaseUrl(), ""});
    // The list names the hash of a bundle with [1], while the server hands out one with
    // [tampered]. Both are proper zip files, so only the comparison of hashes can tell them apart.
    std::string expected = Hash128::Of(CityBundle("city_1", "[1]")).ToString();
    UpdateMgr::S()->SetABHashInfoStr(nlohmann::json{{"city_1", expected}}.dump());
    Publish("city_1", CityBundle("city_1", "[tampered]"), false);

    testsupport::LogCapture log;
    auto request = ResMgr::S()->LoadAssetAsync("city_1", "Table");
    // The retries lie 30 game seconds apart, so three of them take 90 seconds, about 300 frames at
    // this dt.
    ASSERT_TRUE(RunUntil([&] { return request->isDone; }, 0.3));
    EXPECT_EQ(request->asset, nullptr);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "does not match"));
    EXPECT_EQ(server.Hits(std::string("/") + kFolder + "city_1"), 4); // the first try and three retries
    // The bytes are compared before they are stored, so a mismatch leaves nothing in the cache
    // folder.
    EXPECT_TRUE(engine::BundleCache::CachedVersions("city_1").empty());
    EXPECT_FALSE(ResMgr::S()->IsHeld("city_1"));
    // A bundle whose retries ran out is remembered by name, and a later return of the network
    // fetches it again.
    EXPECT_EQ(UpdateMgr::S()->FailedBundles().count("city_1"), 1u);
}

TEST_F(ContentTest, AMalformedHashNeverFormsAFileNameAndItsBundleIsNeverDownloaded) {
    REQUIRE_SERVER();
    UpdateMgr::SetServerAddresses({server.BaseUrl(), server.BaseUrl(), ""});
    // Three ways to have no usable hash: a text that is a path, a number, and a list without the
    // bundle.
    for (const char* list :
         {R"({"city_1": "../../../../escape"})", R"({"city_1": 7})", R"({"other": "x"})"}) {
        UpdateMgr::S()->SetABHashInfoStr(list);
        // The bundle is there to be had, so the missing hits come from the refusal and not from an
        // empty server.
        Publish("city_1", CityBundle("city_1", "[1]"), false);
        // A new capture in each round, so a message from one list cannot count for the next.
        testsupport::LogCapture log;
        auto request = ResMgr::S()->LoadAssetAsync("city_1", "Table");
        ASSERT_TRUE(RunUntil([&] { return request->isDone; })) << list;
        // Nothing to check it against: it is neither downloaded nor loaded.
        EXPECT_EQ(request->asset, nullptr) << list;
        EXPECT_EQ(server.Hits(std::string("/") + kFolder + "city_1"), 0) << list;
        EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "no valid hash for bundle city_1")) << list;
    }
    EXPECT_TRUE(engine::BundleCache::CachedVersions("city_1").empty());
    EXPECT_FALSE(std::filesystem::exists(dir.File("escape")));
    EXPECT_EQ(ResMgr::GetAbCacheInfo("city_1"), "");
}

TEST_F(ContentTest, RetriesRunOutThenTheNetworkComingBackFetchesTheBundleAgain) {
    REQUIRE_SERVER();
    UpdateMgr::SetServerAddresses({Closed(), Closed(), ""});
    std::string bytes = CityBundle("city_1", "[1]");
    std::string hash = Publish("city_1", bytes);
    // Both addresses are closed, so the list is handed over directly instead of being fetched.
    UpdateMgr::S()->SetABHashInfoStr(serverList.dump());
    auto* updater = UpdateMgr::S();

    auto download = updater->UpdateABBundle("city_1");
    ASSERT_TRUE(RunUntil([&] { return download->retryTimes == 1; }));
    EXPECT_FALSE(download->isDone); // waits for the next attempt, 30 s later
    ASSERT_TRUE(RunUntil([&] { return download->isDone; }, 0.3));
    EXPECT_TRUE(download->failed);
    // The count includes the first attempt: one try and three retries have failed.
    EXPECT_EQ(download->retryTimes, 4);
    EXPECT_EQ(download->assetBundle, nullptr);
    EXPECT_FALSE(updater->GetAssetBundleIsLoading("city_1"));
    // Nothing more happens while the network stays as it is.
    Frames(400, 0.3);
    EXPECT_EQ(server.Hits(std::string("/") + kFolder + "city_1"), 0);

    // The server is back and the network changes: away, then reachable again.
    UpdateMgr::SetServerAddresses({server.BaseUrl(), Closed(), ""});
    reachability = NetworkReachability::NotReachable;
    // 12 game seconds offline give the updater frames in which to see the change; a switch there
    // and back between two frames would go unnoticed.
    Frames(40, 0.3);
    reachability = NetworkReachability::ReachableViaCarrierDataNetwork;
    // No one asks for the bundle here. The return of the network alone starts the download, out of
    // the list of failed bundles.
    ASSERT_TRUE(RunUntil([&] { return engine::BundleCache::Has("city_1", *Hash128::Parse(hash)); }, 0.3));
    // The file may be in the cache while the download still counts as running, so its end is
    // awaited separately.
    ASSERT_TRUE(RunUntil([&] { return !updater->GetAssetBundleIsLoading("city_1"); }));
    EXPECT_TRUE(updater->FailedBundles().empty());
    EXPECT_EQ(engine::Bundle::OpenBundleCount(), 0u); // fetched for the cache, nobody holds it

    auto load = ResMgr::S()->LoadAssetAsync("city_1", "Table");
    ASSERT_TRUE(RunUntil([&] { return load->isDone; }));
    ASSERT_TRUE(load->asset);
    // The one hit is the download above; this load was answered from the cache.
    EXPECT_EQ(server.Hits(std::string("/") + kFolder + "city_1"), 1);
}

// The counterpart of the case with used-up retries: here the download is still waiting for its
// next attempt when the network returns, so the same object must go on to succeed.
TEST_F(ContentTest, APendingDownloadRestartsOnTheFirstAddressWhenTheNetworkReturns) {
    REQUIRE_SERVER();
    UpdateMgr::SetServerAddresses({Closed(), Closed(), ""});
    std::string hash = Publish("city_1", CityBundle("city_1", "[1]"));
    UpdateMgr::S()->SetABHashInfoStr(serverList.dump());
    auto* updater = UpdateMgr::S();
    Frame();
    auto download = updater->UpdateABBundle("city_1");
    ASSERT_TRUE(RunUntil([&] { return download->retryTimes == 1; }));
    // Only the primary comes back; the network drops and returns before the next retry is due.
    UpdateMgr::SetServerAddresses({server.BaseUrl(), Closed(), ""});
    reachability = NetworkReachability::NotReachable;
    // 34 frames of 0.3 are 10.2 game seconds, well inside the 30 second wait, so no retry is due
    // and the count stays at 1.
    Frames(34, 0.3);
    EXPECT_EQ(download->retryTimes, 1);
    reachability = NetworkReachability::ReachableViaLocalAreaNetwork;
    ASSERT_TRUE(RunUntil([&] { return download->isDone; }, 0.3));
    EXPECT_FALSE(download->failed);
    ASSERT_TRUE(download->assetBundle);
    EXPECT_EQ(download->hashCode, hash);
    // The restart begins a new run of attempts: the earlier failure is no longer counted.
    EXPECT_EQ(download->retryTimes, 0);
}

// A closed port is enough for this test, since the download only has to stay unfinished; it runs
// without nginx.
TEST_F(ContentTest, CallersShareADownloadAndTheLastStopEndsIt) {
    UpdateMgr::SetServerAddresses({Closed(), Closed(), ""});
    auto* updater = UpdateMgr::S();
    updater->SetABHashInfoStr(
        R"({"city_1": "0123456789abcdef0123456789abcdef"})"); // only a listed bundle is fetched
    auto a = updater->UpdateABBundle("city_1");
    auto b = updater->UpdateABBundle("city_1");
    // The second call joins the running download and gets the same object, while the count keeps
    // track of how many callers must stop it.
    EXPECT_EQ(a, b);
    EXPECT_EQ(updater->PendingCount("city_1"), 2);
    ASSERT_TRUE(RunUntil([&] { return a->retryTimes == 1; }));
    // One of two callers leaves, so the count drops and the download goes on for the other.
    updater->StopUpdateABBundle("city_1");
    EXPECT_FALSE(a->isDone);
    EXPECT_TRUE(updater->GetAssetBundleIsLoading("city_1"));
    updater->StopUpdateABBundle("city_1");
    // Stopping finishes the object at once, without a frame. Code waiting on isDone is released
    // and finds no bundle.
    EXPECT_TRUE(a->isDone);
    EXPECT_EQ(a->assetBundle, nullptr);
    EXPECT_FALSE(updater->GetAssetBundleIsLoading("city_1"));
    EXPECT_EQ(updater->GetAssetBundleLoadingProgress("city_1"), 0.f);
    // A later caller gets a fresh download.
    auto c = updater->UpdateABBundle("city_1");
    EXPECT_NE(c, a);
    EXPECT_EQ(updater->PendingCount("city_1"), 1);
}

// Relies on the empty addresses from SetUp. With no server to ask, the calls must end by
// themselves and open no connection.
TEST_F(ContentTest, WithoutContentServersOnlyTheLocalFolderServes) {
    testsupport::LogCapture log;
    auto* updater = UpdateMgr::S();
    updater->UpdateABHashInfo();
    // Checked without running a frame: the request is not even begun.
    EXPECT_FALSE(updater->IsHashInfoRequestRunning());
    auto request = ResMgr::S()->LoadAssetAsync("city_9", "Table");
    ASSERT_TRUE(RunUntil([&] { return request->isDone; }));
    EXPECT_EQ(request->asset, nullptr);
    EXPECT_EQ(engine::Http::ActiveCount(), 0u);
    // A bundle name that could leave the cache folder is refused outright.
    auto evil = updater->UpdateABBundle("../evil");
    // Finished on return, so the name is refused before any routine or request starts. The manager
    // has to do the same for its own callers.
    EXPECT_TRUE(evil->isDone);
    EXPECT_TRUE(ResMgr::S()->LoadAssetAsync("../evil", "x")->isDone);
}

// Bundle manager ---------------------------------------------------------------------------------

TEST_F(ContentTest, LocalBundlesAreNeverDownloadedAndSharedLoadsCountTheirCallers) {
    REQUIRE_SERVER();
    UpdateMgr::SetServerAddresses({server.BaseUrl(), server.BaseUrl(), ""});
    // The bundle exists in both places with different texts, so the data read later tells which
    // copy was used.
    PutLocal("city_local", CityBundle("city_local", "[7]"));
    Publish("city_local", CityBundle("city_local", "[server]"));

    auto* mgr = ResMgr::S();
    auto a = mgr->LoadAssetAsync("city_local", "Table");
    auto b = mgr->LoadAssetAsync("city_local", "Table");
    // Loads of the same asset share one request object, and each call adds a caller to it.
    EXPECT_EQ(a, b);
    // Each Abort takes away one caller. a and b are the same object, so the first leaves the load
    // running and the second, made through b, finishes what a points to.
    a->Abort();
    EXPECT_FALSE(a->isDone);
    EXPECT_EQ(mgr->PendingAssetLoads("city_local", "Table"), 1);
    b->Abort();
    EXPECT_TRUE(a->isDone);
    EXPECT_EQ(a->asset, nullptr);

    auto c = mgr->LoadAssetAsync("city_local", "Table");
    ASSERT_TRUE(RunUntil([&] { return c->isDone; }));
    ASSERT_TRUE(c->asset);
    EXPECT_EQ(c->asset->Data(), "[7]");
    EXPECT_EQ(ResMgr::GetAbCacheInfo("city_local"), "ABCacheInfoLocal");
    EXPECT_TRUE(mgr->GetAssetBunloadIsCached("city_local"));
    EXPECT_EQ(server.Hits(std::string("/") + kFolder + "city_local"), 0);

    // A held bundle loads only the asset: its file is not read again.
    std::filesystem::remove(engine::Files::Join(engine::Files::StreamingAssetsDir(), "city_local"));
    auto d = mgr->LoadAssetAsync("city_local", "Table");
    ASSERT_TRUE(RunUntil([&] { return d->isDone; }));
    EXPECT_TRUE(d->asset);

    mgr->UnloadAssetBundle("city_local");
    EXPECT_FALSE(mgr->IsHeld("city_local"));
    // The test still has the asset object, but unloading the bundle took its content away: holding
    // an asset does not keep its bundle open.
    EXPECT_FALSE(c->asset->IsLoaded());
    EXPECT_EQ(engine::Bundle::OpenBundleCount(), 0u);
}

// The pending loads are found by bundle and asset name. An aborted routine ends some frames later,
// when a newer load may already stand under the same name, so its clean-up must remove only its
// own entry.
TEST_F(ContentTest, AStoppedLoadNeverRemovesTheNewerLoadOfTheSameAsset) {
    UpdateMgr::SetServerAddresses({Closed(), Closed(), ""});
    UpdateMgr::S()->SetABHashInfoStr(R"({"city_2": "0123456789abcdef0123456789abcdef"})");
    auto* mgr = ResMgr::S();
    auto old = mgr->LoadAssetAsync("city_2", "Table");
    // The old load waits for the download (the bundle is not local).
    ASSERT_TRUE(RunUntil([&] { return UpdateMgr::S()->GetAssetBundleIsLoading("city_2"); }));
    old->Abort();
    EXPECT_TRUE(old->isDone);
    // The aborted load was the only caller of this download, so its stop was the last one.
    EXPECT_FALSE(UpdateMgr::S()->GetAssetBundleIsLoading("city_2")); // its download was stopped
    // Started before any frame has run, so the old routine has not ended yet and both overlap.
    auto newer = mgr->LoadAssetAsync("city_2", "Table");
    EXPECT_NE(newer, old);
    Frames(5); // the old routine ends now
    EXPECT_EQ(mgr->PendingAssetLoads("city_2", "Table"), 1);
    // This probe is a load of its own: it returns the pending object and raises the count from 1
    // to 2.
    EXPECT_EQ(mgr->LoadAssetAsync("city_2", "Table"), newer);
    EXPECT_EQ(mgr->PendingAssetLoads("city_2", "Table"), 2);
    // The newer load does not inherit the stopped download; it has to start its own.
    ASSERT_TRUE(RunUntil([&] { return UpdateMgr::S()->GetAssetBundleIsLoading("city_2"); }));
    EXPECT_FALSE(newer->isDone);
}

// These calls return their result directly and no frame runs in between, so the bundles must lie
// in the streaming folder.
TEST_F(ContentTest, SynchronousLoadsAndTheLocalLoader) {
    PutLocal("pz_datas", contenttest::MakeBundle({"pz_datas", {{"Item", "[{\"ID\": 1}]"}}, {}}));
    auto* loader = QoResourcesLoader::GetInstance();
    ASSERT_TRUE(loader->LoadText("pz_datas", "Item"));
    EXPECT_EQ(*loader->LoadText("pz_datas", "Item"), "[{\"ID\": 1}]");
    // The asset exists but is a text, and asking for it as a sprite gives nothing.
    EXPECT_FALSE(loader->LoadAsset("pz_datas", "Item", engine::AssetKind::Sprite));
    EXPECT_FALSE(loader->LoadText("pz_datas", "Missing"));
    // A bundle without a file is looked for again on each call.
    EXPECT_FALSE(loader->LoadText("pz_late", "Item"));
    // Written after the failed call above, so the next load succeeds only if the miss was not
    // remembered.
    PutLocal("pz_late", contenttest::MakeBundle({"pz_late", {{"Item", "[]"}}, {}}));
    EXPECT_TRUE(loader->LoadText("pz_late", "Item"));
    // The file is there, but a name that is a path is not accepted.
    EXPECT_FALSE(loader->LoadText("../pz_datas", "Item"));

    auto* mgr = ResMgr::S();
    EXPECT_TRUE(mgr->LoadAsset("pz_late", "Item", engine::AssetKind::Text));
    EXPECT_TRUE(mgr->IsHeld("pz_late"));
    EXPECT_FALSE(mgr->LoadAsset("city_none", "Item"));
    mgr->PreloadAssetBundle("pz_datas");
    EXPECT_TRUE(mgr->IsHeld("pz_datas"));
    // Shared with the local loader: unloading the manager's copy leaves the loader's readable.
    mgr->UnloadAssetBundle("pz_datas");
    EXPECT_TRUE(loader->LoadText("pz_datas", "Item"));
}

TEST(ContentJson, TolerantReadsAndSyntaxErrorsReported) {
    auto data = Jv::JsonHelper::ToObject(R"({"d0": 0.0, "d1": 1.0, "i0": 0, "s": "true"})");
    ASSERT_TRUE(data);
    // The default passed is the opposite of the expected value, so a read that fell back to it
    // would fail here.
    EXPECT_FALSE(Jv::JsonHelper::GetBool(*data, "d0", true));
    EXPECT_TRUE(Jv::JsonHelper::GetBool(*data, "d1"));
    EXPECT_FALSE(Jv::JsonHelper::GetBool(*data, "i0", true));
    EXPECT_TRUE(Jv::JsonHelper::GetBool(*data, "s", true)); // a string gives the default
    testsupport::LogCapture log;
    // Opens as an object and closes as an array, so it is turned down by its outer brackets before
    // the parser sees it.
    EXPECT_FALSE(Jv::JsonHelper::ToObject("{]"));
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0u); // shape test only, quietly
    // The brackets match this time, so the text gets as far as the parser, which reports the
    // missing value.
    EXPECT_FALSE(Jv::JsonHelper::ToObject("{\"a\": }"));
    EXPECT_GE(log.Count(engine::LogLevel::Error), 2u); // the parser's message, then where
}

} // namespace

// The city task's start as the game runs it: a content-servers.json in the data folder names the
// server, the start asks it for the hash list, and the next city's scene bundle, which the
// program's own folder lacks, is downloaded into the cache.
TEST_F(ContentTest, TheCityTaskStartFetchesTheHashListAndPrefetchesTheNextCityFromTheServer) {
    REQUIRE_SERVER();
    // Drops the empty addresses set in SetUp, so that the ones in the file written next can take
    // effect. Both have to be in place before OnStart.
    UpdateMgr::ResetServerAddresses();
    contenttest::WriteFile(
        engine::Files::Join(engine::Files::DataDir(), "content-servers.json"),
        nlohmann::json{{"primary", server.BaseUrl()}, {"secondary", server.BaseUrl()}}.dump());
    // The city tables are local and only the scene bundle of Paris is put on the server, so its
    // download has to come from the prefetch.
    PutLocal("city_datas",
             contenttest::MakeBundle({"city_datas",
                                      {{"Country", R"([{"Code": "FR", "Name": "France"}])"},
                                       {"City", R"([{"index": 1, "code": "PARIS", "country": "FR",
                                                     "prefabName": "Paris", "mainAbName": "city_main_paris",
                                                     "bgAbName": "city_bg_paris", "package": 1},
                                                    {"index": 1000, "code": "KYOTO", "country": "JP",
                                                     "prefabName": "Kyoto", "mainAbName": "city_main_kyoto",
                                                     "bgAbName": "city_bg_kyoto", "package": 1}])"}},
                                      {}}));
    std::string hash = Publish("city_main_paris", CityBundle("city_main_paris", "[]"));
    // Makes the tables come from the bundle just written; the reset at the end leaves none of them
    // to the next test.
    Jv::DataMgr::Reset();
    TaskCityMgr city;
    city.OnStart();
    EXPECT_EQ(city.CityQueue(), (std::vector<int>{1000, 1})) << "the new-type city first";
    // The next city is index 1, the second in the queue, so the bundle to expect in the cache is
    // its mainAbName, city_main_paris.
    EXPECT_EQ(city.GetNextCity().templateName, "Paris");
    // Nothing here asks for the bundle. The frames after OnStart must fetch the list first, since
    // a bundle without a known hash is not downloaded.
    ASSERT_TRUE(RunUntil([&] { return ResMgr::S()->GetAssetBunloadIsCached("city_main_paris"); }));
    EXPECT_EQ(ResMgr::GetAbCacheInfo("city_main_paris"), hash);
    // One request each: the start does not ask for the list twice, and the prefetch does not
    // repeat a finished download.
    EXPECT_EQ(server.Hits(std::string("/") + kFolder + "hashs.json"), 1);
    EXPECT_EQ(server.Hits(std::string("/") + kFolder + "city_main_paris"), 1);
    Jv::DataMgr::Reset();
}

// The game-server client and the reward and mail managers against a game server on loopback.
#include "GameServerStub.h"
#include "TestSupport.h"

#include "engine/Files.h"
#include "engine/JavaBridge.h"
#include "framework/PlayerPrefsMgr.h"
#include "native/DesktopSdk.h"
#include "online/Network.h"
#include "online/QoIServer.h"
#include "online/QoMailData.h"
#include "online/QoReward.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <thread>

using onlinetest::GameServerStub;

namespace {

// Runs the real server client, and the reward and mail managers above it, against a stub HTTP
// server on loopback. A test sets the stub's reply for a path, subscribes to an event, starts a
// request and runs frames until the event or the request count shows that the reply arrived. The
// managers, the events and the timeout outlive a single test, so handlers are removed and state is
// reset around each one. The server address comes from a remote value that SetUp points at the
// stub.
class ServerClientTest : public testsupport::RuntimeTest {
protected:
    void SetUp() override {
        testsupport::RuntimeTest::SetUp();
        // Process id and test name keep the folders of tests running side by side apart.
        dataDir = (std::filesystem::temp_directory_path() /
                   ("server-client-" + std::to_string(::getpid()) + "-" +
                    ::testing::UnitTest::GetInstance()->current_test_info()->name()))
                      .string();
        std::filesystem::remove_all(dataDir);
        std::filesystem::create_directories(dataDir);
        engine::Files::SetDataDir(dataDir);
        sdk = std::make_shared<desktop::DesktopSdk>(dataDir);
        engine::JavaBridge::Set(sdk);
        // The stub's address is known only at run time, so it is handed over as the remote value
        // the client looks up.
        sdk->SetRemoteValue(QoIServer::kAddressKey, server.BaseUrl());
        auto& global = *World().CreateObject("Global");
        client = global.AddComponent<QoIServer>();
        global.AddComponent<Network>();
        // The manager is a singleton, so a reward held by an earlier test would otherwise still be
        // there.
        QoRewardMgr::S()->Reset();
        QoIServer::SetTimeoutSeconds(QoIServer::kTimeoutSeconds);
    }
    void TearDown() override {
        // The timeout is static and one test lowers it to 0.3 s; it must not reach later tests.
        QoIServer::SetTimeoutSeconds(QoIServer::kTimeoutSeconds);
        // The runtime goes down while the bridge is still installed, and the data folder is
        // removed last.
        testsupport::RuntimeTest::TearDown();
        engine::JavaBridge::Set(nullptr);
        std::filesystem::remove_all(dataDir);
    }
    // Frames on the real network until the condition holds, at most ten seconds.
    bool RunUntil(const std::function<bool()>& done) {
        // The limit uses the steady clock, so a change of the system time cannot shorten or
        // stretch the wait.
        auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (!done() && std::chrono::steady_clock::now() < until) {
            Frame();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        // Asks once more instead of assuming a timeout, so a condition met by the last frame still
        // counts.
        return done();
    }

    struct Answer {
        // Needed because an empty reply body yields neither result nor error; without this flag it
        // would look like an event that never came.
        bool raised = false;
        std::optional<JsonData> result;
        std::optional<std::string> error;
        JsonData posted;
    };
    // Subscribes before starting the request so the event cannot be missed. The handler writes to
    // a local variable by reference, so it must be removed before returning, also when the wait
    // timed out; that is why the wait is an EXPECT and not an ASSERT.
    Answer Call(QoIServer::ServerEvent& event, const std::function<void()>& start) {
        Answer answer;
        event.Set(this, [&](const auto& r, const auto& e, const auto& p) {
            answer.raised = true;
            answer.result = r;
            answer.error = e;
            answer.posted = p;
        });
        start();
        EXPECT_TRUE(RunUntil([&] { return answer.raised; }));
        event.Remove(this);
        return answer;
    }

    GameServerStub server;
    std::string dataDir;
    std::shared_ptr<desktop::DesktopSdk> sdk;
    QoIServer* client = nullptr;
};

TEST_F(ServerClientTest, RepliesBecomeResultsOrErrorsByTheRulesOfTheClient) {
    struct Case {
        GameServerStub::Reply reply;
        bool hasResult;
        std::optional<std::string> error;
    };
    // An array counts as a result just like an object. An object with "err" is an error whatever
    // the value's type, even null or beside an "item". Text that does not parse and nesting 100000
    // levels deep both end as "JsonException", and an empty body gives neither result nor error.
    const Case cases[] = {
        {{200, R"({"item": 1})"}, true, std::nullopt},
        {{200, "[]"}, true, std::nullopt},
        {{200, R"({"err": "x"})"}, false, "x"},
        // An "err" of another kind is a malformed error report, never a success.
        {{200, R"({"err": 5})"}, false, "malformed err 5"},
        {{200, R"({"err": {}})"}, false, "malformed err {}"},
        {{200, R"({"err": true, "item": 1})"}, false, "malformed err true"},
        {{200, R"({"err": null})"}, false, "malformed err null"},
        {{200, "not json"}, false, "JsonException"},
        {{200, ""}, false, std::nullopt},
        {{200, std::string(100000, '[') + std::string(100000, ']')}, false, "JsonException"}, // too deep
    };
    for (const Case& c : cases) {
        server.Answer("/user/info_data", c.reply);
        Answer a = Call(QoIServer::eventRewardData, [&] { client->QueryRewards(); });
        EXPECT_EQ(a.result.has_value(), c.hasResult) << c.reply.body.substr(0, 40);
        EXPECT_EQ(a.error, c.error) << c.reply.body.substr(0, 40);
    }
    // The body alone would be a valid result; the status turns it into an error, whose text
    // contains the number.
    server.Answer("/user/info_data", {500, "{}"});
    Answer failed = Call(QoIServer::eventRewardData, [&] { client->QueryRewards(); });
    EXPECT_FALSE(failed.result);
    ASSERT_TRUE(failed.error);
    EXPECT_NE(failed.error->find("500"), std::string::npos) << *failed.error;
}

TEST_F(ServerClientTest, BodiesCarryTheDeviceIdAsUidInPlaceOfTheCallers) {
    server.Answer("/user/set_name", {200, "{}"});
    JsonData body = {{"uid", "someone else"}, {"name", "Ann"}};
    Answer a = Call(QoIServer::eventSetName, [&] { client->SetName(body); });
    EXPECT_FALSE(a.error);
    JsonData sent = server.LastBody("/user/set_name");
    EXPECT_EQ(sent["uid"], sdk->DeviceId());
    EXPECT_EQ(sent["name"], "Ann");
    // The event hands the posted body to its listeners with the uid already replaced, not as the
    // caller passed it.
    EXPECT_EQ(a.posted["uid"], sdk->DeviceId());
    EXPECT_EQ(server.Received().back().contentType, "application/json");

    // The Facebook login is the exception to the device id rule: its uid is the Facebook id given
    // by the caller.
    server.Answer("/_auth/facebook", {200, "{}"});
    Call(QoIServer::eventAuthFacebook, [&] { client->AuthFacebook("fb-1", "token-1"); });
    EXPECT_EQ(server.LastBody("/_auth/facebook"), (JsonData{{"uid", "fb-1"}, {"token", "token-1"}}));
}

TEST_F(ServerClientTest, SlowHugeAndMissingServersFailWithoutAResult) {
    QoIServer::SetTimeoutSeconds(0.3);
    // The stub holds this reply back for longer than the 0.3 s limit, so the request ends in an
    // error although the body is fine.
    server.Answer("/user/info_data", {200, "{}", 1500});
    Answer slow = Call(QoIServer::eventRewardData, [&] { client->QueryRewards(); });
    EXPECT_FALSE(slow.result);
    EXPECT_TRUE(slow.error);

    // Raised again so that the next request fails for its size and not for its time.
    QoIServer::SetTimeoutSeconds(5);
    // Well-formed JSON whose string alone exceeds the limit by ten bytes, so nothing but the size
    // can make it fail.
    server.Answer("/user/mail",
                  {200, "{\"mails\": \"" + std::string(QoIServer::kMaxReplyBytes + 10, 'a') + "\"}"});
    Answer huge = Call(QoIServer::eventMail, [&] { client->ReadMail(); });
    EXPECT_FALSE(huge.result);
    EXPECT_TRUE(huge.error);

    sdk->SetRemoteValue(QoIServer::kAddressKey, "");
    Answer offline = Call(QoIServer::eventRewardData, [&] { client->QueryRewards(); });
    EXPECT_EQ(offline.error, std::string(QoIServer::kOfflineError));
    // An address with a scheme the client does not use is treated like having no address.
    sdk->SetRemoteValue(QoIServer::kAddressKey, "ftp://example.invalid");
    EXPECT_EQ(QoIServer::BaseAddress(), "");
}

TEST_F(ServerClientTest, TheAddressFileOfTheDataFolderWinsOverTheRemoteValue) {
    // Differs from the stub's address, so the checks below show which of the two sources was used.
    sdk->SetRemoteValue(QoIServer::kAddressKey, "http://127.0.0.1:1");
    ASSERT_TRUE(engine::Files::WriteFileAtomic(engine::Files::Join(dataDir, QoIServer::kAddressFile),
                                               "{\"address\": \"" + server.BaseUrl() + "/\"}"));
    // The file's address ends in a slash and comes back without it, ready for a path to be
    // appended.
    EXPECT_EQ(QoIServer::BaseAddress(), server.BaseUrl());
    // A file that does not parse is passed over and the remote value applies again, rather than
    // leaving the client without an address.
    ASSERT_TRUE(engine::Files::WriteFileAtomic(engine::Files::Join(dataDir, QoIServer::kAddressFile), "[[["));
    EXPECT_EQ(QoIServer::BaseAddress(), "http://127.0.0.1:1");
}

TEST_F(ServerClientTest, TheRewardManagerReadsRepliesAsTheRewardRulesSayWithinItsSafetyBounds) {
    QoRewardMgr& mgr = *QoRewardMgr::S();
    int raised = 0;
    mgr.eventRewardData.Set(this, [&](const QoReward&) { ++raised; });
    // Waits for the request count and not for the event, because a refused reply raises nothing.
    // The count is taken before the query so that earlier requests do not satisfy the wait. The
    // stub may count a request before the client has handled the reply, hence the further hundred
    // frames.
    auto query = [&](const std::string& body) {
        server.Answer("/user/info_data", {200, body});
        const size_t before = server.Count("/user/info_data");
        mgr.Query();
        EXPECT_TRUE(RunUntil([&] { return server.Count("/user/info_data") > before; }));
        for (int i = 0; i < 100; ++i) { // the reply's frame, and a few more
            Frame();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    };

    // Read: non-numbers as 0, rows that are not arrays of more than two skipped.
    struct Read {
        const char* body;
        int rewardId;
        std::vector<int> types, nums, weights;
    };
    // In the second entry "30" is text and reads as 0, 7 and the object are skipped, the
    // four-element row uses its first three values with null as weight 0, and true reads as 0
    // while 2.9 is cut to 2. An "item" given as text makes the id 0 but keeps the rows, whereas a
    // missing "item" drops them too.
    const Read reads[] = {
        {R"({"item": 1, "bonus": [[1, 100, 5], [1, 200]]})", 1, {1}, {100}, {5}},
        {R"({"item": 3, "bonus": [[1, "30", 1], 7, {"a": 1}, [1, 70, null, 9], [true, 2.9, 4]]})",
         3,
         {1, 1, 0},
         {0, 70, 2},
         {1, 0, 4}},
        {R"({"item": "1", "bonus": [[1, 5, 5]]})", 0, {1}, {5}, {5}},
        {R"({"item": 2, "bonus": 7})", 2, {}, {}, {}},
        {R"({"item": 2, "bonus": []})", 2, {}, {}, {}},
        {R"({"bonus": [[1, 100, 5]]})", 0, {}, {}, {}}, // no "item": the invalid reward, still raised
    };
    for (const Read& r : reads) {
        SCOPED_TRACE(r.body);
        const int before = raised;
        query(r.body);
        // Each of these replies raises the event once, even when "bonus" is not a list or "item"
        // is missing.
        EXPECT_EQ(raised, before + 1);
        EXPECT_EQ(mgr.reward().rewardId, r.rewardId);
        EXPECT_EQ(mgr.reward().rewardDetailTypes, r.types);
        EXPECT_EQ(mgr.reward().rewardDetailNums, r.nums);
        EXPECT_EQ(mgr.reward().rewardDetailWeights, r.weights);
    }

    // Numbers out of the safety bounds, too many rows and server errors leave the held reward and
    // raise nothing.
    query(R"({"item": 1, "bonus": [[1, 100, 5]]})");
    // The reward with id 1 is the baseline. The refused replies carry other ids or none, so a
    // reply wrongly taken over would show in the id.
    ASSERT_EQ(mgr.reward().rewardId, 1);
    std::string rows = "[";
    // The loop runs to kMaxRows inclusive and so builds one row too many, each valid by itself.
    for (int i = 0; i <= QoReward::kMaxRows; ++i)
        rows += std::string(i ? "," : "") + "[1, 1, 1]";
    rows += "]";
    // Covers a negative amount, amounts and ids that are too large, a negative id, 1e300, which
    // does not fit an int, too many rows, and two error replies. The last shows that an "err" of 0
    // still counts as an error although an "item" stands beside it.
    for (const std::string& bad :
         {std::string(R"({"item": 2, "bonus": [[1, -5, 1]]})"),
          std::string(R"({"item": 2, "bonus": [[1, 9999999, 1]]})"), std::string(R"({"item": 5000})"),
          std::string(R"({"item": -1})"), std::string(R"({"item": 2, "bonus": [[1, 1e300, 1]]})"),
          R"({"item": 2, "bonus": )" + rows + "}", std::string(R"({"err": "none"})"),
          std::string(R"({"err": 0, "item": 2})")}) {
        SCOPED_TRACE(bad.substr(0, 60));
        const int before = raised;
        query(bad);
        EXPECT_EQ(raised, before);
        EXPECT_EQ(mgr.reward().rewardId, 1);
    }
    mgr.eventRewardData.Remove(this);
}

TEST_F(ServerClientTest, OnlyAnObjectWithoutErrConfirmsAClaim) {
    QoRewardMgr& mgr = *QoRewardMgr::S();
    std::vector<std::pair<int, bool>> results;
    mgr.eventRewardResult.Set(this, [&](int id, bool ok) { results.push_back({id, ok}); });
    // Loads a reward with id 2 into the manager and waits until it is announced, since a claim
    // needs a held reward. The handler refers to a local flag and is removed before that flag goes
    // out of scope.
    auto hold = [&] {
        server.Answer("/user/info_data", {200, R"({"item": 2, "bonus": [[1, 50, 1]]})"});
        bool got = false;
        mgr.eventRewardData.Set(this, [&](const QoReward&) { got = true; });
        mgr.Query();
        ASSERT_TRUE(RunUntil([&] { return got; }));
        mgr.eventRewardData.Remove(this);
    };
    hold();
    // Replies that do not confirm: the reward is kept for another try.
    const GameServerStub::Reply refused[] = {
        {503, ""},
        {200, R"({"err": "gone"})"},
        {200, R"({"err": 5})"},
        {200, R"({"err": {}})"},
        {200, R"({"err": true})"},
        {200, R"({"err": null})"},
        {200, ""},
        {200, "[]"},
        {200, "7"},
        {200, "not json"},
    };
    for (const auto& reply : refused) {
        SCOPED_TRACE(std::to_string(reply.status) + " " + reply.body);
        server.Answer("/user/get_reward", reply);
        // Emptied for each reply, so a size of 1 means the answer to this very claim. The same id
        // can be claimed again in each round because a refusal keeps the reward.
        results.clear();
        mgr.GetReward(2);
        ASSERT_TRUE(RunUntil([&] { return results.size() == 1; }));
        EXPECT_EQ(results[0], std::make_pair(2, false));
        EXPECT_TRUE(mgr.reward().IsValid());
    }
    server.Answer("/user/get_reward", {200, R"({"id": 2})"});
    results.clear();
    mgr.GetReward(2);
    ASSERT_TRUE(RunUntil([&] { return results.size() == 1; }));
    EXPECT_EQ(results[0], std::make_pair(2, true));
    // A confirmed claim gives up the held reward, so it cannot be claimed a second time.
    EXPECT_FALSE(mgr.reward().IsValid());
    EXPECT_EQ(server.LastBody("/user/get_reward")["id"], 2);
    mgr.eventRewardResult.Remove(this);
}

TEST_F(ServerClientTest, MailJoinsTheLocalMailsFirstAndKeepsUnknownKindsAsEmptyEntries) {
    // Stored before Reset(), which loads the local mails from the preferences; the size check
    // below depends on that order.
    PlayerPrefsMgr::SetString(QoMailData::kLocalMailsKey,
                              R"([{"_id": "l1", "type": 3, "subType": 1}, {"_id": "l2", "type": 1,
                                  "user": {"uid": "u", "name": "Bo", "picture": "p"}}])");
    QoMailData& box = *QoMailData::S();
    box.Reset();
    ASSERT_EQ(box.localMails.size(), 2u);
    server.Answer("/user/mail",
                  {200, R"({"mails": [{"_id": "s1", "type": 2, "attachments": [{"id": 1, "num": 5,
                  "type": 1}]}, {"_id": "s2", "type": 4}, {"_id": "s3", "type": 3}]})"});
    bool done = false, ok = false;
    size_t count = 0;
    box.eventMail.Set(this, [&](const std::optional<QoMailList>& mails, bool good) {
        done = true;
        ok = good;
        count = mails ? mails->size() : 0;
    });
    box.ReadMail();
    ASSERT_TRUE(RunUntil([&] { return done; }));
    EXPECT_TRUE(ok);
    // Two local and three server mails. The one of type 4 is counted too, although its entry is
    // null.
    EXPECT_EQ(count, 5u);
    auto mails = *box.Mails();
    EXPECT_EQ(mails[0]->_id, "l1");
    // The concrete class follows the mail's type: type 1 gives a QoMailUser, whose sender is
    // reached through a cast from the base pointer.
    EXPECT_EQ(std::dynamic_pointer_cast<QoMailUser>(mails[1])->user.name, "Bo");
    EXPECT_EQ(mails[2]->attachments.at(0).num, 5);
    // The unknown kind keeps its place as a null pointer, so code walking the list must check each
    // entry before using it.
    EXPECT_EQ(mails[3], nullptr); // type 4
    box.eventMail.Remove(this);
    // The key goes first and Reset() second; the other way round the singleton would load the two
    // local mails again and keep them for later tests.
    PlayerPrefsMgr::DeleteKey(QoMailData::kLocalMailsKey);
    box.Reset();
}

} // namespace

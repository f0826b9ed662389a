// The analytics side: each of the sixteen events formatted byte for byte as the fixture holds it,
// the upload switch decided once per installation, the twelve common properties, the first login's
// user property, and the attribution and statistics milestones.
#include "NativeTestSupport.h"

#include "framework/PlayerPrefsMgr.h"
#include "native/QoAdjust.h"
#include "native/QoStaRecord.h"
#include "native/SDKAdjust.h"
#include "native/TAData.h"

#include <gmock/gmock.h>

#include <fstream>
#include <map>

using namespace nativetest;
using Ev = TAData::Event;
using engine::JavaResult;

namespace {

// Splits each line at its first space: the event name before it is the key and all the rest, later
// spaces included, is the expected text. A line without a space is skipped and a repeated name
// keeps its last line. A file that cannot be opened gives an empty map, which the size check in
// the caller catches.
std::map<std::string, std::string> Fixture() {
    std::map<std::string, std::string> lines;
    std::ifstream in(std::string(SOLITAIRE_SOURCE_DIR_PATH) + "/tests/fixtures/ta_events.txt");
    std::string line;
    while (std::getline(in, line)) {
        auto space = line.find(' ');
        if (space != std::string::npos) lines[line.substr(0, space)] = line.substr(space + 1);
    }
    return lines;
}

// Sets the day and marks it Local; the members not named here keep the defaults of the type.
Utils::DateTime Date(int y, int m, int d) {
    Utils::DateTime t;
    t.year = y;
    t.month = m;
    t.day = d;
    t.kind = Utils::DateKind::Local;
    return t;
}

class AnalyticsTest : public NativeTest {
protected:
    // Gives each recorded call as its full text, so one comparison covers the method name, the
    // arguments and the order. The list is read from the bridge at the time of asking, so
    // ClearCalls starts it afresh.
    std::vector<std::string> Calls(const char* method) {
        std::vector<std::string> out;
        for (auto& c : bridge->CallsOf(JavaClasses::kTA, method))
            out.push_back(c.ToString());
        return out;
    }
    // Keeps only the first argument, the event token, in call order. A null argument becomes an
    // empty text instead of being dropped, so it would still break a comparison with the expected
    // list.
    std::vector<std::string> Tracked() {
        std::vector<std::string> out;
        for (auto& c : bridge->CallsOf(JavaClasses::kNimboAdjust, "adjustTrackEvent"))
            out.push_back(c.args[0].s.value_or(""));
        return out;
    }
};

} // namespace

TEST_F(AnalyticsTest, EverySixteenEventsFormatsAsTheFixture) {
    auto fixture = Fixture();
    // Stops here when the count is off: two lines with the same name would fold into one map
    // entry, and the loops below would then compare against the wrong set.
    ASSERT_EQ(fixture.size(), 16u);
    Ev::game_start start;
    start.stage_id = "3";
    start.game_mode = "easy";
    start.game_id = "17";
    start.game_target_steps = 112;
    start.game_type = "1card";
    start.start_type = "NewDeal";
    Ev::game_finish finish;
    finish.stage_id = "2";
    finish.game_mode = "win";
    finish.game_id = "4";
    finish.game_type = "3cards";
    finish.game_target_steps = 98;
    finish.start_type = "Restart";
    finish.is_clear = true;
    finish.operation_times = 131;
    finish.time_cost = 245;
    finish.point = 2710;
    finish.magic = 1;
    finish.hint = 2;
    finish.undo = 3;
    Ev::magic_change magic;
    magic.is_auto = true;
    magic.used_type = "video";
    magic.game_type = "Play";
    magic.game_mode = "3cards";
    magic.game_id = "4";
    Ev::theme_change theme;
    theme.theme_type = "cardface";
    theme.change_type = "unlock";
    theme.theme_id = "2";
    theme.cost = 1500;
    Ev::data_delete del;
    del.delete_stats = "local_user";
    Ev::cancel_delete cancel;
    cancel.cancel_stats = "fb_user";

    // The filled records are copied here, so a member set after this point would not reach the
    // events. Holding them by their base type lets one loop ask all of them for eventName() and
    // Format().
    std::vector<std::unique_ptr<Ev::BaseEvent>> events;
    events.push_back(std::make_unique<Ev::app_launch>(true));
    events.push_back(std::make_unique<Ev::game_start>(start));
    events.push_back(std::make_unique<Ev::game_finish>(finish));
    events.push_back(std::make_unique<Ev::magic_change>(magic));
    events.push_back(std::make_unique<Ev::theme_change>(theme));
    events.push_back(std::make_unique<Ev::sign>(4));
    events.push_back(std::make_unique<Ev::daily_task>("WatchVideo", Date(2024, 3, 10)));
    events.push_back(std::make_unique<Ev::daily_challenge>("20240309", Date(2024, 3, 9), false));
    events.push_back(std::make_unique<Ev::ad_should_show>(8, "fullscreen"));
    events.push_back(std::make_unique<Ev::reward_ad_click>(26));
    events.push_back(std::make_unique<Ev::ad_ask>(34, 1));
    events.push_back(std::make_unique<Ev::ad_ask_success>(34, 1));
    events.push_back(std::make_unique<Ev::data_delete>(del));
    events.push_back(std::make_unique<Ev::cancel_delete>(cancel));
    events.push_back(std::make_unique<Ev::account_giveup_current>("adid-17100720", "fb_recover"));
    events.push_back(std::make_unique<Ev::account_giveup_old>(std::nullopt));

    // Send lets an event out only while this key holds 1. Without the line the formats would still
    // match, but none of the sixteen track calls would be recorded.
    PlayerPrefsMgr::SetInt(TAData::kNeedSendKey, 1);
    for (auto& e : events) {
        // Checked before the lookup because operator[] would quietly add an empty text for an
        // unknown name, and the failure would then read as a format error rather than a missing
        // line.
        ASSERT_TRUE(fixture.count(e->eventName())) << e->eventName();
        EXPECT_EQ(e->Format(), fixture[e->eventName()]) << e->eventName();
        Ev::Send(*e);
    }
    // The second look is at what really left: args[0] is the event name and args[1] its text.
    // Comparing with the fixture again shows that Send passes on the same bytes that Format gives.
    auto tracks = bridge->CallsOf(JavaClasses::kTA, "track");
    ASSERT_EQ(tracks.size(), 16u);
    for (auto& c : tracks)
        EXPECT_EQ(c.args[1].s.value_or(""), fixture[c.args[0].s.value_or("")]) << "sent as formatted";
}

TEST_F(AnalyticsTest, EventsLeaveOnlyWhileTheSwitchIsOne) {
    // Values on both sides of 1 show that the test is for exactly 1, not for non-zero or positive.
    // With the deleted key below, four events are tried and none may leave.
    for (int stored : {-1, 0, 2}) {
        PlayerPrefsMgr::SetInt(TAData::kNeedSendKey, stored);
        Ev::Send(Ev::sign(1));
    }
    PlayerPrefsMgr::DeleteKey(TAData::kNeedSendKey);
    Ev::Send(Ev::sign(1));
    EXPECT_TRUE(Calls("track").empty());
    PlayerPrefsMgr::SetInt(TAData::kNeedSendKey, 1);
    Ev::Send(Ev::sign(2));
    // Only the event sent after the switch came on is there. The four earlier ones, all with day
    // 1, were dropped and not held back for later.
    EXPECT_THAT(Calls("track"), testing::ElementsAre(R"(track("sign","{"sign_day":2}"))"));
}

TEST_F(AnalyticsTest, TheSwitchIsDecidedOnceByTheSdkAndThePlayersPlays) {
    struct Case {
        bool sdkEnabled;
        int plays;
        int stored;
        bool disabled;
    };
    // Only an enabled SDK together with a player who has no plays yet stores 1. One play, or a
    // disabled SDK, stores 0 and makes one userEnable call as well.
    for (Case c : {Case{true, 0, 1, false}, Case{true, 1, 0, true}, Case{false, 0, 0, true}}) {
        // Both resets are needed. A key left by the case before would count as a decision already
        // made, and a record that still existed would not run its start again.
        PlayerPrefsMgr::DeleteKey(TAData::kNeedSendKey);
        TAData::ResetForTests();
        bridge->ClearCalls();
        bridge->Answer(JavaClasses::kTA, "isUserEnabled", JavaResult::Boolean(c.sdkEnabled));
        // The source must be in place before Shared() below, since the play count is read while
        // the record is being made.
        TAData::SetStartValuesSource([&] {
            TAData::StartValues v;
            v.totalPlayCount = c.plays;
            return v;
        });
        TAData::Shared();
        EXPECT_EQ(PlayerPrefsMgr::GetInt(TAData::kNeedSendKey, -1), c.stored);
        EXPECT_EQ(Calls("userEnable").size(), c.disabled ? 1u : 0u);
        EXPECT_EQ(Calls("setSuperProperties").size(), 12u) << "twelve common properties, even when off";
        // Decided: a new record of the same installation changes nothing.
        TAData::ResetForTests();
        bridge->ClearCalls();
        // The record is made again with the key present, so the stored value stands. In the two
        // cases that were switched off, userEnable is not called a second time either.
        TAData::Shared();
        EXPECT_EQ(PlayerPrefsMgr::GetInt(TAData::kNeedSendKey, -1), c.stored);
        EXPECT_TRUE(Calls("userEnable").empty());
    }
    // The source refers to the loop's own case, which is gone by now, so it is taken away before
    // anything can call it again.
    TAData::SetStartValuesSource(nullptr);
}

TEST_F(AnalyticsTest, CommonPropertiesAreOneMemberObjectsSentAtOnce) {
    TAData& ta = TAData::Shared();
    // Comes after Shared(), because making the record sends the twelve common properties, and
    // those would otherwise stand ahead of the three expected here.
    bridge->ClearCalls();
    ta.Commons.coin.Value(250);
    EXPECT_TRUE(ta.Commons.Set("right_hand_mode", false));
    EXPECT_TRUE(ta.Commons.Set("card_face_id", "3"));
    // A name that is not a common property is refused with false and sends nothing, so four
    // statements give three calls. The JSON type follows the value: 250 and false stay bare, while
    // "3" is quoted.
    EXPECT_FALSE(ta.Commons.Set("nonsense", 1));
    EXPECT_THAT(Calls("setSuperProperties"),
                testing::ElementsAre(R"(setSuperProperties("{"coin":250}"))",
                                     R"(setSuperProperties("{"right_hand_mode":false}"))",
                                     R"(setSuperProperties("{"card_face_id":"3"}"))"));
}

TEST_F(AnalyticsTest, TheFirstLoginUploadsTheAbVersionOnce) {
    // Stored before the first Login, because that is the only one of the two that uploads it.
    PlayerPrefsMgr::SetString("ab_version", "1.1.0.0.0");
    int loads = 0;
    // Counts the requests to load the account id. Two logins must ask once, and the id that the
    // other hook returns must be logged once.
    TAData::delegateLoadAccountId = [&] { ++loads; };
    TAData::delegateAccountId = [] { return std::string("acc-1"); };
    TAData::Shared().Login();
    TAData::Shared().Login();
    EXPECT_THAT(Calls("userSetOnce"), testing::ElementsAre(R"(userSetOnce("{"ab_version":"1.1.0.0.0"}"))"));
    EXPECT_EQ(loads, 1);
    EXPECT_EQ(bridge->Count(JavaClasses::kNimboFirebase, "crashlyticsLog"), 1u) << "the known id is logged";
    // The hooks are static and outlive the test, while the first one refers to the local counter,
    // so both are cleared before the test ends.
    TAData::delegateLoadAccountId = nullptr;
    TAData::delegateAccountId = nullptr;
}

TEST_F(AnalyticsTest, LevelAndLoginDayMilestonesSendTheirEventsAndTokens) {
    // Eight levels give six tokens: 4 lies between two milestones and 51 lies past the last one. A
    // milestone is therefore met by the exact level, not by having reached at least that level.
    for (int level : {3, 4, 5, 10, 20, 30, 50, 51})
        QoStaRecord::OnEventLevelPassed(level);
    EXPECT_THAT(Tracked(), testing::ElementsAre("w6sb2n", "r5ej0p", "s1yd5f", "b5tq0m", "h7wm2t", "k2vn5e"));
    // Each milestone goes out three ways: a token to Adjust, a named event to Facebook and one to
    // Firebase. Six passed milestones must give six calls on each of them.
    auto fb = bridge->CallsOf(JavaClasses::kNimboFB, "logEvent");
    ASSERT_EQ(fb.size(), 6u);
    EXPECT_EQ(fb[0].args[0].s.value_or(""), "level3");
    EXPECT_EQ(bridge->Count(JavaClasses::kNimboFirebase, "analyticsLogEvent"), 6u);

    // Drops the level tokens, so the next Tracked() lists only those of the login days.
    bridge->ClearCalls();
    // The repeated 2 stands for a second start on the same day: the day count has not changed, so
    // the token is not sent again. Days 1 and 11 are no milestones, yet 11 is still remembered as
    // the last day seen.
    for (int days : {1, 2, 2, 10, 11}) {
        bridge->Answer(JavaClasses::kMorvelSta, "getAppOpenDays", JavaResult::Int32(days));
        QoStaRecord::OnEventAppOpen();
    }
    EXPECT_THAT(Tracked(), testing::ElementsAre("t8ho1g", "m0rb8v")) << "days 2 and 10, once each";
    EXPECT_EQ(QoStaRecord::LastOpenDays(), 11);
}

TEST_F(AnalyticsTest, PaysAndTheFirstPayLevel) {
    // The country decides only about real money. Of the three payments below, dollars in CN are
    // dropped, coins in CN go through and dollars in DE go through, which leaves two calls.
    bridge->Answer(JavaClasses::kXkJni, "getCountryCode", JavaResult::String("CN"));
    QoStaRecord::OnPay(1.99f, 20, MvSta::IapType::Dollars, 7, 4);
    EXPECT_EQ(bridge->Count(JavaClasses::kMorvelSta, "onPay"), 0u) << "real money in CN is not tracked";
    QoStaRecord::OnPay(100, 21, MvSta::IapType::Coins, 0, 4);
    bridge->Answer(JavaClasses::kXkJni, "getCountryCode", JavaResult::String("DE"));
    QoStaRecord::OnPay(1.99f, 20, MvSta::IapType::Dollars, 7, 4);
    auto pays = bridge->CallsOf(JavaClasses::kMorvelSta, "onPay");
    ASSERT_EQ(pays.size(), 2u);
    // A page id of 0 gives an empty text and 7 gives a small object. The "?" stands in for a null
    // argument, so null and empty cannot be mistaken for each other.
    EXPECT_EQ(pays[0].args[4].s.value_or("?"), "");
    EXPECT_EQ(pays[1].args[4].s.value_or("?"), "{\"page_id\":7}");

    // With an argument the method records a level, without one it reads it back. A stored 1 still
    // gives way to 6, but 6 does not give way to 9.
    QoStaRecord::FirstPayMaxLevel(1);
    EXPECT_EQ(QoStaRecord::FirstPayMaxLevel(), 1);
    QoStaRecord::FirstPayMaxLevel(6);
    QoStaRecord::FirstPayMaxLevel(9);
    EXPECT_EQ(QoStaRecord::FirstPayMaxLevel(), 6);
}

TEST_F(AnalyticsTest, AdTokensFollowTheFacebookNetworks) {
    struct Case {
        const char* network;
        bool tracks;
    };
    // The names differ in case and length: "INSTAGRAM" in capitals and "Facebook Installs" with a
    // second word both count, and so does "unAttributed". "Organic" and "Google Ads" must send no
    // token at all.
    for (Case c : {Case{"Facebook Installs", true}, Case{"INSTAGRAM", true}, Case{"Messenger", true},
                   Case{"unAttributed", true}, Case{"Organic", false}, Case{"Google Ads", false}}) {
        // A known network is kept after the first answer, so without this reset the first case's
        // network would serve all six cases.
        SDKAdjust::ResetForTests();
        bridge->ClearCalls();
        bridge->Answer(JavaClasses::kNimboAdjust, "adjustGetAttrNetwork", JavaResult::String(c.network));
        // Four ad moments are reported, while three tokens are expected for a tracked network, in
        // the order of the calls.
        QoStaRecord::OnEventAdPresent(MvSta::AdType::Interstitial);
        QoStaRecord::OnEventAdPresent(MvSta::AdType::Banner);
        QoStaRecord::OnEventAdPresent(MvSta::AdType::Native);
        QoStaRecord::OnEventAdRewarded(MvSta::AdType::Rewardedvideo);
        if (c.tracks)
            EXPECT_THAT(Tracked(), testing::ElementsAre("q7mt3a", "j9ru4d", "n3ke8s")) << c.network;
        else
            EXPECT_TRUE(Tracked().empty()) << c.network;
    }
}

TEST_F(AnalyticsTest, TheNetworkIsAskedAgainUntilItIsKnown) {
    // The single answer is used up first and the standing one serves from then on: the first
    // question gets an empty text, the next gets "Organic".
    bridge->AnswerOnce(JavaClasses::kNimboAdjust, "adjustGetAttrNetwork", JavaResult::String(""));
    bridge->Answer(JavaClasses::kNimboAdjust, "adjustGetAttrNetwork", JavaResult::String("Organic"));
    EXPECT_EQ(SDKAdjust::AdjustGetAttrNetwork(), "");
    EXPECT_EQ(SDKAdjust::AdjustGetAttrNetwork(), "Organic");
    EXPECT_EQ(SDKAdjust::AdjustGetAttrNetwork(), "Organic");
    // Three reads cost two calls. The empty answer was not kept, so the second read asked again;
    // "Organic" was kept, so the third did not.
    EXPECT_EQ(bridge->Count(JavaClasses::kNimboAdjust, "adjustGetAttrNetwork"), 2u);
}

TEST_F(AnalyticsTest, LaunchOnceWithTheAbVersionAndGameMomentsOnlyWithTokens) {
    PlayerPrefsMgr::SetString("ab_version", "1.0.1.0.0");
    QoAdjust::Launch();
    // The second call must add nothing: one launch event, carrying the stored version, is all that
    // may be recorded.
    QoAdjust::Launch();
    auto launches = bridge->CallsOf(JavaClasses::kNimboAdjust, "adjustTrackEventCallback");
    ASSERT_EQ(launches.size(), 1u);
    EXPECT_EQ(launches[0].ToString(), R"(adjustTrackEventCallback("e6gx1q","{"ab_version":"1.0.1.0.0"}"))");
    // No source of remote texts is set yet, so each of these moments finds no token and is passed
    // over in silence.
    QoAdjust::EnterGame();
    QoAdjust::FinishGame(true, false);
    MvAd::eventPresent.Invoke(MvAd::AdType::Interstitial, std::nullopt, std::nullopt);
    EXPECT_TRUE(Tracked().empty()) << "no token configured: nothing tracked";

    std::map<std::string, std::string> remote{{"adjust_play_win", "w1"},
                                              {"adjust_play_hwin", "h1"},
                                              {"adjust_play_fail", "f1"},
                                              {"adjust_full_present", "p1"},
                                              {"adjust_video_reward", "r1"}};
    // Hands back the caller's own default for a key that is not in the map, so a missing entry
    // acts as a token that was never configured.
    QoAdjust::delegateRemoteText = [&](const std::string& key, const std::string& d) {
        auto it = remote.find(key);
        return it == remote.end() ? d : it->second;
    };
    // The three calls pick three keys: a win with the second flag off takes w1, a win with it on
    // takes h1, and a loss takes f1 even though the flag is on.
    QoAdjust::FinishGame(true, false);
    QoAdjust::FinishGame(true, true);
    QoAdjust::FinishGame(false, true);
    // Raises the ad events themselves instead of calling QoAdjust, which shows that it listens to
    // them. Launch ran twice above, yet p1 and r1 must each come once.
    MvAd::eventPresent.Invoke(MvAd::AdType::Interstitial, std::nullopt, std::nullopt);
    MvAd::eventReward.Invoke(MvAd::AdType::RewardedVideo, std::nullopt, std::nullopt);
    EXPECT_THAT(Tracked(), testing::ElementsAre("w1", "h1", "f1", "p1", "r1"));
    // The hook refers to the local map, so it is removed before the map goes.
    QoAdjust::delegateRemoteText = nullptr;
}

// The ad layer in the booted game on the desktop stand-in of the native SDK: an interstitial after a
// lost deal, rewarded videos watched and closed early, a native result arriving twice or late, the
// break curtain holding and giving back time and sound, and the ask statistics sent at start-up.
#include "AdTestSupport.h"

#include "ads/ADBreakPanel.h"
#include "ads/ADMgr.h"
#include "engine/Time.h"
#include "engine/ui/UiTest.h"
#include "framework/SFXMgr.h"
#include "native/DesktopSdk.h"
#include "native/NativeTestSupport.h"

#include <gmock/gmock.h>

#include <filesystem>

using desktop::DesktopSdk;
using Kind = ADMgr::AdType;

namespace {

class AdScenario : public adtest::DesktopAdGame {
protected:
    // Starts the slot's video as a screen does: the request, then its listener.
    bool StartVideo(int slot) {
        if (!ADMgr::S()->ShowVideoAD(slot, false)) return false;
        ADMgr::S()->AddRewardVideoListener(slot, [this, slot](bool watched, Kind kind) {
            results.push_back(std::to_string(slot) + (watched ? ":watched:" : ":closed:") +
                              ADMgr::AdTypeName(kind));
        });
        return true;
    }
    void RunUntilAdShows() {
        for (int i = 0; i < 120 && !sdk->Ad().showing; ++i)
            Frame();
    }

    std::vector<std::string> results;
};

} // namespace

TEST_F(AdScenario, AnInterstitialFollowsALostDealOfMoreThanAMinute) {
    GameMgr& mgr = Home(3); // level 4: the deal-flow interstitials are open
    mgr.StartGame(eGameDealType::Play);
    Frames(30);
    auto data = mgr.m_pGameData;
    ASSERT_TRUE(data);
    data->AddOneMove();
    for (int i = 0; i < 61; ++i)
        data->RefreshOneSecTime(i + 1);
    engine::Time::SetTimeScale(0.5);
    mgr.RestartGame(false, false); // the deal is given up: a loss
    Frame();
    EXPECT_TRUE(ADBreakPanel::IsShown()) << "the curtain comes first";
    EXPECT_TRUE(ADMgr::S()->m_adIsPresenting);
    RunUntilAdShows();
    ASSERT_TRUE(sdk->Ad().showing);
    EXPECT_EQ(sdk->Ad().kind, DesktopSdk::AdPlaceholder::Kind::Interstitial);
    EXPECT_EQ(sdk->Ad().placement, "fullscreen_0");
    Frames(30); // the lock of 0.3 s ended under the ad: time and sound are held
    EXPECT_EQ(engine::Time::TimeScale(), 0);

    ASSERT_TRUE(sdk->WatchAd());
    Frames(3);
    EXPECT_FALSE(ADBreakPanel::IsShown()) << "the native dismissal closes the curtain";
    EXPECT_FALSE(ADMgr::S()->m_adIsPresenting);
    EXPECT_EQ(engine::Time::TimeScale(), 0.5) << "the scale in force before the curtain";

    // The cooldown of the deal-flow interstitials holds the next loss back.
    data = mgr.m_pGameData;
    ASSERT_TRUE(data);
    data->AddOneMove();
    for (int i = 0; i < 61; ++i)
        data->RefreshOneSecTime(i + 1);
    mgr.RestartGame(false, false);
    Frames(60);
    EXPECT_FALSE(sdk->Ad().showing);
    EXPECT_FALSE(ADBreakPanel::IsShown());
}

TEST_F(AdScenario, NoInterstitialInTheFirstGames) {
    GameMgr& mgr = Home(1);
    mgr.StartGame(eGameDealType::Play);
    Frames(30);
    auto data = mgr.m_pGameData;
    data->AddOneMove();
    for (int i = 0; i < 61; ++i)
        data->RefreshOneSecTime(i + 1);
    mgr.RestartGame(false, false);
    Frames(60);
    EXPECT_EQ(ADMgr::S()->InterstitialAsks(8), 1);
    EXPECT_FALSE(sdk->Ad().showing);
    EXPECT_FALSE(ADBreakPanel::IsShown());
}

TEST_F(AdScenario, AWatchedVideoPaysOnceAndARepeatedResultReachesNobody) {
    Home(2);
    const int watchedBefore = Storage().todayWatchVideoCount();
    ASSERT_TRUE(StartVideo(26));
    EXPECT_TRUE(ADBreakPanel::IsShown());
    RunUntilAdShows();
    ASSERT_TRUE(sdk->Ad().showing);
    EXPECT_EQ(sdk->Ad().kind, DesktopSdk::AdPlaceholder::Kind::RewardedVideo);
    ASSERT_TRUE(sdk->WatchAd());
    Frames(3);
    EXPECT_THAT(results, testing::ElementsAre("26:watched:RewardedVideo"));
    EXPECT_EQ(Storage().todayWatchVideoCount(), watchedBefore + 1);
    EXPECT_FALSE(ADBreakPanel::IsShown());
    EXPECT_EQ(engine::Time::TimeScale(), 1);

    // The same native result again, and a dismissal: nobody is paid twice.
    ADMgr::S()->AddRewardVideoListener(
        29, [this](bool w, Kind) { results.push_back(w ? "29:paid" : "29:closed"); });
    engine::JavaBridge::Deliver("NimboMessenger", "videoDismiss", "1");
    engine::JavaBridge::Deliver("NimboMessenger", "videoDismiss", "1");
    Frames(2);
    EXPECT_THAT(results, testing::ElementsAre("26:watched:RewardedVideo"));
    EXPECT_EQ(Storage().todayWatchVideoCount(), watchedBefore + 1);
    ADMgr::S()->RemoveRewardVideoListener(29);
}

TEST_F(AdScenario, AVideoClosedEarlyPaysNothing) {
    Home(2);
    const int watchedBefore = Storage().todayWatchVideoCount();
    ASSERT_TRUE(StartVideo(26));
    RunUntilAdShows();
    Frames(20);
    ASSERT_TRUE(sdk->CloseAd());
    Frames(3);
    EXPECT_THAT(results, testing::ElementsAre("26:closed:RewardedVideo"));
    EXPECT_EQ(Storage().todayWatchVideoCount(), watchedBefore);
    EXPECT_FALSE(ADBreakPanel::IsShown());
    EXPECT_EQ(engine::Time::TimeScale(), 1);
    EXPECT_FALSE(ADMgr::S()->HasPendingVideoResult());
}

TEST_F(AdScenario, AReplacedRequestNeverPaysTheEarlierCaller) {
    Home(2);
    ASSERT_TRUE(StartVideo(26));
    // The first request's view never comes; the player starts another video elsewhere.
    ADBreakPanel::Hide();
    ASSERT_TRUE(StartVideo(37));
    RunUntilAdShows();
    ASSERT_TRUE(sdk->WatchAd());
    Frames(3);
    EXPECT_THAT(results, testing::ElementsAre("37:watched:RewardedVideo"))
        << "the top listener, of its request";
    engine::JavaBridge::Deliver("NimboMessenger", "videoDismiss", "1");
    Frames(2);
    EXPECT_THAT(results, testing::ElementsAre("37:watched:RewardedVideo")) << "a late result pays nobody";
    EXPECT_TRUE(ADMgr::S()->HasRewardVideoListener(26))
        << "the earlier caller keeps its listener until it goes";
    ADMgr::S()->RemoveRewardVideoListener(26);
}

TEST_F(AdScenario, ACurtainThatIsNeverCoveredCountsATapAsAWatchedVideo) {
    Home(2);
    const int watchedBefore = Storage().todayWatchVideoCount();
    ASSERT_TRUE(StartVideo(25));
    // The native view never comes up: the show goes to a device that does nothing.
    auto silent = std::make_shared<engine::RecordingBridge>();
    engine::JavaBridge::Set(silent);
    Frames(60); // 1 s: past the lock of 0.8 s
    EXPECT_TRUE(ADBreakPanel::IsShown());
    EXPECT_EQ(engine::Time::TimeScale(), 0) << "the curtain holds game time";
    ASSERT_TRUE(engine::UiTest::TapButton("ImageMask"));
    Frames(3);
    EXPECT_FALSE(ADBreakPanel::IsShown());
    EXPECT_EQ(engine::Time::TimeScale(), 1);
    EXPECT_THAT(results, testing::ElementsAre("25:watched:RewardedVideo")) << "the tap counts as watched";
    EXPECT_EQ(Storage().todayWatchVideoCount(), watchedBefore + 1);
    // The native result that comes after all reaches nobody.
    engine::JavaBridge::Set(sdk);
    engine::JavaBridge::Deliver("NimboMessenger", "videoDismiss", "1");
    Frames(2);
    EXPECT_EQ(results.size(), 1u);
}

TEST_F(AdScenario, TheBreakCurtainGivesBackTimeAndSoundWhenItsSceneGoes) {
    Home(2);
    engine::Time::SetTimeScale(0.75);
    ADBreakPanel::Show(0.1f, nullptr);
    Frames(12);
    EXPECT_EQ(engine::Time::TimeScale(), 0);
    // The scene is replaced while the curtain is up.
    World().LoadScene("game");
    Frames(2);
    EXPECT_FALSE(ADBreakPanel::IsShown());
    EXPECT_EQ(engine::Time::TimeScale(), 0.75);
    EXPECT_FALSE(ADMgr::S()->m_adIsPresenting);
}

TEST_F(AdScenario, TheAskCountsOfRewardedSlotsAreSentAtTheNextStart) {
    Home(2);
    ADMgr* ads = ADMgr::S();
    ads->QueryForAVideo(34);
    ads->QueryForAVideo(34);
    sdk->SetDeveloperSettings({{"ads_fill", false}});
    ads->QueryForAVideo(34);
    ads->QueryForAVideo(41);
    ads->SendQuery();
    EXPECT_TRUE(sdk->JournalContains(
        R"(MorvelSta.onEventBatch("/sta/ad_count","[{"mode":"rewardedvideo","ad_id":34,"count_query":3,"count_no_fill":1},{"mode":"rewardedvideo","ad_id":41,"count_query":1,"count_no_fill":1}]"))"));
    EXPECT_FALSE(PlayerPrefsMgr::HasKey(ADMgr::kQueryRecordKey));
    EXPECT_EQ(CountEvents("ad_ask"), 4);
    EXPECT_EQ(CountEvents("ad_ask_success"), 2);
}

TEST_F(AdScenario, TheAnalyticsRecordFollowsThePlayersCoins) {
    Home(2);
    int supers = 0;
    for (auto& line : sdk->Journal())
        if (line.find("TA.setSuperProperties(") != std::string::npos) ++supers;
    EXPECT_GE(supers, 12) << "the record sent its twelve common properties at start-up";
    const int coins = Storage().coin();
    DataManager::S()->AddCoin(50, false);
    EXPECT_TRUE(
        sdk->JournalContains("TA.setSuperProperties(\"{\"coin\":" + std::to_string(coins + 50) + "}\")"));
}

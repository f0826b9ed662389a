// Headless runs against the desktop stand-in: the fronts call it through the bridge, its replies
// come back on a later frame to the receiver, and the fronts raise their events.
#include "NativeTestSupport.h"

#include "native/DesktopSdk.h"

#include <gmock/gmock.h>

#include <filesystem>
#include <fstream>

using namespace nativetest;
using desktop::DesktopSdk;

namespace {

// Records the application pauses the components hear.
class PauseProbe : public engine::Component {
public:
    void OnApplicationPause(bool paused) override { pauses.push_back(paused); }
    // Kept in order: something that covers the game and then goes shows as true followed by false.
    std::vector<bool> pauses;
};

class EndToEndTest : public NativeTest {
protected:
    void SetUp() override {
        NativeTest::SetUp();
        dataDir = (std::filesystem::temp_directory_path() / ("solitaire-sdk-" + std::to_string(::getpid())))
                      .string();
        std::filesystem::remove_all(dataDir);
        std::filesystem::create_directories(dataDir);
        sdk = DesktopSdk::Install(dataDir);
        // The probe joins the scene before the SDK starts, so no pause in a test goes unheard. The
        // scene object owns it, and the fixture keeps only a handle.
        probe = engine::Handle<PauseProbe>(engine::SceneObject::Create("Probe")->AddComponent<PauseProbe>());
        Platform::NimboMessenger(); // the loading scene makes the receiver before the SDK starts
        Platform::Init();
        XkJni::DoInitSdk();
        // Replies come on a later frame, so one frame is run here to let those of the start pass
        // before a test adds its own listeners.
        Frame();
    }
    void TearDown() override {
        sdk.reset();
        NativeTest::TearDown();
        std::filesystem::remove_all(dataDir);
    }
    std::string dataDir;
    std::shared_ptr<DesktopSdk> sdk;
    engine::Handle<PauseProbe> probe;
};

} // namespace

TEST_F(EndToEndTest, ConsentScreenIsAnsweredAndRemembered) {
    sdk->SetDeveloperSettings({{"consent_required", true}});
    ASSERT_TRUE(MvAd::NeedConsent());
    std::vector<bool> answers;
    // The address of the local list serves as the key of the handler. The handler takes itself off
    // when it is called, so it hears a single answer.
    MvAd::eventConsentDimiss.Add(&answers, [&](bool consent) {
        answers.push_back(consent);
        MvAd::eventConsentDimiss.Remove(&answers);
    });
    MvAd::ShowConsent();
    EXPECT_TRUE(sdk->ConsentShowing());
    Frame();
    EXPECT_THAT(probe->pauses, testing::ElementsAre(true)) << "the consent screen covers the game";

    ASSERT_TRUE(sdk->AnswerConsent(true));
    EXPECT_TRUE(answers.empty()) << "the reply comes on a later frame";
    Frame();
    EXPECT_THAT(answers, testing::ElementsAre(true));
    EXPECT_THAT(probe->pauses, testing::ElementsAre(true, false));
    EXPECT_TRUE(MvAd::HasConsent());
    EXPECT_FALSE(MvAd::NeedConsent()) << "asked once per installation";
}

TEST_F(EndToEndTest, RewardedVideoWatchedToTheEndPaysAndClosedEarlyDoesNot) {
    // Three seconds is less than the 200 frames of 1/60 s run below, which make about 3.33 s, so
    // the video reaches its end within them.
    sdk->SetDeveloperSettings({{"rewarded_video_seconds", 3}});
    std::vector<std::string> ads;
    // One list takes all three events, so their order is checked as well. The pointer e is
    // captured by value because the loop variable changes with each pass, and it tells which event
    // is being raised.
    for (auto* e : {&MvAd::eventPresent, &MvAd::eventReward, &MvAd::eventDismiss}) {
        e->Add(&ads, [&, e](MvAd::AdType type, const MvAd::OptText& token, const MvAd::OptText& platform) {
            const char* what = e == &MvAd::eventPresent  ? "present"
                               : e == &MvAd::eventReward ? "reward"
                                                         : "dismiss";
            ads.push_back(std::string(what) + ":" + MvAd::TypeName(type) + ":" + Text(token) + ":" +
                          Text(platform));
        });
    }
    std::vector<bool> results;
    // The handler removes itself at the first result, so listen() has to be called again before
    // each video.
    auto listen = [&] {
        VxNimboMessenger::eventRewardedVideoResult.Set(&results, [&](bool watched) {
            VxNimboMessenger::eventRewardedVideoResult.Remove(&results);
            results.push_back(watched);
        });
    };

    ASSERT_TRUE(MvAd::HasRewardedVideoWithGrades(1 | 2 | 4));
    listen();
    MvAd::ShowVideoOnly("desktop_26_3");
    // The pause and the state of the ad are set inside the call itself, whereas the events wait
    // for the next frame.
    EXPECT_TRUE(XkJni::IsPausedByApp());
    EXPECT_TRUE(MvAd::IsAdPresent());
    EXPECT_TRUE(ads.empty()) << "nothing arrives inside the call";
    Frame();
    EXPECT_THAT(ads, testing::ElementsAre("present:RewardedVideo:\"desktop_26_3\":\"desktop\""));
    Frames(200, 1.0 / 60.0); // the video runs to its end and closes by itself
    EXPECT_FALSE(sdk->Ad().showing);
    EXPECT_THAT(ads, testing::ElementsAre("present:RewardedVideo:\"desktop_26_3\":\"desktop\"",
                                          "reward:RewardedVideo:\"desktop_26_3\":\"desktop\"",
                                          "dismiss:RewardedVideo:\"desktop_26_3\":\"desktop\""));
    EXPECT_THAT(results, testing::ElementsAre(true));
    EXPECT_THAT(probe->pauses, testing::ElementsAre(true, false));

    // Closed before its end: dismissed without a reward.
    ads.clear();
    listen();
    MvAd::ShowVideoOnly("desktop_26_3");
    Frame();
    // Only one frame has run, far short of three seconds, so closing now gives the result false
    // and no reward event.
    ASSERT_TRUE(sdk->CloseAd());
    Frame();
    EXPECT_THAT(results, testing::ElementsAre(true, false));
    EXPECT_THAT(ads, testing::Not(testing::Contains(testing::StartsWith("reward"))));

    // The headless shortcut: watched at once.
    listen();
    MvAd::ShowVideoOnly("t");
    Frame();
    ASSERT_TRUE(sdk->WatchAd());
    Frame();
    EXPECT_THAT(results, testing::ElementsAre(true, false, true));
}

TEST_F(EndToEndTest, InterstitialAndHouseInterstitialReportTheirClose) {
    std::vector<std::string> closes;
    VxNimboMessenger::eventInterstitialDismissed.Add(
        &closes, [&](const std::string& t) { closes.push_back("ad:" + t); });
    VxNimboMessenger::eventInterstitialDidClose.Add(&closes,
                                                    [&](const std::string&) { closes.push_back("house"); });
    // The dismissal carries a text with more in it than the token, so below only the token's part
    // is looked for.
    MvAd::ShowADMobInterstitialOnly("tok", "fullscreen_0");
    Frames(240); // closes by itself after a few seconds
    ASSERT_EQ(closes.size(), 1u);
    EXPECT_THAT(closes[0], testing::HasSubstr("\"token\":\"tok\""));

    EXPECT_FALSE(MvCB::HasInterstitial()) << "no house ads without the maker's services";
    sdk->SetDeveloperSettings({{"house_ads", true}});
    ASSERT_TRUE(MvCB::HasInterstitial());
    MvCB::ShowInterstitial("");
    Frame();
    sdk->CloseAd();
    Frame();
    // One entry for each close: the house interstitial must not raise the dismissal event of the
    // other kind as well.
    EXPECT_THAT(closes, testing::ElementsAre(testing::_, "house"));
}

TEST_F(EndToEndTest, SandboxPurchaseEndToEnd) {
    ASSERT_TRUE(XkJni::IsIAPSupported());
    std::vector<std::string> finished;
    // Writes product, error and quantity in one text. A missing error shows as a bare null and a
    // real one in quotes, so the two cannot be confused.
    VxNimboMessenger::eventIabPurchaseFinished.Add(
        &finished, [&](const MvPurchasePtr& p, const VxNimboMessenger::OptText& e) {
            finished.push_back(p->productId + ":" + Text(e) + ":" + std::to_string(p->quantity));
        });
    XkJni::Startpurchase("coins_small");
    EXPECT_TRUE(XkJni::IsPausedByApp());
    ASSERT_TRUE(sdk->Purchase().showing);
    // A frame would be enough for a reply that was already on its way; nothing comes because the
    // purchase still waits for ConfirmPurchase.
    Frame();
    EXPECT_TRUE(finished.empty()) << "waits for the confirmation";
    ASSERT_TRUE(sdk->ConfirmPurchase());
    Frame();
    EXPECT_THAT(finished, testing::ElementsAre("coins_small:null:1"));

    // A cancelled purchase is answered too: the same event comes with the error "failed", and the
    // product does not become owned.
    XkJni::Startpurchase("solitaire_noads");
    sdk->CancelPurchase();
    Frame();
    EXPECT_THAT(finished, testing::ElementsAre("coins_small:null:1", "solitaire_noads:\"failed\":1"));
    EXPECT_FALSE(XkJni::IsIAPNoAD());

    // The earlier cancellation must not stand in the way: the same product can be bought again,
    // and only now does no-ads hold.
    XkJni::Startpurchase("solitaire_noads");
    sdk->ConfirmPurchase();
    Frame();
    EXPECT_EQ(finished.back(), "solitaire_noads:null:1");
    EXPECT_TRUE(XkJni::IsIAPNoAD());
    XkJni::ShowAD(true, false, "tok", 0);
    EXPECT_FALSE(sdk->BannerState().visible) << "no banner once no-ads is owned";

    // The next run of the program still owns it.
    auto again = DesktopSdk::Install(dataDir);
    EXPECT_TRUE(XkJni::IsIAPNoAD());
}

TEST_F(EndToEndTest, DeviceServicesAnswerAsAPhoneWithoutTheMakersServices) {
    EXPECT_EQ(DesktopSdk::Current(), sdk.get());
    auto id = XkJni::GetDeviceId();
    ASSERT_TRUE(id);
    EXPECT_EQ(*id, sdk->DeviceId());
    EXPECT_FALSE(XkJni::GetCountryCode().empty());
    EXPECT_FALSE(XkJni::IsTestOn("TestButton"));
    EXPECT_FALSE(MvCB::HasMoreGames(true));
    EXPECT_TRUE(MvCB::GetMoreGames().empty());
    // SetUp empties the data folder, so each test counts as the first day of a new installation.
    EXPECT_EQ(MvSta::GetAppOpenDays(), 1);
    XkJni::SetNotification("Come back", "Solitaire", 3600, 11200);
    EXPECT_EQ(sdk->Notifications().count(11200), 1u);
    MvSta::Start("palisade", *id, "1.1.0.0.0", "", "");
    // The front's Start reaches the Java side under the name startV2, which is the name to look
    // for in the journal.
    EXPECT_TRUE(sdk->JournalContains("MorvelSta.startV2"));
    EXPECT_EQ(NativeCall::FailureCount(), 0u) << "every call the fronts made is one the stand-in knows";
}

TEST_F(EndToEndTest, MoreGamesComeFromTheDeveloperSettingsWithIconsOnlyFromTheCacheFolder) {
    EXPECT_FALSE(MvCB::HasMoreGames(true)) << "none by default";
    EXPECT_TRUE(MvCB::GetMoreGames().empty());
    std::filesystem::create_directories(dataDir + "/crosspromotion");
    { std::ofstream(dataDir + "/crosspromotion/heron.png") << "png"; }
    { std::ofstream(dataDir + "/outside.png") << "png"; }
    // Four entries for four rules: a complete one, an icon path that climbs out of the folder, one
    // without a package, and an icon that does not exist.
    sdk->SetDeveloperSettings(
        {{"more_games",
          {{{"name", "Heronvale"}, {"package", "com.example.heron"}, {"icon", "heron.png"}},
           {{"name", "Sneaky"}, {"package", "com.example.sneaky"}, {"icon", "../outside.png"}},
           {{"name", "No package"}},
           {{"name", "Missing icon"}, {"package", "com.example.missing"}, {"icon", "none.png"}}}}});
    ASSERT_TRUE(MvCB::HasMoreGames(true));
    std::vector<int64_t> ready;
    MvCB::eventReadyMore.Add(&ready, [&](int64_t size, int64_t caches) {
        ready.push_back(size);
        ready.push_back(caches);
    });
    MvCB::CacheMoreGames();
    Frame();
    MvCB::eventReadyMore.Remove(&ready);
    // Both numbers are 3, although only the first game has a usable icon: the second number does
    // not count the icons found.
    EXPECT_EQ(ready, (std::vector<int64_t>{3, 3}));
    std::vector<MvCBItemMoreGame> games = MvCB::GetMoreGames();
    // The entry without a package is dropped and the rest keep their order, so "Missing icon",
    // fourth in the settings, is found at index 2.
    ASSERT_EQ(games.size(), 3u) << "an entry without a package is left out";
    EXPECT_EQ(games[0].Name, "Heronvale");
    EXPECT_EQ(games[0].LocalImagePath, dataDir + "/crosspromotion/heron.png");
    EXPECT_FALSE(games[1].LocalImagePath) << "an icon name that leaves the folder is not listed";
    EXPECT_FALSE(games[2].LocalImagePath) << "an icon that is not there";
}

// The native fronts: the Java calls they make (class, method, argument kinds and values), their
// state, and what they do when a call fails.
#include "NativeTestSupport.h"

#include <gmock/gmock.h>

#include <cmath>
#include <stdexcept>

using namespace nativetest;
using engine::JavaResult;
using JavaClasses::kMorvelKit;
using JavaClasses::kMorvelSta;
using JavaClasses::kNimboAdjust;
using JavaClasses::kNimboFirebase;
using JavaClasses::kNimboGame;
using JavaClasses::kNimboIap;
using JavaClasses::kXkJni;
using testsupport::LogCapture;

namespace {

// One row of the call table. The call is run for the record it leaves on the fake bridge, so
// whatever the front returns is thrown away. The three strings after it are compared with that
// record.
struct CallCase {
    const char* what;
    std::function<void()> call;
    const char* javaClass;
    // Checking the kinds apart from the values catches a changed width or order: a method found
    // through JNI by name and signature is not found when an Int64 goes out as an Int32, even if
    // the number is the same.
    const char* signature; // method name followed by its "(…)Result" signature
    const char* values;    // the call as text
};

// Adds nothing to NativeTest, which supplies the bridge and the store; it gives these tests a
// suite name of their own and is the base PayListTest extends.
class FrontsTest : public NativeTest {};

} // namespace

// Runs a table of operations against the recording bridge and compares the Java class, the
// signature and the argument text of the last call made. To cover a further operation, add a row.
// A row checks the request alone, since no answers are set here and results are dropped; fallbacks
// and results have their own tests below.
TEST_F(FrontsTest, EveryOperationMakesItsJavaCall) {
    // In the expected text an Int64 ends in L and a Float in f, and quotes inside a string are not
    // escaped, hence "{"fps":30}". Enums are expected as numbers, and the two AdType enums differ:
    // Interstitial is 8 for MvAd but 2 for MvSta. The top bit row checks that 0x80000000 widens to
    // 2147483648 and does not turn negative. Argument order may differ between front and Java:
    // ShowBbanner takes the id after the four floats, while Java gets it before them.
    const std::vector<CallCase> cases = {
        {"XkJni.IsTestOn", [] { XkJni::IsTestOn("fps"); }, kXkJni, "isTestOn(String)Boolean",
         R"(isTestOn("fps"))"},
        {"XkJni.GotoRateApp", [] { XkJni::GotoRateApp(); }, kXkJni, "gotoRateApp()Void", "gotoRateApp()"},
        {"XkJni.DoNotificationAuthorization", [] { XkJni::DoNotificationAuthorization(); }, kXkJni,
         "doNotificationAuthorization()Void", "doNotificationAuthorization()"},
        {"XkJni.SetNotification", [] { XkJni::SetNotification("b", "t", 3600, 11200); }, kXkJni,
         "setNotificationNew(String,String,Int32,Int32)Void", R"(setNotificationNew("b","t",3600,11200))"},
        {"XkJni.CancelNotification", [] { XkJni::CancelNotification(11300); }, kXkJni,
         "cancelNotificationNew(Int32)Void", "cancelNotificationNew(11300)"},
        {"XkJni.Toast", [] { XkJni::Toast("hi"); }, kXkJni, "toast(String)Void", R"(toast("hi"))"},
        {"XkJni.GetAppVersion", [] { XkJni::GetAppVersion(); }, kXkJni, "getAppVersion()String",
         "getAppVersion()"},
        {"XkJni.GetAppId", [] { XkJni::GetAppId(); }, kXkJni, "getAppID()String", "getAppID()"},
        {"XkJni.GetCountryCode", [] { XkJni::GetCountryCode(); }, kXkJni, "getCountryCode()String",
         "getCountryCode()"},
        {"XkJni.GetBundleDisplayName", [] { XkJni::GetBundleDisplayName(); }, kXkJni,
         "getBundleDisplayName()String", "getBundleDisplayName()"},
        {"XkJni.GetSafeAreaBottom", [] { XkJni::GetSafeAreaBottom(); }, kXkJni, "getSafeAreaBottom()Int32",
         "getSafeAreaBottom()"},
        {"XkJni.ShowPrivacyPolicy", [] { XkJni::ShowPrivacyPolicy(); }, kXkJni, "showPrivacyPolicy()Void",
         "showPrivacyPolicy()"},
        {"XkJni.DoInitSdk", [] { XkJni::DoInitSdk(); }, kXkJni, "doInitSdk()Void", "doInitSdk()"},
        {"XkJni.GetServerTime", [] { XkJni::GetServerTime(); }, kMorvelKit, "getServerTime()Double",
         "getServerTime()"},
        {"XkJni.SetBackgroundModeEnable", [] { XkJni::SetBackgroundModeEnable(true); }, kMorvelKit,
         "setBackgroundModeEnable(Boolean)Void", "setBackgroundModeEnable(true)"},
        {"XkJni.IsIAPSupported", [] { XkJni::IsIAPSupported(); }, kNimboIap, "isIAPSupported()Boolean",
         "isIAPSupported()"},
        {"XkJni.Startpurchase", [] { XkJni::Startpurchase("coins_1"); }, kNimboIap, "purchase(String)Void",
         R"(purchase("coins_1"))"},
        {"MvIAP.GetSubscriptions", [] { MvIAP::GetSubscriptions(); }, kNimboIap, "getSubscriptions()String",
         "getSubscriptions()"},
        {"MvIAP.TestClearNoAd", [] { MvIAP::TestClearNoAd(); }, kNimboIap, "testClearNoAd()Void",
         "testClearNoAd()"},

        {"MvAd.Launch", [] { MvAd::Launch(); }, kXkJni, "launcheEcpm()Void", "launcheEcpm()"},
        {"MvAd.EnablePlacement", [] { MvAd::EnablePlacement("banner_0", false); }, kXkJni,
         "enableEcpmPlacement(String,Boolean)Void", R"(enableEcpmPlacement("banner_0",false))"},
        {"MvAd.EnablePlacementSubs", [] { MvAd::EnablePlacementSubs("fullscreen_0"); }, kXkJni,
         "enablePlacementSubs(String)Void", R"(enablePlacementSubs("fullscreen_0"))"},
        {"MvAd.HasAdWithGrades", [] { MvAd::HasAdWithGrades(4, "fullscreen_0"); }, kXkJni,
         "hasAdWithGrades(Int64,String)Boolean", R"(hasAdWithGrades(4L,"fullscreen_0"))"},
        {"MvAd.HasAdWithGrades top bit", [] { MvAd::HasAdWithGrades(0x80000000u, "fullscreen_0"); }, kXkJni,
         "hasAdWithGrades(Int64,String)Boolean", R"(hasAdWithGrades(2147483648L,"fullscreen_0"))"},
        {"MvAd.AdCacheCount", [] { MvAd::AdCacheCount(MvAd::AdType::RewardedVideo); }, kXkJni,
         "cacheCount(Int64)Int32", "cacheCount(16L)"},
        {"MvAd.AdCacheCountWithGrades", [] { MvAd::AdCacheCountWithGrades(MvAd::AdType::Interstitial, 7); },
         kXkJni, "cacheCountWithGrades(Int64,Int64)Int32", "cacheCountWithGrades(8L,7L)"},
        {"MvAd.HasAdWithPlatforms", [] { MvAd::HasAdWithPlatforms("fullscreen_0", 1LL << 40); }, kXkJni,
         "hasAdWithPlatforms(String,Int64)Boolean", R"(hasAdWithPlatforms("fullscreen_0",1099511627776L))"},
        {"MvAd.ShowAdWithPlatforms", [] { MvAd::ShowAdWithPlatforms("tok", "fullscreen_0", 3); }, kXkJni,
         "showAdWithPlatforms(String,String,Int64)Void", R"(showAdWithPlatforms("tok","fullscreen_0",3L))"},
        {"MvAd.HasRewardedVideoWithGrades", [] { MvAd::HasRewardedVideoWithGrades(1); }, kXkJni,
         "hasRewardedVideoWithGrades(Int64)Boolean", "hasRewardedVideoWithGrades(1L)"},
        {"MvAd.ShowVideoOnly", [] { MvAd::ShowVideoOnly("tok"); }, kXkJni, "showVideoOnly(String)Void",
         R"(showVideoOnly("tok"))"},
        {"MvAd.ShowADMobInterstitialOnly", [] { MvAd::ShowADMobInterstitialOnly("tok", "fullscreen_0"); },
         kXkJni, "showADMobInterstitialOnly(String,String)Void",
         R"(showADMobInterstitialOnly("tok","fullscreen_0"))"},
        {"MvAd.ShowBbanner", [] { MvAd::ShowBbanner("tok", 1, 2, 3, 4, "bbanner_0", true); }, kXkJni,
         "showBbanner(String,String,Float,Float,Float,Float,Boolean)Void",
         R"(showBbanner("tok","bbanner_0",1f,2f,3f,4f,true))"},
        {"MvAd.HideBbanner", [] { MvAd::HideBbanner("bbanner_0", true); }, kXkJni,
         "hideBbanner(String,Boolean)Void", R"(hideBbanner("bbanner_0",true))"},
        {"MvAd.ResumeBbanner", [] { MvAd::ResumeBbanner("bbanner_0", ""); }, kXkJni,
         "resumeBbanner(String,String)Void", R"(resumeBbanner("bbanner_0",""))"},
        {"MvAd.HasNativeAd", [] { MvAd::HasNativeAd(); }, kXkJni, "hasNativeAd()Boolean", "hasNativeAd()"},
        {"MvAd.SetNativeAdRect", [] { MvAd::SetNativeAdRect(1, 2, 3.5f, 4); }, kXkJni,
         "setNativeAdRect(Float,Float,Float,Float)Void", "setNativeAdRect(1f,2f,3.5f,4f)"},
        {"MvAd.ShowNativeAd", [] { MvAd::ShowNativeAd("", ""); }, kXkJni, "showNativeAd(String,String)Void",
         R"(showNativeAd("",""))"},
        {"MvAd.HideNativeAd", [] { MvAd::HideNativeAd(false); }, kXkJni, "hideNativeAd(Boolean)Void",
         "hideNativeAd(false)"},
        {"MvAd.IsAdPresent", [] { MvAd::IsAdPresent(); }, kXkJni, "isAdPresent()Boolean", "isAdPresent()"},
        {"MvAd.ShowConsent", [] { MvAd::ShowConsent(); }, kXkJni, "showConsent()Void", "showConsent()"},

        {"MvCB.HasInterstitial", [] { MvCB::HasInterstitial(); }, kXkJni,
         "hasMorvelInterstitialOnly()Boolean", "hasMorvelInterstitialOnly()"},
        {"MvCB.ShowInterstitial", [] { MvCB::ShowInterstitial(""); }, kXkJni,
         "showMorvelInterstitialOnly(String)Void", R"(showMorvelInterstitialOnly(""))"},
        {"MvCB.CacheBanner", [] { MvCB::CacheBanner(); }, kMorvelKit, "cacheBanner()Void", "cacheBanner()"},
        {"MvCB.HasMoreGames", [] { MvCB::HasMoreGames(true); }, kMorvelKit, "hasMore(Boolean)Boolean",
         "hasMore(true)"},
        {"MvCB.CacheMoreGames", [] { MvCB::CacheMoreGames(); }, kMorvelKit, "cacheMore()Void", "cacheMore()"},

        {"MvSta.Start short", [] { MvSta::Start("palisade"); }, kMorvelSta, "start(String)Void",
         R"(start("palisade"))"},
        {"MvSta.Start long", [] { MvSta::Start("palisade", "dev", "1.1.0.0.0", "", "{}"); }, kMorvelSta,
         "startV2(String,String,String,String,String)Void",
         R"(startV2("palisade","dev","1.1.0.0.0","","{}"))"},
        {"MvSta.GetAppOpenDays", [] { MvSta::GetAppOpenDays(); }, kMorvelSta, "getAppOpenDays()Int32",
         "getAppOpenDays()"},
        {"MvSta.GetAppOpenDaysCont", [] { MvSta::GetAppOpenDaysCont(); }, kMorvelSta,
         "getAppOpenDaysCont()Int32", "getAppOpenDaysCont()"},
        {"MvSta.OnPay", [] { MvSta::OnPay(1.5f, 20, 8, 1, ""); }, kMorvelSta,
         "onPay(Float,Int32,Int32,Int32,String)Void", R"(onPay(1.5f,20,8,1,""))"},
        {"MvSta.GetToken", [] { MvSta::GetToken(26, 4); }, kMorvelSta, "getToken(Int32,Int32)String",
         "getToken(26,4)"},
        {"MvSta.OnAdPresent", [] { MvSta::OnAdPresent("tok", MvSta::AdType::Interstitial, false); },
         kMorvelSta, "onAdPresentByToken(String,Int32,Boolean)Void", R"(onAdPresentByToken("tok",2,false))"},
        {"MvSta.OnEventBatch", [] { MvSta::OnEventBatch("/sta/ad_count", "[]"); }, kMorvelSta,
         "onEventBatch(String,String)Void", R"(onEventBatch("/sta/ad_count","[]"))"},
        {"MvSta.OnPlayLevel", [] { MvSta::OnPlayLevel(3, ""); }, kMorvelSta, "onPlayLevel(Int32,String)Void",
         R"(onPlayLevel(3,""))"},
        {"MvSta.OnLevelEnd", [] { MvSta::OnLevelEnd(3, true, 90, R"({"remain_life":60})"); }, kMorvelSta,
         "onLevelEnd(Int32,Boolean,Int32,String)Void", R"(onLevelEnd(3,true,90,"{"remain_life":60}"))"},
        {"MvSta.OnEvent", [] { MvSta::OnEvent(9, 3, "{}"); }, kMorvelSta, "onEvent(Int32,Int32,String)Void",
         R"(onEvent(9,3,"{}"))"},
        {"MvSta.OnUserData", [] { MvSta::OnUserData(R"({"fps":30})"); }, kMorvelSta, "onUserData(String)Void",
         R"(onUserData("{"fps":30}"))"},
        {"MvSta.LogTestData", [] { MvSta::LogTestData("{}"); }, kMorvelSta, "logTestData(String)Void",
         R"(logTestData("{}"))"},
        {"MvSta.ShouldTrackIap", [] { MvSta::ShouldTrackIap(); }, kXkJni, "getCountryCode()String",
         "getCountryCode()"},

        {"MvGamePlugin.OnPlayLevel", [] { MvGamePlugin::OnPlayLevel(5, 4, ""); }, kNimboGame,
         "onPlayLevel(Int32,Int32,String)Void", R"(onPlayLevel(5,4,""))"},
        {"MvGamePlugin.OnExitLevel", [] { MvGamePlugin::OnExitLevel(5, 4, ""); }, kNimboGame,
         "onExitLevel(Int32,Int32,String)Void", R"(onExitLevel(5,4,""))"},
        {"MvGamePlugin.OnLevelEnd", [] { MvGamePlugin::OnLevelEnd(5, false, 4, ""); }, kNimboGame,
         "onLevelEnd(Int32,Boolean,Int32,String)Void", R"(onLevelEnd(5,false,4,""))"},
        {"MvGamePlugin.OnUserLevel", [] { MvGamePlugin::OnUserLevel(12); }, kNimboGame,
         "onUserLevel(Int32)Void", "onUserLevel(12)"},
        {"MvFirebase.AnalyticsLogEvent", [] { MvFirebase::AnalyticsLogEvent("level3", ""); }, kNimboFirebase,
         "analyticsLogEvent(String,String)Void", R"(analyticsLogEvent("level3",""))"},
        {"MvFirebase.CrashlyticsLog", [] { MvFirebase::CrashlyticsLog("CL_ShowBanner_1"); }, kNimboFirebase,
         "crashlyticsLog(String)Void", R"(crashlyticsLog("CL_ShowBanner_1"))"},
    };
    for (const CallCase& c : cases) {
        // Without this, a front that made no call would be compared with the record of the row
        // before it, and the emptiness check below could not notice.
        bridge->ClearCalls();
        c.call();
        // Must be an ASSERT: back() on an empty list is undefined behaviour. It ends the whole
        // test, so the rows after a silent front are not run.
        ASSERT_FALSE(bridge->Calls().empty()) << c.what;
        // Taking the last record lets a front ask Java something first, such as whether ads were
        // bought off, and still match its row. A front that made another call after its main one
        // would fail here.
        const auto& call = bridge->Calls().back();
        EXPECT_EQ(call.javaClass, c.javaClass) << c.what;
        EXPECT_EQ(call.method + call.Signature(), c.signature) << c.what;
        EXPECT_EQ(call.ToString(), c.values) << c.what;
    }
}

// The fronts that open a full-screen view must set the flag themselves while making the call,
// because nothing in this test sends a message back from Java. With an argument IsPausedByApp
// writes the flag, without one it reads it.
TEST_F(FrontsTest, FullScreenViewsMarkTheComingPauseAsTheGamesOwn) {
    const std::vector<std::pair<const char*, std::function<void()>>> openers = {
        {"ShowAdWithPlatforms", [] { MvAd::ShowAdWithPlatforms("t", "fullscreen_0", 1); }},
        {"ShowVideoOnly", [] { MvAd::ShowVideoOnly("t"); }},
        {"ShowADMobInterstitialOnly", [] { MvAd::ShowADMobInterstitialOnly("t", "fullscreen_0"); }},
        {"MvCB.ShowInterstitial", [] { MvCB::ShowInterstitial(""); }},
        {"MvIAP.StartPurchase", [] { MvIAP::StartPurchase("p"); }},
    };
    for (auto& [name, open] : openers) {
        // The flag keeps its value between rows, so without this reset the first opener would make
        // the later ones pass whatever they did.
        XkJni::IsPausedByApp(false);
        open();
        EXPECT_TRUE(XkJni::IsPausedByApp()) << name;
    }
    // The last opener left the flag set; it has to be lowered before the queries can show that
    // they do not raise it.
    XkJni::IsPausedByApp(false);
    MvAd::HasRewardedVideoWithGrades(1);
    MvCB::HasInterstitial();
    EXPECT_FALSE(XkJni::IsPausedByApp()) << "queries leave the flag alone";
}

// ShowAD is asked for a visible banner both times, and the ownership answer decides what reaches
// Java and what XkJni::banner remembers.
TEST_F(FrontsTest, BannerStaysHiddenWhileNoAdsIsOwned) {
    bridge->Answer(kNimboIap, "isIAPNoAD", JavaResult::Boolean(true));
    // Java receives the order visible, top, tracker, token, unlike the C++ parameters. The wanted
    // true becomes false because no-ads is owned, yet the call is still made, and the token and
    // tracker are stored for the hidden banner as well.
    XkJni::ShowAD(true, false, "tok", 0);
    const auto* call = bridge->Last(kXkJni, "showAD");
    ASSERT_NE(call, nullptr);
    EXPECT_EQ(call->ToString(), R"(showAD(false,false,0,"tok"))");
    EXPECT_FALSE(XkJni::banner.visible);
    EXPECT_EQ(XkJni::banner.token, "tok");
    EXPECT_EQ(XkJni::banner.tracker, 0);

    // Changing the answer is enough to bring the banner back, which shows that ShowAD asks about
    // ownership anew and does not hold on to the earlier yes.
    bridge->Answer(kNimboIap, "isIAPNoAD", JavaResult::Boolean(false));
    XkJni::ShowAD(true, true, "t2", 2);
    // Last cannot be null here, since the first half already left a showAD record. If the second
    // ShowAD made no call, the old record would be found and the text would differ.
    EXPECT_EQ(bridge->Last(kXkJni, "showAD")->ToString(), R"(showAD(true,true,2,"t2"))");
    EXPECT_TRUE(XkJni::banner.visible);
    EXPECT_TRUE(XkJni::banner.top);
}

// Covers fronts that decide on the C++ side not to call Java, or that give a fixed answer. Most
// checks count the calls of one Java method, and the same count rising to 1 later proves that the
// name being counted is the right one.
TEST_F(FrontsTest, DeviceBridgeSkipsCallsItNeedsNot) {
    XkJni::Toast("");
    EXPECT_EQ(bridge->Count(kXkJni, "toast"), 0u) << "an empty toast makes no call";
    bridge->Answer(kNimboIap, "isIAPNoAD", JavaResult::Boolean(true));
    XkJni::CacheStartInterstitial();
    EXPECT_EQ(bridge->Count(kXkJni, "cacheStartInterstitial"), 0u);
    bridge->Answer(kNimboIap, "isIAPNoAD", JavaResult::Boolean(false));
    XkJni::CacheStartInterstitial();
    EXPECT_EQ(bridge->Count(kXkJni, "cacheStartInterstitial"), 1u);
    EXPECT_FALSE(XkJni::IsPreviewVersionOn());
    EXPECT_FALSE(XkJni::IsLowEndDevice());
    EXPECT_EQ(XkJni::IsHapticFeedBackSupported(), 0);
    // Compares the total number of records, not the count of one method, so a haptic request would
    // be noticed under whatever Java name it went out.
    size_t calls = bridge->Calls().size();
    XkJni::HapticFeedBackOccurre(1);
    EXPECT_EQ(bridge->Calls().size(), calls);
}

// Screen pixels are divided by the scale, 1.5 here, to get canvas units: a full 1080 by 1920
// screen becomes 720 by 1280. The steps build on each other, as the metrics source and the bridge
// answers stay in force until they are replaced.
TEST_F(FrontsTest, SafeAreaAndBannerHeightAreInCanvasUnits) {
    XkJni::SetScreenMetricsSource([] { return XkJni::ScreenMetrics{1080, 1920, {0, 0, 1080, 1920}, 1.5f}; });
    EXPECT_FALSE(XkJni::IsIphoneX());
    engine::Rect full = XkJni::GetSafetyArea(true);
    EXPECT_FLOAT_EQ(full.y, 0);
    EXPECT_FLOAT_EQ(full.height, 1920 / 1.5f);
    EXPECT_FLOAT_EQ(full.width, 1080 / 1.5f);

    // Set after the full-screen checks on purpose: the metrics still describe a screen without
    // insets, so the change of IsIphoneX to true can come from this answer alone.
    bridge->Answer(kXkJni, "getSafeAreaBottom", JavaResult::Int32(30));
    EXPECT_TRUE(XkJni::IsIphoneX()) << "a bottom inset alone counts";
    // The safe rectangle starts at y 0 but is 120 pixels shorter than the screen. The missing
    // strip counts as the top inset, so the y of the metrics is measured from the bottom and the y
    // of the result from the top.
    XkJni::SetScreenMetricsSource([] { return XkJni::ScreenMetrics{1080, 1920, {0, 0, 1080, 1800}, 1.5f}; });
    engine::Rect notch = XkJni::GetSafetyArea(true);
    // 1920 - 1800 = 120 pixels, and 120 / 1.5 = 80 units.
    EXPECT_FLOAT_EQ(notch.y, 120 / 1.5f) << "the top inset";
    // The bottom inset reported by Java comes off the height as well: 1800 - 30 = 1770 pixels, or
    // 1180 units.
    EXPECT_FLOAT_EQ(notch.height, (1800 - 30) / 1.5f);

    // Java reports the height in pixels: 150 / 1.5 = 100 units, with the scale of the metrics set
    // last.
    bridge->Answer(kXkJni, "getAdHeight", JavaResult::Float(150));
    EXPECT_FLOAT_EQ(XkJni::GetAdHeight(), 100);
}

// A failed call must not reach the game as an exception; it gets an empty or false value, or the
// device clock in the case of the server time. The test goes through a named Java error, a bridge
// that throws, and no bridge at all.
TEST_F(FrontsTest, FailedCallsGiveFallbacksAndOneLogLinePerMethod) {
    // Has to exist before the first failing call: a method logs its failure once, so a line
    // written earlier could not be seen again.
    LogCapture log;
    bridge->Fail(kXkJni, "getDeviceId", "java.lang.NoSuchMethodError");
    bridge->Fail(kXkJni, "isTestOn", "java.lang.RuntimeException");
    EXPECT_FALSE(XkJni::GetDeviceId().has_value());
    EXPECT_FALSE(XkJni::IsTestOn("fps"));
    EXPECT_FALSE(XkJni::IsTestOn("TestButton"));
    // No failure is set for this method, so the empty string is the plain result of an unanswered
    // call and adds to neither of the two counts below.
    EXPECT_EQ(XkJni::GetCountryCode(), "");
    // getDeviceId fails once and isTestOn twice. That makes two methods and two lines, but three
    // failures in the counter, which goes up with each failed call.
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 2u) << "one line per failing method, not per call";
    EXPECT_EQ(NativeCall::FailureCount(), 3u);

    bridge->Fail(kMorvelKit, "getServerTime");
    // A fixed clock makes the fallback exact; with the real one the time could only be checked
    // roughly.
    engine::Time::SetWallClock(std::make_shared<engine::ManualWallClock>(1'700'000'000.0));
    EXPECT_DOUBLE_EQ(XkJni::GetServerTime(), 1'700'000'000.0) << "the device clock stands in";
    // The clock is global to the engine, so the manual one has to be taken out again or code
    // running later would still read the fixed time.
    engine::Time::SetWallClock(nullptr);

    // A bridge that throws is a failure like any other.
    bridge->AnswerWith(kNimboIap, "isIAPSupported", [](const engine::JavaArgs&) -> JavaResult {
        // Thrown from inside the bridge as a C++ exception, unlike the failures above, which are
        // set up by name. The front must catch it, return its fallback and carry the message text
        // into the error line.
        throw std::runtime_error("JNI exception");
    });
    EXPECT_FALSE(XkJni::IsIAPSupported());
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "JNI exception"));

    // Without any bridge at all.
    engine::JavaBridge::Set(nullptr);
    // With no bridge set the fronts must not dereference it; they give the same kinds of fallback
    // as after a failed call, false and the empty string.
    EXPECT_FALSE(MvAd::HasRewardedVideoWithGrades(1));
    EXPECT_EQ(MvSta::GetToken(1, 1), "");
}

// A null string and an empty one both become nullopt, so callers have a single case of "no id" to
// handle and cannot take an empty text for a real id.
TEST_F(FrontsTest, DeviceIdIsNothingWhenTheBridgeGivesNone) {
    bridge->Answer(kXkJni, "getDeviceId", JavaResult::String(std::nullopt));
    EXPECT_FALSE(XkJni::GetDeviceId().has_value());
    bridge->Answer(kXkJni, "getDeviceId", JavaResult::String(""));
    EXPECT_FALSE(XkJni::GetDeviceId().has_value());
    bridge->Answer(kXkJni, "getDeviceId", JavaResult::String("abc"));
    EXPECT_EQ(XkJni::GetDeviceId(), "abc");
}

// ---- consent ----

TEST_F(FrontsTest, ConsentAnswerIsStoredAsGivenAndAskedOnce) {
    // While no answer is stored, NeedConsent passes on what Java says. The rest of the test
    // follows one answer from the message through the event and the store, and then a second round
    // after the screen is shown again.
    bridge->Answer(kXkJni, "needConsent", JavaResult::Boolean(true));
    EXPECT_TRUE(MvAd::NeedConsent());
    std::vector<bool> answers;
    // The address of the vector serves as the owner key of this handler; the handler itself
    // receives the answer already turned into a bool.
    MvAd::eventConsentDimiss.Add(&answers, [&](bool consent) { answers.push_back(consent); });
    MvAd::ShowConsent();
    MvAd::ShowConsent();
    EXPECT_EQ(VxNimboMessenger::eventConsentDismiss.Count(), 1u) << "one handler however often it is shown";

    // Called for its effect, ahead of the first Deliver, as in the other tests that deliver
    // messages; its result is not used.
    Platform::NimboMessenger();
    engine::JavaBridge::Deliver("NimboMessenger", "onConsentDismissWithResult", "0");
    EXPECT_THAT(answers, testing::ElementsAre(false));
    // The -1 is what the read gives when the key is missing, so an answer that was not stored does
    // not pass for a refusal.
    EXPECT_EQ(Store().GetInt(MvAd::kConsentKey, -1), MvAd::kConsentRefused)
        << "a refusal is not stored as consent";
    EXPECT_FALSE(MvAd::HasConsent());
    EXPECT_EQ(Store().PendingChanges(), 0u) << "saved at once";
    // The handler that ShowConsent added is gone after one reply. This is why the late reply below
    // changes nothing, and why ShowConsent must run again before a new answer is taken.
    EXPECT_EQ(VxNimboMessenger::eventConsentDismiss.Count(), 0u);

    // NeedConsent already called Java once at the top of the test; that record must go before a
    // count of zero can mean anything.
    bridge->ClearCalls();
    EXPECT_FALSE(MvAd::NeedConsent()) << "answered: the screen is not asked again";
    EXPECT_EQ(bridge->Count(kXkJni, "needConsent"), 0u);
    engine::JavaBridge::Deliver("NimboMessenger", "onConsentDismissWithResult", "1");
    EXPECT_EQ(answers.size(), 1u) << "a late second reply reaches nobody";

    // Puts the handler back, so the next reply counts and replaces the stored refusal.
    MvAd::ShowConsent();
    engine::JavaBridge::Deliver("NimboMessenger", "onConsentDismissWithResult", "1");
    EXPECT_EQ(Store().GetInt(MvAd::kConsentKey, -1), MvAd::kConsentGiven);
    EXPECT_TRUE(MvAd::HasConsent());
}

// OnAppUpdate fills the consent key only if it is empty. The value it writes settles the question
// without answering it: NeedConsent is false and does not ask Java, while HasConsent is false too.
TEST_F(FrontsTest, AppUpdateMarksAnOldInstallationWithoutInventingConsent) {
    MvAd::OnAppUpdate();
    EXPECT_EQ(Store().GetInt(MvAd::kConsentKey, -1), MvAd::kConsentNotAsked);
    EXPECT_FALSE(MvAd::HasConsent());
    EXPECT_FALSE(MvAd::NeedConsent());
    EXPECT_EQ(bridge->Count(kXkJni, "needConsent"), 0u);

    // Puts real answers in place, one given and one refused, to show that a later update leaves
    // both alone. If the update wrote without looking, a refusal or a consent would be lost.
    Store().SetInt(MvAd::kConsentKey, MvAd::kConsentGiven);
    Store().Save();
    MvAd::OnAppUpdate();
    EXPECT_EQ(Store().GetInt(MvAd::kConsentKey, -1), MvAd::kConsentGiven) << "an answer is never overwritten";
    Store().SetInt(MvAd::kConsentKey, MvAd::kConsentRefused);
    MvAd::OnAppUpdate();
    EXPECT_EQ(Store().GetInt(MvAd::kConsentKey, -1), MvAd::kConsentRefused);
}

// ---- purchases ----

TEST_F(FrontsTest, PriceLookUpJoinsIdsWithBars) {
    // The bar stands between ids, not after the last one, so a single id goes out bare. An empty
    // list still makes the call, with an empty string.
    const std::vector<std::pair<std::vector<std::string>, std::string>> cases = {
        {{"a", "b", "c"}, R"(validate("a|b|c"))"}, {{"a"}, R"(validate("a"))"}, {{}, R"(validate(""))"}};
    for (auto& [ids, expected] : cases) {
        XkJni::ValidateIAPIds(ids);
        EXPECT_EQ(bridge->Last(kNimboIap, "validate")->ToString(), expected);
    }
}

// Two calls must give two Java calls: the answer is not cached, so a purchase made in between
// would be noticed. A delegate that returns true is enough for a yes even though Java still says
// no.
TEST_F(FrontsTest, NoAdsIsAskedEveryTimeThenTheDelegate) {
    MvIAP::IsIAPNoAD();
    MvIAP::IsIAPNoAD();
    EXPECT_EQ(bridge->Count(kNimboIap, "isIAPNoAD"), 2u);
    EXPECT_FALSE(Platform::IsNoADs());
    MvIAP::delegateCheckNoAd = [] { return true; };
    EXPECT_TRUE(MvIAP::IsIAPNoAD());
}

TEST_F(FrontsTest, PurchaseRecordsParseTheBillingObject) {
    // One billing text and the record expected from it. The time is 64 bits wide because
    // milliseconds such as 1700000000123 do not fit into 32.
    struct Row {
        const char* json;
        std::string productId;
        int quantity;
        int64_t time;
        bool subscription;
        bool autoRenewing;
    };
    // What makes a record a subscription is the presence of autoRenewing, not its value: with
    // false it is a subscription that will not renew. A missing quantity counts as 1, and so does
    // one written as the string "2", while 2.9 is cut to 2. A time written as 1.7e12 is read as
    // the whole number. A missing productId gives an empty id, not a failed parse.
    const std::vector<Row> rows = {
        {R"({"productId":"p","quantity":2,"purchaseTime":1700000000123})", "p", 2, 1700000000123, false,
         false},
        {R"({"productId":"s","autoRenewing":false,"orderId":"x"})", "s", 1, 0, true, false},
        {R"({"productId":"s","autoRenewing":true})", "s", 1, 0, true, true},
        {R"({"quantity":"2"})", "", 1, 0, false, false},
        {R"({"productId":"p","purchaseTime":1.7e12,"quantity":2.9})", "p", 2, 1700000000000, false, false},
    };
    for (auto& r : rows) {
        auto p = MvPurchase::Parse(r.json);
        // Ends the test on a failed parse, since the checks below dereference the result.
        ASSERT_TRUE(p) << r.json;
        EXPECT_EQ(p->productId, r.productId) << r.json;
        EXPECT_EQ(p->quantity, r.quantity) << r.json;
        EXPECT_EQ(p->purchaseTimeMs, r.time) << r.json;
        EXPECT_EQ(p->isSubscription, r.subscription) << r.json;
        EXPECT_EQ(p->isAutoRenewing, r.autoRenewing) << r.json;
    }
    // Text that is not JSON and JSON that is not an object both give no record, so callers must
    // test the result before using it.
    EXPECT_FALSE(MvPurchase::Parse("not json"));
    EXPECT_FALSE(MvPurchase::Parse("[]"));
}

// Follows mSubs through its three sources: the list read by Init, single purchase messages, and a
// full list message that replaces everything held before.
TEST_F(FrontsTest, SubscriptionsFollowTheirMessages) {
    // Must be set before Init, which reads the list. Of the three records the second has no id and
    // is dropped, and the other two share the id "a", so one entry remains.
    bridge->Answer(
        kNimboIap, "getSubscriptions",
        JavaResult::String(R"([{"productId":"a","autoRenewing":true},{"quantity":1},{"productId":"a"}])"));
    MvIAP& iap = MvIAP::Instance();
    iap.Init();
    ASSERT_EQ(iap.mSubs.size(), 1u) << "a record without an id is left out at start";
    // The later "a" has no autoRenewing and is kept all the same: the start list is not filtered
    // by kind, unlike the purchase message below. The other checks use count, because operator[]
    // would add a missing key.
    EXPECT_FALSE(iap.mSubs["a"]->isSubscription) << "a later record with the same id replaces the earlier";

    Platform::NimboMessenger();
    engine::JavaBridge::Deliver("NimboMessenger", "productPurchaseSucceeded",
                                R"({"productId":"vip","autoRenewing":true})");
    EXPECT_EQ(iap.mSubs.count("vip"), 1u);
    // Without autoRenewing this parses as a plain purchase, so it does not enter the map.
    engine::JavaBridge::Deliver("NimboMessenger", "productPurchaseSucceeded", R"({"productId":"coins"})");
    EXPECT_EQ(iap.mSubs.count("coins"), 0u) << "only subscriptions";
    // The failure message carries a bare product id, not a billing object.
    engine::JavaBridge::Deliver("NimboMessenger", "productPurchaseFailed", "vip2");
    EXPECT_EQ(iap.mSubs.count("vip2"), 0u);
    // The map held "a" and "vip" before this message; a size of 1 shows that the list replaces the
    // map and is not merged into it. An empty list therefore clears it.
    engine::JavaBridge::Deliver("NimboMessenger", "onSubscriptions",
                                R"([{"productId":"b","autoRenewing":true}])");
    EXPECT_EQ(iap.mSubs.size(), 1u);
    EXPECT_EQ(iap.mSubs.count("b"), 1u);
    engine::JavaBridge::Deliver("NimboMessenger", "onSubscriptions", "[]");
    EXPECT_TRUE(iap.mSubs.empty());
}

// A purchase whose record cannot be read may already be paid for. Raising the finished event would
// mean granting or refusing it without knowing the product, so the front logs an error and raises
// nothing.
TEST_F(FrontsTest, AnUnreadablePurchaseIsLeftPendingNotLost) {
    Platform::NimboMessenger();
    int finished = 0;
    VxNimboMessenger::eventIabPurchaseFinished.Add(&finished,
                                                   [&](const MvPurchasePtr&, const auto&) { ++finished; });
    LogCapture log;
    // The text breaks off after a comma. The id could be picked out by eye, but the object is not
    // closed and the parse must fail as a whole.
    engine::JavaBridge::Deliver("NimboMessenger", "productPurchaseSucceeded", "{\"productId\":\"coins_1\",");
    EXPECT_EQ(finished, 0) << "neither granted nor reported as failed";
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "left pending for the restore"));
    // The broken text has to be handled as an expected case; a parser exception escaping into the
    // message delivery would be logged at this level.
    EXPECT_EQ(log.Count(engine::LogLevel::Exception), 0u);
}

// ---- statistics ----

TEST_F(FrontsTest, ABFlagsReadTheHeldVersion) {
    // Has to come before Start, which hands over the version as its third argument.
    EXPECT_FALSE(MvSta::IsABVersionOn(0)) << "no version held";
    MvSta::Start("palisade", "dev", "1.1.0.0.0", "", "");
    // The version is split at the dots and the index picks a part: "1.1.0.0.0" has 1 at indexes 0
    // and 1 and 0 at 2 to 4. Indexes outside the parts, -1 and 5, are off and not an error.
    const std::vector<std::pair<int, bool>> flags = {{-1, false}, {0, true},  {1, true}, {2, false},
                                                     {3, false},  {4, false}, {5, false}};
    for (auto& [index, on] : flags)
        EXPECT_EQ(MvSta::IsABVersionOn(index), on) << index;
    EXPECT_TRUE(MvSta::IsStarted());
    // The cloud version replaces the one given to Start. In "1.1.1.0.1" the parts at 2 and 4 are
    // now 1, where both were 0 before.
    MvSta::SetABVersionByCloud("1.1.1.0.1");
    EXPECT_TRUE(MvSta::IsABVersionOn(2));
    EXPECT_TRUE(MvSta::IsABVersionOn(4));
    // Part 1 is "01", which would be 1 if it were read as a number; the comparison is made on the
    // text.
    MvSta::SetABVersionByCloud("1.01.1");
    EXPECT_FALSE(MvSta::IsABVersionOn(1)) << "exactly \"1\"";
}

// The country code is compared without regard to case. An empty code, which is also what a failed
// call gives, counts as a country where pays are tracked. The code is asked anew for each row, so
// changing the answer is enough.
TEST_F(FrontsTest, RealMoneyPaysAreNotTrackedInChina) {
    const std::vector<std::pair<const char*, bool>> countries = {
        {"CN", false}, {"cn", false}, {"Cn", false}, {"US", true}, {"", true}};
    for (auto& [code, track] : countries) {
        bridge->Answer(kXkJni, "getCountryCode", JavaResult::String(code));
        EXPECT_EQ(MvSta::ShouldTrackIap(), track) << code;
    }
}

namespace {
// Runs the pay list on a clock the test moves by hand, starting at 10:00 UTC on kDay0. A start in
// the middle of the day makes it visible that entries carry the midnight and not the moment of the
// pay.
class PayListTest : public FrontsTest {
protected:
    void SetUp() override {
        // The base goes first so that its own set-up cannot undo the clock; TearDown takes the
        // reverse order.
        FrontsTest::SetUp();
        clock = std::make_shared<engine::ManualWallClock>(kDay0 + 10 * 3600.0, 0);
        engine::Time::SetWallClock(clock);
    }
    void TearDown() override {
        engine::Time::SetWallClock(nullptr);
        FrontsTest::TearDown();
    }
    // Parses the saved text anew on every use, so the checks see what was written to the store and
    // not what MvSta holds in memory. A missing key reads as an empty list, while malformed text
    // would throw and fail the test.
    nlohmann::json Stored() { return nlohmann::json::parse(Store().GetString(MvSta::kPay7DKey, "[]")); }
    static constexpr double kDay0 = 1'700'006'400.0; // a UTC midnight
    // Shared with engine::Time, so a Set on this pointer moves the time the fronts read.
    std::shared_ptr<engine::ManualWallClock> clock;
};
} // namespace

// Start alone creates and saves an entry of value 0 for today; pays of the same day are then added
// to it and make no new entry.
TEST_F(PayListTest, StartCreatesTodaysEntryAndPaysAddUp) {
    MvSta::Start("palisade");
    ASSERT_EQ(Stored().size(), 1u) << "a fresh installation stores today at once";
    EXPECT_DOUBLE_EQ(Stored()[0]["time"].get<double>(), kDay0);
    EXPECT_EQ(Stored()[0]["value"].get<double>(), 0);
    EXPECT_EQ(Store().PendingChanges(), 0u);

    MvSta::OnPay(0.99f, 21, 3, static_cast<int>(MvSta::IapType::Dollars), "");
    MvSta::OnPay(4.99f, 20, 3, static_cast<int>(MvSta::IapType::Dollars), "");
    ASSERT_EQ(Stored().size(), 1u);
    EXPECT_NEAR(Stored()[0]["value"].get<double>(), 5.98, 1e-4);
    // A float 0.99 widened to double is about 0.9900000095, so a plain sum would print a long
    // tail. Four characters mean that the sum was rounded before it was written.
    EXPECT_EQ(Stored()[0]["value"].dump().size(), 4u) << "written as 5.98, not with float noise";

    MvSta::OnPay(100, 20, 3, static_cast<int>(MvSta::IapType::Coins), "");
    EXPECT_NEAR(Stored()[0]["value"].get<double>(), 5.98, 1e-4) << "coins never enter the list";
    EXPECT_EQ(bridge->Count(kMorvelSta, "onPay"), 3u) << "but every pay reaches the SDK";
}

// An entry belongs to a UTC day, so the age of the last pay does not matter. Days 0 to 8 each get
// an entry, nine in all, and the two oldest are dropped, which leaves days 2 to 8.
TEST_F(PayListTest, EntriesAreDaysAndTheListKeepsSeven) {
    MvSta::Start("palisade");
    clock->Set(kDay0 + 23 * 3600.0);
    MvSta::OnPay(1, 20, 1, 0, "");
    EXPECT_EQ(Stored().size(), 1u) << "23 hours after the stored midnight is still that day";
    clock->Set(kDay0 + 25 * 3600.0);
    MvSta::OnPay(2, 20, 1, 0, "");
    ASSERT_EQ(Stored().size(), 2u) << "25 hours after it is a new day";
    // The new entry is stamped with the midnight of the second day, not with 01:00, the time of
    // the pay.
    EXPECT_DOUBLE_EQ(Stored()[1]["time"].get<double>(), kDay0 + 86400.0);
    // Each pay falls at 02:00 of its day, so every round opens a new entry and, once seven are
    // held, pushes out the oldest.
    for (int day = 2; day <= 8; ++day) {
        clock->Set(kDay0 + day * 86400.0 + 7200.0);
        MvSta::OnPay(1, 20, 1, 0, "");
    }
    ASSERT_EQ(Stored().size(), 7u);
    EXPECT_DOUBLE_EQ(Stored()[0]["time"].get<double>(), kDay0 + 2 * 86400.0) << "the oldest went";

    // A new process reads the stored list back and keeps adding to it.
    MvSta::Reset();
    // The clock still stands on day 8, whose entry is in the stored list, so Start finds it and
    // adds none; the count stays at seven.
    MvSta::Start("palisade");
    EXPECT_EQ(MvSta::PayList().size(), 7u);
}

// Text that cannot be parsed counts as an empty list, and the entry for today is then saved over
// it. Stored() parses the key itself, so it would throw if the broken text were still there.
TEST_F(PayListTest, AnUnreadableStoredListStartsAgain) {
    Store().SetString(MvSta::kPay7DKey, "{not a list");
    MvSta::Start("palisade");
    EXPECT_EQ(Stored().size(), 1u);
}

// The first id arrives before anyone listens: it must do no harm, and it is not kept for later, as
// "x" is missing from the result. A missing id is passed on as nullopt and not left out.
TEST_F(FrontsTest, AccountIdEventOnlyWithASubscriber) {
    MvGamePlugin::OnAccountIdChanged("x");
    std::vector<std::optional<std::string>> ids;
    MvGamePlugin::eventAccountId.Add(&ids, [&](const std::optional<std::string>& id) { ids.push_back(id); });
    MvGamePlugin::OnAccountIdChanged(std::nullopt);
    MvGamePlugin::OnAccountIdChanged("acc");
    EXPECT_THAT(ids, testing::ElementsAre(std::nullopt, std::optional<std::string>("acc")));
}

// ---- cross-promotion ----

TEST_F(FrontsTest, MoreGamesListIsReadTolerantly) {
    // hasMore acts as a gate: when it says no, the result is empty without a request for the list.
    bridge->Answer(kMorvelKit, "hasMore", JavaResult::Boolean(false));
    EXPECT_TRUE(MvCB::GetMoreGames().empty());
    EXPECT_EQ(bridge->Count(kMorvelKit, "getMoreGames"), 0u) << "no list is asked without games";

    bridge->Answer(kMorvelKit, "hasMore", JavaResult::Boolean(true));
    // Anything other than an array gives no games. Inside an array a null is skipped, but the
    // number 5 still yields an item, as the empty object does, so the last text gives 2.
    const std::vector<std::pair<std::optional<std::string>, size_t>> texts = {
        {std::nullopt, 0},         {"", 0},       {"not json", 0},
        {R"({"package":"x"})", 0}, {"[null]", 0}, {"[{}, null, 5]", 2}};
    for (auto& [text, count] : texts) {
        bridge->Answer(kMorvelKit, "getMoreGames", JavaResult::String(text));
        EXPECT_EQ(MvCB::GetMoreGames().size(), count) << text.value_or("null");
    }

    // One full record and one with a package alone: the first shows how keys map to fields, the
    // second the defaults. A missing jump mode reads as 0, which is InApp, and a missing tracker
    // stays unset and does not become an empty string.
    bridge->Answer(kMorvelKit, "getMoreGames", JavaResult::String(R"([
        {"package":"com.x","icon_url":"i","store_url":"s","name":"X","ios_jump_mode":1,
         "adjust_tracker":"trk","adjust_creative":"cr","c_tag":3,"c_native_img_url":"l"},
        {"package":"com.y"}])"));
    auto games = MvCB::GetMoreGames();
    ASSERT_EQ(games.size(), 2u);
    EXPECT_EQ(games[0].StoreJumpAction, MvCBStoreJumpAction::JumpOut);
    EXPECT_EQ(games[0].Tag, 3);
    EXPECT_EQ(games[1].StoreJumpAction, MvCBStoreJumpAction::InApp);
    EXPECT_EQ(games[1].Tag, 0);
    EXPECT_FALSE(games[1].AdjustTracker.has_value());
    // Writing back gives all nine keys, with null for missing texts and 0 for missing numbers. The
    // comparison covers the order too: the keys follow the incoming record and are not sorted by
    // name, as a default nlohmann::json would write them.
    EXPECT_EQ(games[1].ToJsonData().dump(),
              R"({"package":"com.y","icon_url":null,"store_url":null,"name":null,"ios_jump_mode":0,)"
              R"("adjust_tracker":null,"adjust_creative":null,"c_tag":0,"c_native_img_url":null})");
}

TEST_F(FrontsTest, MoreGamesTrackingGoesThroughTheAttributionFront) {
    // The app id becomes an argument of the tracking call, so it has to be answered before the
    // item is presented.
    bridge->Answer(kXkJni, "getAppID", JavaResult::String("palisade"));
    MvCBItemMoreGame tracked;
    tracked.AdjustTracker = "trk";
    tracked.AdjustCreative = "cr";
    MvCB::OnMoreGameItemDidPresent(tracked);
    const auto* impression = bridge->Last(kNimboAdjust, "adjustTrackUrl");
    ASSERT_NE(impression, nullptr);
    EXPECT_EQ(impression->Signature(), "(String,String,String,String,String)Void");
    EXPECT_EQ(impression->args[0].s, MvCB::kImpressionUrl);
    // The address goes out as a template with its placeholders still in it; the tracker, app id,
    // campaign and creative travel beside it as separate arguments.
    EXPECT_THAT(*impression->args[0].s,
                testing::HasSubstr("/impression/{tracker}?campaign={campaign_macro}"));
    // Cuts the text at the tracker to compare the other four arguments without repeating the long
    // address.
    EXPECT_EQ(impression->ToString().substr(impression->ToString().find("\"trk\"")),
              R"("trk","palisade","more","cr"))");

    // A click does two things: it tracks with its own address, and it tells the SDK about the
    // click.
    MvCB::OnMoreGameItemDidClick(tracked);
    EXPECT_EQ(bridge->Last(kNimboAdjust, "adjustTrackUrl")->args[0].s, MvCB::kClickUrl);
    EXPECT_EQ(bridge->Count(kMorvelKit, "onMoreItemDidClick"), 1u);

    // A default item has no tracker. Both of its events must skip the tracking call, and the
    // records are cleared first because the tracked item left some of the same names.
    MvCBItemMoreGame untracked;
    bridge->ClearCalls();
    MvCB::OnMoreGameItemDidPresent(untracked);
    MvCB::OnMoreGameItemDidClick(untracked);
    EXPECT_EQ(bridge->Count(kNimboAdjust, "adjustTrackUrl"), 0u) << "no tracker, nothing tracked";
    EXPECT_EQ(bridge->Count(kMorvelKit, "onMoreItemDidClick"), 1u) << "the click still reaches the SDK";
}

// The native message receiver: every message with its edge texts, with and without handlers,
// delivered through the bridge to the object "NimboMessenger".
#include "NativeTestSupport.h"

#include <gmock/gmock.h>

#include <functional>
#include <map>

using namespace nativetest;
using testsupport::LogCapture;

namespace {

// Renders a purchase as {productId,quantity,purchaseTimeMs,isSubscription,isAutoRenewing}, the
// form the expected lines in AllCases are written in, so reordering a field here breaks those
// strings. A null pointer becomes null instead of being dereferenced. For example, product p
// bought twice at 1700000000123 gives {"p",2,1700000000123,false,false}.
std::string Purchase(const MvPurchasePtr& p) {
    if (!p) return "null";
    return "{" + Text(p->productId) + "," + std::to_string(p->quantity) + "," +
           std::to_string(p->purchaseTimeMs) + "," + Flag(p->isSubscription) + "," + Flag(p->isAutoRenewing) +
           "}";
}

// Text writes a missing value as null and an empty one as "", and the cases rely on that
// difference: data with network 5 and no tracker token is expected as {"",null,"ad-9"}.
std::string Attribution(const SDKAdjust::Attribution& a) {
    return "{" + Text(a.trackerToken) + "," + Text(a.network) + "," + Text(a.adid) + "}";
}

// Subscribes a recording handler to every event of the receiver and of the fronts it feeds.
class EventLog {
public:
    // One entry per handler call, in the order the calls happen. Tests compare the whole vector,
    // so an extra, missing or swapped event shows up as a difference.
    std::vector<std::string> lines;

    // The handlers capture this, so the EventLog must stay alive until the events are cleared;
    // ResetNativeState does that in the fixture's TearDown. The names written here have to match
    // the ones AllCases builds, since the two sides meet only as text.
    void SubscribeAll() {
        using R = VxNimboMessenger;
        // Holds every event that carries one text: the 42 named in kPlainMessages and the six that
        // kAdMessages lists as then. The pointers lead to static events, so the table itself may
        // go away once the loop has subscribed.
        const std::vector<std::pair<const char*, R::TextEvent*>> text = {
            {"eventEcpmDidLaunch", &R::eventEcpmDidLaunch},
            {"eventConsentDismiss", &R::eventConsentDismiss},
            {"eventAuthEnterGame", &R::eventAuthEnterGame},
            {"eventAttContinue", &R::eventAttContinue},
            {"eventWillPresentNotification", &R::eventWillPresentNotification},
            {"eventDidReceiveNotification", &R::eventDidReceiveNotification},
            {"eventStartInterstitialDidClose", &R::eventStartInterstitialDidClose},
            {"eventStartInterstitialDidShow", &R::eventStartInterstitialDidShow},
            {"eventStartInterstitialDidClick", &R::eventStartInterstitialDidClick},
            {"eventInterstitialDidShow", &R::eventInterstitialDidShow},
            {"eventInterstitialDidClick", &R::eventInterstitialDidClick},
            {"eventInterstitialDidClose", &R::eventInterstitialDidClose},
            {"eventStickeeDidShow", &R::eventStickeeDidShow},
            {"eventStickeeDidClick", &R::eventStickeeDidClick},
            {"eventMoreDidShow", &R::eventMoreDidShow},
            {"eventMoreDidClick", &R::eventMoreDidClick},
            {"eventCloudAuth", &R::eventCloudAuth},
            {"eventCloudPullData", &R::eventCloudPullData},
            {"eventCloudPushData", &R::eventCloudPushData},
            {"eventCloudPullDeviceData", &R::eventCloudPullDeviceData},
            {"eventCloudPushDeviceData", &R::eventCloudPushDeviceData},
            {"eventCloudDeleteAccount", &R::eventCloudDeleteAccount},
            {"eventCloudCancelDeleteAccount", &R::eventCloudCancelDeleteAccount},
            {"eventCloudAccountStatusInfo", &R::eventCloudAccountStatusInfo},
            {"eventNetworkInfo", &R::eventNetworkInfo},
            {"eventTapjoyContentReady", &R::eventTapjoyContentReady},
            {"eventTapjoyContentDidAppear", &R::eventTapjoyContentDidAppear},
            {"eventTapjoyContentDidDisappear", &R::eventTapjoyContentDidDisappear},
            {"eventIabRestoreFailed", &R::eventIabRestoreFailed},
            {"eventIabValidateFinished", &R::eventIabValidateFinished},
            {"eventPlatformLogin", &R::eventPlatformLogin},
            {"eventPlatformFriends", &R::eventPlatformFriends},
            {"eventPlatformShare", &R::eventPlatformShare},
            {"eventPlatformAppInvite", &R::eventPlatformAppInvite},
            {"eventPlatformGameRequest", &R::eventPlatformGameRequest},
            {"eventPlatformGraphRequest", &R::eventPlatformGraphRequest},
            {"eventPlatformPromotionCode", &R::eventPlatformPromotionCode},
            {"eventNimboShareResult", &R::eventNimboShareResult},
            {"eventNimboPermissionResult", &R::eventNimboPermissionResult},
            {"eventNativeXDismissed", &R::eventNativeXDismissed},
            {"eventBannerDidLoad", &R::eventBannerDidLoad},
            {"eventFirebaseShortUrl", &R::eventFirebaseShortUrl},
            {"eventBbannerShown", &R::eventBbannerShown},
            {"eventNativeAdShown", &R::eventNativeAdShown},
            {"eventInterstitialShown", &R::eventInterstitialShown},
            {"eventInterstitialClicked", &R::eventInterstitialClicked},
            {"eventInterstitialDismissed", &R::eventInterstitialDismissed},
            {"eventRewardedVideoShown", &R::eventRewardedVideoShown},
        };
        for (auto& [name, event] : text) {
            // The name is copied into a string of its own because a lambda cannot capture a
            // structured binding before C++20, and because the handler runs long after this loop
            // has ended.
            std::string n = name;
            event->Add(this, [this, n](const std::string& t) { lines.push_back(n + "(" + Text(t) + ")"); });
        }
        const std::vector<std::pair<const char*, R::BoolEvent*>> flags = {
            {"eventQueryNotificatonSetting", &R::eventQueryNotificatonSetting},
            {"eventRewardedVideoResult", &R::eventRewardedVideoResult},
            {"eventIabSetupFinished", &R::eventIabSetupFinished},
            {"eventFirebaseRemoteConfig", &R::eventFirebaseRemoteConfig},
            {"eventCountryVersion", &R::eventCountryVersion},
        };
        for (auto& [name, event] : flags) {
            std::string n = name;
            event->Add(this, [this, n](bool b) { lines.push_back(n + "(" + Flag(b) + ")"); });
        }
        // Tag and button are optional on their own: an alert text with only a tag is expected as
        // eventSystemAlert("rate",null).
        R::eventSystemAlert.Add(this, [this](const R::OptText& tag, const R::OptText& button) {
            lines.push_back("eventSystemAlert(" + Text(tag) + "," + Text(button) + ")");
        });
        // Num prints with %g, so the delays appear without trailing zeros: 1.5, 30 and 2 come out
        // as eventShowPreAtt(true,1.5,30,2). std::to_string would give 30.000000 and miss the
        // expected line.
        R::eventShowPreAtt.Add(this, [this](bool on, float a, float b, float c) {
            lines.push_back("eventShowPreAtt(" + Flag(on) + "," + Num(a) + "," + Num(b) + "," + Num(c) + ")");
        });
        R::eventIabRestoreFinished.Add(this, [this](const MvPurchasePtr& p) {
            lines.push_back("eventIabRestoreFinished(" + Purchase(p) + ")");
        });
        // A success and a failure arrive through this same event and differ in the second
        // argument: null after productPurchaseSucceeded, "failed" after productPurchaseFailed.
        R::eventIabPurchaseFinished.Add(this, [this](const MvPurchasePtr& p, const R::OptText& e) {
            lines.push_back("eventIabPurchaseFinished(" + Purchase(p) + "," + Text(e) + ")");
        });
        R::eventIabSubscriptions.Add(this, [this](const R::PurchaseList& subs) {
            // A null list and an empty list are written differently, as null and [], because the
            // receiver is expected to tell them apart: the text [] yields null, while [ ] with a
            // space yields an empty list.
            std::string s = "eventIabSubscriptions(";
            if (!subs)
                s += "null";
            else {
                s += "[";
                for (size_t i = 0; i < subs->size(); ++i)
                    s += (i ? "," : "") + Purchase((*subs)[i]);
                s += "]";
            }
            lines.push_back(s + ")");
        });
        R::eventTapjoyAddCurrency.Add(
            this, [this](int v) { lines.push_back("eventTapjoyAddCurrency(" + std::to_string(v) + ")"); });
        R::eventFirebaseDynamicLink.Add(this, [this](int match, const R::OptText& url) {
            lines.push_back("eventFirebaseDynamicLink(" + std::to_string(match) + "," + Text(url) + ")");
        });

        // Events of the ad front get the prefix MvAd. so that they cannot be confused with the
        // receiver's own events, which may follow them for the same message.
        const std::vector<std::pair<const char*, MvAd::AdEvent*>> ads = {
            {"MvAd.eventLoad", &MvAd::eventLoad},
            {"MvAd.eventPresent", &MvAd::eventPresent},
            {"MvAd.eventClick", &MvAd::eventClick},
            {"MvAd.eventDismiss", &MvAd::eventDismiss},
            {"MvAd.eventReward", &MvAd::eventReward}};
        for (auto& [name, event] : ads) {
            std::string n = name;
            event->Add(this, [this, n](MvAd::AdType type, const MvAd::OptText& token,
                                       const MvAd::OptText& platform) {
                lines.push_back(n + "(" + MvAd::TypeName(type) + "," + Text(token) + "," + Text(platform) +
                                ")");
            });
        }
        // This is a single callback slot, not a list of handlers: the assignment replaces whatever
        // was set before, and ResetNativeState empties it by assigning nullptr. The same holds for
        // the MvABTest and MvCmp callbacks below.
        MvAd::eventSplashAd = [this] { lines.push_back("MvAd.eventSplashAd()"); };
        MvCB::eventReadyMore.Add(this, [this](int64_t size, int64_t caches) {
            lines.push_back("MvCB.eventReadyMore(" + std::to_string(size) + "," + std::to_string(caches) +
                            ")");
        });
        MvABTest::eventReady = [this](int code) {
            lines.push_back("MvABTest.eventReady(" + std::to_string(code) + ")");
        };
        MvCmp::myEventOnCmpLoadResult = [this](int r) {
            lines.push_back("MvCmp.myEventOnCmpLoadResult(" + std::to_string(r) + ")");
        };
        MvCmp::myEventOnShowCMP = [this](bool r) {
            lines.push_back("MvCmp.myEventOnShowCMP(" + Flag(r) + ")");
        };
        SDKAdjust::eventAttributionChanged.Add(this, [this](const SDKAdjust::Attribution& a) {
            lines.push_back("SDKAdjust.eventAttributionChanged(" + Attribution(a) + ")");
        });
        // The id can be null as well as empty: account data of the wrong type, such as 5, is
        // expected as null, and absent data as "".
        MvGamePlugin::eventAccountId.Add(this, [this](const std::optional<std::string>& id) {
            lines.push_back("MvGamePlugin.eventAccountId(" + Text(id) + ")");
        });
    }
};

// One message with one text and what must come of it. The rows in AllCases fill it by position and
// may leave out the two trailing flags, so a new field belongs at the end with a default value.
struct Case {
    std::string message;
    std::string text;
    // The exact lines EventLog must hold afterwards, in order. An empty list means that nothing
    // may be raised, which is also expected of texts that are well formed but carry nothing to
    // report.
    std::vector<std::string> raised;    // with every handler in place
    bool malformed = false;             // logged as malformed and dropped
    bool parsedWithoutHandlers = false; // the receiver reads it even when nobody listens
};

// Messages that raise one event with the text unchanged.
const std::vector<std::pair<std::string, std::string>> kPlainMessages = {
    {"onEcpmLaunched", "eventEcpmDidLaunch"},
    {"onConsentDismissWithResult", "eventConsentDismiss"},
    {"onAuthEnterGame", "eventAuthEnterGame"},
    {"onAttContinue", "eventAttContinue"},
    {"willPresentNotification", "eventWillPresentNotification"},
    {"didReceiveNotification", "eventDidReceiveNotification"},
    {"startInterstitialDidClose", "eventStartInterstitialDidClose"},
    {"startInterstitialDidShow", "eventStartInterstitialDidShow"},
    {"startInterstitialDidClick", "eventStartInterstitialDidClick"},
    {"interstitialDidShow", "eventInterstitialDidShow"},
    {"interstitialDidClick", "eventInterstitialDidClick"},
    {"interstitialDidClose", "eventInterstitialDidClose"},
    {"stickeeDidShow", "eventStickeeDidShow"},
    {"stickeeDidClick", "eventStickeeDidClick"},
    {"moreDidShow", "eventMoreDidShow"},
    {"moreDidClick", "eventMoreDidClick"},
    {"onCloudAuth", "eventCloudAuth"},
    {"onCloudPullData", "eventCloudPullData"},
    {"onCloudPushData", "eventCloudPushData"},
    {"onCloudPullDeviceData", "eventCloudPullDeviceData"},
    {"onCloudPushDeviceData", "eventCloudPushDeviceData"},
    {"onCloudDeleteAccount", "eventCloudDeleteAccount"},
    {"onCloudCancelDeleteAccount", "eventCloudCancelDeleteAccount"},
    {"onCloudGetAccountStatus", "eventCloudAccountStatusInfo"},
    {"onNetworkInfo", "eventNetworkInfo"},
    {"tapjoyContentIsReady", "eventTapjoyContentReady"},
    {"tapjoyContentDidAppear", "eventTapjoyContentDidAppear"},
    {"tapjoyContentDidDisappear", "eventTapjoyContentDidDisappear"},
    {"productRestoreFailed", "eventIabRestoreFailed"},
    {"productValidateSucceeded", "eventIabValidateFinished"},
    {"onFBLogin", "eventPlatformLogin"},
    {"onFBFriends", "eventPlatformFriends"},
    {"onFBShare", "eventPlatformShare"},
    {"onFBAppInvite", "eventPlatformAppInvite"},
    {"onFBGameRequest", "eventPlatformGameRequest"},
    {"onFBGraphRequest", "eventPlatformGraphRequest"},
    {"onFBPromotionCode", "eventPlatformPromotionCode"},
    {"onNimboShareResult", "eventNimboShareResult"},
    {"onRequestPermissionsResult", "eventNimboPermissionResult"},
    {"onNativeXDismissed", "eventNativeXDismissed"},
    {"adDidLoad", "eventBannerDidLoad"},
    {"onFirebaseShortUrl", "eventFirebaseShortUrl"},
};

// Ad messages: the ad front's step, its type, and the receiver's own event raised after it.
struct AdRow {
    const char* message;
    const char* step;
    const char* type;
    // Null when the message raises nothing beyond the ad front's step. Where it is set, that event
    // gets the raw message text, not the parsed token and platform.
    const char* then;
};
// Each row is expanded into six cases by AllCases, so a new ad message needs only its row here. An
// event named as then must also be subscribed in SubscribeAll, or its line will never be recorded.
const std::vector<AdRow> kAdMessages = {
    {"onBannerLoaded", "eventLoad", "Banner", nullptr},
    {"onBbannerLoaded", "eventLoad", "Bbanner", nullptr},
    {"onNativeAdLoaded", "eventLoad", "Native", nullptr},
    {"onInterstitialLoaded", "eventLoad", "Interstitial", nullptr},
    {"onRewardedVideoLoaded", "eventLoad", "RewardedVideo", nullptr},
    {"onSplashAdDidLoad", "eventLoad", "Splash", nullptr},
    {"onBannerShown", "eventPresent", "Banner", nullptr},
    {"onBannerClicked", "eventClick", "Banner", nullptr},
    {"onBbannerShown", "eventPresent", "Bbanner", "eventBbannerShown"},
    {"onBbannerClicked", "eventClick", "Bbanner", nullptr},
    {"onNativeAdShown", "eventPresent", "Native", "eventNativeAdShown"},
    {"onNativeAdClicked", "eventClick", "Native", nullptr},
    {"onInterstitialShown", "eventPresent", "Interstitial", "eventInterstitialShown"},
    {"onInterstitialClicked", "eventClick", "Interstitial", "eventInterstitialClicked"},
    {"onInterstitialDismissed", "eventDismiss", "Interstitial", "eventInterstitialDismissed"},
    {"onRewardedVideoShown", "eventPresent", "RewardedVideo", "eventRewardedVideoShown"},
    {"onRewardedVideoClicked", "eventClick", "RewardedVideo", nullptr},
    {"onRewardedVideoCompleted", "eventReward", "RewardedVideo", nullptr},
    {"onRewardedVideoDismissed", "eventDismiss", "RewardedVideo", nullptr},
    {"onSplashAdDidShown", "eventPresent", "Splash", nullptr},
    {"onSplashAdDidClicked", "eventClick", "Splash", nullptr},
    {"onSplashAdDidDismissed", "eventDismiss", "Splash", nullptr},
};

// Builds the full table anew on each call, from the two compact tables and a hand-written list.
// All three table-driven tests draw on it, so a case added here is run with handlers, run without
// them, and counted for coverage.
std::vector<Case> AllCases() {
    std::vector<Case> cases;
    for (auto& [message, event] : kPlainMessages) {
        cases.push_back({message, "some text", {event + "(\"some text\")"}});
        // An empty text is still a message: the event has to be raised with "" and not be skipped.
        cases.push_back({message, "", {event + "(\"\")"}});
    }
    for (auto& row : kAdMessages) {
        // The line is left open after the type, for example MvAd.eventLoad(Banner, and each case
        // below adds its own token, platform and closing bracket.
        std::string step = std::string("MvAd.") + row.step + "(" + row.type;
        // Appends the receiver's own event after the ad step when the row has one. The vector is
        // taken by value, so each case gets its own copy. For onBbannerShown with the text ab the
        // result is MvAd.eventPresent(Bbanner,null,null) followed by eventBbannerShown("ab").
        auto then = [&](const std::string& text, std::vector<std::string> lines) {
            if (row.then) lines.push_back(std::string(row.then) + "(" + Text(text) + ")");
            return lines;
        };
        const std::string both = R"({"token":"t1","platform":"admob"})";
        cases.push_back({row.message, both, then(both, {step + ",\"t1\",\"admob\")"})});
        const std::string tokenOnly = R"({"token":"t2"})";
        cases.push_back({row.message, tokenOnly, then(tokenOnly, {step + ",\"t2\",null)"})});
        // Very short texts count as having no details, not as malformed: both the empty text and
        // ab must still raise the step with null for token and platform.
        cases.push_back({row.message, "", then("", {step + ",null,null)"})});
        cases.push_back({row.message, "ab", then("ab", {step + ",null,null)"})});
        // Values of the wrong type are read as null and not converted, so the number 7 does not
        // become the token "7". The text is still valid JSON, so the event is raised and nothing
        // is logged as malformed.
        cases.push_back({row.message, R"({"token":7,"platform":null})",
                         then(R"({"token":7,"platform":null})", {step + ",null,null)"})});
        // Text that cannot be parsed drops the message as a whole. Neither the ad step nor the
        // event named in then may follow, so the expected list is empty even for rows that have
        // one.
        cases.push_back({row.message, "not json", {}, true});
    }
    // The text plays no part here: anything is not JSON, yet the callback runs and no malformed
    // entry is expected.
    cases.push_back({"onSplashAdFinished", "anything", {"MvAd.eventSplashAd()"}});

    // Messages whose text is interpreted, each with its own edge rules. Flags compare exactly:
    // True is false for onQueryNotificatonSetting, while videoDismiss takes 1, 0 or empty and
    // ignores 2. In a purchase the mere presence of autoRenewing makes it a subscription, so false
    // gives true,false for the last two fields; a missing quantity becomes 1. addTapjoyCurrency
    // accepts spaces around -3, but 2.5 and 99999999999, which exceeds a 32-bit int, are
    // malformed. An empty object raises nothing and is not an error.
    const std::vector<Case> parsed = {
        {"systemAlertDidDismiss", R"({"tag":"rate","button":"ok"})", {"eventSystemAlert(\"rate\",\"ok\")"}},
        {"systemAlertDidDismiss", R"({"tag":"rate"})", {"eventSystemAlert(\"rate\",null)"}},
        {"systemAlertDidDismiss", R"({"tag":5,"button":true})", {"eventSystemAlert(null,null)"}},
        {"systemAlertDidDismiss", "{}", {}},
        {"systemAlertDidDismiss", "not json", {}, true},
        {"onShowPreAtt",
         R"({"privacypolicy_on":true,"delay_time":1.5,"organic_delay_percent":30,"organic_delay_time":2})",
         {"eventShowPreAtt(true,1.5,30,2)"}},
        {"onShowPreAtt", R"({"privacypolicy_on":1,"delay_time":"3"})", {"eventShowPreAtt(true,0,0,0)"}},
        {"onShowPreAtt", "{}", {}},
        {"onShowPreAtt", "[1,2", {}, true},
        {"onQueryNotificatonSetting", "true", {"eventQueryNotificatonSetting(true)"}},
        {"onQueryNotificatonSetting", "True", {"eventQueryNotificatonSetting(false)"}},
        {"onQueryNotificatonSetting", "", {"eventQueryNotificatonSetting(false)"}},
        {"videoDismiss", "1", {"eventRewardedVideoResult(true)"}},
        {"videoDismiss", "0", {"eventRewardedVideoResult(false)"}},
        {"videoDismiss", "", {"eventRewardedVideoResult(false)"}},
        {"videoDismiss", "2", {}},
        {"onIabSetupFinished", "true", {"eventIabSetupFinished(true)"}},
        {"onIabSetupFinished", "false", {"eventIabSetupFinished(false)"}},
        {"productRestoreSucceeded",
         R"({"productId":"p","purchaseTime":1700000000123,"quantity":2})",
         {"eventIabRestoreFinished({\"p\",2,1700000000123,false,false})"}},
        {"productRestoreSucceeded", "garbage", {}, true},
        {"productPurchaseSucceeded",
         R"({"productId":"coins","purchaseTime":5})",
         {"eventIabPurchaseFinished({\"coins\",1,5,false,false},null)"}},
        {"productPurchaseSucceeded",
         R"({"productId":"sub","autoRenewing":false,"quantity":3})",
         {"eventIabPurchaseFinished({\"sub\",3,0,true,false},null)"}},
        {"productPurchaseSucceeded",
         R"({"productId":"sub","autoRenewing":true})",
         {"eventIabPurchaseFinished({\"sub\",1,0,true,true},null)"}},
        {"productPurchaseSucceeded",
         R"({"quantity":1})",
         {"eventIabPurchaseFinished({\"\",1,0,false,false},null)"}},
        {"productPurchaseSucceeded", R"({"productId":"coins")", {}, true},
        {"productPurchaseSucceeded", "[1]", {}, true},
        {"productPurchaseFailed",
         "coins_1",
         {"eventIabPurchaseFinished({\"coins_1\",1,0,false,false},\"failed\")"}},
        {"productPurchaseFailed", "", {"eventIabPurchaseFinished({\"\",1,0,false,false},\"failed\")"}},
        {"onSubscriptions", "[]", {"eventIabSubscriptions(null)"}},
        {"onSubscriptions", "", {"eventIabSubscriptions(null)"}},
        {"onSubscriptions", "[ ]", {"eventIabSubscriptions([])"}},
        {"onSubscriptions",
         R"([{"productId":"a","autoRenewing":true},{"productId":"b"}])",
         {"eventIabSubscriptions([{\"a\",1,0,true,true},{\"b\",1,0,false,false}])"}},
        {"onSubscriptions", "xyz", {}, true},
        {"onSubscriptions", R"({"a":1})", {}, true},
        {"addTapjoyCurrency", "25", {"eventTapjoyAddCurrency(25)"}},
        {"addTapjoyCurrency", " -3 ", {"eventTapjoyAddCurrency(-3)"}},
        {"addTapjoyCurrency", "2.5", {}, true},
        {"addTapjoyCurrency", "", {}, true},
        {"addTapjoyCurrency", "99999999999", {}, true},
        {"onFirebaseRemoteConfig", "1", {"eventFirebaseRemoteConfig(true)"}},
        {"onFirebaseRemoteConfig", "0", {"eventFirebaseRemoteConfig(false)"}},
        {"onFirebaseRemoteConfig", "true", {}},
        {"onFirebaseDynamicLink",
         R"({"url":"https://x","matchType":2})",
         {"eventFirebaseDynamicLink(2,\"https://x\")"}},
        {"onFirebaseDynamicLink", R"({"url":5,"matchType":"x"})", {"eventFirebaseDynamicLink(0,null)"}},
        {"onFirebaseDynamicLink", R"({"matchType":2})", {}},
        {"onFirebaseDynamicLink", "junk", {}, true},
        {"onCountryVersion", "true", {"eventCountryVersion(true)"}},
        {"onCountryVersion", "yes", {"eventCountryVersion(false)"}},
        {"moreDidRefresh", R"({"size":3})", {"MvCB.eventReadyMore(3,0)"}},
        {"moreDidRefresh", R"({"size":5,"caches":2})", {"MvCB.eventReadyMore(5,2)"}},
        {"moreDidRefresh", "[]", {}},
        {"moreDidRefresh", "not json", {}, true},
        {"onCMPLoadResult", "3", {"MvCmp.myEventOnCmpLoadResult(3)"}},
        {"onCMPLoadResult", "three", {}, true},
        {"onShowCMP", "1", {"MvCmp.myEventOnShowCMP(true)"}},
        {"onShowCMP", "0", {"MvCmp.myEventOnShowCMP(false)"}},
        {"onShowCMP", "2", {}},
        // Handed on without a handler test in the receiver.
        {"onDataDidChange", R"({"key":"ab_code","data":7})", {"MvABTest.eventReady(7)"}, false, true},
        {"onDataDidChange", R"({"key":"ab_code"})", {"MvABTest.eventReady(0)"}, false, true},
        {"onDataDidChange",
         R"({"key":"account_id","data":"acc-1"})",
         {"MvGamePlugin.eventAccountId(\"acc-1\")"},
         false,
         true},
        {"onDataDidChange", R"({"key":"account_id"})", {"MvGamePlugin.eventAccountId(\"\")"}, false, true},
        {"onDataDidChange",
         R"({"key":"account_id","data":5})",
         {"MvGamePlugin.eventAccountId(null)"},
         false,
         true},
        {"onDataDidChange",
         R"({"key":"attribution","data":{"adid":"ad-9","network":5}})",
         {"SDKAdjust.eventAttributionChanged({\"\",null,\"ad-9\"})"},
         false,
         true},
        {"onDataDidChange", R"({"key":"other","data":1})", {}, false, true},
        {"onDataDidChange", R"({"data":1})", {}, false, true},
        {"onDataDidChange", "{}", {}},
        {"onDataDidChange", "{nope", {}, true, true},
    };
    cases.insert(cases.end(), parsed.begin(), parsed.end());
    return cases;
}

// Adds the receiver object to the fresh native world. The event log is not subscribed by default;
// a test that wants to hear events calls SubscribeAll itself.
class NimboMessengerTest : public NativeTest {
protected:
    void SetUp() override {
        NativeTest::SetUp();
        // Asking for the receiver creates it, and without it Deliver would have no object named
        // NimboMessenger to reach. It has to come after the base SetUp, whose reset makes Platform
        // forget its handle. A fatal failure here keeps the test body from running.
        ASSERT_NE(Platform::NimboMessenger(), nullptr);
    }
    void TearDown() override {
        events.lines.clear();
        // The base class clears the events, and with them the handlers that point into the log,
        // while the log still exists, as members are destroyed only after TearDown.
        NativeTest::TearDown();
    }
    EventLog events;
};

// Labels a failed check with its case, for example videoDismiss("2"); in a loop over the table the
// line number alone would not tell which one failed.
std::string Describe(const Case& c) {
    return c.message + "(\"" + c.text + "\")";
}

} // namespace

// Handlers are subscribed once and stay in place for the whole table, so each case also shows that
// a message does not raise events belonging to another one.
TEST_F(NimboMessengerTest, EveryMessageRaisesItsEventsWithHandlers) {
    events.SubscribeAll();
    for (const Case& c : AllCases()) {
        // Without this, lines of the previous case would be compared again. The log capture is
        // likewise created inside the loop, so that an error logged by one case does not count for
        // the next.
        events.lines.clear();
        LogCapture log;
        // True is expected for malformed texts too: the result tells that the message reached its
        // receiver, not that its text could be read.
        EXPECT_TRUE(engine::JavaBridge::Deliver("NimboMessenger", c.message, c.text)) << Describe(c);
        EXPECT_EQ(events.lines, c.raised) << Describe(c);
        // Compared for equality, so it fails both when a bad text goes unreported and when a good
        // one is reported as malformed.
        EXPECT_EQ(log.Contains(engine::LogLevel::Error, "malformed native message"), c.malformed)
            << Describe(c);
        EXPECT_EQ(log.Count(engine::LogLevel::Exception), 0u)
            << Describe(c) << ": a bad text never reaches the crash path";
    }
}

// Runs the same table with nothing subscribed. Most messages are expected to check for a handler
// before reading the text, so even a bad text leaves no malformed entry.
TEST_F(NimboMessengerTest, WithoutHandlersNothingIsRaisedOrParsed) {
    for (const Case& c : AllCases()) {
        LogCapture log;
        engine::JavaBridge::Deliver("NimboMessenger", c.message, c.text);
        // Both flags are needed. The text 2.5 for addTapjoyCurrency is malformed but is not read
        // without a handler, so no entry is expected; {nope for onDataDidChange is read regardless
        // and must be logged.
        bool expectMalformed = c.malformed && c.parsedWithoutHandlers;
        EXPECT_EQ(log.Contains(engine::LogLevel::Error, "malformed native message"), expectMalformed)
            << Describe(c);
        EXPECT_EQ(log.Count(engine::LogLevel::Exception), 0u) << Describe(c);
    }
    EXPECT_TRUE(events.lines.empty());
    // A new capture, so that only the next message is examined. Its text 10 is a valid number,
    // which leaves the missing handler as the reason for the error.
    LogCapture log;
    engine::JavaBridge::Deliver("NimboMessenger", "addTapjoyCurrency", "10");
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "addTapjoyCurrency is missing!"));
}

// Compares the table with the receiver's own list of names. The 83 are made up of 42 plain
// messages, 22 ad messages, onSplashAdFinished, 17 messages with interpreted text and onAppQuit.
// Adding a message to the receiver means adding a case and raising both numbers.
TEST_F(NimboMessengerTest, TheTableCoversAllEightyThreeMessages) {
    std::set<std::string> covered;
    for (const Case& c : AllCases())
        covered.insert(c.message);
    // This message raises no event but asks the engine to quit, so it has a test of its own
    // instead of a row in the table.
    covered.insert("onAppQuit");
    auto names = VxNimboMessenger::MessageNames();
    EXPECT_EQ(names.size(), 83u);
    for (auto& name : names)
        EXPECT_TRUE(covered.count(name)) << name << " has no case";
    // The loop above finds names without a case; this count finds the opposite, a case whose
    // message the receiver does not list, such as a misspelled one.
    EXPECT_EQ(covered.size(), 83u);
}

TEST_F(NimboMessengerTest, OnAppQuitAsksTheEngineToQuit) {
    // Checked first so that the later true can only come from the message and not from a request
    // made earlier.
    EXPECT_FALSE(World().QuitRequested());
    engine::JavaBridge::Deliver("NimboMessenger", "onAppQuit", "");
    EXPECT_TRUE(World().QuitRequested());
}

// The handler changes the event's list while that event is being raised, which the event has to
// tolerate. The address of calls serves as the key for both Add and Remove, and the body touches
// nothing after the removal, so it does not depend on the closure outliving its entry.
TEST_F(NimboMessengerTest, AHandlerRemovingItselfHearsOneMessage) {
    int calls = 0;
    VxNimboMessenger::eventInterstitialDidClose.Add(&calls, [&](const std::string&) {
        ++calls;
        VxNimboMessenger::eventInterstitialDidClose.Remove(&calls);
    });
    engine::JavaBridge::Deliver("NimboMessenger", "interstitialDidClose", "");
    // By now the handler is gone, so this delivery must leave the count at 1.
    engine::JavaBridge::Deliver("NimboMessenger", "interstitialDidClose", "");
    EXPECT_EQ(calls, 1);
}

// Follows the receiver through its life in one sequence: created once, found again after a reset,
// initialised once, and not created again during quitting. The steps build on each other, so their
// order matters.
TEST_F(NimboMessengerTest, PlatformMakesOneReceiverAndInitialisesOnce) {
    VxNimboMessenger* receiver = Platform::NimboMessenger();
    engine::SceneObject* object = World().Find("NimboMessenger");
    ASSERT_NE(object, nullptr);
    // The receiver has to survive a scene change, as messages are addressed to this object by name
    // whichever scene is active.
    EXPECT_TRUE(object->IsKeptAcrossLoads());
    EXPECT_EQ(Platform::NimboMessenger(), receiver);

    // A forgotten handle finds the object again without adding a second receiver.
    Platform::Reset();
    // The same pointer shows that the existing component was found; the count on the next line
    // shows that no second one was added to the object, which would make two receivers for each
    // message.
    EXPECT_EQ(Platform::NimboMessenger(), receiver);
    EXPECT_EQ(object->GetComponents<VxNimboMessenger>().size(), 1u);

    // The answer must be in place before Init, because Init is what asks for the subscriptions. It
    // holds a single subscription, vip, which is looked up again below.
    bridge->Answer(JavaClasses::kNimboIap, "getSubscriptions",
                   engine::JavaResult::String(R"([{"productId":"vip","autoRenewing":true}])"));
    Platform::Init();
    Platform::Init();
    EXPECT_TRUE(Platform::isInited);
    EXPECT_EQ(bridge->Count(JavaClasses::kNimboIap, "getSubscriptions"), 1u)
        << "the second Init does nothing";
    // No handler of the test is subscribed here, so the one counted comes from Init. A second one
    // would mean that a purchase is handled twice.
    EXPECT_EQ(VxNimboMessenger::eventIabPurchaseFinished.Count(), 1u);
    // Shows that the reply was parsed and stored under its product id, not just requested.
    EXPECT_EQ(MvIAP::Instance().mSubs.count("vip"), 1u);

    // While the application quits, nothing is created any more.
    Platform::Reset();
    // The handle is forgotten before the object is destroyed, so Platform has to look for it
    // again, and the frame lets the removal take effect. With both handle and object gone, the
    // next request would normally create a new receiver.
    engine::SceneObject::Destroy(object);
    Frame();
    // Set only now, after the object is gone, so that the null below comes from the refusal to
    // create one. The flag is static and would affect later tests; ResetNativeState sets it back
    // to false in TearDown.
    VxNimboMessenger::applicationIsQuitting = true;
    EXPECT_EQ(Platform::NimboMessenger(), nullptr);
    // The null result alone would not rule out that an object had been left behind in the world,
    // so the lookup by name checks that too.
    EXPECT_EQ(World().Find("NimboMessenger"), nullptr);
}

/*
 * Turns named text messages from the native SDK into typed events or calls on other parts of the
 * game. A static table pairs each name with a small step; the constructor registers those pairs,
 * and a registered step calls the member function of the same name. That member sends the text out
 * unchanged through Raise, parses it or compares it with fixed strings first, or hands it to MvAd,
 * MvCB, MvABTest, SDKAdjust, MvGamePlugin or MvCmp. Handlers have to be attached before a message
 * arrives, because this code keeps no text for a later one.
 */
#include "native/VxNimboMessenger.h"

#include "engine/Log.h"
#include "engine/Runtime.h"
#include "native/MvABTest.h"
#include "native/MvAd.h"
#include "native/MvCB.h"
#include "native/MvCmp.h"
#include "native/MvGamePlugin.h"
#include "native/NativeJson.h"
#include "native/SDKAdjust.h"

#include <utility>

namespace {
using Receiver = VxNimboMessenger;
using Step = void (*)(Receiver&, const std::string&);

// Expands to a name and step pair from one token: the stringized token becomes the message name
// and the same token becomes the member call. The two therefore can't drift apart, and a token
// without a matching member doesn't compile. Renaming a member also renames the message it answers
// to, so the native side has to change with it.
#define NIMBO_MESSAGE(name)                                                                                  \
    {                                                                                                        \
#name, [](Receiver & r, const std::string& t) { r.name(t); }                                         \
    }

// Function-local static, built on the first call, so it depends on no initialization order between
// source files. The constructor and MessageNames both walk this one table; a member function
// without an entry here is never registered as a message.
const std::vector<std::pair<const char*, Step>>& MessageTable() {
    // The steps capture nothing, which is what lets a lambda convert to the plain function pointer
    // Step; the receiver comes in as an argument instead. onAppQuit has a handwritten entry
    // because it takes no text, while the macro passes the text on.
    static const std::vector<std::pair<const char*, Step>> table = {
        NIMBO_MESSAGE(onEcpmLaunched),
        NIMBO_MESSAGE(onConsentDismissWithResult),
        NIMBO_MESSAGE(onAuthEnterGame),
        NIMBO_MESSAGE(onAttContinue),
        NIMBO_MESSAGE(willPresentNotification),
        NIMBO_MESSAGE(didReceiveNotification),
        NIMBO_MESSAGE(startInterstitialDidClose),
        NIMBO_MESSAGE(startInterstitialDidShow),
        NIMBO_MESSAGE(startInterstitialDidClick),
        NIMBO_MESSAGE(interstitialDidShow),
        NIMBO_MESSAGE(interstitialDidClick),
        NIMBO_MESSAGE(interstitialDidClose),
        NIMBO_MESSAGE(stickeeDidShow),
        NIMBO_MESSAGE(stickeeDidClick),
        NIMBO_MESSAGE(moreDidShow),
        NIMBO_MESSAGE(moreDidClick),
        NIMBO_MESSAGE(onCloudAuth),
        NIMBO_MESSAGE(onCloudPullData),
        NIMBO_MESSAGE(onCloudPushData),
        NIMBO_MESSAGE(onCloudPullDeviceData),
        NIMBO_MESSAGE(onCloudPushDeviceData),
        NIMBO_MESSAGE(onCloudDeleteAccount),
        NIMBO_MESSAGE(onCloudCancelDeleteAccount),
        NIMBO_MESSAGE(onCloudGetAccountStatus),
        NIMBO_MESSAGE(onNetworkInfo),
        NIMBO_MESSAGE(tapjoyContentIsReady),
        NIMBO_MESSAGE(tapjoyContentDidAppear),
        NIMBO_MESSAGE(tapjoyContentDidDisappear),
        NIMBO_MESSAGE(productRestoreFailed),
        NIMBO_MESSAGE(productValidateSucceeded),
        NIMBO_MESSAGE(onFBLogin),
        NIMBO_MESSAGE(onFBFriends),
        NIMBO_MESSAGE(onFBShare),
        NIMBO_MESSAGE(onFBAppInvite),
        NIMBO_MESSAGE(onFBGameRequest),
        NIMBO_MESSAGE(onFBGraphRequest),
        NIMBO_MESSAGE(onFBPromotionCode),
        NIMBO_MESSAGE(onNimboShareResult),
        NIMBO_MESSAGE(onRequestPermissionsResult),
        NIMBO_MESSAGE(onNativeXDismissed),
        NIMBO_MESSAGE(adDidLoad),
        NIMBO_MESSAGE(onFirebaseShortUrl),
        NIMBO_MESSAGE(systemAlertDidDismiss),
        NIMBO_MESSAGE(onShowPreAtt),
        NIMBO_MESSAGE(onQueryNotificatonSetting),
        NIMBO_MESSAGE(videoDismiss),
        NIMBO_MESSAGE(onIabSetupFinished),
        NIMBO_MESSAGE(productRestoreSucceeded),
        NIMBO_MESSAGE(productPurchaseSucceeded),
        NIMBO_MESSAGE(productPurchaseFailed),
        NIMBO_MESSAGE(onSubscriptions),
        NIMBO_MESSAGE(addTapjoyCurrency),
        NIMBO_MESSAGE(onFirebaseRemoteConfig),
        NIMBO_MESSAGE(onFirebaseDynamicLink),
        NIMBO_MESSAGE(onCountryVersion),
        NIMBO_MESSAGE(moreDidRefresh),
        NIMBO_MESSAGE(onDataDidChange),
        NIMBO_MESSAGE(onCMPLoadResult),
        NIMBO_MESSAGE(onShowCMP),
        {"onAppQuit", [](Receiver& r, const std::string&) { r.onAppQuit(); }},
        NIMBO_MESSAGE(onBannerLoaded),
        NIMBO_MESSAGE(onBbannerLoaded),
        NIMBO_MESSAGE(onNativeAdLoaded),
        NIMBO_MESSAGE(onInterstitialLoaded),
        NIMBO_MESSAGE(onRewardedVideoLoaded),
        NIMBO_MESSAGE(onSplashAdDidLoad),
        NIMBO_MESSAGE(onBannerShown),
        NIMBO_MESSAGE(onBannerClicked),
        NIMBO_MESSAGE(onBbannerShown),
        NIMBO_MESSAGE(onBbannerClicked),
        NIMBO_MESSAGE(onNativeAdShown),
        NIMBO_MESSAGE(onNativeAdClicked),
        NIMBO_MESSAGE(onInterstitialShown),
        NIMBO_MESSAGE(onInterstitialClicked),
        NIMBO_MESSAGE(onInterstitialDismissed),
        NIMBO_MESSAGE(onRewardedVideoShown),
        NIMBO_MESSAGE(onRewardedVideoClicked),
        NIMBO_MESSAGE(onRewardedVideoCompleted),
        NIMBO_MESSAGE(onRewardedVideoDismissed),
        NIMBO_MESSAGE(onSplashAdDidShown),
        NIMBO_MESSAGE(onSplashAdDidClicked),
        NIMBO_MESSAGE(onSplashAdDidDismissed),
        NIMBO_MESSAGE(onSplashAdFinished),
    };
    return table;
}
#undef NIMBO_MESSAGE

// Shared exit for messages whose text goes out as received. The emptiness test comes first, so a
// message nobody listens to ends here silently, with no log line.
void Raise(Receiver::TextEvent& event, const std::string& text) {
    if (!event.Empty()) event.Invoke(text);
}

// Parsed JSON of a message that is only read when it is longer than 2 characters.
std::optional<NativeJson::Json> ParseLong(const char* name, const std::string& text) {
    // Short texts are dropped without a log entry, since the parser is never reached: "{}" has 2
    // characters and gives nullopt here, while a 3-character text is handed to ParseMessage.
    // Callers see the same nullopt for a short text and for a failed parse.
    if (text.size() <= 2) return std::nullopt;
    return NativeJson::ParseMessage(name, text);
}
} // namespace

// Registers every table entry for this instance. Names are resolved through these registrations,
// so the object can't answer a message before its constructor has run.
VxNimboMessenger::VxNimboMessenger() {
    for (auto& [name, step] : MessageTable()) {
        // Copies the function pointer into an ordinary variable, because before C++20 a lambda
        // can't capture a structured binding. The copy also leaves the closure holding no
        // reference into the loop.
        Step fn = step;
        // The closure keeps a plain this pointer and doesn't extend the component's life, so it
        // must not be called once the component is destroyed.
        DefineMessage(name, [this, fn](const std::string& text) { fn(*this, text); });
    }
}

// Copies the names into strings the caller owns. It needs no instance, because the table is static
// and gets built here if no receiver has been constructed yet.
std::vector<std::string> VxNimboMessenger::MessageNames() {
    std::vector<std::string> names;
    for (auto& [name, step] : MessageTable())
        names.emplace_back(name);
    return names;
}

// Only raises the flag; asking the application to quit is a separate path, through the message
// onAppQuit.
void VxNimboMessenger::OnApplicationQuit() {
    applicationIsQuitting = true;
}

// Empties the events held by this class and nothing else: applicationIsQuitting keeps its value,
// and so do the callbacks in MvABTest and MvCmp. The lists are written by hand, so a new event has
// to be added here or its handlers survive the call.
void VxNimboMessenger::ClearAllEvents() {
    // Events with different argument types are unrelated classes, so one pointer list can't hold
    // them all. Text events are looped over here, bool events in the next loop, and the remaining
    // signatures are cleared one by one.
    for (TextEvent* e : {&eventEcpmDidLaunch,
                         &eventConsentDismiss,
                         &eventAuthEnterGame,
                         &eventAttContinue,
                         &eventWillPresentNotification,
                         &eventDidReceiveNotification,
                         &eventStartInterstitialDidClose,
                         &eventStartInterstitialDidShow,
                         &eventStartInterstitialDidClick,
                         &eventInterstitialDidShow,
                         &eventInterstitialDidClick,
                         &eventInterstitialDidClose,
                         &eventStickeeDidShow,
                         &eventStickeeDidClick,
                         &eventMoreDidShow,
                         &eventMoreDidClick,
                         &eventCloudAuth,
                         &eventCloudPullData,
                         &eventCloudPushData,
                         &eventCloudPullDeviceData,
                         &eventCloudPushDeviceData,
                         &eventCloudDeleteAccount,
                         &eventCloudCancelDeleteAccount,
                         &eventCloudAccountStatusInfo,
                         &eventNetworkInfo,
                         &eventTapjoyContentReady,
                         &eventTapjoyContentDidAppear,
                         &eventTapjoyContentDidDisappear,
                         &eventIabRestoreFailed,
                         &eventIabValidateFinished,
                         &eventPlatformLogin,
                         &eventPlatformFriends,
                         &eventPlatformShare,
                         &eventPlatformAppInvite,
                         &eventPlatformGameRequest,
                         &eventPlatformGraphRequest,
                         &eventPlatformPromotionCode,
                         &eventNimboShareResult,
                         &eventNimboPermissionResult,
                         &eventNativeXDismissed,
                         &eventBannerDidLoad,
                         &eventFirebaseShortUrl,
                         &eventBbannerShown,
                         &eventNativeAdShown,
                         &eventInterstitialShown,
                         &eventInterstitialClicked,
                         &eventInterstitialDismissed,
                         &eventRewardedVideoShown})
        e->Clear();
    for (BoolEvent* e : {&eventQueryNotificatonSetting, &eventRewardedVideoResult, &eventIabSetupFinished,
                         &eventFirebaseRemoteConfig, &eventCountryVersion})
        e->Clear();
    eventSystemAlert.Clear();
    eventShowPreAtt.Clear();
    eventIabRestoreFinished.Clear();
    eventIabPurchaseFinished.Clear();
    eventIabSubscriptions.Clear();
    eventTapjoyAddCurrency.Clear();
    eventFirebaseDynamicLink.Clear();
}

// ---- messages raised with the text unchanged ----

void VxNimboMessenger::onEcpmLaunched(const std::string& m) {
    Raise(eventEcpmDidLaunch, m);
}
void VxNimboMessenger::onConsentDismissWithResult(const std::string& m) {
    Raise(eventConsentDismiss, m);
}
void VxNimboMessenger::onAuthEnterGame(const std::string& m) {
    Raise(eventAuthEnterGame, m);
}
void VxNimboMessenger::onAttContinue(const std::string& m) {
    Raise(eventAttContinue, m);
}
void VxNimboMessenger::willPresentNotification(const std::string& m) {
    Raise(eventWillPresentNotification, m);
}
void VxNimboMessenger::didReceiveNotification(const std::string& m) {
    Raise(eventDidReceiveNotification, m);
}
// The three startInterstitial messages have events of their own, apart from the interstitialDid
// ones below. A handler attached to one family hears nothing from the other.
void VxNimboMessenger::startInterstitialDidClose(const std::string& m) {
    Raise(eventStartInterstitialDidClose, m);
}
void VxNimboMessenger::startInterstitialDidShow(const std::string& m) {
    Raise(eventStartInterstitialDidShow, m);
}
void VxNimboMessenger::startInterstitialDidClick(const std::string& m) {
    Raise(eventStartInterstitialDidClick, m);
}
// Raises its event directly and doesn't pass through MvAd. onInterstitialShown is the message that
// does, and it ends in the different event eventInterstitialShown.
void VxNimboMessenger::interstitialDidShow(const std::string& m) {
    Raise(eventInterstitialDidShow, m);
}
void VxNimboMessenger::interstitialDidClick(const std::string& m) {
    Raise(eventInterstitialDidClick, m);
}
void VxNimboMessenger::interstitialDidClose(const std::string& m) {
    Raise(eventInterstitialDidClose, m);
}
void VxNimboMessenger::stickeeDidShow(const std::string& m) {
    Raise(eventStickeeDidShow, m);
}
void VxNimboMessenger::stickeeDidClick(const std::string& m) {
    Raise(eventStickeeDidClick, m);
}
void VxNimboMessenger::moreDidShow(const std::string& m) {
    Raise(eventMoreDidShow, m);
}
void VxNimboMessenger::moreDidClick(const std::string& m) {
    Raise(eventMoreDidClick, m);
}
void VxNimboMessenger::onCloudAuth(const std::string& m) {
    Raise(eventCloudAuth, m);
}
void VxNimboMessenger::onCloudPullData(const std::string& m) {
    Raise(eventCloudPullData, m);
}
void VxNimboMessenger::onCloudPushData(const std::string& m) {
    Raise(eventCloudPushData, m);
}
void VxNimboMessenger::onCloudPullDeviceData(const std::string& m) {
    Raise(eventCloudPullDeviceData, m);
}
void VxNimboMessenger::onCloudPushDeviceData(const std::string& m) {
    Raise(eventCloudPushDeviceData, m);
}
void VxNimboMessenger::onCloudDeleteAccount(const std::string& m) {
    Raise(eventCloudDeleteAccount, m);
}
void VxNimboMessenger::onCloudCancelDeleteAccount(const std::string& m) {
    Raise(eventCloudCancelDeleteAccount, m);
}
// The event name doesn't follow the message name here: onCloudGetAccountStatus ends in
// eventCloudAccountStatusInfo. Searching for one won't find the other.
void VxNimboMessenger::onCloudGetAccountStatus(const std::string& m) {
    Raise(eventCloudAccountStatusInfo, m);
}
void VxNimboMessenger::onNetworkInfo(const std::string& m) {
    Raise(eventNetworkInfo, m);
}
void VxNimboMessenger::tapjoyContentIsReady(const std::string& m) {
    Raise(eventTapjoyContentReady, m);
}
void VxNimboMessenger::tapjoyContentDidAppear(const std::string& m) {
    Raise(eventTapjoyContentDidAppear, m);
}
void VxNimboMessenger::tapjoyContentDidDisappear(const std::string& m) {
    Raise(eventTapjoyContentDidDisappear, m);
}
// A failed restore sends its raw text on an event of its own. A failed purchase differs: it shares
// the success event and wraps its text in a purchase object.
void VxNimboMessenger::productRestoreFailed(const std::string& m) {
    Raise(eventIabRestoreFailed, m);
}
// The text isn't turned into an MvPurchase, unlike the restore and purchase successes, so
// interpreting it is left to the handler.
void VxNimboMessenger::productValidateSucceeded(const std::string& m) {
    Raise(eventIabValidateFinished, m);
}
// The onFB messages come out on events named eventPlatform, with the text untouched; this holds
// down to onFBPromotionCode.
void VxNimboMessenger::onFBLogin(const std::string& m) {
    Raise(eventPlatformLogin, m);
}
void VxNimboMessenger::onFBFriends(const std::string& m) {
    Raise(eventPlatformFriends, m);
}
void VxNimboMessenger::onFBShare(const std::string& m) {
    Raise(eventPlatformShare, m);
}
void VxNimboMessenger::onFBAppInvite(const std::string& m) {
    Raise(eventPlatformAppInvite, m);
}
void VxNimboMessenger::onFBGameRequest(const std::string& m) {
    Raise(eventPlatformGameRequest, m);
}
void VxNimboMessenger::onFBGraphRequest(const std::string& m) {
    Raise(eventPlatformGraphRequest, m);
}
void VxNimboMessenger::onFBPromotionCode(const std::string& m) {
    Raise(eventPlatformPromotionCode, m);
}
void VxNimboMessenger::onNimboShareResult(const std::string& m) {
    Raise(eventNimboShareResult, m);
}
void VxNimboMessenger::onRequestPermissionsResult(const std::string& m) {
    Raise(eventNimboPermissionResult, m);
}
void VxNimboMessenger::onNativeXDismissed(const std::string& m) {
    Raise(eventNativeXDismissed, m);
}
// Although the message name mentions no format, it raises the banner event. It doesn't reach MvAd;
// onBannerLoaded is the banner load message that does.
void VxNimboMessenger::adDidLoad(const std::string& m) {
    Raise(eventBannerDidLoad, m);
}
void VxNimboMessenger::onFirebaseShortUrl(const std::string& m) {
    Raise(eventFirebaseShortUrl, m);
}

// ---- messages whose text is parsed or mapped ----

void VxNimboMessenger::systemAlertDidDismiss(const std::string& m) {
    // Testing for a handler before parsing means an unheard message costs no parse and can't
    // produce a malformed-text log entry. The other parsed messages in this section that raise
    // events keep the same order.
    if (eventSystemAlert.Empty()) return;
    auto data = ParseLong("systemAlertDidDismiss", m);
    if (!data) return;
    // The two values are optional strings, so a handler has to allow for either one being unset.
    eventSystemAlert.Invoke(NativeJson::GetString(*data, "tag"), NativeJson::GetString(*data, "button"));
}

// Reads four settings from a single JSON object, with false and 0 as fallbacks. A text such as
// {"delay_time":3} therefore calls the handler with false, 3, 0 and 0 instead of being dropped.
void VxNimboMessenger::onShowPreAtt(const std::string& m) {
    if (eventShowPreAtt.Empty()) return;
    auto data = ParseLong("onShowPreAtt", m);
    if (!data) return;
    eventShowPreAtt.Invoke(NativeJson::GetBool(*data, "privacypolicy_on", false),
                           NativeJson::GetFloat(*data, "delay_time", 0),
                           NativeJson::GetFloat(*data, "organic_delay_percent", 0),
                           NativeJson::GetFloat(*data, "organic_delay_time", 0));
}

void VxNimboMessenger::onQueryNotificatonSetting(const std::string& m) {
    // An exact, case-sensitive comparison: only "true" gives true. "True", "1" and an empty text
    // all reach the handler as false, so an unexpected text can't be told from a real "false".
    if (!eventQueryNotificatonSetting.Empty()) eventQueryNotificatonSetting.Invoke(m == "true");
}

// Maps the text to a result in three ways: "1" raises true, "2" raises nothing, and any other
// text, including an empty one, raises false. The test for "2" has to come first, or that text
// would be reported as false.
void VxNimboMessenger::videoDismiss(const std::string& m) {
    if (m == "2") return;
    if (!eventRewardedVideoResult.Empty()) eventRewardedVideoResult.Invoke(m == "1");
}

// Expects the word "true", not the digit: a text of "1" would be raised as false.
void VxNimboMessenger::onIabSetupFinished(const std::string& m) {
    if (!eventIabSetupFinished.Empty()) eventIabSetupFinished.Invoke(m == "true");
}

void VxNimboMessenger::productRestoreSucceeded(const std::string& m) {
    if (eventIabRestoreFinished.Empty()) return;
    auto purchase = MvPurchase::Parse(m);
    // A text that yields no purchase is logged and dropped, so handlers of this event never
    // receive a null pointer from here.
    if (!purchase) {
        NativeJson::LogMalformed("productRestoreSucceeded", m, "not a purchase object");
        return;
    }
    eventIabRestoreFinished.Invoke(purchase);
}

void VxNimboMessenger::productPurchaseSucceeded(const std::string& m) {
    if (eventIabPurchaseFinished.Empty()) return;
    auto purchase = MvPurchase::Parse(m);
    if (!purchase) {
        // Reporting it as failed would be wrong and granting it impossible: the purchase stays
        // pending, and the store's restore reports it again.
        NativeJson::LogMalformed("productPurchaseSucceeded", m,
                                 "not a purchase object; the purchase is left pending for the restore");
        return;
    }
    // An unset error is what marks success. productPurchaseFailed raises the same event with the
    // error set, so handlers must look at the second argument before granting anything.
    eventIabPurchaseFinished.Invoke(purchase, std::nullopt);
}

// Builds a stand-alone purchase object, because the failure text is no JSON purchase: the whole
// text becomes productId. A text of "coins_10" gives productId "coins_10", quantity 1 and the
// error "failed". The other fields keep their defaults and shouldn't be relied on.
void VxNimboMessenger::productPurchaseFailed(const std::string& m) {
    if (eventIabPurchaseFinished.Empty()) return;
    auto purchase = std::make_shared<MvPurchase>();
    purchase->productId = m;
    purchase->quantity = 1;
    eventIabPurchaseFinished.Invoke(purchase, std::string("failed"));
}

void VxNimboMessenger::onSubscriptions(const std::string& m) {
    if (eventIabSubscriptions.Empty()) return;
    // Fewer than 3 characters means no list, and the handler is still called, with nullopt. "[]"
    // takes this path, while "[ ]" has 3 characters, is parsed and arrives as an empty vector.
    // Handlers should treat both as having no subscriptions.
    if (m.size() < 3) {
        eventIabSubscriptions.Invoke(std::nullopt);
        return;
    }
    auto data = NativeJson::ParseMessage("onSubscriptions", m);
    // From here on, a text that fails to parse or isn't an array ends without an event, so code
    // waiting for this reply gets no call at all.
    if (!data) return;
    if (!data->is_array()) {
        NativeJson::LogMalformed("onSubscriptions", m, "not an array");
        return;
    }
    std::vector<MvPurchasePtr> subs;
    // Each array element adds one entry in array order, with no filtering, so the vector is as
    // long as the array.
    for (auto& element : *data) {
        auto purchase = std::make_shared<MvPurchase>();
        purchase->ParseAndroid(element);
        subs.push_back(purchase);
    }
    eventIabSubscriptions.Invoke(subs);
}

void VxNimboMessenger::addTapjoyCurrency(const std::string& m) {
    // Unlike the other messages, this one logs an error when no handler is attached. The amount
    // isn't kept, so a handler attached later won't receive it.
    if (eventTapjoyAddCurrency.Empty()) {
        engine::Log::Error("native", "addTapjoyCurrency is missing!");
        return;
    }
    auto value = NativeJson::ParseIntMessage("addTapjoyCurrency", m);
    if (value) eventTapjoyAddCurrency.Invoke(*value);
}

void VxNimboMessenger::onFirebaseRemoteConfig(const std::string& m) {
    if (eventFirebaseRemoteConfig.Empty()) return;
    // Only "1" and "0" count; any other text, "true" included, raises nothing. A handler can
    // therefore trust false to mean an explicit "0", which isn't so for the messages compared with
    // "true".
    if (m == "1")
        eventFirebaseRemoteConfig.Invoke(true);
    else if (m == "0")
        eventFirebaseRemoteConfig.Invoke(false);
}

void VxNimboMessenger::onFirebaseDynamicLink(const std::string& m) {
    if (eventFirebaseDynamicLink.Empty()) return;
    // Goes to the parser whatever the length, without the short-text cutoff of ParseLong. "{}"
    // parses and is then dropped by the key test.
    auto data = NativeJson::ParseMessage("onFirebaseDynamicLink", m);
    // Both keys must be present before the event is raised. The order of the tests matters too:
    // data may only be dereferenced once it is known to hold a value.
    if (!data || !NativeJson::ContainsKey(*data, "matchType") || !NativeJson::ContainsKey(*data, "url"))
        return;
    eventFirebaseDynamicLink.Invoke(NativeJson::GetInt(*data, "matchType", 0),
                                    NativeJson::GetString(*data, "url"));
}

void VxNimboMessenger::onCountryVersion(const std::string& m) {
    if (!eventCountryVersion.Empty()) eventCountryVersion.Invoke(m == "true");
}

// ---- messages handed on ----

void VxNimboMessenger::moreDidRefresh(const std::string& m) {
    MvCB::OnMoreReadyMessage(m);
}

// One message carries several kinds of change, told apart by the "key" member, so the text is
// parsed before it is known whether anyone listens. A text under 3 characters, a missing key or a
// key matching none of the branches ends without effect.
void VxNimboMessenger::onDataDidChange(const std::string& m) {
    if (m.size() < 3) return;
    auto data = NativeJson::ParseMessage("onDataDidChange", m);
    if (!data || !NativeJson::ContainsKey(*data, "key")) return;
    auto key = NativeJson::GetString(*data, "key");
    if (!key) return;
    if (*key == "ab_code") {
        // The callback is tested before the call because it may be unset.
        // {"key":"ab_code","data":7} calls it with 7; without "data" the fallback 0 is passed.
        if (MvABTest::eventReady) MvABTest::eventReady(NativeJson::GetInt(*data, "data", 0));
    } else if (*key == "attribution") {
        // Receives the whole parsed object, not just its "data" member as in the other two
        // branches.
        SDKAdjust::OnAttributionChanged(*key, *data);
    } else if (*key == "account_id") {
        // When "data" is absent, a set optional is passed instead of nullopt, so the callee
        // doesn't see a missing member as an unset value.
        MvGamePlugin::OnAccountIdChanged(NativeJson::ContainsKey(*data, "data")
                                             ? NativeJson::GetString(*data, "data")
                                             : std::optional<std::string>(""));
    }
}

void VxNimboMessenger::onCMPLoadResult(const std::string& m) {
    // The callback lives in MvCmp, not in an event of this class. It is tested before parsing, so
    // without one even a malformed text isn't logged.
    if (!MvCmp::myEventOnCmpLoadResult) return;
    if (auto value = NativeJson::ParseIntMessage("onCMPLoadResult", m)) MvCmp::myEventOnCmpLoadResult(*value);
}

void VxNimboMessenger::onShowCMP(const std::string& m) {
    if (!MvCmp::myEventOnShowCMP) return;
    // Same strict mapping as the remote-config message: a text other than "1" or "0" makes no
    // call.
    if (m == "1")
        MvCmp::myEventOnShowCMP(true);
    else if (m == "0")
        MvCmp::myEventOnShowCMP(false);
}

// Only asks the runtime to quit. It leaves applicationIsQuitting alone; that flag changes in
// OnApplicationQuit.
void VxNimboMessenger::onAppQuit() {
    engine::Runtime::Get().RequestQuit();
}

// ---- ad messages ----

using AT = MvAd::AdType;

// Load replies go to MvAd with the ad type added and raise no event of this class. The type is
// fixed by the method, so each format needs its own message.
void VxNimboMessenger::onBannerLoaded(const std::string& m) {
    MvAd::OnAdLoadMessage(AT::Banner, m);
}
void VxNimboMessenger::onBbannerLoaded(const std::string& m) {
    MvAd::OnAdLoadMessage(AT::Bbanner, m);
}
void VxNimboMessenger::onNativeAdLoaded(const std::string& m) {
    MvAd::OnAdLoadMessage(AT::Native, m);
}
void VxNimboMessenger::onInterstitialLoaded(const std::string& m) {
    MvAd::OnAdLoadMessage(AT::Interstitial, m);
}
void VxNimboMessenger::onRewardedVideoLoaded(const std::string& m) {
    MvAd::OnAdLoadMessage(AT::RewardedVideo, m);
}
void VxNimboMessenger::onSplashAdDidLoad(const std::string& m) {
    MvAd::OnAdLoadMessage(AT::Splash, m);
}
// The result of OnAdPresentMessage is ignored here because banner presentation has no event in
// this class; the other formats below use it to decide whether to raise one.
void VxNimboMessenger::onBannerShown(const std::string& m) {
    MvAd::OnAdPresentMessage(AT::Banner, m);
}
void VxNimboMessenger::onBannerClicked(const std::string& m) {
    MvAd::OnAdClickMessage(AT::Banner, m);
}
void VxNimboMessenger::onBbannerShown(const std::string& m) {
    // MvAd runs first and its result decides whether the event is raised. Handlers thus run after
    // MvAd has dealt with the message, and when it returns false they don't hear of it.
    if (MvAd::OnAdPresentMessage(AT::Bbanner, m)) Raise(eventBbannerShown, m);
}
void VxNimboMessenger::onBbannerClicked(const std::string& m) {
    MvAd::OnAdClickMessage(AT::Bbanner, m);
}
void VxNimboMessenger::onNativeAdShown(const std::string& m) {
    if (MvAd::OnAdPresentMessage(AT::Native, m)) Raise(eventNativeAdShown, m);
}
void VxNimboMessenger::onNativeAdClicked(const std::string& m) {
    MvAd::OnAdClickMessage(AT::Native, m);
}
void VxNimboMessenger::onInterstitialShown(const std::string& m) {
    if (MvAd::OnAdPresentMessage(AT::Interstitial, m)) Raise(eventInterstitialShown, m);
}
void VxNimboMessenger::onInterstitialClicked(const std::string& m) {
    // The only click message that also raises an event; clicks on the other formats end in MvAd.
    if (MvAd::OnAdClickMessage(AT::Interstitial, m)) Raise(eventInterstitialClicked, m);
}
void VxNimboMessenger::onInterstitialDismissed(const std::string& m) {
    if (MvAd::OnAdDismissMessage(AT::Interstitial, m)) Raise(eventInterstitialDismissed, m);
}
void VxNimboMessenger::onRewardedVideoShown(const std::string& m) {
    if (MvAd::OnAdPresentMessage(AT::RewardedVideo, m)) Raise(eventRewardedVideoShown, m);
}
void VxNimboMessenger::onRewardedVideoClicked(const std::string& m) {
    MvAd::OnAdClickMessage(AT::RewardedVideo, m);
}
void VxNimboMessenger::onRewardedVideoCompleted(const std::string& m) {
    // The reward goes to MvAd only. eventRewardedVideoResult isn't raised here but by
    // videoDismiss, which arrives as a separate message.
    MvAd::OnAdRewardMessage(AT::RewardedVideo, m);
}
void VxNimboMessenger::onRewardedVideoDismissed(const std::string& m) {
    MvAd::OnAdDismissMessage(AT::RewardedVideo, m);
}
void VxNimboMessenger::onSplashAdDidShown(const std::string& m) {
    MvAd::OnAdPresentMessage(AT::Splash, m);
}
void VxNimboMessenger::onSplashAdDidClicked(const std::string& m) {
    MvAd::OnAdClickMessage(AT::Splash, m);
}
void VxNimboMessenger::onSplashAdDidDismissed(const std::string& m) {
    MvAd::OnAdDismissMessage(AT::Splash, m);
}
// The text is ignored, yet the parameter stays so that the member fits the table macro, which
// passes one.
void VxNimboMessenger::onSplashAdFinished(const std::string&) {
    MvAd::OnAdFinishedMessage(AT::Splash);
}

/*
 * Declares the events that game code subscribes to and the component whose message methods raise
 * them. The events are inline static members, so one set serves the whole program: a handler can
 * be attached without an instance and stays attached when a receiver goes away. Constructing the
 * component registers its methods by name; from then on an incoming message runs the matching
 * method, which raises the event or forwards the text.
 */
#pragma once
// The receiver of the native SDK's replies: the component on the scene object "NimboMessenger".
// The SDK calls one of its message methods by name with one text argument; most of them raise a
// static event, the ad replies go to the ad front, the more-games reply to the cross-promotion
// front, the data-change reply to the A/B, attribution and game-plug-in fronts, and two consent
// replies to the consent-management holder.
//
// A message whose event has no handler is neither parsed nor raised. A text that is not JSON
// where JSON is read, or not a decimal integer where one is read, is logged and the message is
// dropped; it never fails further up.
#include "engine/Event.h"
#include "engine/Object.h"
#include "native/MvPurchase.h"

#include <functional>
#include <optional>
#include <string>
#include <vector>

// Adding a message takes a method declared here, its definition and an entry in the message table;
// a new event also needs a line in ClearAllEvents. The std::function aliases spell out the handler
// signatures, while the events themselves are typed by their argument lists, so a change to one
// has to be made in the other as well.
class VxNimboMessenger : public engine::Component {
public:
    using OptText = std::optional<std::string>;
    using PurchaseList = std::optional<std::vector<MvPurchasePtr>>;

    // Handler types.
    using OnNimboMessenger = std::function<void(const std::string& message)>;
    using OnNimboMessengerBool = std::function<void(bool result)>;
    using OnSystemAlertDidDismiss = std::function<void(const OptText& tag, const OptText& button)>;
    using OnShowPreAtt = std::function<void(bool privacyPolicyOn, float delayTime, float organicDelayPercent,
                                            float organicDelayTime)>;
    using OnIabSetupFinished = std::function<void(bool isIabSupported)>;
    using OnIabRestoreFinished = std::function<void(const MvPurchasePtr& purchase)>;
    using OnIabPurchaseFinished = std::function<void(const MvPurchasePtr& purchase, const OptText& error)>;
    using OnIabSubscriptions = std::function<void(const PurchaseList& subs)>;
    using OnFreeCurrency = std::function<void(int value)>;
    using OnFirDynamicLink = std::function<void(int matchType, const OptText& url)>;

    using TextEvent = engine::Event<const std::string&>;
    using BoolEvent = engine::Event<bool>;

    // ---- events raised with the message text unchanged ----
    static inline TextEvent eventEcpmDidLaunch;
    static inline TextEvent eventConsentDismiss;
    static inline TextEvent eventAuthEnterGame;
    static inline TextEvent eventAttContinue;
    static inline TextEvent eventWillPresentNotification;
    static inline TextEvent eventDidReceiveNotification;
    // Separate from the eventInterstitialDid trio; each trio is raised by its own three messages.
    static inline TextEvent eventStartInterstitialDidClose;
    static inline TextEvent eventStartInterstitialDidShow;
    static inline TextEvent eventStartInterstitialDidClick;
    // Not the same as eventInterstitialShown further down, which is raised only after MvAd has
    // accepted the message. Subscribing to both means listening to two different messages.
    static inline TextEvent eventInterstitialDidShow;
    static inline TextEvent eventInterstitialDidClick;
    static inline TextEvent eventInterstitialDidClose;
    static inline TextEvent eventStickeeDidShow;
    static inline TextEvent eventStickeeDidClick;
    static inline TextEvent eventMoreDidShow;
    static inline TextEvent eventMoreDidClick;
    static inline TextEvent eventCloudAuth;
    static inline TextEvent eventCloudPullData;
    static inline TextEvent eventCloudPushData;
    static inline TextEvent eventCloudPullDeviceData;
    static inline TextEvent eventCloudPushDeviceData;
    static inline TextEvent eventCloudDeleteAccount;
    static inline TextEvent eventCloudCancelDeleteAccount;
    // Raised by onCloudGetAccountStatus.
    static inline TextEvent eventCloudAccountStatusInfo;
    static inline TextEvent eventNetworkInfo;
    static inline TextEvent eventTapjoyContentReady;
    static inline TextEvent eventTapjoyContentDidAppear;
    static inline TextEvent eventTapjoyContentDidDisappear;
    // Carries the failure text; a successful restore arrives on eventIabRestoreFinished with a
    // parsed purchase instead.
    static inline TextEvent eventIabRestoreFailed;
    // Raised by productValidateSucceeded only, and the text isn't parsed.
    static inline TextEvent eventIabValidateFinished;
    // The eventPlatform group is raised by the onFB methods.
    static inline TextEvent eventPlatformLogin;
    static inline TextEvent eventPlatformFriends;
    static inline TextEvent eventPlatformShare;
    static inline TextEvent eventPlatformAppInvite;
    static inline TextEvent eventPlatformGameRequest;
    static inline TextEvent eventPlatformGraphRequest;
    static inline TextEvent eventPlatformPromotionCode;
    static inline TextEvent eventNimboShareResult;
    // Raised by onRequestPermissionsResult.
    static inline TextEvent eventNimboPermissionResult;
    static inline TextEvent eventNativeXDismissed;
    // Raised by adDidLoad. The message onBannerLoaded doesn't trigger it, because that one goes to
    // MvAd.
    static inline TextEvent eventBannerDidLoad;
    static inline TextEvent eventFirebaseShortUrl;

    // ---- events raised after the ad front's step, with the text unchanged ----
    static inline TextEvent eventBbannerShown;
    // Like the other events in this group, it is held back when MvAd returns false for the
    // message.
    static inline TextEvent eventNativeAdShown;
    static inline TextEvent eventInterstitialShown;
    static inline TextEvent eventInterstitialClicked;
    static inline TextEvent eventInterstitialDismissed;
    static inline TextEvent eventRewardedVideoShown;

    // ---- events of parsed or mapped texts ----
    static inline engine::Event<const OptText&, const OptText&> eventSystemAlert;
    // Arguments in order: privacy policy on, delay time, organic delay percent, organic delay
    // time. The three floats share a type, so the compiler won't notice if a handler swaps them.
    static inline engine::Event<bool, float, float, float> eventShowPreAtt;
    // False covers every text other than "true", not just "false".
    static inline BoolEvent eventQueryNotificatonSetting;
    // Raised by videoDismiss: true for "1", nothing for "2", false for the rest.
    static inline BoolEvent eventRewardedVideoResult;
    static inline BoolEvent eventIabSetupFinished;
    // The pointer is never null when raised from this class, since a text without a purchase is
    // dropped first.
    static inline engine::Event<const MvPurchasePtr&> eventIabRestoreFinished;
    // Serves both outcomes: an unset error means the purchase succeeded, a set one that it failed.
    // On failure only productId and quantity of the purchase are filled in.
    static inline engine::Event<const MvPurchasePtr&, const OptText&> eventIabPurchaseFinished;
    // Unset when the reply is shorter than 3 characters; otherwise the vector, which may be empty.
    // A malformed reply raises nothing.
    static inline engine::Event<const PurchaseList&> eventIabSubscriptions;
    // Needs a handler before the message comes in; without one the amount is logged as an error
    // and lost.
    static inline engine::Event<int> eventTapjoyAddCurrency;
    // Raised only for "1" and "0", so false here is an explicit answer.
    static inline BoolEvent eventFirebaseRemoteConfig;
    // Raised only if the link object has both "matchType" and "url". The url is still optional in
    // type and needs a check before use.
    static inline engine::Event<int, const OptText&> eventFirebaseDynamicLink;
    static inline BoolEvent eventCountryVersion;

    // False until the application quits; never reset in a run.
    static inline bool applicationIsQuitting = false;

    // Registers the whole message table, with closures that point back at this instance.
    VxNimboMessenger();
    // Sets applicationIsQuitting, which is static and therefore visible to code that holds no
    // receiver.
    void OnApplicationQuit() override;

    // The 83 message names, in table order (tests, tools).
    static std::vector<std::string> MessageNames();
    // Removes every handler of every event (tests).
    static void ClearAllEvents();

    // ---- message methods (one text argument; onAppQuit takes none) ----
    void onEcpmLaunched(const std::string& message);
    void onConsentDismissWithResult(const std::string& message);
    void onAuthEnterGame(const std::string& message);
    void onAttContinue(const std::string& message);
    void willPresentNotification(const std::string& message);
    void didReceiveNotification(const std::string& message);
    void startInterstitialDidClose(const std::string& message);
    void startInterstitialDidShow(const std::string& message);
    void startInterstitialDidClick(const std::string& message);
    void interstitialDidShow(const std::string& message);
    void interstitialDidClick(const std::string& message);
    void interstitialDidClose(const std::string& message);
    void stickeeDidShow(const std::string& message);
    void stickeeDidClick(const std::string& message);
    void moreDidShow(const std::string& message);
    void moreDidClick(const std::string& message);
    void onCloudAuth(const std::string& message);
    void onCloudPullData(const std::string& message);
    void onCloudPushData(const std::string& message);
    void onCloudPullDeviceData(const std::string& message);
    void onCloudPushDeviceData(const std::string& message);
    void onCloudDeleteAccount(const std::string& message);
    void onCloudCancelDeleteAccount(const std::string& message);
    // Raises eventCloudAccountStatusInfo.
    void onCloudGetAccountStatus(const std::string& message);
    void onNetworkInfo(const std::string& message);
    void tapjoyContentIsReady(const std::string& message);
    void tapjoyContentDidAppear(const std::string& message);
    void tapjoyContentDidDisappear(const std::string& message);
    void productRestoreFailed(const std::string& message);
    void productValidateSucceeded(const std::string& message);
    void onFBLogin(const std::string& message);
    void onFBFriends(const std::string& message);
    void onFBShare(const std::string& message);
    void onFBAppInvite(const std::string& message);
    void onFBGameRequest(const std::string& message);
    void onFBGraphRequest(const std::string& message);
    void onFBPromotionCode(const std::string& message);
    void onNimboShareResult(const std::string& message);
    void onRequestPermissionsResult(const std::string& message);
    void onNativeXDismissed(const std::string& message);
    void adDidLoad(const std::string& message);
    void onFirebaseShortUrl(const std::string& message);

    // The methods from here to onCountryVersion convert the text, so their events carry values
    // instead of the message. What an unexpected text does differs: some raise false, others raise
    // nothing.
    void systemAlertDidDismiss(const std::string& message);
    void onShowPreAtt(const std::string& message);
    void onQueryNotificatonSetting(const std::string& message);
    void videoDismiss(const std::string& message);
    void onIabSetupFinished(const std::string& message);
    void productRestoreSucceeded(const std::string& message);
    void productPurchaseSucceeded(const std::string& message);
    // Takes a bare product id, not JSON, and reports it on the same event as a success.
    void productPurchaseFailed(const std::string& message);
    // Accepts a JSON array of purchases; a lone object is logged and dropped.
    void onSubscriptions(const std::string& message);
    void addTapjoyCurrency(const std::string& message);
    void onFirebaseRemoteConfig(const std::string& message);
    void onFirebaseDynamicLink(const std::string& message);
    void onCountryVersion(const std::string& message);

    // This method and the next four raise no event of this class: they call into other classes or
    // the runtime.
    void moreDidRefresh(const std::string& message);
    // Expects an object with a "key" member and acts on "ab_code", "attribution" and "account_id";
    // other keys are ignored.
    void onDataDidChange(const std::string& message);
    void onCMPLoadResult(const std::string& message);
    // Reads "1" as true and "0" as false, and ignores other texts.
    void onShowCMP(const std::string& message);
    // Called through a table entry that discards the text, because the usual entry form would pass
    // an argument.
    void onAppQuit();

    // From here down, each method adds a fixed ad type and hands the message to MvAd. Only six of
    // them go on to raise an event: three formats when shown, the interstitial also when clicked
    // and dismissed, and the rewarded video when shown.
    void onBannerLoaded(const std::string& message);
    void onBbannerLoaded(const std::string& message);
    void onNativeAdLoaded(const std::string& message);
    void onInterstitialLoaded(const std::string& message);
    void onRewardedVideoLoaded(const std::string& message);
    void onSplashAdDidLoad(const std::string& message);
    void onBannerShown(const std::string& message);
    void onBannerClicked(const std::string& message);
    void onBbannerShown(const std::string& message);
    void onBbannerClicked(const std::string& message);
    void onNativeAdShown(const std::string& message);
    void onNativeAdClicked(const std::string& message);
    void onInterstitialShown(const std::string& message);
    void onInterstitialClicked(const std::string& message);
    void onInterstitialDismissed(const std::string& message);
    void onRewardedVideoShown(const std::string& message);
    void onRewardedVideoClicked(const std::string& message);
    // Passes the reward to MvAd without raising eventRewardedVideoResult.
    void onRewardedVideoCompleted(const std::string& message);
    void onRewardedVideoDismissed(const std::string& message);
    void onSplashAdDidShown(const std::string& message);
    void onSplashAdDidClicked(const std::string& message);
    void onSplashAdDidDismissed(const std::string& message);
    // Ignores its text; the parameter keeps the signature uniform for the message table.
    void onSplashAdFinished(const std::string& message);
};

// An empty subclass; nothing in the game creates it.
class NimboMessenger : public VxNimboMessenger {};

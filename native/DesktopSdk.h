#pragma once
// The desktop stand-in for the phone's Java side: it answers every Java class and method the game
// calls, as a phone without the maker's services would, but playable.
//
// - Remote configuration: "<data dir>/remote_config.json", an object of key -> value overrides;
//   without it every built-in default of the game holds.
// - Developer settings: "<data dir>/developer.json" (test switches, country, ad fill, consent,
//   billing...); every test switch is off unless set there. See DesktopSdk.cpp for the members.
// - Full-screen ads: a placeholder (kind, seconds left) drawn in the window by the stand-in's
//   overlay (DesktopOverlay: that it is a sandbox ad, its countdown, a close button), watched to
//   its end or closed (WatchAd / CloseAd); the ad messages follow. Closed early, a rewarded video
//   pays nothing, as on a real network.
// - Purchases: a local sandbox store whose payment sheet (product, price, Pay, Cancel) the overlay
//   draws; Pay (ConfirmPurchase) and Cancel (CancelPurchase) answer with the billing messages.
//   Owned no-ads products and paid orders the game has not finished yet are kept in
//   "<data dir>/desktop_sdk.json".
// - Billing extension of the sandbox (the billing class of the phone's SDK has no such calls; the
//   game uses them only where "isRestoreSupported" answers true): "restore" reports every paid
//   order not finished yet again, "consume" finishes a consumable order (it can be bought again),
//   "acknowledge" finishes a non-consumable one (it stays owned). A consume of a no-ads order is
//   refused: that purchase is never used up.
// - Consent: a pending prompt, drawn by the overlay, answered with AnswerConsent.
// - The service's clock ("getServerTime") never follows the device clock: it goes on from the
//   last time it gave, by the time the machine has run since (see ServiceTime).
// - Notifications, statistics, attribution and analytics calls are logged to the journal.
// - The cloud lives in a folder (DesktopCloud); the social login is unsupported unless the
//   developer settings give a desktop identity ("social_login").
// Every reply is a message posted to the receiver and delivered on a later frame. While one of its
// full-screen views is up, the application is paused (from the next frame on) as on a phone.
#include "engine/JavaBridge.h"
#include "native/DesktopCloud.h"
#include "native/JavaClasses.h"

#include <nlohmann/json.hpp>

#include <deque>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace desktop {

using engine::JavaArgs;
using engine::JavaBridge;
using engine::JavaResult;
using engine::JavaType;

class DesktopSdk : public JavaBridge {
public:
    // The Java classes the game calls.
    static constexpr const char* kXkJni = JavaClasses::kXkJni;
    static constexpr const char* kMorvelKit = JavaClasses::kMorvelKit;
    static constexpr const char* kNimboIap = JavaClasses::kNimboIap;
    static constexpr const char* kMorvelSta = JavaClasses::kMorvelSta;
    static constexpr const char* kNimboGame = JavaClasses::kNimboGame;
    static constexpr const char* kNimboFirebase = JavaClasses::kNimboFirebase;
    static constexpr const char* kNimboAdjust = JavaClasses::kNimboAdjust;
    static constexpr const char* kTA = JavaClasses::kTA;
    static constexpr const char* kMorvelCloud = JavaClasses::kMorvelCloud;
    static constexpr const char* kNimboFB = JavaClasses::kNimboFB;
    static constexpr const char* kNimboShare = JavaClasses::kNimboShare;
    static constexpr const char* kAppConfig = JavaClasses::kAppConfig;
    // The scene object that receives the replies.
    static constexpr const char* kReceiver = "NimboMessenger";

    static constexpr const char* kRemoteConfigFile = "remote_config.json";
    static constexpr const char* kDeveloperFile = "developer.json";
    static constexpr const char* kStateFile = "desktop_sdk.json";

    // A full-screen ad on screen.
    struct AdPlaceholder {
        enum class Kind { None, Interstitial, RewardedVideo, HouseInterstitial };
        bool showing = false;
        Kind kind = Kind::None;
        std::string token;
        std::string placement;
        double duration = 0;    // seconds
        double secondsLeft = 0; // counts down on real time while showing
        bool completed = false; // a rewarded video ran to its end (its reward was granted)
    };
    struct PurchasePrompt {
        bool showing = false;
        std::string productId;
    };
    struct Notification {
        std::string title;
        std::string body;
        double fireAt = 0; // Unix seconds
    };
    struct Banner {
        bool visible = false;
        bool top = false;
        int tracker = 0;
        std::string token;
    };

    // Reads the three files of the data folder (none of them needs to exist).
    explicit DesktopSdk(std::string dataDir);
    // Makes a stand-in for the data folder and sets it as the bridge in use.
    static std::shared_ptr<DesktopSdk> Install(const std::string& dataDir);
    // The stand-in when it is the bridge in use (for the screens that draw its views), else null.
    static DesktopSdk* Current() { return dynamic_cast<DesktopSdk*>(JavaBridge::Get()); }

    JavaResult CallStatic(const std::string& javaClass, const std::string& method, const JavaArgs& args,
                          JavaType result) override;
    // Whether the stand-in knows the method, and its "(…)Result" signature.
    bool Knows(const std::string& javaClass, const std::string& method) const;
    std::string SignatureOf(const std::string& javaClass, const std::string& method) const;
    std::vector<std::pair<std::string, std::string>> Methods() const;

    // ---- full-screen ad ----
    const AdPlaceholder& Ad() const { return m_ad; }
    // Runs the ad to its end and closes it (a rewarded video earns its reward). False when none shows.
    bool WatchAd();
    // Closes the ad now (a video closed before its end earns nothing). False when none shows.
    bool CloseAd();

    // ---- consent ----
    bool ConsentShowing() const { return m_consentShowing; }
    bool AnswerConsent(bool consent);

    // ---- purchases ----
    const PurchasePrompt& Purchase() const { return m_purchase; }
    bool ConfirmPurchase();
    bool CancelPurchase();
    const std::set<std::string>& OwnedProducts() const { return m_owned; }
    // Paid orders the game has not finished (consumed or acknowledged) yet; the restore reports
    // them again.
    const std::vector<nlohmann::json>& UnconsumedPurchases() const { return m_unconsumed; }
    bool IsNoAdsProduct(const std::string& productId) const;
    // What the sandbox store lists for a product (its payment sheet shows them): the price text of
    // developer.json's "prices", else the store's listing of this app's products; empty when it
    // has none.
    std::string SandboxPrice(const std::string& productId) const;
    std::string SandboxTitle(const std::string& productId) const;

    // ---- the service's clock ----
    // Unix seconds as the cloud service counts them: at the first start the device clock, then
    // the last time given, moved on by the time the machine has run (within a run, the real-time
    // clock; between runs, the time since the machine started when it has not started again). A
    // device clock set ahead or back by hand does not move it.
    double ServiceTime();
    // The machine's own clock, seconds since it started (CLOCK_BOOTTIME unless set; tests set one
    // to let days pass). A null source restores the machine's.
    static void SetUptimeSource(std::function<double()> source);

    // ---- what was asked of the device ----
    const std::deque<std::string>& Journal() const { return m_journal; }
    bool JournalContains(const std::string& text) const;
    const std::map<int, Notification>& Notifications() const { return m_notifications; }
    const std::deque<std::string>& Toasts() const { return m_toasts; }
    const Banner& BannerState() const { return m_banner; }

    // ---- settings ----
    void SetRemoteValue(const std::string& key, const nlohmann::json& value);
    void ClearRemoteConfig() { m_remote = nlohmann::json::object(); }
    void SetTestSwitch(const std::string& key, bool on);
    // Replaces the developer settings (the same members as the file).
    void SetDeveloperSettings(const nlohmann::json& settings);
    const std::string& DeviceId() const { return m_deviceId; }
    const std::string& DataDir() const { return m_dataDir; }
    const std::string& CloudDir() const { return m_cloudDir; }
    // Points the cloud at another folder (kept in desktop_sdk.json).
    void SetCloudDir(const std::string& folder);
    // Seconds between a cloud request and its answer.
    double CloudDelay() const { return DeveloperNumber("cloud_seconds", 0.3); }

protected:
    void OnFrame() override;

private:
    using Handler = std::function<JavaResult(const JavaArgs&)>;
    struct Method {
        std::vector<JavaType> args;
        JavaType result;
        Handler handler;
    };

    void Define(const char* javaClass, const char* method, std::vector<JavaType> args, JavaType result,
                Handler handler);
    void DefineAll();
    void DefineDevice();
    void DefineAds();
    void DefineBilling();
    void DefineStatistics();
    void DefineServices();
    void DefineConfig();

    void LoadFiles();
    void LoadState();
    // Takes the members of a state object (read whole or salvaged) that have their kind.
    void ReadState(const nlohmann::json& state, bool& changed);
    void SaveState();
    void StartServiceClock(double savedTime, const std::string& savedBoot, double savedUptime);
    void RecordOpenDay();
    void Note(const std::string& line);
    void Reply(const std::string& method, const std::string& text = {}, double delaySeconds = 0);
    std::string AdMessage(const std::string& token) const;

    // The sandbox's "consume" (consume true) and "acknowledge" of a paid order.
    JavaResult FinishOrder(const std::string& token, bool consume);
    void ShowAd(AdPlaceholder::Kind kind, const std::string& token, const std::string& placement);
    void FinishAd();
    void ShowNativeScreen();
    void HideNativeScreen();

    bool Developer(const char* key, bool fallback) const;
    double DeveloperNumber(const char* key, double fallback) const;
    std::string DeveloperText(const char* key, const std::string& fallback) const;
    bool AdsFill() const { return Developer("ads_fill", true); }
    bool BillingSupported() const { return Developer("iap_supported", true); }
    std::string CountryCode() const;
    // The more-games list of the developer settings, as the SDK reports it.
    nlohmann::json MoreGames();
    const nlohmann::json* RemoteValue(const std::string& key) const;

    std::string m_dataDir;
    std::map<std::pair<std::string, std::string>, Method> m_methods;
    nlohmann::json m_remote = nlohmann::json::object();
    nlohmann::json m_developer = nlohmann::json::object();

    // Kept between runs.
    std::string m_deviceId;
    std::string m_adid;
    // The cloud folder ("cloud_dir" of desktop_sdk.json; by default "<data folder>-cloud") and the
    // authorised cloud user ("cloud_user", empty when none).
    std::string m_cloudDir;
    std::string m_cloudUser;
    bool m_cloudDebug = false;
    bool m_socialLoggedIn = false; // kept in desktop_sdk.json, as a phone stays logged in
    std::string SocialName() const;
    std::string SocialToken() const;
    std::vector<std::string> m_openDays; // "yyyy-MM-dd", oldest first
    std::set<std::string> m_owned;
    std::vector<nlohmann::json> m_unconsumed; // paid orders the game has not finished yet
    // The service's clock: m_serviceBase at the real time m_serviceMark; what was last saved.
    double m_serviceBase = 0;
    double m_serviceMark = 0;
    double m_savedServiceTime = 0;
    // The service's time is saved when it has moved on this much since the last save.
    static constexpr double kServiceTimeSaveSeconds = 600;

    AdPlaceholder m_ad;
    bool m_consentShowing = false;
    PurchasePrompt m_purchase;
    int m_orderNumber = 0;
    Banner m_banner;
    bool m_analyticsEnabled = true;
    std::map<int, Notification> m_notifications;
    std::deque<std::string> m_journal;
    std::deque<std::string> m_toasts;

    int m_nativeScreens = 0;   // full-screen views up
    bool m_pausedByUs = false; // the application pause we caused
};

} // namespace desktop

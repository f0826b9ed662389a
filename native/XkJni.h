#pragma once
// The device bridge: developer test switches, the banner, local notifications, toasts, the rating
// and privacy pages, application and device identifiers, the country, the server time, the safe
// area and the start of the SDK. It also keeps the last banner request and the flag that tells
// the rest of the game that the game itself sent the player to a native screen, and forwards the
// purchase queries to the purchase front.
#include "engine/Math.h"

#include <functional>
#include <optional>
#include <string>
#include <vector>

// The last banner request made through XkJni::ShowAD.
struct XkBannerData {
    int tracker = 0; // Banner 0, HBanner 1, SpreadBanner 2
    bool top = false;
    bool visible = false;
    std::string token;
};

class XkJni {
public:
    // Screen geometry the safe-area operations read: screen size and safe area in pixels (origin
    // at the bottom left) and the screen pixels per canvas unit.
    struct ScreenMetrics {
        float screenWidth = 1080;
        float screenHeight = 1920;
        engine::Rect safeArea{0, 0, 1080, 1920};
        float canvasScaleY = 1;
    };
    using ScreenMetricsSource = std::function<ScreenMetrics()>;
    // Null restores the default (a full-screen safe area at scale 1).
    static void SetScreenMetricsSource(ScreenMetricsSource source);

    // Set right before the game opens a native full-screen view of its own; cleared only by the
    // game controller when the application resumes.
    static bool IsPausedByApp() { return sIsPausedByApp; }
    static void IsPausedByApp(bool value) { sIsPausedByApp = value; }
    static inline bool sIsPausedByApp = false;
    // The last banner request; overwritten by every ShowAD, never cleared.
    static inline XkBannerData banner;

    static bool IsTestOn(const std::string& key);
    // The banner; it stays invisible while the no-ads purchase is owned (the native call is made).
    static void ShowAD(bool show, bool top, const std::string& token, int tracker);
    // The banner height in canvas units.
    static float GetAdHeight();
    static void GotoRateApp();
    static void DoNotificationAuthorization();
    static void SetNotification(const std::string& body, const std::string& title, int seconds, int nid);
    static void CancelNotification(int nid);
    static void CacheStartInterstitial();
    static bool IsIAPNoAD();
    static bool IsIAPSupported();
    static void Startpurchase(const std::string& pid);
    static void ValidateIAPIds(const std::vector<std::string>& ids);
    // Nothing for an empty text.
    static void Toast(const std::string& message);
    static std::string GetAppVersion();
    static std::string GetAppId();
    // The device id from the native bridge, or nothing when the bridge gives none.
    static std::optional<std::string> GetDeviceId();
    static std::string GetCountryCode();
    static std::string GetBundleDisplayName();
    static bool IsIphoneX();
    static int GetSafeAreaBottom();
    // The safe rectangle in canvas units, origin at the top left (y is the top inset). The flag is
    // not read; callers pass true.
    static engine::Rect GetSafetyArea(bool scaled = true);
    static void ShowPrivacyPolicy();
    // Server time in seconds.
    static double GetServerTime();
    static void DoInitSdk();
    static void SetBackgroundModeEnable(bool isEnable);
    static bool IsPreviewVersionOn() { return false; }
    static bool IsLowEndDevice() { return false; }
    // 1 = supported; always 0 on this platform.
    static int IsHapticFeedBackSupported() { return 0; }
    static void HapticFeedBackOccurre(int) {}
};

// The Java calls of the device bridge.
class XkJni_Android {
public:
    static bool IsTestOn(const std::string& key);
    static void ShowAD(bool visible, bool top, int tracker, const std::string& token);
    static float GetAdHeight();
    static void GotoRateApp();
    static void DoNotificationAuthorization();
    static void SetNotificationNew(const std::string& body, const std::string& title, int seconds, int nid);
    static void CancelNotificationNew(int nid);
    static void CacheStartInterstitial();
    static void Toast(const std::string& message);
    static std::optional<std::string> GetAppVersion();
    static std::optional<std::string> GetAppID();
    static std::optional<std::string> GetDeviceId();
    static std::optional<std::string> GetCountryCode();
    static std::optional<std::string> GetBundleDisplayName();
    static int GetSafeAreaBottom();
    static void ShowPrivacyPolicy();
    static double GetServerTime();
    static void DoInitSdk();
    static void SetBackgroundModeEnable(bool isEnable);
};

package com.cocos2d.morvel.template;

import solitaire.jni.Messenger;

import java.util.Locale;
import java.util.Map;
import java.util.concurrent.ConcurrentHashMap;

/** The device and the ads, as a phone without the maker's services answers, but playable. */
public final class XkJni {
    private XkJni() {}

    static final Map<Integer, String> NOTIFICATIONS = new ConcurrentHashMap<>();
    static volatile boolean bannerVisible;
    private static volatile boolean adShowing;
    private static final String DEVICE_ID = Messenger.randomHex(32);

    // ---- device ----
    public static boolean isTestOn(String name) {
        return name != null && Boolean.getBoolean("solitaire.test." + name);
    }
    public static void showAD(boolean visible, boolean top, int tracker, String token) {
        boolean was = bannerVisible;
        bannerVisible = visible;
        if (visible && !was) Messenger.reply("onBannerShown", Messenger.adMessage(token));
    }
    public static float getAdHeight() { return 0f; }
    public static void gotoRateApp() {}
    public static void doNotificationAuthorization() {}
    public static void setNotificationNew(String body, String title, int seconds, int id) {
        NOTIFICATIONS.put(id, title + " / " + body);
    }
    public static void cancelNotificationNew(int id) { NOTIFICATIONS.remove(id); }
    public static void cacheStartInterstitial() {}
    public static void toast(String text) {}
    public static String getAppVersion() { return System.getProperty("solitaire.appVersion", "1.0.0"); }
    public static String getAppID() { return "palisade"; }
    public static String getDeviceId() { return DEVICE_ID; }
    public static String getCountryCode() {
        String country = Locale.getDefault().getCountry();
        return country == null || country.isEmpty() ? "US" : country.toUpperCase(Locale.ROOT);
    }
    public static String getBundleDisplayName() { return "Solitaire"; }
    public static int getSafeAreaBottom() { return 0; }
    public static void showPrivacyPolicy() {}
    public static void doInitSdk() {
        Messenger.reply("onIabSetupFinished", "true");
        Messenger.reply("onInterstitialLoaded", Messenger.adMessage(""));
        Messenger.reply("onRewardedVideoLoaded", Messenger.adMessage(""));
    }

    // ---- ads: a full-screen ad "shows" for a few seconds on the SDK's thread ----
    public static void launcheEcpm() {}
    public static void enableEcpmPlacement(String placement, boolean enable) {}
    public static void enablePlacementSubs(String placement) {
        if (placement == null) return;
        if (placement.startsWith("fullscreen"))
            Messenger.replyLater("onInterstitialLoaded", Messenger.adMessage(""), 1.0);
        if (placement.startsWith("rewardedvideo"))
            Messenger.replyLater("onRewardedVideoLoaded", Messenger.adMessage(""), 1.0);
    }
    public static boolean hasAdWithGrades(long grades, String placement) { return true; }
    public static int cacheCount(long type) { return (type & (8 | 16)) != 0 ? 1 : 0; }
    public static int cacheCountWithGrades(long type, long grades) { return cacheCount(type); }
    public static boolean hasAdWithPlatforms(String placement, long platforms) { return true; }
    public static void showAdWithPlatforms(String token, String placement, long platforms) {
        showAd(false, token);
    }
    public static boolean hasRewardedVideoWithGrades(long grades) { return true; }
    public static void showVideoOnly(String token) { showAd(true, token); }
    public static void showADMobInterstitialOnly(String token, String placement) { showAd(false, token); }
    public static void showBbanner(String token, String placement, float x, float y, float width, float height,
                                   boolean top) {
        Messenger.reply("onBbannerShown", Messenger.adMessage(token));
    }
    public static void hideBbanner(String placement, boolean destroy) {}
    public static void resumeBbanner(String placement, String token) {}
    public static boolean hasNativeAd() { return false; }
    public static void setNativeAdRect(float x, float y, float width, float height) {}
    public static void showNativeAd(String token, String placement) {}
    public static void hideNativeAd(boolean destroy) {}
    public static boolean isAdPresent() { return adShowing; }
    public static boolean needConsent() { return Boolean.getBoolean("solitaire.consentRequired"); }
    public static void showConsent() {
        // No consent screen here: the player agrees after a moment.
        Messenger.replyLater("onConsentDismissWithResult", "1", 0.5);
    }
    public static boolean hasMorvelInterstitialOnly() { return false; }
    public static void showMorvelInterstitialOnly(String token) {
        Messenger.reply("interstitialDidShow", "");
        Messenger.replyLater("interstitialDidClose", "", 3.0);
    }

    private static synchronized void showAd(boolean video, String token) {
        if (adShowing) return;
        adShowing = true;
        String ad = Messenger.adMessage(token);
        Messenger.reply(video ? "onRewardedVideoShown" : "onInterstitialShown", ad);
        Messenger.later(() -> {
            synchronized (XkJni.class) {
                adShowing = false;
            }
            if (video) {
                Messenger.reply("onRewardedVideoCompleted", ad);
                Messenger.reply("onRewardedVideoDismissed", ad);
                Messenger.reply("videoDismiss", "1");
                Messenger.replyLater("onRewardedVideoLoaded", Messenger.adMessage(""), 1.0);
            } else {
                Messenger.reply("onInterstitialDismissed", ad);
                Messenger.replyLater("onInterstitialLoaded", Messenger.adMessage(""), 1.0);
            }
        }, video ? 5.0 : 3.0);
    }
}

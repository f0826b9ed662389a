package com.tarvik.morvelkit;

import solitaire.jni.Messenger;

/** The cloud backup: not available here; every request answers so on the next frame. */
public final class MorvelCloud {
    private MorvelCloud() {}

    private static final String UNSUPPORTED =
            "{\"errcode\":1,\"error\":1,\"err\":\"the cloud is not available here\"}";

    public static void start(String productId) {}
    public static void setCloudUrl(boolean debug) {}
    public static boolean isAuthorized() { return false; }
    public static String getUserId() { return ""; }
    public static void authFacebook(String userId, String token) { Messenger.reply("onCloudAuth", UNSUPPORTED); }
    public static void pullData() { Messenger.reply("onCloudPullData", UNSUPPORTED); }
    public static void pushData(String data, boolean force) { Messenger.reply("onCloudPushData", UNSUPPORTED); }
    public static void pullDeviceData(String deviceId) { Messenger.reply("onCloudPullDeviceData", UNSUPPORTED); }
    public static void pushDeviceData(String deviceId, String data) {
        Messenger.reply("onCloudPushDeviceData", UNSUPPORTED);
    }
    public static void deleteAccount() { Messenger.reply("onCloudDeleteAccount", UNSUPPORTED); }
    public static void cancelDeleteAccount() { Messenger.reply("onCloudCancelDeleteAccount", UNSUPPORTED); }
    public static void getAccountStatus() { Messenger.reply("onCloudGetAccountStatus", UNSUPPORTED); }
}

package com.tarvik.morvelkit;

/** Statistics: every event is taken; the installation counts its first day. */
public final class MorvelSta {
    private MorvelSta() {}

    public static void start(String productId) {}
    public static void startV2(String productId, String channel, String abVersion, String userId,
                               String extra) {}
    public static int getAppOpenDays() { return 1; }
    public static int getAppOpenDaysCont() { return 1; }
    public static void onPay(float amount, int item, int count, int kind, String extra) {}
    public static String getToken(int kind, int place) { return "java_" + kind + "_" + place; }
    public static void onAdPresentByToken(String token, int kind, boolean clicked) {}
    public static void onEventBatch(String path, String events) {}
    public static void onPlayLevel(int level, String extra) {}
    public static void onLevelEnd(int level, boolean won, int seconds, String extra) {}
    public static void onEvent(int id, int value, String extra) {}
    public static void onUserData(String data) {}
    public static void logTestData(String data) {}
}

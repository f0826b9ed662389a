package com.tarvik.morvelkit;

import solitaire.jni.Messenger;

/** The server clock, background mode and cross-promotion (no other games here). */
public final class MorvelKit {
    private MorvelKit() {}

    public static double getServerTime() { return System.currentTimeMillis() / 1000.0; }
    public static void setBackgroundModeEnable(boolean enable) {}
    public static void cacheBanner() {}
    public static boolean hasMore(boolean refresh) { return false; }
    public static void cacheMore() { Messenger.reply("moreDidRefresh", "{\"size\":0,\"caches\":0}"); }
    public static String getMoreGames() { return "[]"; }
    public static void onMoreItemDidClick(String item) {}
}

package com.cocos2d.morvel.template;

import solitaire.jni.Messenger;

/** Social login: not supported here, as on a phone without it. */
public final class NimboFB {
    private NimboFB() {}

    public static boolean ISFacebookSupported() { return false; }
    public static boolean isLogin() { return false; }
    public static String getToken() { return null; }
    public static void login(String permissions) { Messenger.reply("onFBLogin", ""); }
    public static void logout() {}
    public static void logEvent(String name, String parameters) {}
    public static void fetchFriends(int limit, String fields) { Messenger.reply("onFBFriends", "[]"); }
}

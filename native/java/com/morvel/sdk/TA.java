package com.morvel.sdk;

import solitaire.jni.Messenger;

/** TA analytics: events are taken; the user switch is kept. */
public final class TA {
    private TA() {}

    private static volatile boolean enabled = true;
    private static final String DISTINCT_ID = "java-" + Messenger.randomHex(32);

    public static boolean isUserEnabled() { return enabled; }
    public static void userEnable(boolean enable) { enabled = enable; }
    public static String getDistinctId() { return DISTINCT_ID; }
    public static void logout() {}
    public static void login(String accountId) {}
    public static void track(String event, String properties) {}
    public static void setSuperProperties(String properties) {}
    public static void userSet(String properties) {}
    public static void userSetOnce(String properties) {}
    public static void userAdd(String properties) {}
}

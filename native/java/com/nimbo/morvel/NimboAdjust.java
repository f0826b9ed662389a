package com.nimbo.morvel;

import solitaire.jni.Messenger;

/** Attribution: an organic installation; events and tracking links are taken. */
public final class NimboAdjust {
    private NimboAdjust() {}

    private static final String ADID = Messenger.randomHex(32);

    public static String adjustGetAdid() { return ADID; }
    public static String adjustGetAttrNetwork() { return "Organic"; }
    public static boolean isOrganic() { return true; }
    public static void adjustTrackEvent(String token) {}
    public static void adjustTrackEventCallback(String token, String parameters) {}
    public static void adjustTrackUrl(String url, String tracker, String campaign, String adgroup, String creative) {}
}

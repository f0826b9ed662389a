package com.cocos2d.morvel.template;

/** Analytics events and crash-report breadcrumbs: taken and forgotten. */
public final class NimboFirebase {
    private NimboFirebase() {}

    public static void analyticsLogEvent(String name, String parameters) {}
    public static void crashlyticsLog(String line) {}
}

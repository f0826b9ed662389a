package com.tarvik.morvelkit;

/**
 * Remote configuration: a value set as system property "solitaire.remote.KEY" overrides the
 * game's built-in default; without one the default holds.
 */
public final class AppConfig {
    private AppConfig() {}

    private static String override(String key) {
        return key == null ? null : System.getProperty("solitaire.remote." + key);
    }

    public static String getGameFunctionSettingString(String key, String fallback) {
        String v = override(key);
        return v != null ? v : fallback;
    }
    public static boolean getGameFunctionSettingBool(String key, boolean fallback) {
        String v = override(key);
        if (v == null) return fallback;
        if (v.equalsIgnoreCase("true") || v.equals("1")) return true;
        if (v.equalsIgnoreCase("false") || v.equals("0")) return false;
        return fallback;
    }
    public static float getGameFunctionSettingFloat(String key, float fallback) {
        String v = override(key);
        if (v == null) return fallback;
        try {
            return Float.parseFloat(v);
        } catch (NumberFormatException e) {
            return fallback;
        }
    }
}

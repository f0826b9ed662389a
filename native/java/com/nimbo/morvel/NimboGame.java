package com.nimbo.morvel;

/** The game-progress reports: taken and forgotten. */
public final class NimboGame {
    private NimboGame() {}

    public static void onPlayLevel(int level, int mode, String extra) {}
    public static void onExitLevel(int level, int mode, String extra) {}
    public static void onLevelEnd(int level, boolean won, int mode, String extra) {}
    public static void onUserLevel(int level) {}
}

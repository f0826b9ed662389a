package com.cocos2d.morvel.template;

import solitaire.jni.Messenger;

/** The share sheet: nothing is shared here. */
public final class NimboShare {
    private NimboShare() {}

    public static void shareViaOS(String title, String text, String url) {
        Messenger.reply("onNimboShareResult", "false");
    }
}

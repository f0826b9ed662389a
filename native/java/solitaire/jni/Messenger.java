package solitaire.jni;

import java.util.concurrent.ScheduledThreadPoolExecutor;
import java.util.concurrent.TimeUnit;

/**
 * The way back from Java to the game: a message by method name, with one text, to a receiver
 * object of the scene. The game binds {@link #send} when it starts the virtual machine.
 */
public final class Messenger {
    /** The scene object that receives the SDK's messages. */
    public static final String RECEIVER = "NimboMessenger";

    private static final ScheduledThreadPoolExecutor LATER = new ScheduledThreadPoolExecutor(1, task -> {
        Thread t = new Thread(task, "sdk-replies");
        t.setDaemon(true);
        return t;
    });

    private Messenger() {}

    /** Queues a message for the receiver; it is delivered on the game thread on a later frame. */
    public static native void send(String receiver, String method, String text);

    /** A reply to the receiver, from the calling thread. */
    public static void reply(String method, String text) {
        send(RECEIVER, method, text);
    }

    /** A reply sent from the SDK's own thread after the given seconds. */
    public static void replyLater(String method, String text, double seconds) {
        LATER.schedule(() -> reply(method, text), Math.max(0L, (long) (seconds * 1000.0)),
                TimeUnit.MILLISECONDS);
    }

    /** Runs work on the SDK's own thread after the given seconds. */
    public static void later(Runnable work, double seconds) {
        LATER.schedule(work, Math.max(0L, (long) (seconds * 1000.0)), TimeUnit.MILLISECONDS);
    }

    /** Forgets the replies still waiting for their time (a fresh start of the SDK's state). */
    public static void forgetPending() {
        LATER.getQueue().clear();
    }

    /** The ad messages' text: {"token":"...","platform":"java"}. */
    public static String adMessage(String token) {
        return "{\"token\":" + quote(token) + ",\"platform\":\"java\"}";
    }

    /** A JSON string literal. */
    public static String quote(String s) {
        if (s == null) return "null";
        StringBuilder b = new StringBuilder("\"");
        for (int i = 0; i < s.length(); i++) {
            char c = s.charAt(i);
            if (c == '"' || c == '\\') {
                b.append('\\').append(c);
            } else if (c < 0x20) {
                b.append(String.format("\\u%04x", (int) c));
            } else {
                b.append(c);
            }
        }
        return b.append('"').toString();
    }

    /** A random lower-case hex text, for identifiers. */
    public static String randomHex(int length) {
        java.util.Random r = new java.security.SecureRandom();
        StringBuilder b = new StringBuilder();
        for (int i = 0; i < length; i++) b.append(Character.forDigit(r.nextInt(16), 16));
        return b.toString();
    }
}

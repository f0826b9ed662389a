package solitaire.jni;

/** Methods of every argument and result kind for the tests and the benchmark of the JNI bridge. */
public final class Probe {
    private Probe() {}

    public static void nothing() {}
    public static boolean not(boolean b) { return !b; }
    public static int add(int a, int b) { return a + b; }
    public static float half(float f) { return f / 2; }
    public static double seconds(long milliseconds) { return milliseconds / 1000.0; }
    public static String same(String s) { return s; }
    /** Every argument kind as text: "s|true|-7|1099511627776|2.5". */
    public static String all(String s, boolean b, int i, long l, float f) {
        return s + "|" + b + "|" + i + "|" + l + "|" + f;
    }
    /** The length in UTF-16 units; a null string throws. */
    public static int units(String s) { return s.length(); }
    public static int codePoints(String s) { return s.codePointCount(0, s.length()); }
    public static void fail(String message) { throw new IllegalStateException(message); }
    public static int failDeep(int depth) { return depth <= 0 ? Integer.parseInt("not a number") : failDeep(depth - 1); }
    public static String threadName() { return Thread.currentThread().getName(); }

    /** Sends on the calling thread. */
    public static void sendNow(String receiver, String method, String text) { Messenger.send(receiver, method, text); }

    /** Sends from a new Java thread and waits until it has sent. */
    public static void sendFromThread(String receiver, String method, String text) throws InterruptedException {
        Thread t = new Thread(() -> Messenger.send(receiver, method, text), "probe-sender");
        t.start();
        t.join();
    }

    /** Sends count messages "tick" with texts "0", "1", ... from one Java thread and waits. */
    public static void sendMany(String receiver, int count) throws InterruptedException {
        Thread t = new Thread(() -> {
            for (int i = 0; i < count; i++) Messenger.send(receiver, "tick", Integer.toString(i));
        }, "probe-sender");
        t.start();
        t.join();
    }

    /** Sends each method of a '|' list with an empty text from a Java thread and waits. */
    public static void sendEach(String methods) throws InterruptedException {
        Thread t = new Thread(() -> {
            for (String m : methods.split("\\|")) Messenger.reply(m, "");
        }, "probe-sender");
        t.start();
        t.join();
    }
}

// The JNI bridge against a real Java virtual machine: every argument and result kind, every method
// of the Java stand-ins, failures that stay results, threads, and the messages Java sends back.
// These tests run in the JNI run of the native tests (native_jni_tests) and are skipped in the
// plain run.
#include "NativeTestSupport.h"

#include "native/DesktopSdk.h"

#include <gmock/gmock.h>

#include <set>
#include <sstream>
#include <thread>

using engine::JavaArgs;
using engine::JavaBridge;
using engine::JavaResult;
using engine::JavaType;
using engine::JavaValue;
using engine::JniBridge;
using nativetest::JniForTests;
using testsupport::LogCapture;

namespace {

// The Java class on the test machine's side whose static methods the fixture's Call reaches. Its
// methods echo, compute, fail or send messages on request.
constexpr const char* kProbe = "solitaire.jni.Probe";

// A receiver that records what it hears and on which thread.
class Listener : public engine::Component {
public:
    explicit Listener(std::vector<std::string> methods) {
        for (auto& m : methods)
            DefineMessage(m, [this, m](const std::string& text) {
                heard.push_back(m + ":" + text);
                // A handler runs on whichever thread delivers the message, so this set shows where
                // delivery took place. Neither container has a lock, which is sound only because
                // delivery stays on one thread.
                threads.insert(std::this_thread::get_id());
            });
    }
    std::vector<std::string> heard;
    std::set<std::thread::id> threads;
};

// Each test here talks to the one running Java machine, which outlives the single test. Set-up and
// tear-down therefore both clear what earlier calls may have left behind.
class JniTest : public testsupport::RuntimeTest {
protected:
    void SetUp() override {
        RuntimeTest::SetUp();
        nativetest::ResetNativeState();
        jni = JniForTests();
        // The skip leaves SetUp at once, so the bridge is never installed, and the test body does
        // not run. TearDown still does, which is why it checks the pointer before using it.
        if (!jni) GTEST_SKIP() << "the JNI run of the native tests runs these";
        nativetest::ForgetJavaReplies(*jni);
        JavaBridge::Set(jni);
    }
    void TearDown() override {
        // Replies are dropped while the bridge is still at hand. A late message from a Java thread
        // could otherwise show up in the frames of the next test, which uses the same bridge.
        if (jni) nativetest::ForgetJavaReplies(*jni);
        JavaBridge::Set(nullptr);
        nativetest::ResetNativeState();
        RuntimeTest::TearDown();
    }
    // Returns a reference to a component that belongs to its scene object, so it is valid only
    // while that object exists.
    Listener& Listen(const std::string& name, std::vector<std::string> methods) {
        auto* object = engine::SceneObject::Create(name);
        return *object->AddComponent<Listener>(std::move(methods));
    }
    JavaResult Call(const char* method, const JavaArgs& args, JavaType result) {
        return jni->CallStatic(kProbe, method, args, result);
    }

    std::shared_ptr<JniBridge> jni;
};

// Finds the kind by comparing the name with JavaTypeName of each one, so there is no second table
// of names to keep in step. An unknown name fails the test but still returns a value, and the
// caller carries on.
JavaType KindNamed(const std::string& name) {
    for (JavaType t : {JavaType::Void, JavaType::Boolean, JavaType::Int32, JavaType::Int64, JavaType::Float,
                       JavaType::Double, JavaType::String})
        if (name == engine::JavaTypeName(t)) return t;
    ADD_FAILURE() << "no kind " << name;
    return JavaType::Void;
}

// Sample arguments of the kinds of a "(String,Int32)Void" signature, and its result kind.
JavaArgs SampleArgs(const std::string& signature, JavaType& result) {
    JavaArgs args;
    // For "(String,Int32)Void" the bracket is at index 13. The 12 characters from index 1 give
    // "String,Int32", and the rest from index 14 gives "Void".
    auto close = signature.find(')');
    std::stringstream kinds(signature.substr(1, close - 1));
    std::string kind;
    // For empty brackets the stream is empty and the loop never runs, which leaves an empty
    // argument list, as a call without parameters needs.
    while (std::getline(kinds, kind, ',')) {
        switch (KindNamed(kind)) {
        case JavaType::String:
            args.push_back(JavaValue::String("fullscreen_0"));
            break;
        case JavaType::Boolean:
            args.push_back(JavaValue::Boolean(true));
            break;
        case JavaType::Int32:
            args.push_back(JavaValue::Int32(3));
            break;
        case JavaType::Int64:
            args.push_back(JavaValue::Int64(16));
            break;
        case JavaType::Float:
            args.push_back(JavaValue::Float(1.5f));
            break;
        // Void and Double are known as result kinds but have no sample here. A method that starts
        // to take a Double fails at this point until a case is added.
        default:
            ADD_FAILURE() << "no argument kind " << kind;
        }
    }
    result = KindNamed(signature.substr(close + 1));
    return args;
}

} // namespace

// The mapping is a static function and needs no Java machine, so this suite does without the
// fixture and its skip.
TEST(JniSignatureTest, KindsMapToJniSignatures) {
    EXPECT_EQ(JniBridge::JniSignature(std::vector<JavaType>{}, JavaType::Void), "()V");
    EXPECT_EQ(JniBridge::JniSignature(
                  {JavaType::String, JavaType::Boolean, JavaType::Int32, JavaType::Int64, JavaType::Float},
                  JavaType::String),
              "(Ljava/lang/String;ZIJF)Ljava/lang/String;");
    // A null argument has to be given some type in the signature, and it counts as a String. This
    // overload reads the kinds from the values themselves.
    EXPECT_EQ(JniBridge::JniSignature(JavaArgs{JavaValue::Int64(1), JavaValue::Null()}, JavaType::Double),
              "(JLjava/lang/String;)D");
    for (auto [kind, letter] : std::vector<std::pair<JavaType, const char*>>{{JavaType::Boolean, "Z"},
                                                                             {JavaType::Int32, "I"},
                                                                             {JavaType::Float, "F"},
                                                                             {JavaType::Double, "D"}})
        EXPECT_EQ(JniBridge::JniSignature(std::vector<JavaType>{}, kind), std::string("()") + letter);
}

// Each pair is checked in both directions. The last one has an explicit length of 3, because a
// plain literal would end at the zero byte and the case would test only "a".
TEST(JniSignatureTest, TextCrossesAsUtf16AndBadBytesBecomeReplacements) {
    const std::vector<std::pair<std::string, std::u16string>> cases = {
        {"", u""},
        {"plain", u"plain"},
        {"caf\xC3\xA9", u"caf\u00E9"},
        {"\xE2\x82\xAC", u"\u20AC"},
        {"\xF0\x9F\x98\x80", u"\U0001F600"}, // a pair of surrogates
        {std::string("a\0b", 3), std::u16string(u"a\0b", 3)},
    };
    for (auto& [utf8, utf16] : cases) {
        EXPECT_EQ(JniBridge::ToUtf16(utf8), utf16) << utf8;
        EXPECT_EQ(JniBridge::ToUtf8(utf16), utf8) << utf8;
    }
    // The literal is split because a hex escape takes in as many hex digits as follow it. Written
    // together, the b would become part of the escape instead of a letter after the bad byte.
    EXPECT_EQ(JniBridge::ToUtf16("a\xFF"
                                 "b"),
              u"a\uFFFDb");
    // These two bytes are how Java's modified UTF-8 writes a zero character. Standard UTF-8
    // forbids the form, so each byte becomes its own replacement character.
    EXPECT_EQ(JniBridge::ToUtf16("\xC0\x80"), u"\uFFFD\uFFFD") << "overlong";
    // Decoded literally, the three bytes would give U+D800, half of a surrogate pair, which UTF-8
    // may not contain. Again there is one replacement per byte.
    EXPECT_EQ(JniBridge::ToUtf16("\xED\xA0\x80"), u"\uFFFD\uFFFD\uFFFD") << "an encoded surrogate";
    // The first two of the three bytes of the euro sign, with the text ending before the last.
    EXPECT_EQ(JniBridge::ToUtf16("\xE2\x82"), u"\uFFFD\uFFFD") << "cut short";
    // A high surrogate must be followed by a low one, and here an x follows. The surrogate becomes
    // U+FFFD, the bytes EF BF BD, and the x is kept.
    EXPECT_EQ(JniBridge::ToUtf8(std::u16string(1, char16_t(0xD800)) + u"x"), "\xEF\xBF\xBDx")
        << "an unpaired surrogate";
}

TEST_F(JniTest, EveryArgumentAndResultKindCrosses) {
    EXPECT_TRUE(Call("nothing", {}, JavaType::Void).ok());
    auto b = Call("not", {JavaValue::Boolean(false)}, JavaType::Boolean);
    ASSERT_TRUE(b.ok()) << b.error();
    EXPECT_TRUE(b.AsBool());
    EXPECT_EQ(Call("add", {JavaValue::Int32(-7), JavaValue::Int32(10)}, JavaType::Int32).AsInt(), 3);
    EXPECT_FLOAT_EQ(Call("half", {JavaValue::Float(5)}, JavaType::Float).AsFloat(), 2.5f);
    // The milliseconds need more than 32 bits on the way in, and the result needs a double on the
    // way out: a float could not hold the .123 next to 1.7 billion.
    EXPECT_DOUBLE_EQ(Call("seconds", {JavaValue::Int64(1'700'000'000'123LL)}, JavaType::Double).AsDouble(),
                     1'700'000'000.123);
    // Java joins its parameters into one text, so a value that was swapped, narrowed or read from
    // the wrong place shows up in the result.
    auto all = Call("all",
                    {JavaValue::String("s"), JavaValue::Boolean(true), JavaValue::Int32(-7),
                     JavaValue::Int64(1LL << 40), JavaValue::Float(2.5f)},
                    JavaType::String);
    ASSERT_TRUE(all.ok()) << all.error();
    EXPECT_EQ(all.AsString(), "s|true|-7|1099511627776|2.5");
    // The lowest Int32 and Int64 values check that neither the sign nor the upper half is lost,
    // and the null string checks that a missing object can stand among primitive arguments.
    EXPECT_EQ(Call("all",
                   {JavaValue::Null(), JavaValue::Boolean(false), JavaValue::Int32(INT32_MIN),
                    JavaValue::Int64(INT64_MIN), JavaValue::Float(-0.5f)},
                   JavaType::String)
                  .AsString(),
              "null|false|-2147483648|-9223372036854775808|-0.5");

    auto null = Call("same", {JavaValue::Null()}, JavaType::String);
    ASSERT_TRUE(null.ok());
    EXPECT_FALSE(null.AsString().has_value()) << "a null string stays null both ways";
    for (std::string text :
         {std::string(""), std::string("caf\xC3\xA9 \xF0\x9F\x98\x80"), std::string("a\0b", 3)})
        EXPECT_EQ(Call("same", {JavaValue::String(text)}, JavaType::String).AsString(), text);
    // The emoji takes two UTF-16 units and the exclamation mark one. Java therefore holds three
    // units but counts two code points.
    EXPECT_EQ(Call("codePoints", {JavaValue::String("\xF0\x9F\x98\x80!")}, JavaType::Int32).AsInt(), 2)
        << "Java sees one character, not a broken pair";
    // The trip is not lossless for invalid input: the stray byte was replaced on the way to Java,
    // and the replacement comes back.
    EXPECT_EQ(Call("same", {JavaValue::String("a\xFF")}, JavaType::String).AsString(), "a\xEF\xBF\xBD");
}

TEST_F(JniTest, FailuresAreResultsWithTheJavaMessage) {
    struct Case {
        const char* what;
        const char* javaClass;
        const char* method;
        JavaArgs args;
        JavaType result;
        const char* error;
    };
    // The expected error is matched as a part of the actual one, so a row can name just the
    // exception class where the rest of the message is up to the Java runtime.
    const std::vector<Case> cases = {
        {"a Java exception",
         kProbe,
         "fail",
         {JavaValue::String("why")},
         JavaType::Void,
         "java.lang.IllegalStateException: why"},
        {"an exception deep inside",
         kProbe,
         "failDeep",
         {JavaValue::Int32(20)},
         JavaType::Int32,
         "java.lang.NumberFormatException"},
        {"a null string",
         kProbe,
         "units",
         {JavaValue::Null()},
         JavaType::Int32,
         "java.lang.NullPointerException"},
        {"a missing class", "no.such.Klass", "call", {}, JavaType::Void, "no such class: no.such.Klass"},
        {"a missing method",
         kProbe,
         "absent",
         {},
         JavaType::Void,
         "no such method: solitaire.jni.Probe.absent()Void"},
        {"wrong argument kinds",
         kProbe,
         "add",
         {JavaValue::String("1"), JavaValue::Int32(2)},
         JavaType::Int32,
         "no such method: solitaire.jni.Probe.add(String,Int32)Int32"},
        {"a wrong result kind",
         kProbe,
         "add",
         {JavaValue::Int32(1), JavaValue::Int32(2)},
         JavaType::String,
         "java.lang.NoSuchMethodError"},
        {"no Int64 results", kProbe, "seconds", {JavaValue::Int64(1)}, JavaType::Int64, "no such method"},
    };
    for (const Case& c : cases) {
        auto r = jni->CallStatic(c.javaClass, c.method, c.args, c.result);
        EXPECT_FALSE(r.ok()) << c.what;
        EXPECT_THAT(r.error(), testing::HasSubstr(c.error)) << c.what;
        // Nothing is left pending: the next call goes through.
        EXPECT_EQ(Call("add", {JavaValue::Int32(1), JavaValue::Int32(1)}, JavaType::Int32).AsInt(), 2)
            << c.what;
    }

    // Through a front's call: the fallback, and the Java message in the log.
    LogCapture log;
    // The failed call gives the caller its fallback of -1, and the Void form below reports the
    // failure as false. The capture starts after the table, so the lines found in it come from
    // these two calls.
    EXPECT_EQ(NativeCall::Int(kProbe, "units", {NativeCall::Str(std::nullopt)}, -1), -1);
    EXPECT_FALSE(NativeCall::Void(kProbe, "fail", {NativeCall::Str("the SDK broke")}));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "java.lang.IllegalStateException: the SDK broke"));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "java.lang.NullPointerException"));
}

TEST_F(JniTest, EveryMethodOfTheDesktopStandInHasItsJavaStandIn) {
    desktop::DesktopSdk desktopSdk("");
    std::set<std::string> classes;
    // The desktop method table serves as the list of calls to make. A method added there without a
    // Java counterpart of the same signature fails here, without a change to this test.
    for (auto& [javaClass, method] : desktopSdk.Methods()) {
        JavaType result = JavaType::Void;
        JavaArgs args = SampleArgs(desktopSdk.SignatureOf(javaClass, method), result);
        auto r = jni->CallStatic(javaClass, method, args, result);
        // An expectation and not an assertion, so that one run names each method that fails
        // instead of stopping at the first.
        EXPECT_TRUE(r.ok()) << javaClass << "." << method << desktopSdk.SignatureOf(javaClass, method) << ": "
                            << r.error();
        EXPECT_EQ(r.type(), result) << javaClass << "." << method;
        classes.insert(javaClass);
    }
    EXPECT_EQ(classes.size(), 12u) << "the twelve classes of the SDK";

    // A few answers, as the desktop stand-in gives them.
    EXPECT_EQ(NativeCall::String(JavaClasses::kXkJni, "getAppID"), "palisade");
    EXPECT_EQ(XkJni::GetAppVersion(), "1.0.0");
    // Both numbers appear in the answer in the order they were passed, so swapped arguments would
    // be noticed.
    EXPECT_EQ(MvSta::GetToken(26, 4), "java_26_4");
    EXPECT_TRUE(MvAd::HasRewardedVideoWithGrades(1));
    EXPECT_EQ(MvAd::AdCacheCount(MvAd::AdType::RewardedVideo), 1);
    EXPECT_FALSE(XkJni::IsTestOn("TestButton"));
    EXPECT_EQ(NativeCall::String(JavaClasses::kAppConfig, "getGameFunctionSettingString",
                                 {NativeCall::Str("key"), NativeCall::Str(std::nullopt)}),
              std::nullopt)
        << "the caller's default, null included";
    EXPECT_FLOAT_EQ(NativeCall::Float(JavaClasses::kAppConfig, "getGameFunctionSettingFloat",
                                      {NativeCall::Str("key"), NativeCall::F32(2.5f)}),
                    2.5f);
    // Seconds counted from 1970 lie above this bound, while zero or a time since start-up would
    // not.
    EXPECT_GT(XkJni::GetServerTime(), 1.6e9);
}

TEST_F(JniTest, AMessageFromAJavaThreadArrivesOnTheGameThreadOnALaterFrame) {
    Listener& listener = Listen("NimboMessenger", {"ping"});
    Frame();
    ASSERT_TRUE(Call("sendFromThread",
                     {JavaValue::String("NimboMessenger"), JavaValue::String("ping"),
                      JavaValue::String("caf\xC3\xA9")},
                     JavaType::Void)
                    .ok());
    // The call returns only after the message was sent, so it can be counted at once. It then
    // takes two steps: the next frame moves it out of the inbox, and the frame after that delivers
    // it.
    EXPECT_EQ(jni->InboxSize(), 1u) << "waiting for the game thread";
    EXPECT_TRUE(listener.heard.empty());
    Frame();
    EXPECT_TRUE(listener.heard.empty()) << "taken in at this frame, delivered at the next";
    EXPECT_EQ(jni->InboxSize(), 0u);
    Frame();
    EXPECT_THAT(listener.heard, testing::ElementsAre("ping:caf\xC3\xA9"));
    // The set holds exactly one thread, the one running the test, although the message was sent
    // from another.
    EXPECT_THAT(listener.threads, testing::ElementsAre(std::this_thread::get_id()));

    // Sent on the game thread inside a call: the next frame, like the in-process stand-in's replies.
    listener.heard.clear();
    ASSERT_TRUE(
        Call("sendNow",
             {JavaValue::String("NimboMessenger"), JavaValue::String("ping"), JavaValue::String("now")},
             JavaType::Void)
            .ok());
    EXPECT_TRUE(listener.heard.empty()) << "never inside the call";
    // One frame is enough on this route, against two for a message from a Java thread, because the
    // game thread sent it itself and it need not first be taken in from the inbox.
    Frame();
    EXPECT_THAT(listener.heard, testing::ElementsAre("ping:now"));
}

TEST_F(JniTest, TheStandInsRepliesReachTheReceiver) {
    Platform::NimboMessenger();
    std::vector<bool> setup;
    VxNimboMessenger::eventIabSetupFinished.Add(&setup, [&](bool supported) { setup.push_back(supported); });
    XkJni::DoInitSdk();
    // The set-up reply arrives after a single frame, while the purchase below has to be waited for
    // in real time.
    Frame();
    EXPECT_THAT(setup, testing::ElementsAre(true));

    // A purchase succeeds after a moment, from the SDK's own thread.
    int finished = 0;
    VxNimboMessenger::eventIabPurchaseFinished.Add(&finished, [&](const MvPurchasePtr& p, const auto&) {
        if (p->productId == "coins_1") ++finished;
    });
    MvIAP::StartPurchase("coins_1");
    // The reply depends on real time in another thread, so the loop sleeps between frames; running
    // frames alone could finish before the SDK answers. It gives up after 600 rounds of 5 ms, at
    // least 3 seconds, and stops early once the purchase is in.
    for (int i = 0; i < 600 && finished == 0; ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
        Frame();
    }
    EXPECT_EQ(finished, 1);
}

TEST_F(JniTest, EveryReceiverMessageCanBeSentFromJava) {
    Platform::NimboMessenger();
    Frame();
    std::string names;
    size_t count = 0;
    for (auto& name : VxNimboMessenger::MessageNames()) {
        if (name == "onAppQuit") continue; // it ends the game; its own test covers it
        // Joins the names with a bar and puts none before the first, so that Java can split one
        // string argument, as in "a|b|c".
        names += (names.empty() ? "" : "|") + name;
        ++count;
    }
    LogCapture log;
    ASSERT_TRUE(Call("sendEach", {JavaValue::String(names)}, JavaType::Void).ok());
    // One message per name, and all of them must be in the inbox by the time the call returns. A
    // name skipped on the Java side would make the two numbers differ.
    EXPECT_EQ(jni->InboxSize(), count);
    // The first frame empties the inbox and the second delivers, so both are needed before the log
    // can show what the receiver made of the messages.
    Frames(2);
    EXPECT_EQ(jni->InboxSize(), 0u);
    EXPECT_FALSE(log.Contains(engine::LogLevel::Warning, "has no message")) << "the receiver takes every one";
    EXPECT_FALSE(log.Contains(engine::LogLevel::Warning, "no receiver"));
    EXPECT_EQ(log.Count(engine::LogLevel::Exception), 0u) << "an empty text is bad input, handled";
}

TEST_F(JniTest, MalformedMessagesAreDroppedOrToleratedWithALogLine) {
    Listener& listener = Listen("NimboMessenger", {"ping"});
    Frame();
    LogCapture log;
    // The three parts are Java values and not plain strings, so that a row can pass a null for any
    // of them.
    struct Case {
        JavaValue receiver, method, text;
    };
    const std::vector<Case> cases = {
        {JavaValue::Null(), JavaValue::String("ping"), JavaValue::String("1")},
        {JavaValue::String("NimboMessenger"), JavaValue::Null(), JavaValue::String("2")},
        {JavaValue::String(""), JavaValue::String("ping"), JavaValue::String("3")},
        {JavaValue::String("NimboMessenger"), JavaValue::String(""), JavaValue::String("4")},
        {JavaValue::String("NimboMessenger"), JavaValue::String("ping"), JavaValue::Null()},
        {JavaValue::String("Nobody"), JavaValue::String("ping"), JavaValue::String("6")},
        {JavaValue::String("NimboMessenger"), JavaValue::String("noSuchMessage"), JavaValue::String("7")},
    };
    for (const Case& c : cases) {
        // Each row is sent by both routes, from a Java thread and from the game thread. Seven rows
        // thus make 14 messages.
        ASSERT_TRUE(Call("sendFromThread", {c.receiver, c.method, c.text}, JavaType::Void).ok());
        ASSERT_TRUE(Call("sendNow", {c.receiver, c.method, c.text}, JavaType::Void).ok());
    }
    // A message from a Java thread needs two frames to be delivered, so three leave one to spare.
    Frames(3);
    // Only the row with a null text reaches the listener, once by each route. The other six rows,
    // also sent twice, account for the 12 warnings below.
    EXPECT_THAT(listener.heard, testing::ElementsAre("ping:", "ping:")) << "a null text is an empty one";
    EXPECT_EQ(log.Count(engine::LogLevel::Warning), 12u) << log.Count(engine::LogLevel::Warning);
    EXPECT_TRUE(
        log.Contains(engine::LogLevel::Warning, "without receiver or method was dropped (receiver null"));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "no receiver \"Nobody\""));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "has no message noSuchMessage"));

    // A flood from a runaway thread is cut at the inbox's limit, with one line.
    ASSERT_TRUE(Call("sendMany", {JavaValue::String("Nobody"), JavaValue::Int32(JniBridge::kInboxLimit + 5)},
                     JavaType::Void)
                    .ok());
    // Five more messages were sent than the inbox takes, and its size stays at the limit.
    EXPECT_EQ(jni->InboxSize(), JniBridge::kInboxLimit);
    // The flood is thrown away before the next frame, so it is neither taken in nor delivered, and
    // nothing is left pending for the teardown.
    jni->DropMessages();
    Frame();
    EXPECT_EQ(jni->PendingMessages(), 0u);
}

TEST_F(JniTest, ACallFromAnotherThreadAttachesIt) {
    std::optional<std::string> name;
    bool ok = false;
    // The second round uses a new thread after the first has ended, so attaching has to work again
    // and not just once per process.
    for (int round = 0; round < 2; ++round) {
        std::thread worker([&] {
            auto r = jni->CallStatic(kProbe, "threadName", {}, JavaType::String);
            ok = r.ok();
            name = r.AsString();
        });
        // The worker writes both variables without a lock. Reading them is sound only after the
        // join, which also orders the writes before the reads.
        worker.join();
        EXPECT_TRUE(ok) << round;
        // The name belongs to a thread that was attached from the native side, which sets it apart
        // from "main", the thread that started the Java machine.
        EXPECT_EQ(name, "native caller") << round;
    }
    EXPECT_EQ(Call("threadName", {}, JavaType::String).AsString(), "main") << "the game thread started it";
}

TEST_F(JniTest, TheRecordingBridgeReportsCallsThatDoNotCross) {
    engine::RecordingBridge recording;
    // From here on the recorder also tries each call on the real bridge and collects those that
    // fail there. This shows up wrong kinds that a recorded call alone would accept.
    recording.CrossWith(jni);
    recording.CallStatic(kProbe, "add", {JavaValue::Int32(1), JavaValue::Int32(2)}, JavaType::Int32);
    EXPECT_TRUE(recording.CrossingFailures().empty());
    // The first argument is now an Int64, and the Java class has no add with that parameter, so
    // the crossing fails although the numbers are the same.
    recording.CallStatic(kProbe, "add", {JavaValue::Int64(1), JavaValue::Int32(2)}, JavaType::Int32);
    ASSERT_EQ(recording.CrossingFailures().size(), 1u);
    // The report gives the values and then their kinds. The suffix in 1L already points to the
    // argument that does not match.
    EXPECT_THAT(recording.CrossingFailures()[0],
                testing::HasSubstr("solitaire.jni.Probe.add(1L,2) (Int64,Int32)Int32"));
}

TEST_F(JniTest, StartingAgainGivesTheSameBridge) {
    // Comparing the shared pointers checks that it is the same object and not an equal second one.
    // The fixture relies on this, since it asks for the bridge before each test while the Java
    // machine keeps running.
    EXPECT_EQ(JniForTests(), jni);
    EXPECT_EQ(JniBridge::Running(), jni);
    EXPECT_TRUE(JniBridge::Available());
}

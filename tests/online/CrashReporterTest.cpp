// The crash reporter on the engine's log: which exceptions are reported, which quit the game, what
// the report holds, and the reporter carried by the start-up content of the booted game.
#include "../app/ShellTestSupport.h"

#include "app/Inits.h"
#include "engine/Log.h"
#include "engine/Runtime.h"
#include "native/JavaClasses.h"
#include "online/CrashReporter.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <map>
#include <stdexcept>

using namespace shelltest;
using JC = engine::JavaResult;

namespace {

// Logs exceptions through the engine's log and watches what the crash reporter does with them: the
// events it sends over the fake Java bridge and the quit it schedules. The bridge answers look up
// the fixture's maps and flags at the moment of each call, so a test sets them before the reporter
// starts or changes them while it runs. Reporter() has to come before the first exception, because
// it creates the component and runs a frame. Quitting is delayed, so QuitAfter() moves game time
// forward before it looks. The last test skips Reporter() and uses the one found on the booted
// game's "Global" object.
class CrashReporterTest : public ShellTest {
protected:
    void SetUp() override {
        ShellTest::SetUp();
        // A key missing from the map gets the caller's own default, the second argument, so a test
        // names just the settings it changes and otherwise exercises the reporter's defaults.
        bridge->AnswerWith(JavaClasses::kAppConfig, "getGameFunctionSettingString",
                           [this](const engine::JavaArgs& a) {
                               auto it = texts.find(a.at(0).s.value_or(""));
                               return it != texts.end() ? JC::String(it->second) : JC::String(a.at(1).s);
                           });
        bridge->AnswerWith(JavaClasses::kAppConfig, "getGameFunctionSettingFloat",
                           [this](const engine::JavaArgs& a) {
                               auto it = numbers.find(a.at(0).s.value_or(""));
                               return JC::Float(it != numbers.end() ? it->second : a.at(1).f);
                           });
        // The flag can turn a default of true into false but not the reverse: if the caller passes
        // false, the answer stays false.
        bridge->AnswerWith(JavaClasses::kAppConfig, "getGameFunctionSettingBool",
                           [this](const engine::JavaArgs& a) { return JC::Boolean(reportOn && a.at(1).b); });
        // Any test switch other than "DebuggerLog" reads as off, even while testOn is set.
        bridge->AnswerWith(JavaClasses::kXkJni, "isTestOn", [this](const engine::JavaArgs& a) {
            return JC::Boolean(a.at(0).s == "DebuggerLog" && testOn);
        });
    }
    // Creates the component on the first call; later calls run one more frame and return the same
    // one. The frame lets the component start up before a test logs anything.
    CrashReporter& Reporter() {
        if (!reporter)
            reporter = engine::Handle<CrashReporter>(
                engine::SceneObject::Create("Global")->AddComponent<CrashReporter>());
        Frame();
        return *reporter;
    }
    static void Throw(const std::string& message, const std::string& trace) {
        engine::Log::Exception("test", message, trace);
    }
    // Reads back the sent events and checks their fixed arguments on the way: the configured id,
    // or 1000 when "CrashId" is not set, and then -1. The cast cuts off the fraction, so a setting
    // of 77.9 is expected as 77.
    std::vector<nlohmann::json> Reports() const {
        std::vector<nlohmann::json> out;
        for (auto& call : bridge->CallsOf(JavaClasses::kMorvelSta, "onEvent")) {
            EXPECT_EQ(call.args.at(0).i,
                      static_cast<int>(numbers.count("CrashId") ? numbers.at("CrashId") : 1000));
            EXPECT_EQ(call.args.at(1).i, -1);
            out.push_back(nlohmann::json::parse(call.args.at(2).s.value_or("")));
        }
        return out;
    }
    // Game time adds up over calls, so a second call continues where the first stopped. The extra
    // frame lets a quit that fell due during the long one take effect before the flag is read.
    bool QuitAfter(double seconds) {
        Frame(seconds);
        Frame();
        return engine::Runtime::Get().QuitRequested();
    }

    std::map<std::string, std::string> texts;
    std::map<std::string, float> numbers;
    bool reportOn = true;
    bool testOn = false;
    engine::Handle<CrashReporter> reporter;
};

// Joins the lines without a trailing newline, so Lines(9) is exactly the first nine lines of
// Lines(12) and can be compared with a shortened trace.
std::string Lines(int n) {
    std::string trace;
    for (int i = 1; i <= n; ++i)
        trace += (i > 1 ? "\n" : "") + std::string("frame ") + std::to_string(i);
    return trace;
}

} // namespace

// The list is split at commas and the subject must begin with one of the entries. An empty entry
// has to be skipped because every string begins with the empty string: "A,,B" would otherwise
// match "Cherry". An entry longer than the subject does not match, as "Apples" against "Apple"
// shows.
TEST_F(CrashReporterTest, PrefixListsSkipEmptyEntries) {
    struct Case {
        const char* list;
        const char* subject;
        bool expected;
    };
    const Case cases[] = {{"A,,B", "Apple", true}, {"A,,B", "Banana", true},  {"A,,B", "Cherry", false},
                          {"", "Apple", false},    {"A", "", false},          {",", "Apple", false},
                          {"Ap,", "Apple", true},  {"Apples", "Apple", false}};
    for (const Case& c : cases)
        EXPECT_EQ(CrashReporter::StartsWith(c.list, c.subject), c.expected) << c.list << " / " << c.subject;
}

TEST_F(CrashReporterTest, AReportCarriesTheMessageAndTheFirstLinesThenTheGameQuitsAfterTheDelay) {
    Reporter();
    Throw("boom", Lines(12));
    auto reports = Reports();
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_EQ(reports[0]["msg"], "boom");
    // With no "CrashLines" setting nine of the twelve lines are sent, while the reporter's own
    // stackTrace keeps all of them.
    EXPECT_EQ(reports[0]["trace"], Lines(9));
    EXPECT_EQ(reporter->logString, "boom");
    EXPECT_EQ(reporter->stackTrace, Lines(12));
    EXPECT_FALSE(QuitAfter(0.5)) << "the quit waits for the delay";
    // The two calls add up to about 0.9 seconds, which places the default delay between 0.5 and
    // roughly that value.
    EXPECT_TRUE(QuitAfter(0.4));
    EXPECT_FALSE(reporter->Enabled()) << "the quit disables the reporter";
}

TEST_F(CrashReporterTest, ZeroLinesSendsTheWholeTraceAndAnEmptyMessageIsLeftOut) {
    // Zero means no limit here, not an empty trace.
    numbers["CrashLines"] = 0;
    numbers["CrashId"] = 77.9f;
    Reporter();
    Throw("", Lines(12));
    auto reports = Reports();
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_FALSE(reports[0].contains("msg"));
    EXPECT_EQ(reports[0]["trace"], Lines(12));
}

TEST_F(CrashReporterTest, TheSameExceptionTwiceIsReportedOnceAndDroppedBeforeTheTestDump) {
    testOn = true;
    numbers["CrashDelay"] = 5;
    Reporter();
    Throw("boom", "at A");
    Throw("boom", "at A");
    EXPECT_EQ(Reports().size(), 1u);
    auto dumps = bridge->CallsOf(JavaClasses::kMorvelSta, "logTestData");
    // One dump for two exceptions shows that the repeat is recognised before the test dump is
    // written, not just before the report.
    ASSERT_EQ(dumps.size(), 1u);
    auto dump = nlohmann::json::parse(dumps[0].args.at(0).s.value_or(""));
    EXPECT_EQ(dump["folder"], "crash");
    EXPECT_EQ(dump["data"]["msg"], "boom");
    EXPECT_EQ(dump["data"]["stackTrace"], "at A");
    Throw("other", "at B");
    EXPECT_EQ(Reports().size(), 2u) << "a different exception is reported too";
}

TEST_F(CrashReporterTest, ADiscardedExceptionQuitsWithoutReportAndIsHandledAgain) {
    texts["CrashDiscards"] = "Known.";
    numbers["CrashDelay"] = 0.1f;
    Reporter();
    Throw("boom", "Known.Place\nmore");
    EXPECT_TRUE(Reports().empty());
    // Nothing is remembered for a discarded exception, so the duplicate check cannot swallow the
    // same one when it comes again.
    EXPECT_TRUE(reporter->logString.empty());
    EXPECT_TRUE(reporter->IsInvoking("QuitApp"));
    // Clears the pending quit, so the next IsInvoking check can be satisfied by the second
    // exception alone.
    reporter->CancelInvoke();
    Throw("boom", "Known.Place\nmore");
    EXPECT_TRUE(reporter->IsInvoking("QuitApp")) << "the repeat is handled again";
    EXPECT_TRUE(QuitAfter(0.2));
}

TEST_F(CrashReporterTest, IgnoredAndSwitchedOffExceptionsLeaveTheGameRunning) {
    texts["CrashExceptionIgnores"] = "Harmless,,Benign";
    Reporter();
    // Matches the second real entry of the ignore list, past the empty one, by the start of the
    // message. The next exception is ignored by the start of its trace instead.
    Throw("Benign thing", "at A");
    Throw("x", std::string(CrashReporter::kJsonLibraryPrefix) + "detail::parse_error\nat B");
    engine::Log::Error("test", "an error is no exception");
    engine::Log::Exception("test", "no trace");
    // Switched off last, since it would hide whether the earlier exceptions were ignored for their
    // own reasons.
    reportOn = false;
    Throw("boom", "at C");
    EXPECT_TRUE(Reports().empty());
    EXPECT_FALSE(reporter->IsInvoking("QuitApp"));
    EXPECT_FALSE(QuitAfter(2));
}

TEST_F(CrashReporterTest, DisabledReporterHearsNothing) {
    Reporter().SetEnabled(false);
    Throw("boom", "at A");
    EXPECT_TRUE(Reports().empty());
    reporter->SetEnabled(true);
    // The same text as before: it is reported now, so the exception logged while disabled was not
    // remembered as already seen.
    Throw("boom", "at A");
    EXPECT_EQ(Reports().size(), 1u);
}

TEST_F(CrashReporterTest, TheBootedGameReportsAComponentsUncaughtExceptionAndContainsANativeParseFailure) {
    engine::Runtime::Get().LoadScene(kLoadingSceneName);
    // Gives the loading scene at most 100 frames of 0.05, five seconds of game time, to reach the
    // game scene.
    for (int i = 0; i < 100 && World().ActiveSceneName() != kGameSceneName; ++i)
        Frame(0.05);
    ASSERT_EQ(World().ActiveSceneName(), kGameSceneName);
    ASSERT_NE(World().Find("Global"), nullptr);
    ASSERT_NE(World().Find("Global")->GetComponent<CrashReporter>(), nullptr);

    // A native message whose text the JSON library refuses: ignored, the game runs on.
    auto* probe = engine::SceneObject::Create("Probe")->AddComponent<CrashReporter>();
    // The probe is just a component to carry message handlers. Disabled, it does not report
    // alongside the reporter on "Global", yet messages still reach its handlers.
    probe->SetEnabled(false);
    probe->DefineMessage("Parse", [](const std::string& text) {
        auto parsed = nlohmann::json::parse(text);
        (void)parsed;
    });
    engine::JavaBridge::Deliver("Probe", "Parse", "{not json");
    EXPECT_TRUE(Reports().empty());
    // One second is longer than the default delay, so a quit scheduled by the parse failure would
    // show here.
    EXPECT_FALSE(QuitAfter(1));

    // Any other uncaught exception in a component's hook is reported and quits.
    probe->DefineMessage("Fail", [](const std::string&) { throw std::runtime_error("bad state"); });
    engine::JavaBridge::Deliver("Probe", "Fail", "");
    auto reports = Reports();
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_NE(reports[0]["msg"].get<std::string>().find("bad state"), std::string::npos);
    // rfind with position 0 tests for a prefix: the trace must start with the exception's type
    // name, which is also what lets the JSON library's exceptions be told apart by prefix.
    EXPECT_EQ(reports[0]["trace"].get<std::string>().rfind("std::runtime_error", 0), 0u);
    EXPECT_TRUE(QuitAfter(1));
}

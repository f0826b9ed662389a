// The Java bridge: recorded calls and scripted answers, message delivery on later frames, and the
// desktop stand-in's method table, files and full-screen views.
#include "TestSupport.h"

#include "engine/Files.h"
#include "engine/Input.h"
#include "engine/RecordingBridge.h"
#include "engine/ui/UiTest.h"
#include "native/DesktopOverlay.h"
#include "native/DesktopSdk.h"

#include <gmock/gmock.h>

#include <filesystem>
#include <stdexcept>

using desktop::DesktopOverlay;
using desktop::DesktopSdk;
using engine::JavaArgs;
using engine::JavaBridge;
using engine::JavaResult;
using engine::JavaType;
using engine::JavaValue;
using engine::RecordingBridge;
using testsupport::LogCapture;
using testsupport::RuntimeTest;

namespace {

// A receiver that records the messages it hears.
class Probe : public engine::Component {
public:
    // Registers one handler per listed name, all writing to the same list as "name:text", so a
    // test can check the order of messages across names as well as their content. A message
    // outside this list is not recorded, so a test that waits for a new one must first add its
    // name here.
    Probe() {
        for (const char* name :
             {"ping", "pong", "videoDismiss", "onRewardedVideoShown", "onRewardedVideoCompleted",
              "onRewardedVideoDismissed", "onInterstitialShown", "onInterstitialDismissed",
              "onConsentDismissWithResult", "productPurchaseSucceeded", "productPurchaseFailed",
              "productValidateSucceeded", "onIabSetupFinished", "onInterstitialLoaded",
              "onRewardedVideoLoaded", "onBannerShown", "onCloudPullData"}) {
            std::string n = name;
            // Each handler captures its own copy of the name. The loop's string ends with its
            // iteration, so capturing it by reference would leave every handler reading a dead
            // object when a message arrives frames later.
            DefineMessage(n, [this, n](const std::string& text) { heard.push_back(n + ":" + text); });
        }
        // Stands for a receiver that fails while handling a message. The delivery test uses it to
        // check that the exception ends in a false result and a log entry instead of reaching the
        // caller.
        DefineMessage("boom", [](const std::string&) { throw std::runtime_error("receiver failed"); });
    }
    void OnApplicationPause(bool paused) override { pauses.push_back(paused); }
    std::vector<std::string> heard;
    std::vector<bool> pauses;
};

// Gives each test a listening object in the scene but installs no bridge. A test that needs posted
// messages or pauses sets its own bridge, while the others call a bridge object directly.
class BridgeTest : public RuntimeTest {
protected:
    void SetUp() override {
        RuntimeTest::SetUp();
        // The object's name is the address used by PostMessage and Deliver. With another name
        // here, messages for "NimboMessenger" would find no receiver.
        auto* object = engine::SceneObject::Create("NimboMessenger");
        probe = engine::Handle<Probe>(object->AddComponent<Probe>());
        Frame();
    }
    void TearDown() override {
        // The current bridge is shared through a static setter, so it is cleared here before the
        // runtime goes down. Otherwise a bridge installed by one test would still be in place for
        // the next.
        JavaBridge::Set(nullptr);
        RuntimeTest::TearDown();
    }
    std::vector<std::string>& Heard() { return probe->heard; }
    engine::Handle<Probe> probe;
};

// Puts the process id into the name so that two test processes running at once do not share a
// directory. Leftovers under the same name are deleted first, so the caller starts with an empty
// directory, which it removes itself as its last step.
std::string TempDir(const std::string& name) {
    auto dir = std::filesystem::temp_directory_path() /
               ("solitaire-bridge-" + name + "-" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    return dir.string();
}

} // namespace

TEST_F(BridgeTest, RecordingBridgeLogsKindsAndAnswersFromItsScript) {
    RecordingBridge bridge;
    bridge.Answer("a.B", "count", JavaResult::Int32(3));
    // Scripted after the standing answer, yet used before it and only once: the first call below
    // gets 7 and the second gets 3.
    bridge.AnswerOnce("a.B", "count", JavaResult::Int32(7));
    bridge.Fail("a.B", "broken", "java.lang.RuntimeException");

    // One argument of each kind the signature check below lists. The Int64 is 2 to the power of
    // 40, or 1099511627776, which does not fit in 32 bits, so a narrowed value would show in the
    // logged text.
    JavaArgs args = {JavaValue::String("x"), JavaValue::Null(),           JavaValue::Boolean(true),
                     JavaValue::Int32(5),    JavaValue::Int64(1LL << 40), JavaValue::Float(1.5f)};
    EXPECT_EQ(bridge.CallStatic("a.B", "count", args, JavaType::Int32).AsInt(), 7)
        << "a one-time answer comes first";
    EXPECT_EQ(bridge.CallStatic("a.B", "count", {}, JavaType::Int32).AsInt(), 3);
    auto failed = bridge.CallStatic("a.B", "broken", {}, JavaType::Void);
    EXPECT_FALSE(failed.ok());
    EXPECT_EQ(failed.error(), "java.lang.RuntimeException");
    // The standing answer for this method is still Int32 3, so only the requested kind is wrong
    // here.
    auto wrongKind = bridge.CallStatic("a.B", "count", {}, JavaType::String);
    EXPECT_FALSE(wrongKind.ok()) << "a scripted answer of another kind is a failure, not a silent zero";
    auto unscripted = bridge.CallStatic("a.B", "other", {}, JavaType::String);
    EXPECT_TRUE(unscripted.ok());
    EXPECT_FALSE(unscripted.AsString().has_value());

    // Failed calls are logged too. The three are the one-time answer, the standing answer and the
    // String request that was refused; "broken" and "other" count under their own names.
    ASSERT_EQ(bridge.Count("a.B", "count"), 3u);
    const auto& first = bridge.Calls().front();
    // A null carries no kind of its own into the signature and is listed as String. In the text
    // form below, the suffixes L and f keep an Int64 or a Float apart from an Int32 of the same
    // value.
    EXPECT_EQ(first.Signature(), "(String,String,Boolean,Int32,Int64,Float)Int32");
    EXPECT_EQ(first.ToString(), "count(\"x\",null,true,5,1099511627776L,1.5f)");

    // The same unscripted method that gave an empty but successful result above now fails, so a
    // test in strict mode has to script each call it expects.
    bridge.SetStrict(true);
    EXPECT_FALSE(bridge.CallStatic("a.B", "other", {}, JavaType::Void).ok());
}

TEST_F(BridgeTest, PostedMessagesArriveOnALaterFrameInOrder) {
    auto bridge = std::make_shared<RecordingBridge>();
    JavaBridge::Set(bridge);
    bridge->PostMessage("NimboMessenger", "ping", "1");
    bridge->PostMessage("NimboMessenger", "pong", "2");
    EXPECT_TRUE(Heard().empty()) << "never inside the call that posted it";
    Frame();
    EXPECT_THAT(Heard(), testing::ElementsAre("ping:1", "pong:2"));

    Heard().clear();
    bridge->PostMessage("NimboMessenger", "ping", "late", 1.0);
    Frames(30); // half a second
    EXPECT_TRUE(Heard().empty()) << "a delayed message waits for its real time";
    // Together with the 30 frames before, this makes 61 frames of a sixtieth of a second, about
    // 1.02 s. That is one frame past the delay of 1.0 s.
    Frames(31);
    EXPECT_THAT(Heard(), testing::ElementsAre("ping:late"));
}

TEST_F(BridgeTest, AMessagePostedDuringAFrameWaitsForTheNextEvenWhenThePumpRunsLater) {
    // The poster updates before the pump in the same frame.
    struct Poster : engine::Component {
        std::shared_ptr<RecordingBridge> b;
        void OnUpdate() override {
            if (b) b->PostMessage("NimboMessenger", "ping", "in-frame");
            // Letting go of the bridge after the first update makes this a single post. The null
            // check above then turns later updates into no-ops.
            b.reset();
        }
    };
    auto bridge = std::make_shared<RecordingBridge>();
    JavaBridge::Set(bridge);
    // The poster has to exist before the first PostMessage, because that call creates the pump.
    // With the pump updating first, the in-frame message would miss this frame anyway and the test
    // would prove nothing.
    auto* poster = engine::SceneObject::Create("Poster")->AddComponent<Poster>();
    poster->b = bridge;
    bridge->PostMessage("NimboMessenger", "pong", "before"); // creates the pump after the poster
    Frame();
    // The in-frame message was already queued when the pump ran, since the poster updates earlier
    // in the frame. It must still be held back, so only the message posted before the frame is
    // heard.
    EXPECT_THAT(Heard(), testing::ElementsAre("pong:before"));
    Frame();
    EXPECT_THAT(Heard(), testing::ElementsAre("pong:before", "ping:in-frame"));
}

TEST_F(BridgeTest, DeliveryFailuresAreReportedNotThrown) {
    LogCapture log;
    // Deliver is called directly here, without a queue or a frame, so its return value shows the
    // outcome of each case at once: no such object, an object without that message, and a handler
    // that throws.
    EXPECT_FALSE(JavaBridge::Deliver("Nobody", "ping", "x"));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "no receiver"));
    EXPECT_FALSE(JavaBridge::Deliver("NimboMessenger", "unknownMessage", "x"));
    EXPECT_FALSE(JavaBridge::Deliver("NimboMessenger", "boom", "x"));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Exception, "receiver failed"));
}

TEST_F(BridgeTest, StandInRefusesUnknownMethodsAndWrongSignatures) {
    DesktopSdk sdk("");
    auto unknown = sdk.CallStatic(DesktopSdk::kXkJni, "noSuchMethod", {}, JavaType::Void);
    EXPECT_FALSE(unknown.ok());
    auto wrongArgs =
        sdk.CallStatic(DesktopSdk::kXkJni, "hasAdWithGrades",
                       {JavaValue::Int32(4), JavaValue::String("fullscreen_0")}, JavaType::Boolean);
    EXPECT_FALSE(wrongArgs.ok()) << "grades travel as Int64";
    // The error quotes the signature that the method table expects, so a caller who passed an
    // Int32 can read the right kinds from the message.
    EXPECT_THAT(wrongArgs.error(), testing::HasSubstr("(Int64,String)Boolean"));
    auto wrongResult = sdk.CallStatic(DesktopSdk::kXkJni, "getDeviceId", {}, JavaType::Int32);
    EXPECT_FALSE(wrongResult.ok());
    auto id = sdk.CallStatic(DesktopSdk::kXkJni, "getDeviceId", {}, JavaType::String);
    ASSERT_TRUE(id.ok());
    // A missing answer becomes an empty text of size 0 and fails the comparison, where reading an
    // empty optional directly would be undefined.
    EXPECT_EQ(id.AsString().value_or("").size(), 32u);
}

TEST_F(BridgeTest, StandInAnswersEveryClassOfTheGame) {
    DesktopSdk sdk("");
    std::set<std::string> classes;
    // The table holds one entry per class and method pair. Collecting the class names in a set
    // reduces it to the distinct classes.
    for (auto& [cls, method] : sdk.Methods())
        classes.insert(cls);
    for (const char* cls :
         {DesktopSdk::kXkJni, DesktopSdk::kMorvelKit, DesktopSdk::kNimboIap, DesktopSdk::kMorvelSta,
          DesktopSdk::kNimboGame, DesktopSdk::kNimboFirebase, DesktopSdk::kNimboAdjust, DesktopSdk::kTA,
          DesktopSdk::kMorvelCloud, DesktopSdk::kNimboFB, DesktopSdk::kNimboShare, DesktopSdk::kAppConfig})
        EXPECT_TRUE(classes.count(cls)) << cls;
    // The loop above finds a missing class, and the exact count finds an extra one. The number of
    // methods is only a lower bound, so adding a method does not break this test.
    EXPECT_EQ(classes.size(), 12u);
    EXPECT_GE(sdk.Methods().size(), 110u);
}

TEST_F(BridgeTest, RemoteConfigurationComesFromTheOverrideFile) {
    std::string dir = TempDir("remote");
    // The mask is 2 to the power of 40 plus 1. A float holds 24 significant bits and would drop
    // the final 1, so reading the full text back shows that the integer did not pass through a
    // float.
    ASSERT_TRUE(engine::Files::WriteFileAtomic(engine::Files::Join(dir, DesktopSdk::kRemoteConfigFile),
                                               R"({"name":"x","flag":true,"count":2.9,"mask":1099511627777,
                                                   "numberText":"7"})"));
    DesktopSdk sdk(dir);
    auto str = [&](const char* key, std::optional<std::string> def) {
        return sdk
            .CallStatic(DesktopSdk::kAppConfig, "getGameFunctionSettingString",
                        {JavaValue::String(key), JavaValue::String(std::move(def))}, JavaType::String)
            .AsString();
    };
    auto flag = [&](const char* key, bool def) {
        return sdk
            .CallStatic(DesktopSdk::kAppConfig, "getGameFunctionSettingBool",
                        {JavaValue::String(key), JavaValue::Boolean(def)}, JavaType::Boolean)
            .AsBool();
    };
    auto number = [&](const char* key, float def) {
        return sdk
            .CallStatic(DesktopSdk::kAppConfig, "getGameFunctionSettingFloat",
                        {JavaValue::String(key), JavaValue::Float(def)}, JavaType::Float)
            .AsFloat();
    };
    EXPECT_EQ(str("name", "d"), "x");
    EXPECT_EQ(str("missing", "d"), "d") << "the default holds without an override";
    EXPECT_EQ(str("mask", ""), "1099511627777") << "integers keep every digit in the text read";
    EXPECT_TRUE(flag("flag", false));
    EXPECT_TRUE(flag("missing", true));
    EXPECT_FLOAT_EQ(number("count", 0), 2.9f);
    // The file holds "7" as a text here, and the float read still gives 7. The entry "count"
    // covers the plain number.
    EXPECT_FLOAT_EQ(number("numberText", 0), 7);
    EXPECT_FLOAT_EQ(number("missing", 60), 60);

    // A broken file gives no overrides and an error line.
    LogCapture log;
    ASSERT_TRUE(
        engine::Files::WriteFileAtomic(engine::Files::Join(dir, DesktopSdk::kRemoteConfigFile), "{oops"));
    DesktopSdk broken(dir);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "remote_config.json"));
    EXPECT_EQ(broken
                  .CallStatic(DesktopSdk::kAppConfig, "getGameFunctionSettingString",
                              {JavaValue::String("name"), JavaValue::String("d")}, JavaType::String)
                  .AsString(),
              "d");
    std::filesystem::remove_all(dir);
}

TEST_F(BridgeTest, TestSwitchesAreOffUnlessTheDeveloperFileSetsThem) {
    std::string dir = TempDir("developer");
    auto isOn = [](DesktopSdk& sdk, const char* key) {
        return sdk.CallStatic(DesktopSdk::kXkJni, "isTestOn", {JavaValue::String(key)}, JavaType::Boolean)
            .AsBool();
    };
    {
        DesktopSdk sdk(dir);
        // No developer file exists yet, so each key must read as off, the empty key and names that
        // are not switches included.
        for (const char* key : {"TestButton", "TestADPolicy", "TATest", "fps", "", "AccountId"})
            EXPECT_FALSE(isOn(sdk, key)) << key;
    }
    ASSERT_TRUE(
        engine::Files::WriteFileAtomic(engine::Files::Join(dir, DesktopSdk::kDeveloperFile),
                                       R"({"test_switches":{"TestButton":true,"fps":1,"TATest":false}})"));
    // Built after the file was written, so that its construction finds the switches. The number 1
    // counts as on just like true, while an explicit false and an absent key both read as off.
    DesktopSdk sdk(dir);
    EXPECT_TRUE(isOn(sdk, "TestButton"));
    EXPECT_TRUE(isOn(sdk, "fps"));
    EXPECT_FALSE(isOn(sdk, "TATest"));
    EXPECT_FALSE(isOn(sdk, "TestADPolicy"));
    std::filesystem::remove_all(dir);
}

TEST_F(BridgeTest, DeviceIdAndOwnedProductsOutliveTheProcess) {
    std::string dir = TempDir("state");
    std::string id;
    {
        DesktopSdk sdk(dir);
        id = sdk.DeviceId();
        // A purchase only opens the payment sheet. The product becomes owned when ConfirmPurchase
        // is called, which is why both steps are checked before the scope ends.
        sdk.CallStatic(DesktopSdk::kNimboIap, "purchase", {JavaValue::String("com.game.noads")},
                       JavaType::Void);
        ASSERT_TRUE(sdk.Purchase().showing);
        ASSERT_TRUE(sdk.ConfirmPurchase());
    }
    DesktopSdk again(dir);
    EXPECT_EQ(again.DeviceId(), id);
    EXPECT_TRUE(again.CallStatic(DesktopSdk::kNimboIap, "isIAPNoAD", {}, JavaType::Boolean).AsBool());
    EXPECT_EQ(again.CallStatic(DesktopSdk::kMorvelSta, "getAppOpenDays", {}, JavaType::Int32).AsInt(), 1);
    again.CallStatic(DesktopSdk::kNimboIap, "testClearNoAd", {}, JavaType::Void);
    EXPECT_FALSE(again.CallStatic(DesktopSdk::kNimboIap, "isIAPNoAD", {}, JavaType::Boolean).AsBool());
    std::filesystem::remove_all(dir);
}

TEST_F(BridgeTest, FullScreenAdPlaceholderCountsDownPausesAndReports) {
    auto sdk = std::make_shared<DesktopSdk>("");
    // Two seconds keep the countdown short, and switching off auto-close leaves the finished ad on
    // screen, so the state between the end of the countdown and the closing can be checked.
    sdk->SetDeveloperSettings({{"rewarded_video_seconds", 2}, {"ads_auto_close", false}});
    JavaBridge::Set(sdk);
    sdk->CallStatic(DesktopSdk::kXkJni, "showVideoOnly", {JavaValue::String("tok")}, JavaType::Void);
    ASSERT_TRUE(sdk->Ad().showing);
    EXPECT_EQ(sdk->Ad().kind, DesktopSdk::AdPlaceholder::Kind::RewardedVideo);
    EXPECT_TRUE(sdk->CallStatic(DesktopSdk::kXkJni, "isAdPresent", {}, JavaType::Boolean).AsBool());
    EXPECT_TRUE(probe->pauses.empty()) << "the pause comes on the next frame, not inside the call";
    Frame();
    EXPECT_THAT(probe->pauses, testing::ElementsAre(true));
    EXPECT_THAT(Heard(),
                testing::ElementsAre(R"(onRewardedVideoShown:{"platform":"desktop","token":"tok"})"));
    // Sixty steps of a thirtieth of a second add up to the two seconds set above.
    Frames(60, 1.0 / 30.0); // two seconds
    EXPECT_TRUE(sdk->Ad().completed);
    EXPECT_TRUE(sdk->Ad().showing) << "without auto-close the player closes it";
    // The comparison allows practically no distance from 0, so the countdown has to stop at
    // exactly zero and not leave a small remainder or run negative.
    EXPECT_DOUBLE_EQ(sdk->Ad().secondsLeft, 0);
    ASSERT_TRUE(sdk->CloseAd());
    // Clearing after CloseAd loses nothing, because its messages are queued and reach the probe
    // only in the next frame.
    Heard().clear();
    Frame();
    EXPECT_THAT(probe->pauses, testing::ElementsAre(true, false));
    // The order matters as well as the content: completion, then dismissal, then the final
    // outcome. The 1 in the last message means the countdown was finished, and the early close
    // further down gives 0.
    EXPECT_THAT(Heard(),
                testing::ElementsAre(R"(onRewardedVideoCompleted:{"platform":"desktop","token":"tok"})",
                                     R"(onRewardedVideoDismissed:{"platform":"desktop","token":"tok"})",
                                     "videoDismiss:1"));

    // Closed before its end: no reward.
    sdk->CallStatic(DesktopSdk::kXkJni, "showVideoOnly", {JavaValue::String("t2")}, JavaType::Void);
    // A single frame is far less than the two seconds needed, so the ad is open but unfinished
    // when it is closed.
    Frame();
    Heard().clear();
    sdk->CloseAd();
    Frame();
    EXPECT_THAT(Heard(), testing::Contains("videoDismiss:0"));
    EXPECT_FALSE(sdk->CloseAd()) << "nothing left to close";
}

TEST_F(BridgeTest, SandboxPurchaseAsksForConfirmation) {
    auto sdk = std::make_shared<DesktopSdk>("");
    // Only one of the two products asked for below has a price here. The validation reply lists
    // that product and leaves the other out.
    sdk->SetDeveloperSettings({{"prices", {{"coins_1", "$0.99"}}}});
    JavaBridge::Set(sdk);
    sdk->CallStatic(DesktopSdk::kNimboIap, "validate", {JavaValue::String("coins_1|noads")}, JavaType::Void);
    sdk->CallStatic(DesktopSdk::kNimboIap, "purchase", {JavaValue::String("coins_1")}, JavaType::Void);
    // The open purchase can be read straight after the call, while messages about it wait for a
    // frame.
    EXPECT_EQ(sdk->Purchase().productId, "coins_1");
    Frame();
    EXPECT_THAT(Heard(), testing::ElementsAre(R"(productValidateSucceeded:{"coins_1":"$0.99"})"));
    Heard().clear();
    // The first sheet is still open, so this request fails under its own product id. It must not
    // disturb the open purchase, which is confirmed below and still reports coins_1.
    sdk->CallStatic(DesktopSdk::kNimboIap, "purchase", {JavaValue::String("other")}, JavaType::Void);
    Frame();
    EXPECT_THAT(Heard(), testing::ElementsAre("productPurchaseFailed:other")) << "one purchase at a time";
    Heard().clear();
    ASSERT_TRUE(sdk->ConfirmPurchase());
    Frame();
    ASSERT_EQ(Heard().size(), 1u);
    EXPECT_THAT(Heard()[0], testing::StartsWith("productPurchaseSucceeded:"));
    // Cuts at the first colon, which ends the message name. The JSON after it contains colons of
    // its own, so searching from the end would cut inside the data.
    auto purchase = nlohmann::json::parse(Heard()[0].substr(Heard()[0].find(':') + 1));
    EXPECT_EQ(purchase["productId"], "coins_1");
    EXPECT_EQ(purchase["quantity"], 1);
    EXPECT_FALSE(purchase.contains("autoRenewing"));
    EXPECT_FALSE(sdk->CallStatic(DesktopSdk::kNimboIap, "isIAPNoAD", {}, JavaType::Boolean).AsBool())
        << "a coin pack removes no ads";
}

TEST_F(BridgeTest, TheOverlayDrawsEachViewHoldsTheInputAndItsControlsAnswer) {
    auto sdk = std::make_shared<DesktopSdk>("");
    sdk->SetDeveloperSettings({{"rewarded_video_seconds", 3}, {"ads_auto_close", false}});
    JavaBridge::Set(sdk);
    // The extra frames let the tap be handled and its queued message reach the probe before the
    // next check. The assertion leaves only this lambda, so after a missing button the test goes
    // on, with the dump of the screen in the failure text.
    auto tap = [this](const char* name) {
        ASSERT_TRUE(engine::UiTest::TapButton(name)) << name << "\n" << engine::UiTest::Dump();
        Frames(3);
    };

    // The payment sheet: product, price, and the game hears no input meanwhile.
    sdk->CallStatic(DesktopSdk::kNimboIap, "purchase", {JavaValue::String("palisade.noads")}, JavaType::Void);
    Frame();
    DesktopOverlay* overlay = DesktopOverlay::Find();
    ASSERT_NE(overlay, nullptr);
    EXPECT_TRUE(overlay->SheetShown());
    EXPECT_TRUE(engine::UiTest::HasText("Remove Ads  (palisade.noads)"));
    EXPECT_TRUE(engine::UiTest::HasText("$2.99"));
    engine::Input::InjectPointerDown({10, 10});
    engine::Input::InjectKeyDown(engine::KeyCode::Space);
    Frame();
    EXPECT_TRUE(engine::Input::HeldByPlatform());
    EXPECT_EQ(engine::Input::touchCount(), 0) << "no pointer reaches the game";
    EXPECT_FALSE(engine::Input::GetKey(engine::KeyCode::Space)) << "nor a key";
    // Both are released while the sheet still holds the input. A key or pointer left down would
    // otherwise still be pressed when the game gets its input back after the cancel.
    engine::Input::InjectPointerUp({10, 10});
    engine::Input::InjectKeyUp(engine::KeyCode::Space);
    Frames(2);
    tap(DesktopOverlay::kCancel);
    EXPECT_FALSE(overlay->SheetShown());
    EXPECT_FALSE(engine::Input::HeldByPlatform()) << "the game hears the player again";
    EXPECT_THAT(Heard(), testing::Contains("productPurchaseFailed:palisade.noads"));
    // A cancelled purchase leaves nothing open, so the same product can be bought again at once.
    // This time the pay button completes it and the product counts as owned.
    sdk->CallStatic(DesktopSdk::kNimboIap, "purchase", {JavaValue::String("palisade.noads")}, JavaType::Void);
    Frame();
    tap(DesktopOverlay::kPay);
    EXPECT_TRUE(sdk->CallStatic(DesktopSdk::kNimboIap, "isIAPNoAD", {}, JavaType::Boolean).AsBool());

    // The ad placeholder: what it is, its countdown, and a close button that pays nothing early.
    Heard().clear();
    sdk->CallStatic(DesktopSdk::kXkJni, "showVideoOnly", {JavaValue::String("tok")}, JavaType::Void);
    Frame();
    EXPECT_TRUE(overlay->AdShown());
    EXPECT_TRUE(engine::UiTest::HasText("SANDBOX AD"));
    EXPECT_TRUE(engine::UiTest::HasText("Reward in 3 s (closing now pays nothing)"));
    // Closed a few frames into three seconds, so the outcome is 0, the same as for an early
    // CloseAd without the overlay.
    tap(DesktopOverlay::kCloseAd);
    EXPECT_FALSE(overlay->AdShown());
    EXPECT_THAT(Heard(), testing::Contains("videoDismiss:0"));

    // The consent prompt.
    Heard().clear();
    sdk->CallStatic(DesktopSdk::kXkJni, "showConsent", {}, JavaType::Void);
    Frame();
    EXPECT_TRUE(overlay->ConsentShown());
    tap(DesktopOverlay::kConsentYes);
    EXPECT_FALSE(overlay->ConsentShown());
    EXPECT_THAT(Heard(), testing::Contains("onConsentDismissWithResult:1"));
    EXPECT_FALSE(engine::Input::HeldByPlatform());
}

TEST_F(BridgeTest, NotificationsStatisticsAndServicesAreLoggedOrUnsupported) {
    auto sdk = std::make_shared<DesktopSdk>("");
    JavaBridge::Set(sdk);
    sdk->CallStatic(DesktopSdk::kXkJni, "setNotificationNew",
                    {JavaValue::String("body"), JavaValue::String("title"), JavaValue::Int32(60),
                     JavaValue::Int32(11200)},
                    JavaType::Void);
    ASSERT_EQ(sdk->Notifications().count(11200), 1u);
    // The body comes before the title in the call, so checking the title would reveal swapped
    // arguments. The last argument is the key under which the notification is stored and later
    // cancelled.
    EXPECT_EQ(sdk->Notifications().at(11200).title, "title");
    sdk->CallStatic(DesktopSdk::kXkJni, "cancelNotificationNew", {JavaValue::Int32(11200)}, JavaType::Void);
    EXPECT_TRUE(sdk->Notifications().empty());
    sdk->CallStatic(
        DesktopSdk::kMorvelSta, "onLevelEnd",
        {JavaValue::Int32(3), JavaValue::Boolean(true), JavaValue::Int32(88), JavaValue::String("{}")},
        JavaType::Void);
    // A journal entry is the class name without its package, the method and the arguments as text,
    // with strings in quotes.
    EXPECT_TRUE(sdk->JournalContains("MorvelSta.onLevelEnd(3,true,88,\"{}\")"));
    sdk->CallStatic(DesktopSdk::kTA, "track", {JavaValue::String("app_launch"), JavaValue::String("{}")},
                    JavaType::Void);
    EXPECT_TRUE(sdk->JournalContains("TA.track"));
    EXPECT_FALSE(
        sdk->CallStatic(DesktopSdk::kNimboFB, "ISFacebookSupported", {}, JavaType::Boolean).AsBool());
    // The cloud call still sends a reply, here one with an error code, so a caller waiting for the
    // pulled data gets an answer on the next frame.
    sdk->CallStatic(DesktopSdk::kMorvelCloud, "pullData", {}, JavaType::Void);
    Frame();
    ASSERT_EQ(Heard().size(), 1u);
    EXPECT_THAT(Heard()[0], testing::HasSubstr("\"errcode\":1"));
}

// The game booted as the program does with --java: scene "loading", then scene "game", every
// native call of the start-up crossing JNI into the Java stand-ins, and their replies coming back
// to the receiver. Runs in the JNI run of the native tests.
#include "NativeTestSupport.h"
#include "app/PlayerTestSupport.h"

#include "app/Boot.h"
#include "engine/Files.h"

namespace {

class JniGameTest : public playertest::PlayerTest {
protected:
    void SetUp() override {
        PlayerTest::SetUp();
        nativetest::ResetNativeState();
        jni = nativetest::JniForTests();
        if (!jni) GTEST_SKIP() << "the JNI run of the native tests runs this";
        nativetest::ForgetJavaReplies(*jni);
        engine::Files::SetResourcesDir(SourceDir() + "/assets/resources");
        engine::JavaBridge::Set(jni);
    }
    void TearDown() override {
        if (jni) nativetest::ForgetJavaReplies(*jni);
        engine::JavaBridge::Set(nullptr);
        nativetest::ResetNativeState();
        PlayerTest::TearDown();
    }
    std::shared_ptr<engine::JniBridge> jni;
};

} // namespace

TEST_F(JniGameTest, TheGameStartsOnTheJavaStandIns) {
    std::vector<bool> billing;
    VxNimboMessenger::eventIabSetupFinished.Add(&billing,
                                                [&](bool supported) { billing.push_back(supported); });
    testsupport::LogCapture log;
    size_t callsBefore = jni->CallCount();

    Boot::RegisterContent();
    World().LoadScene(Boot::FirstScene());
    for (int i = 0; i < 600 && World().ActiveSceneName() != "game"; ++i)
        Frame();
    ASSERT_EQ(World().ActiveSceneName(), "game");
    Frames(30);

    EXPECT_GT(jni->CallCount() - callsBefore, 20u) << "the start-up reaches the SDK through JNI";
    EXPECT_EQ(NativeCall::FailureCount(), 0u) << "every call of the start-up finds its Java method";
    EXPECT_FALSE(log.Contains(engine::LogLevel::Error, "native call"));
    EXPECT_FALSE(billing.empty()) << "the SDK's start reply came back from Java";
    VxNimboMessenger::eventIabSetupFinished.Remove(&billing);
}

// The cloud and social-login fronts: the replies of the native messages become typed records and
// events, a second start doubles nothing, and a login answers once.
#include "NativeTestSupport.h"

#include "native/MvCloud_V2.h"
#include "native/MvFacebook.h"
#include "native/VxNimboMessenger.h"

#include <gtest/gtest.h>

using namespace nativetest;

namespace {
class CloudFrontTest : public NativeTest {
protected:
    // Hands a text to the receiver object by method name, the way a native message arrives, so
    // each test runs the real path from raw text to typed event.
    static void Deliver(const char* method, const std::string& text) {
        Platform::NimboMessenger()->Owner().SendMessage(method, text);
    }
    void SetUp() override {
        NativeTest::SetUp();
        // Asking for the receiver makes sure it exists before a test starts a front or delivers a
        // message to it.
        Platform::NimboMessenger();
    }
};
} // namespace

TEST_F(CloudFrontTest, AuthRepliesSucceedOnlyWithNoErrorAndBothIds) {
    MvCloud_V2::Start("palisade");
    struct Case {
        const char* text;
        int code;
        bool succeed;
    };
    // A success needs code 0, no error text and both ids. A non-empty err fails even with code 0,
    // while an empty one does not. A code given as text, "7", reads as 0 and so succeeds. Text
    // that is empty, not JSON or not an object gives -1, but an object without a code gives 0 and
    // fails only for its missing token.
    const Case cases[] = {
        {R"({"errcode":0,"userid":"u","token":"t"})", 0, true},
        {R"({"errcode":0,"err":"x","userid":"u","token":"t"})", 0, false},
        {R"({"errcode":0,"err":"","userid":"u","token":"t"})", 0, true},
        {R"({"errcode":"7","userid":"u","token":"t"})", 0, true},
        {R"({"errcode":3,"userid":"u","token":"t"})", 3, false},
        {R"({"userid":"u"})", 0, false},
        {"", -1, false},
        {"[1,2]", -1, false},
        {"not json", -1, false},
    };
    for (const Case& c : cases) {
        int raw = 0;
        std::optional<MvCloud_V2::AuthData> got;
        // The handlers refer to this pass's raw and got, so they are set anew before each
        // delivery. Both events must fire for every text, the unreadable ones included.
        MvCloud_V2::eventCloudAuth.Set(this, [&](const JsonData*) { ++raw; });
        MvCloud_V2::eventAuth.Set(this, [&](const MvCloud_V2::AuthData& d) { got = d; });
        Deliver("onCloudAuth", c.text);
        EXPECT_EQ(raw, 1) << c.text;
        ASSERT_TRUE(got) << c.text;
        EXPECT_EQ(got->errorCode, c.code) << c.text;
        EXPECT_EQ(got->IsSucceed(), c.succeed) << c.text;
    }
}

TEST_F(CloudFrontTest, PullDataOfTwoCharactersIsAnEmptySuccessAndDataParsesOnce) {
    MvCloud_V2::Start("palisade");
    std::vector<MvCloud_V2::CloudData> got;
    MvCloud_V2::eventPullData.Add(this, [&](const MvCloud_V2::CloudData& d) { got.push_back(d); });
    // The data member is a JSON text inside the JSON reply, hence the second level of quoting in
    // the next delivery. "{}" is a success with nothing in it, and the bare number 5 counts as no
    // data.
    Deliver("onCloudPullData", R"({"errcode":0,"data":"{}"})");
    Deliver("onCloudPullData", R"({"errcode":0,"data":"{\"a\":1}"})");
    Deliver("onCloudPullData", R"({"errcode":0,"data":5})");
    ASSERT_EQ(got.size(), 3u);
    EXPECT_TRUE(got[0].IsSucceed());
    EXPECT_TRUE(got[0].IsEmpty());
    EXPECT_FALSE(got[1].IsEmpty());
    ASSERT_NE(got[1].Json(), nullptr);
    EXPECT_EQ((*got[1].Json())["a"], 1);
    EXPECT_EQ(got[1].Json(), got[1].Json()) << "kept after the first read";
    EXPECT_FALSE(got[2].data) << "a data member that is not a text is null";
    EXPECT_EQ(got[2].Json(), nullptr);
}

TEST_F(CloudFrontTest, ASecondStartStillDeliversEachAnswerOnce) {
    MvCloud_V2::Start("palisade");
    MvCloud_V2::Start("palisade");
    int pushes = 0, deletes = 0, statuses = 0, cancels = 0, devicePulls = 0, devicePushes = 0;
    // A pointer that is not null and is never followed. Only a handler that really ran with null
    // can change it to the nullptr expected at the end.
    const JsonData* lastStatus = reinterpret_cast<const JsonData*>(1);
    // Each handler counts its own event, so an answer that reached a front twice after the double
    // start would show as 2.
    MvCloud_V2::eventPushData.Add(this, [&](const MvCloud_V2::CloudData& d) {
        ++pushes;
        EXPECT_EQ(d.errorCode, -1);
    });
    MvCloud_V2::eventPullDeviceData.Add(this, [&](const MvCloud_V2::CloudData&) { ++devicePulls; });
    MvCloud_V2::eventPushDeviceData.Add(this, [&](const MvCloud_V2::CloudData&) { ++devicePushes; });
    MvCloud_V2::eventDeleteAccount.Add(this, [&](const JsonData* o) {
        ++deletes;
        EXPECT_NE(o, nullptr);
    });
    MvCloud_V2::eventCancelDeleteAccount.Add(this, [&](const JsonData*) { ++cancels; });
    MvCloud_V2::eventAccountStatusInfo.Add(this, [&](const JsonData* o) {
        ++statuses;
        lastStatus = o;
    });
    // Broken text still raises the event, with -1 as its code, so whoever waits for the push is
    // not left without an answer.
    Deliver("onCloudPushData", "{broken");
    Deliver("onCloudPullDeviceData", "{}");
    Deliver("onCloudPushDeviceData", "{}");
    Deliver("onCloudDeleteAccount", R"({"errcode":0})");
    Deliver("onCloudCancelDeleteAccount", R"({"errcode":0})");
    Deliver("onCloudGetAccountStatus", "");
    EXPECT_EQ(pushes, 1);
    EXPECT_EQ(devicePulls, 1);
    EXPECT_EQ(devicePushes, 1);
    EXPECT_EQ(deletes, 1);
    EXPECT_EQ(cancels, 1);
    EXPECT_EQ(statuses, 1);
    EXPECT_EQ(lastStatus, nullptr) << "an unreadable answer is null";
    // Both starts go through to the Java side; what must not double is the listening for the
    // replies.
    EXPECT_EQ(bridge->Count(JavaClasses::kMorvelCloud, "start"), 2u);
}

TEST_F(CloudFrontTest, ALoginAnswersOnceAndAnEmptyObjectGivesAnInvalidToken) {
    std::vector<MvFacebook::Token> tokens;
    // Added once and kept for all three logins below. It is the front that decides whether a
    // message reaches it.
    MvFacebook::eventLogin.Add(this, [&](const MvFacebook::Token& t) { tokens.push_back(t); });
    MvFacebook::Login();
    EXPECT_TRUE(XkJni::IsPausedByApp());
    auto* call = bridge->Last(JavaClasses::kNimboFB, "login");
    ASSERT_NE(call, nullptr);
    EXPECT_EQ(call->args.at(0).s, "[\"public_profile\"]");
    // The empty object uses up the login although its token is invalid. The complete reply that
    // follows has no login waiting for it and is dropped, so one token is recorded.
    Deliver("onFBLogin", "{}");
    Deliver("onFBLogin", R"({"userID":"u","tokenString":"t"})");
    ASSERT_EQ(tokens.size(), 1u) << "a second message without a new login reaches no handler";
    EXPECT_FALSE(tokens[0].userId);
    EXPECT_FALSE(tokens[0].token);
    EXPECT_FALSE(tokens[0].isValid());

    // A new Login opens the way for exactly one more reply.
    MvFacebook::Login();
    Deliver("onFBLogin", R"({"userID":"u","tokenString":"t"})");
    ASSERT_EQ(tokens.size(), 2u);
    EXPECT_TRUE(tokens[1].isValid());
    MvFacebook::Login();
    // One key of the two is not enough: the id that did arrive is dropped too, so a half-filled
    // token is never handed out.
    Deliver("onFBLogin", R"({"userID":"u"})");
    ASSERT_EQ(tokens.size(), 3u);
    EXPECT_FALSE(tokens[2].isValid());
    EXPECT_FALSE(tokens[2].userId) << "both keys or none";
}

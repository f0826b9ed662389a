// Clips, states and triggers of the animator, the skeleton player, and sound sources on the
// silent device.
#include "engine/Animator.h"
#include "engine/Audio.h"
#include "support/TestSupport.h"

using namespace engine;

namespace {

// Drives the animator, the skeleton player and sound sources through whole frames and checks their
// state between them. The fixture adds nothing to RuntimeTest, whose Frame and Frames advance time
// by 1/60 s a frame, so the counts in the tests are clip lengths in sixtieths of a second. Changes
// made by direct calls such as SetEnabled or Pause are checked at once, without a frame in
// between.
class AnimationTest : public testsupport::RuntimeTest {};

TEST_F(AnimationTest, ClipTracksAndEventsCallNamedMethods) {
    auto* o = SceneObject::Create("Dialog");
    SceneObject::Create("Icon", o);
    std::vector<std::string> calls;
    auto* listener = o->AddComponent<Component>();
    listener->DefineMethod("OnAppearFinished", [&] { calls.push_back("appear"); });
    listener->DefineMessage("OnMark", [&](const std::string& a) { calls.push_back("mark " + a); });
    auto appear = AnimationClip::Make("appear", 0.5f);
    appear->Track("", AnimProperty::Scale, {{0, 0}, {0.5f, 1}})
        .Track("Icon", AnimProperty::PositionX, {{0, 0}, {0.25f, 10}, {0.5f, 10}})
        .Event(0.25f, "OnMark", "half")
        .Event(0.5f, "OnAppearFinished");
    auto idle = AnimationClip::Make("idle", 1, true);
    idle->Track("", AnimProperty::Rotation, {{0, 0}, {1, 90}});
    auto collapse = AnimationClip::Make("collapse", 0.2f);
    // No component here defines OnCollapsed, so the animator also has to get past an event that
    // nobody handles.
    collapse->Event(0.2f, "OnCollapsed");
    auto* animator = o->AddComponent<Animator>();
    animator->AddState("Appear", appear, "Idle");
    animator->AddState("Idle", idle);
    animator->AddState("Collapse", collapse, "Appear");
    animator->AddTransition("", "Switch", "Collapse");
    Frame(); // starts, and plays its first frame
    EXPECT_EQ(animator->CurrentState(), "Appear");
    // With the frame before, 15 frames have passed: Scale is halfway from 0 to 1, PositionX has
    // just reached its key of 10, and the event at 0.25 s has fired once.
    Frames(14); // 0.25 s
    EXPECT_NEAR(o->LocalScale().x, 0.5f, 1e-3);
    EXPECT_NEAR(o->FindChild("Icon")->LocalPosition().x, 10, 1e-3);
    EXPECT_EQ(calls, (std::vector<std::string>{"mark half"}));
    Frames(15);
    EXPECT_EQ(calls.back(), "appear");
    EXPECT_EQ(animator->CurrentState(), "Idle");
    Frames(30);
    // Half of the looping 1 s clip gives 45 of its 90 degrees. One frame is worth 1.5 degrees, so
    // the tolerance of 1 still catches a start that is a frame off.
    EXPECT_NEAR(o->LocalRotation(), 45, 1);
    animator->SetTrigger("Switch");
    Frame();
    EXPECT_EQ(animator->CurrentState(), "Collapse");
    Frames(12);
    EXPECT_EQ(animator->CurrentState(), "Appear");
    // disabled, it holds still; enabled again it starts over from its first state
    animator->SetEnabled(false);
    // 30 frames cover the 0.5 s of Appear, so a running animator would have gone on to Idle.
    Frames(30);
    EXPECT_EQ(animator->CurrentState(), "Appear");
    animator->Play("Idle");
    animator->SetEnabled(true);
    // Enabling discards the Idle asked for while disabled and applies the first key at once, as no
    // frame runs before the scale is read.
    EXPECT_EQ(animator->CurrentState(), "Appear");
    EXPECT_NEAR(o->LocalScale().x, 0, 1e-3);
}

TEST_F(AnimationTest, SkeletonPlayerReportsTheEndOnce) {
    auto* o = SceneObject::Create("WinAnimation");
    auto* skel = o->AddComponent<SkeletonAnimation>();
    skel->AddAnimation("win", 1.0f);
    std::vector<std::string> ends;
    skel->onComplete.Add(this, [&](const std::string& n) { ends.push_back(n); });
    EXPECT_FALSE(skel->SetAnimation("missing"));
    ASSERT_TRUE(skel->SetAnimation("win"));
    // Stops one frame short of the 1 s animation, so the end has to come with the 60th frame.
    Frames(59);
    EXPECT_TRUE(ends.empty());
    Frame();
    EXPECT_EQ(ends, (std::vector<std::string>{"win"}));
    EXPECT_FALSE(skel->IsPlaying());
    Frames(120);
    EXPECT_EQ(ends.size(), 1u);
}

TEST_F(AnimationTest, AudioSourcePlaysOneShotsAndStopsPausesResumes) {
    Audio::SetDevice(nullptr);
    auto clip = AudioClip::Silent("tap", 0.5);
    auto* source = SceneObject::Create("Canvas")->AddComponent<AudioSource>();
    Frame();
    EXPECT_FALSE(source->isPlaying());
    source->UnPause(); // nothing was played: nothing happens
    source->PlayOneShot(clip, 0.5f);
    source->PlayOneShot(clip);
    ASSERT_NE(Audio::Silent(), nullptr);
    ASSERT_EQ(Audio::Silent()->played.size(), 2u);
    EXPECT_FLOAT_EQ(Audio::Silent()->played[0].volume, 0.5f);
    EXPECT_TRUE(source->isPlaying());
    source->Pause();
    EXPECT_FALSE(source->isPlaying());
    // A whole second, twice the clip's length: if paused time counted, the sound would be over
    // before UnPause.
    Frames(60);
    source->UnPause();
    EXPECT_TRUE(source->isPlaying()); // paused time does not count
    source->Stop();
    EXPECT_FALSE(source->isPlaying());
    source->PlayOneShot(clip);
    // 30 frames are exactly the clip's 0.5 s; the 31st puts the check clearly past the end.
    Frames(31);
    EXPECT_FALSE(source->isPlaying());
    // a WAV clip knows its length from its header
    std::vector<uint8_t> wav = {'R', 'I', 'F', 'F', 0,  0, 0,   0,   'W', 'A',  'V',  'E',  'f', 'm',  't',
                                ' ', 16,  0,   0,   0,  1, 0,   1,   0,   0x44, 0xAC, 0,    0,   0x88, 0x58,
                                1,   0,   2,   0,   16, 0, 'd', 'a', 't', 'a',  0x88, 0x58, 1,   0};
    EXPECT_NEAR(AudioClip::FromBytes("beep", wav)->length(), 1.0, 1e-6);
    Audio::SetDevice(nullptr);
}

} // namespace

// Sound effects on the interface's audio source and the haptic option.
#include "app/PlayerStorageMgr.h"
#include "engine/Audio.h"
#include "engine/SettingsStore.h"
#include "framework/HapticMgr.h"
#include "framework/PlayerPrefsMgr.h"
#include "framework/SFXMgr.h"
#include "support/TestSupport.h"

using namespace engine;

namespace {

class SoundHapticsTest : public testsupport::RuntimeTest {
protected:
    void SetUp() override {
        RuntimeTest::SetUp();
        SettingsStore::UseMemory();
        Audio::SetDevice(nullptr);
        Audio::ClearClips();
        Audio::RegisterClip(AudioClip::Silent("Tap", 0.2));
        Audio::RegisterClip(AudioClip::Silent("Move", 0.2));
        Audio::RegisterClip(AudioClip::Silent("AddCoin", 0.2));
        PlayerStorageMgr::S()->isOpenSound(true);
    }
    void TearDown() override {
        PlayerStorageMgr::S()->isOpenSound(true);
        Audio::ClearClips();
        RuntimeTest::TearDown();
    }
    static std::vector<std::string> Played() {
        std::vector<std::string> out;
        for (auto& p : Audio::Silent()->played)
            out.push_back(p.clip);
        return out;
    }
};

TEST_F(SoundHapticsTest, EffectsPlayOnTheCanvasSourceUnlessSoundIsOff) {
    SFXMgr sfx;
    sfx.Resume(); // nothing played yet: nothing happens
    sfx.Basic(BasicSound::Tap);
    EXPECT_TRUE(Played().empty()); // no canvas: silence

    SceneObject* canvas = SceneObject::Create("Canvas");
    auto* source = canvas->AddComponent<AudioSource>();
    sfx.Basic(BasicSound::Tap);
    sfx.Card(CardSound::Move);
    sfx.Effect(EffectSound::AddCoin);
    sfx.Effect(EffectSound::GetMedal); // no clip for it: nothing, no failure
    EXPECT_EQ(Played(), (std::vector<std::string>{"Tap", "Move", "AddCoin"}));
    EXPECT_TRUE(source->isPlaying());
    sfx.Pause();
    EXPECT_FALSE(source->isPlaying());
    sfx.Resume();
    EXPECT_TRUE(source->isPlaying());
    sfx.Stop();
    EXPECT_FALSE(source->isPlaying());

    PlayerStorageMgr::S()->isOpenSound(false);
    sfx.Basic(BasicSound::Tap);
    EXPECT_EQ(Played().size(), 3u);
    PlayerStorageMgr::S()->isOpenSound(true);

    // a destroyed source is looked up again
    SceneObject::Destroy(canvas);
    Frame();
    SceneObject::Create("Canvas")->AddComponent<AudioSource>();
    sfx.Basic(BasicSound::Tap);
    EXPECT_EQ(Played().size(), 4u);

    // the art registry's tables take over once it sets them
    SFXMgr::SetClipSource([](SFXMgr::Table t, int v) {
        return t == SFXMgr::Table::Card && v == 2 ? AudioClip::Silent("error_clip", 0.1) : nullptr;
    });
    sfx.Card(CardSound::Error);
    EXPECT_EQ(Played().back(), "error_clip");
    SFXMgr::SetClipSource(nullptr);
}

TEST_F(SoundHapticsTest, HapticsOffByDefaultAndUnsupportedHere) {
    HapticMgr haptics;
    EXPECT_FALSE(haptics.optionEnable()); // a fresh installation
    EXPECT_EQ(haptics.m_isSupported, -1);
    haptics.Occurre(HapticType::Tap); // inactive: not even asked
    EXPECT_EQ(haptics.m_isSupported, -1);
    haptics.optionEnable(true);
    EXPECT_EQ(PlayerPrefsMgr::GetInt(HapticMgr::kEnableKey), 1);
    haptics.Active(true);
    haptics.Occurre(HapticType::Error);
    EXPECT_EQ(haptics.m_isSupported, 0); // asked once, and remembered
    EXPECT_FALSE(haptics.isSupported());
    // unsupported: the option counts as seen, so its red dot never shows
    haptics.optionIsBeSeen(false);
    EXPECT_TRUE(haptics.optionIsBeSeen());
    EXPECT_EQ(PlayerPrefsMgr::GetInt(HapticMgr::kOptionSeenKey, -1), 0);
    // the option is read again on the restart message
    PlayerPrefsMgr::SetInt(HapticMgr::kEnableKey, 0);
    Kestrel::EventSystem::S()->Send(Kestrel::eGameMessage::RestartGame);
    EXPECT_FALSE(haptics.optionEnable());
}

} // namespace

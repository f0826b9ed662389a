#pragma once
// The game's one-shot sound effects, addressed by kind, played on the audio source of the
// interface root "Canvas".
#include "engine/Audio.h"
#include "engine/Object.h"
#include "framework/Singleton.h"
#include "framework/SoundKinds.h"

#include <functional>

// The entries of the clip tables of the art registry (the type only documents the entry).
struct BasicSounGroup {
    BasicSound type = BasicSound::Tap;
    engine::AudioClipPtr audioClip;
};
struct CardSoundGroup {
    CardSound type = CardSound::DealOneRow;
    engine::AudioClipPtr audioClip;
};
struct EffectSoundGroup {
    EffectSound type = EffectSound::AddCoin;
    engine::AudioClipPtr audioClip;
};

class SFXMgr : public Kestrel::TSingleton<SFXMgr> {
public:
    enum class Table { Basic, Card, Effect };
    // Gives the clip of a table at the position of the enumeration value. The art registry sets
    // it; until then clips are looked up by the enumerator's name among the registered clips.
    using ClipSource = std::function<engine::AudioClipPtr(Table table, int value)>;
    static void SetClipSource(ClipSource source);
    static const char* NameOf(Table table, int value);

    void Basic(BasicSound sound);
    void Card(CardSound sound);
    void Effect(EffectSound sound);
    void PlaySound(const engine::AudioClipPtr& clip);
    void Stop();
    void Pause();
    void Resume();

private:
    engine::AudioClipPtr Clip(Table table, int value) const;
    engine::Handle<engine::AudioSource> m_audioSource;
};

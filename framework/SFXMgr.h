#pragma once
// The game's one-shot sound effects, addressed by kind, played on the audio source of the
// interface root "Canvas".
#include "engine/Audio.h"
#include "engine/Object.h"
#include "framework/Singleton.h"

#include <functional>

enum class BasicSound { Tap = 0, OpenDialog = 1, CloseDialog = 2 };

enum class CardSound { DealOneRow = 0, Move = 1, Error = 2, Hint = 3, WinAnimation = 4 };

enum class EffectSound {
    AddCoin = 0,
    ReduceCoin = 1,
    KnockSeal = 2,
    GameWinDialog = 3,
    NewRecord = 4,
    LevelUp = 5,
    UseMagicWand = 6,
    GetCardFace = 7,
    SpinLoop = 8,
    SpinStop = 9,
    OpenBox = 10,
    GetPlayerExp = 11,
    GetDailyCellExp = 12,
    GetDailyTotalExp = 13,
    ShowDailySigned = 14,
    AddExp = 15,
    FlipADCard = 16,
    GetCrown = 17,
    CrownFly = 18,
    GetMedal = 19,
};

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

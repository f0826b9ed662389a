/*
 * Turns a sound kind into a clip, from the installed clip source or by name, and plays it once on
 * the audio source of "Canvas". The audio source is looked up by PlaySound and kept in a handle
 * that Stop, Pause and Resume share; those three do nothing until a play has found it.
 */
#include "framework/SFXMgr.h"
#include "framework/FrameworkSources.h"

#include "engine/Runtime.h"

namespace {
// A function-local static exists from its first use, so a source can be installed at any point of
// start-up.
SFXMgr::ClipSource& Source() {
    static SFXMgr::ClipSource source;
    return source;
}
} // namespace

void SFXMgr::SetClipSource(ClipSource source) {
    Source() = std::move(source);
}

// The names stand in the order of the enumeration values: Card with 1 gives "Move", Card with 5
// gives "". The bounds are written out, so they must change together with the arrays.
const char* SFXMgr::NameOf(Table table, int v) {
    static const char* basic[] = {"Tap", "OpenDialog", "CloseDialog"};
    static const char* card[] = {"DealOneRow", "Move", "Error", "Hint", "WinAnimation"};
    static const char* effect[] = {"AddCoin",         "ReduceCoin",       "KnockSeal",       "GameWinDialog",
                                   "NewRecord",       "LevelUp",          "UseMagicWand",    "GetCardFace",
                                   "SpinLoop",        "SpinStop",         "OpenBox",         "GetPlayerExp",
                                   "GetDailyCellExp", "GetDailyTotalExp", "ShowDailySigned", "AddExp",
                                   "FlipADCard",      "GetCrown",         "CrownFly",        "GetMedal"};
    switch (table) {
    case Table::Basic:
        return v >= 0 && v < 3 ? basic[v] : "";
    case Table::Card:
        return v >= 0 && v < 5 ? card[v] : "";
    case Table::Effect:
        return v >= 0 && v < 20 ? effect[v] : "";
    }
    return "";
}

engine::AudioClipPtr SFXMgr::Clip(Table table, int value) const {
    // An installed source decides alone: when it gives no clip, the name lookup is not tried.
    if (Source()) return Source()(table, value);
    return engine::Audio::FindClip(NameOf(table, value));
}

void SFXMgr::Basic(BasicSound s) {
    // Tested before Clip so that a muted game looks up nothing; PlaySound tests again for its
    // direct callers.
    if (!Kestrel::FrameworkSources::SoundOn()) return;
    PlaySound(Clip(Table::Basic, static_cast<int>(s)));
}
void SFXMgr::Card(CardSound s) {
    if (!Kestrel::FrameworkSources::SoundOn()) return;
    PlaySound(Clip(Table::Card, static_cast<int>(s)));
}
void SFXMgr::Effect(EffectSound s) {
    if (!Kestrel::FrameworkSources::SoundOn()) return;
    PlaySound(Clip(Table::Effect, static_cast<int>(s)));
}

void SFXMgr::PlaySound(const engine::AudioClipPtr& clip) {
    if (!Kestrel::FrameworkSources::SoundOn()) return;
    if (!m_audioSource) {
        engine::SceneObject* canvas = engine::Runtime::Get().Find("Canvas");
        m_audioSource = engine::Handle<engine::AudioSource>(
            canvas ? canvas->GetComponent<engine::AudioSource>() : nullptr);
    }
    engine::AudioSource* source = m_audioSource.Get();
    if (!source) return;
    if (clip) source->PlayOneShot(clip);
}

void SFXMgr::Stop() {
    if (engine::AudioSource* s = m_audioSource.Get(); s && s->isPlaying()) s->Stop();
}

void SFXMgr::Pause() {
    if (engine::AudioSource* s = m_audioSource.Get()) s->Pause();
}

void SFXMgr::Resume() {
    if (engine::AudioSource* s = m_audioSource.Get()) s->UnPause();
}

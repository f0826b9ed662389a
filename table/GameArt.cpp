/*
 * Looks up the win animation, the two icons and the foundation sounds for the table's screens;
 * without an art registry the animation name is empty and the icons are null.
 */
#include "table/GameArt.h"

#include "app/ArtRef.h"
#include "app/QoConst.h"
#include "app/ResMgr.h"
#include "engine/Audio.h"
#include "engine/Log.h"

std::string GameArt::WinAnimationTemplate() {
    auto* res = ResMgr::S();
    return res ? res->GetWinAnimation() : std::string();
}

std::shared_ptr<engine::Sprite> GameArt::ExpIcon() {
    auto* res = ResMgr::S();
    return res ? res->GetExpIcon().MakeSprite() : nullptr;
}

std::shared_ptr<engine::Sprite> GameArt::CoinIcon() {
    auto* res = ResMgr::S();
    return res ? res->GetCoinIcon().MakeSprite() : nullptr;
}

const std::vector<std::shared_ptr<engine::AudioClip>>& GameArt::FoundationSounds() {
    static std::vector<std::shared_ptr<engine::AudioClip>> clips;
    static bool warned = false;
    // An empty list means nothing has loaded yet, so the next call tries every name again. A
    // single loaded clip is enough to fix the list for the rest of the run.
    if (!clips.empty()) return clips;
    // Asked again while the sound bundle is not there yet (the content loads after start-up).
    for (int i = 0; i < kFoundationSoundCount; ++i) {
        const std::string name = "card_GotoDest_" + std::to_string(i);
        auto bytes = ArtRef::Audio(QoConst::kABSounds, name).Bytes();
        // A missing clip leaves no gap: with only 1 and 3 present the list has two entries, so
        // callers must go by its size, not by kFoundationSoundCount.
        if (!bytes) {
            if (!warned) engine::Log::Warning("art", "foundation sound " + name + " is missing");
            warned = true;
            continue;
        }
        clips.push_back(
            engine::AudioClip::FromBytes(name, std::vector<uint8_t>(bytes->begin(), bytes->end())));
    }
    return clips;
}

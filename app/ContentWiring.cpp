#include "app/Boot.h"

#include "app/ArtRef.h"
#include "app/CardFaceSheetScene.h"
#include "app/DataManager.h"
#include "app/QoConst.h"
#include "app/ResMgr.h"
#include "app/UIKit.h"
#include "engine/Audio.h"
#include "engine/Log.h"
#include "framework/SFXMgr.h"
#include "table/CardArt.h"

#include <cstdio>
#include <map>

namespace {

// "card_num_7_s2_g1_L" and the like: number, suit, grade and the large-print mark.
bool ParseCardKey(const std::string& key, int& number, int& suit, int& grade, bool& large) {
    int consumed = 0;
    if (std::sscanf(key.c_str(), "%d_s%d_g%d%n", &number, &suit, &grade, &consumed) != 3) return false;
    std::string rest = key.substr(static_cast<size_t>(consumed));
    large = rest == "_L";
    return (rest.empty() || large) && number >= 1 && number <= 13 && suit >= 1 && suit <= 4;
}

// The generated faces are 168 pixels wide; the table lays a card out 0.88 units wide, and every
// piece of a card shares that scale (a piece made at twice the pixels keeps its size).
void ScaleToTheCard(engine::Sprite& sprite) {
    sprite.SetPixelsPerUnit(168.f / 0.88f * sprite.PixelsPerUnit() / 100.f);
}

// A card back of the journey (index 1 on) is the picture of its city, as the bag shows it. A
// picture not readable yet (its pack still coming) is not remembered: the next draw asks again.
engine::SpritePtr CityCardBack(int index, std::map<std::string, engine::SpritePtr>& cache,
                               const std::string& name) {
    DataManager* data = DataManager::Peek();
    if (!data || index <= 0) return nullptr;
    const auto& backs = data->GetAllShopCardBacks();
    if (index >= static_cast<int>(backs.size()) || !backs[static_cast<size_t>(index)]) return nullptr;
    engine::SpritePtr sprite = backs[static_cast<size_t>(index)]->itemResourceSprite();
    if (!sprite) return nullptr;
    ScaleToTheCard(*sprite);
    cache.emplace(name, sprite);
    return sprite;
}

engine::SpritePtr ResolveCardArt(const std::string& name) {
    static std::map<std::string, engine::SpritePtr> cache;
    if (auto it = cache.find(name); it != cache.end()) return it->second;
    ResMgr* art = ResMgr::S();
    if (!art) return nullptr;
    ArtRef ref;
    int number = 0, suit = 0, grade = 0;
    bool large = false;
    auto after = [&](const char* prefix) -> std::string {
        return name.rfind(prefix, 0) == 0 ? name.substr(std::char_traits<char>::length(prefix))
                                          : std::string();
    };
    if (auto g = after("card_front_g"); !g.empty()) {
        ref = art->GetCardFrontBGSprite(std::atoi(g.c_str()));
    } else if (auto k = after("card_num_"); !k.empty() && ParseCardKey(k, number, suit, grade, large)) {
        ref = art->GetCardNumberSprite(number, suit, grade, large);
    } else if (auto k2 = after("card_suit_big_");
               !k2.empty() && ParseCardKey(k2, number, suit, grade, large)) {
        ref = art->GetCardMainSuitSprite(number, suit, grade, large);
    } else if (auto k3 = after("card_suit_"); !k3.empty() && ParseCardKey(k3, number, suit, grade, large)) {
        ref = art->GetCardThumbnailSuitSprite(number, suit, grade, large);
    } else if (name == "card_back_0") {
        ref = art->spriteDefaultCardBack;
    } else if (auto b = after("card_back_"); !b.empty()) {
        return CityCardBack(std::atoi(b.c_str()), cache, name);
    } else if (auto p = after("particle_suit_"); !p.empty()) {
        ref = art->GetParticleSuitMaterial(std::atoi(p.c_str()) - 1);
    } else if (name.rfind("table_", 0) == 0) {
        ref = ArtRef::Sprite(QoConst::kABInterface, name); // the places of the table
    }
    engine::SpritePtr sprite = ref.IsNull() ? nullptr : ref.MakeSprite();
    if (sprite) ScaleToTheCard(*sprite);
    cache.emplace(name, sprite); // a miss is remembered too: the placeholder stands in
    return sprite;
}

// The interface's pictures by name ("icon_coin", "button_close", "logo_game"...): the generated
// sprites of the interface bundle.
engine::SpritePtr ResolveInterfaceArt(const std::string& name) {
    ArtRef ref = ArtRef::Sprite(QoConst::kABInterface, name);
    return ref.Exists() ? ref.MakeSprite() : nullptr;
}

engine::AudioClipPtr ResolveClip(SFXMgr::Table table, int value) {
    ResMgr* art = ResMgr::S();
    if (!art) return nullptr;
    ArtRef ref;
    switch (table) {
    case SFXMgr::Table::Basic:
        ref = art->GetBasicSound(static_cast<BasicSound>(value));
        break;
    case SFXMgr::Table::Card:
        ref = art->GetCardSound(static_cast<CardSound>(value));
        break;
    case SFXMgr::Table::Effect:
        ref = art->GetEffectSound(static_cast<EffectSound>(value));
        break;
    }
    auto bytes = ref.IsNull() ? nullptr : ref.Bytes();
    if (!bytes) return nullptr;
    return engine::AudioClip::FromBytes(SFXMgr::NameOf(table, value),
                                        std::vector<uint8_t>(bytes->begin(), bytes->end()));
}

} // namespace

namespace Boot {

void ConnectArt() {
    CardArt::SetResolver(ResolveCardArt);
    UIKit::SetArtSource(ResolveInterfaceArt);
    SFXMgr::SetClipSource(ResolveClip);
    CardFaceSheetScene::Register(); // "debug_cardfaces": every generated grade on one sheet
}

} // namespace Boot

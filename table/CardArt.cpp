/*
 * Turns a card's value into art names and a name into a sprite. Get asks the installed resolver
 * first and falls back to a generated, cached block of colour, so a caller gets a drawable sprite
 * either way.
 */
#include "table/CardArt.h"

#include "app/DataManager.h"

#include <unordered_map>

namespace {

CardArt::Resolver& TheResolver() {
    static CardArt::Resolver resolver;
    return resolver;
}

engine::SpritePtr Placeholder(const std::string& name) {
    // One sprite per name, made at the first request and shared afterwards.
    static std::unordered_map<std::string, engine::SpritePtr> cache;
    if (auto it = cache.find(name); it != cache.end()) return it->second;
    int w = 88, h = 136;
    engine::Color c{1, 1, 1, 1};
    if (name.rfind("table_", 0) == 0) {
        c = {1, 1, 1, 0.2f}; // a place of the table: a faint outline stands in
    } else if (name.rfind("card_back", 0) == 0) {
        c = {0.15f, 0.3f, 0.7f, 1};
    } else if (name.rfind("card_num", 0) == 0 || name.rfind("card_suit", 0) == 0) {
        bool big = name.rfind("card_suit_big", 0) == 0;
        // Numbers are 24 pixels square, large suits 40 and small suits 18; other names keep 88 x
        // 136.
        w = h = name.rfind("card_num", 0) == 0 ? 24 : (big ? 40 : 18);
        // Reads the suit from the text Key builds, as in "card_num_12_s2_g1", so both must change
        // together.
        bool red = name.find("_s2_") != std::string::npos || name.find("_s4_") != std::string::npos;
        c = red ? engine::Color{0.85f, 0.1f, 0.1f, 1} : engine::Color{0.05f, 0.05f, 0.05f, 1};
    }
    auto sprite = engine::Sprite::Create(engine::Texture::Solid(w, h, c, name), name);
    cache.emplace(name, sprite);
    return sprite;
}

std::string Key(const CardInfo& info) {
    // A large-print 12 of suit 2 in grade 3 gives "12_s2_g3_L".
    return std::to_string(info.cardNum) + "_s" + std::to_string(static_cast<int>(info.cardSuit)) + "_g" +
           std::to_string(info.cardGrade) + (info.isLarge ? "_L" : "");
}

} // namespace

void CardArt::SetResolver(Resolver resolver) {
    // Sprites already handed out stay; a card picks up the new art at its next RefreshRes.
    TheResolver() = std::move(resolver);
}

engine::SpritePtr CardArt::Get(const std::string& name) {
    if (auto& r = TheResolver())
        if (auto sprite = r(name)) return sprite;
    return Placeholder(name);
}

std::string CardArt::FrontName(const CardInfo& info) {
    return "card_front_g" + std::to_string(info.cardGrade);
}

std::string CardArt::NumberName(const CardInfo& info) {
    return "card_num_" + Key(info);
}

std::string CardArt::SuitName(const CardInfo& info, bool big) {
    return std::string(big ? "card_suit_big_" : "card_suit_") + Key(info);
}

std::string CardArt::BackName() {
    auto* data = DataManager::Peek();
    auto back = data ? data->GetSelectedShopCardBack() : nullptr;
    // Index 0 also serves when there is no player data or no selected back.
    return "card_back_" + std::to_string(back ? back->index : 0);
}

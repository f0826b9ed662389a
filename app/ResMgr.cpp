/*
 * Fills tables of named pictures, sounds and templates once, then answers lookups from them by
 * position, so the order in which SetDefaultTables adds entries is part of the contract. Card
 * lookups go through two steps: the user grade becomes an art grade, and the art grade selects a
 * row. Trophy and bonus-box art bypasses the tables: its name is worked out or passed in and
 * looked up in the bundle. Choosing a win animation also reads the player's stored choices and
 * uses up a forced one.
 */
#include "app/ResMgr.h"

#include "app/DataManager.h"
#include "app/PlayerStorageMgr.h"
#include "app/QoConst.h"
#include "app/QoResourcesLoader.h"
#include "app/TaskResLoader.h"
#include "framework/PlayerPrefsMgr.h"
#include "framework/Utils.h"

#include <algorithm>
#include <cstdio>

namespace {

// Pads to two digits, as the grade names need: 7 gives "07" and 12 stays "12".
std::string Two(int n) {
    char b[8];
    std::snprintf(b, sizeof b, "%02d", n);
    return b;
}

// The entry at index, or the first one when the index lies outside the table (stored or remote
// values must never read past a table).
template <class T> const T* Pick(const std::vector<T>& table, int index) {
    // The empty check comes first because the fallback to entry 0 needs an entry. The returned
    // pointer goes stale when the table is refilled.
    if (table.empty()) return nullptr;
    if (index < 0 || index >= static_cast<int>(table.size())) index = 0;
    return &table[static_cast<size_t>(index)];
}

// Returns a copy, so callers hold nothing that points into a table; an empty table gives a default
// ArtRef.
ArtRef PickArt(const std::vector<ArtRef>& table, int index) {
    const ArtRef* art = Pick(table, index);
    return art ? *art : ArtRef{};
}

// Position is meaning in these three lists: entry i names the clip of the enum value i, and the
// loops in SetDefaultTables use the literal counts 3, 5 and 20. A new sound needs its name at the
// matching position and a higher count there.
const char* kBasicNames[] = {"Tap", "OpenDialog", "CloseDialog"};
const char* kCardNames[] = {"DealOneRow", "Move", "Error", "Hint", "WinAnimation"};
const char* kEffectNames[] = {"AddCoin",         "ReduceCoin",       "KnockSeal",       "GameWinDialog",
                              "NewRecord",       "LevelUp",          "UseMagicWand",    "GetCardFace",
                              "SpinLoop",        "SpinStop",         "OpenBox",         "GetPlayerExp",
                              "GetDailyCellExp", "GetDailyTotalExp", "ShowDailySigned", "AddExp",
                              "FlipADCard",      "GetCrown",         "CrownFly",        "GetMedal"};

} // namespace

// Only the grade table is tested, so grades filled in beforehand keep all the other tables from
// being set as well.
void ResMgr::OnCreate() {
    if (m_cardGradeInfos.empty()) SetDefaultTables();
}

// Can be called again: each table is cleared or assigned anew before it is filled, so entries
// don't pile up.
void ResMgr::SetDefaultTables() {
    const std::string faces = QoConst::kABCardFaces, ui = QoConst::kABInterface, sounds = QoConst::kABSounds;
    m_spriteCardLargeNumber.clear();
    for (int n = 1; n <= 13; ++n)
        m_spriteCardLargeNumber.push_back(ArtRef::Sprite(faces, "large_num_" + std::to_string(n)));

    // Grades with court pictures (the generator draws them for these).
    const bool courts[kGradeCount + 1] = {false, true, true,  false, false, true,  false, false,
                                          false, true, false, false, true,  true,  false, false,
                                          true,  true, false, false, true,  false, true};
    m_cardGradeInfos.clear();
    for (int g = 1; g <= kGradeCount; ++g) {
        // Grade 7 gives the prefix "g07_", and so names such as "g07_bg" and "g07_suit_3".
        std::string p = "g" + Two(g) + "_";
        CardGradeInfo info;
        info.grade = g;
        info.spriteCardFrontBG = ArtRef::Sprite(faces, p + "bg");
        for (int n = 1; n <= 13; ++n)
            info.spriteCardNormalNumber.push_back(ArtRef::Sprite(faces, p + "num_" + std::to_string(n)));
        for (int s = 1; s <= 4; ++s) {
            info.spriteCardNormalMainSuit.push_back(ArtRef::Sprite(faces, p + "suit_" + std::to_string(s)));
            info.spriteCardNormalThumbnailSuit.push_back(
                ArtRef::Sprite(faces, p + "small_" + std::to_string(s)));
        }
        // The other grades leave both court lists empty, and GetCardMainSuitSprite takes that as
        // the sign to draw the plain suit instead.
        if (courts[g])
            for (int n = 11; n <= 13; ++n) {
                info.spriteCardRedHead.push_back(ArtRef::Sprite(faces, p + "court_red_" + std::to_string(n)));
                info.spriteCardBlackHead.push_back(
                    ArtRef::Sprite(faces, p + "court_black_" + std::to_string(n)));
            }
        info.spriteUnlockedPreview = ArtRef::Sprite(faces, p + "preview");
        // Grade g lands at position g - 1; Grade() counts on this and doesn't compare the grade
        // field.
        m_cardGradeInfos.push_back(std::move(info));
    }
    m_spriteCardfaceThumbnails.clear();
    for (int i = 0; i < kGradeCount; ++i)
        m_spriteCardfaceThumbnails.push_back(ArtRef::Sprite(faces, "cardface_thumb_" + std::to_string(i)));
    m_spriteWinAnimationThumbnails.clear();
    m_templateWinAnimations.clear();
    for (int i = 0; i < kWinAnimationCount; ++i) {
        // The thumbnail and the template of an animation share one index, so both lists must grow
        // together.
        m_spriteWinAnimationThumbnails.push_back(ArtRef::Sprite(ui, "winanim_thumb_" + std::to_string(i)));
        m_templateWinAnimations.push_back("WinAnimation_" + std::to_string(i));
    }
    m_spriteMedalSmallIcon.clear();
    for (int m = 0; m < 4; ++m)
        m_spriteMedalSmallIcon.push_back(ArtRef::Sprite(ui, "medal_small_" + std::to_string(m)));
    // GetExpIcon reads entry 0 and GetCoinIcon entry 1.
    m_spriteGameRewardIcons = {ArtRef::Sprite(ui, "icon_exp"), ArtRef::Sprite(ui, "icon_coin")};
    m_materialParticleSuits.clear();
    for (int s = 1; s <= 4; ++s)
        m_materialParticleSuits.push_back(ArtRef::Sprite(ui, "particle_suit_" + std::to_string(s)));
    m_materialGrey = ArtRef::Material("grey");
    m_spriteGameTools = {ArtRef::Sprite(ui, "tool_magic"), ArtRef::Sprite(ui, "tool_unlock"),
                         ArtRef::Sprite(ui, "tool_shuffle")};
    m_basicSounds.clear();
    for (int i = 0; i < 3; ++i)
        m_basicSounds.push_back(
            {static_cast<BasicSound>(i), ArtRef::Audio(sounds, std::string("basic_") + kBasicNames[i])});
    m_cardSounds.clear();
    for (int i = 0; i < 5; ++i)
        m_cardSounds.push_back(
            {static_cast<CardSound>(i), ArtRef::Audio(sounds, std::string("card_") + kCardNames[i])});
    m_effectSounds.clear();
    for (int i = 0; i < 20; ++i)
        m_effectSounds.push_back(
            {static_cast<EffectSound>(i), ArtRef::Audio(sounds, std::string("effect_") + kEffectNames[i])});
    spriteDefaultCardBack = ArtRef::Sprite(ui, "default_cardback");
    spriteDefaultBackground = ArtRef::Sprite(ui, "default_background");
}

// Card art --------------------------------------------------------------------------------------

int ResMgr::GetArtGrade(int userGrade) const {
    // The loader may let several user grades share art; without a loader the user grade is taken
    // as the art grade. With 22 grades in the table, 0 or 23 becomes 1.
    TaskResLoader* loader = TaskResLoader::S();
    int art = loader ? loader->GetCardFrontResGradeOfUserGrade(userGrade) : userGrade;
    if (art < 1 || art > static_cast<int>(m_cardGradeInfos.size())) return 1;
    return art;
}

// Art grades count from 1 and the table from 0. Null only when the table is empty, which is why
// the callers test for it.
const ResMgr::CardGradeInfo* ResMgr::Grade(int userGrade) const {
    return Pick(m_cardGradeInfos, GetArtGrade(userGrade) - 1);
}

// Large numbers apply to art grades 1 to 4 only, and it is the translated grade that is compared,
// not the one passed in. Numbers count from 1, so a king, 13, reads entry 12.
ArtRef ResMgr::GetCardNumberSprite(int number, int suit, int grade, bool) {
    (void)suit;
    // The larger-numbers option is read from the player's storage; the argument is not consulted.
    if (GetArtGrade(grade) <= 4 && PlayerStorageMgr::S()->isLargerTextCard())
        return PickArt(m_spriteCardLargeNumber, number - 1);
    const CardGradeInfo* info = Grade(grade);
    return info ? PickArt(info->spriteCardNormalNumber, number - 1) : ArtRef{};
}

ArtRef ResMgr::GetCardMainSuitSprite(int number, int suit, int grade, bool) {
    const CardGradeInfo* info = Grade(grade);
    if (!info) return {};
    // Jack, queen and king use a court picture where the grade has them. Odd suits are black and
    // even ones red: number 12 with suit 3 gives entry 1 of the black heads, the queen.
    if (number >= 11 && number <= 13 && !info->spriteCardRedHead.empty()) {
        const auto& heads = (suit % 2 == 1) ? info->spriteCardBlackHead : info->spriteCardRedHead;
        if (!heads.empty()) return PickArt(heads, number - 11);
    }
    return PickArt(info->spriteCardNormalMainSuit, suit - 1);
}

ArtRef ResMgr::GetCardThumbnailSuitSprite(int, int suit, int grade, bool) {
    const CardGradeInfo* info = Grade(grade);
    return info ? PickArt(info->spriteCardNormalThumbnailSuit, suit - 1) : ArtRef{};
}

ArtRef ResMgr::GetCardFrontBGSprite(int grade) {
    const CardGradeInfo* info = Grade(grade);
    return info ? info->spriteCardFrontBG : ArtRef{};
}

ArtRef ResMgr::GetCardFrontUnlockedPreviewSprite(int grade) {
    const CardGradeInfo* info = Grade(grade);
    return info ? info->spriteUnlockedPreview : ArtRef{};
}

// Large art is enlarged to 1 / 0.8 = 1.25 in each direction.
engine::Vec3 ResMgr::GetSpriteScale(bool large) {
    float k = large ? 1.f / 0.8f : 1.f;
    return {k, k, k};
}

// Indexed art -----------------------------------------------------------------------------------

ArtRef ResMgr::GetCardFaceThumbnail(int index) const {
    return PickArt(m_spriteCardfaceThumbnails, index);
}
ArtRef ResMgr::GetWinAnimationThumbnail(int index) const {
    return PickArt(m_spriteWinAnimationThumbnails, index);
}
ArtRef ResMgr::GetMedalSmallSprite(int index) const {
    return PickArt(m_spriteMedalSmallIcon, index);
}
ArtRef ResMgr::GetParticleSuitMaterial(int suitIndex) const {
    return PickArt(m_materialParticleSuits, suitIndex);
}
ArtRef ResMgr::GetExpIcon() const {
    return PickArt(m_spriteGameRewardIcons, 0);
}
ArtRef ResMgr::GetCoinIcon() const {
    return PickArt(m_spriteGameRewardIcons, 1);
}

// The picture follows the icon name in the item's configuration, not the id. An item without data
// or with another name gets entry 0, the magic wand.
ArtRef ResMgr::GetItemIconSprite(ConstData::eItemID itemId) {
    const ItemData* item = DataManager::S() ? DataManager::S()->GetItemConfigData(itemId) : nullptr;
    std::string name = item && item->iconName() ? *item->iconName() : "";
    if (name == "Unlock") return PickArt(m_spriteGameTools, 1);
    if (name == "Shuffle") return PickArt(m_spriteGameTools, 2);
    return PickArt(m_spriteGameTools, 0);
}

// The enum value is used directly as the position; the type stored in the group isn't compared.
// The two lookups below work alike.
ArtRef ResMgr::GetBasicSound(BasicSound sound) const {
    auto* g = Pick(m_basicSounds, static_cast<int>(sound));
    return g ? g->audioClip : ArtRef{};
}
ArtRef ResMgr::GetCardSound(CardSound sound) const {
    auto* g = Pick(m_cardSounds, static_cast<int>(sound));
    return g ? g->audioClip : ArtRef{};
}
ArtRef ResMgr::GetEffectSound(EffectSound sound) const {
    auto* g = Pick(m_effectSounds, static_cast<int>(sound));
    return g ? g->audioClip : ArtRef{};
}

// Art from bundles ------------------------------------------------------------------------------

std::string ResMgr::TrophyIconName(int level) {
    if (level < 1) level = 1;
    // Six levels share a k, rounded up: levels 1 to 6 give 1, level 7 gives 2. The star number
    // then repeats every four steps, 1, 2, 3, 4. Only star 1 has variants, and k is 1, 5, 9 and so
    // on there: level 25 gives k 5 and "1_1", level 49 gives k 9 and "1_2".
    int k = (level + 5) / 6;
    if (k % 2 == 0) return k % 4 == 2 ? "Trophy_star_2" : "Trophy_star_4";
    if (k % 4 == 3) return "Trophy_star_3";
    if (k <= 5) return "Trophy_star_1_1";
    if (k <= 13) return "Trophy_star_1_2";
    if (k <= 21) return "Trophy_star_1_3";
    return "Trophy_star_1_4";
}

std::string ResMgr::TrophyBaseName(int level) {
    if (level < 1) level = 1;
    // A base lasts 24 levels: level 24 gives 1, level 25 gives 2. From 35 on the number wraps to
    // stay within 1 to 34: level 817 gives 35, and 35 % 34 + 1 is 2.
    int b = (level + 23) / 24;
    if (b >= 35) b = b % 34 + 1;
    return "Trophy_Base_" + std::to_string(b);
}

ArtRef ResMgr::GetTrophyIconByLevel(int level) const {
    ArtRef art = ArtRef::Sprite(QoConst::kAssetBundleLevelTrophyIcons, TrophyIconName(level));
    return art.Exists() ? art : ArtRef{};
}

ArtRef ResMgr::GetTrophyBaseByLevel(int level) const {
    ArtRef art = ArtRef::Sprite(QoConst::kAssetBundleLevelTrophyIcons, TrophyBaseName(level));
    return art.Exists() ? art : ArtRef{};
}

ArtRef ResMgr::GetBonusBoxSprite(const std::string& name) const {
    ArtRef art = ArtRef::Sprite(QoConst::kAssetBundleBonusBox, name);
    return art.Exists() ? art : ArtRef{};
}

std::string ResMgr::GetBonusBoxTemplate(const std::string& name) {
    auto asset = QoResourcesLoader::GetInstance()->LoadAsset(QoConst::kAssetBundleBonusBox, name,
                                                             engine::AssetKind::Template);
    return asset ? asset->TemplateName() : std::string();
}

// Win animation ---------------------------------------------------------------------------------

int ResMgr::GetWinAnimationIndex() {
    auto* storage = PlayerStorageMgr::S();
    int forced = storage->forcedWinAnimation();
    if (forced != -1) {
        // Cleared before the range check, so that a forced choice serves one call and a bad one
        // doesn't come back.
        storage->forcedWinAnimation(-1);
        // A stored index outside the list is dropped, and the draw below decides.
        if (forced >= 0 && forced < kWinAnimationCount) return forced;
    }
    std::vector<int> candidates;
    for (int i = 0; i < kWinAnimationCount; ++i)
        if (PlayerPrefsMgr::GetInt("keyAnimSelect_" + std::to_string(i), 0) == 1) candidates.push_back(i);
    if (candidates.empty()) return 0;
    // Equal weights give each selected animation the same chance. With 3, 8 and 20 selected, pick
    // 1 returns 8; the clamp keeps an out-of-range pick inside the list.
    int pick = Utils::RandomIndex(std::vector<int>(candidates.size(), 1));
    return candidates[static_cast<size_t>(std::clamp(pick, 0, static_cast<int>(candidates.size()) - 1))];
}

std::string ResMgr::GetWinAnimation() {
    const std::string* name = Pick(m_templateWinAnimations, GetWinAnimationIndex());
    return name ? *name : std::string();
}

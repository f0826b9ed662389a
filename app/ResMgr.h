#pragma once
// The art registry: the card-face art of every grade, shop thumbnails, reward, tool and medal
// icons, the suit particles, the three sound tables, the win-animation templates, the default card
// back and table background, and the trophy and bonus-box art of the bundles "pz_lt" and "pz_bb".
// Callers ask by grade, suit and number, item id, level or index; every index is checked and an
// index outside its table gives the table's first entry (grade 1 for grades).
#include "app/ArtRef.h"
#include "engine/Math.h"
#include "framework/Singleton.h"
#include "framework/SoundKinds.h"
#include "table/ConstData.h"

#include <string>
#include <vector>

class ResMgr : public Kestrel::TMonoSingleton<ResMgr> {
public:
    static constexpr int kGradeCount = 22;
    static constexpr int kWinAnimationCount = 31;

    // The art of one grade.
    struct CardGradeInfo {
        int grade = 1;
        ArtRef spriteCardFrontBG;
        std::vector<ArtRef> spriteCardNormalNumber;        // 13, A to K
        std::vector<ArtRef> spriteCardNormalMainSuit;      // 4, by suit - 1
        std::vector<ArtRef> spriteCardNormalThumbnailSuit; // 4
        std::vector<ArtRef> spriteCardRedHead;             // J, Q, K, or empty
        std::vector<ArtRef> spriteCardBlackHead;
        ArtRef spriteUnlockedPreview;
    };
    struct BasicSounGroup {
        BasicSound type;
        ArtRef audioClip;
    };
    struct CardSoundGroup {
        CardSound type;
        ArtRef audioClip;
    };
    struct EffectSoundGroup {
        EffectSound type;
        ArtRef audioClip;
    };

    // The tables the game ships with (the generated bundles "pz_cardfaces", "pz_ui", "pz_sounds").
    void SetDefaultTables();
    void OnCreate() override;

    // Card art (number 1..13, suit 1..4, grade = the user grade).
    ArtRef GetCardNumberSprite(int number, int suit, int grade, bool large);
    ArtRef GetCardMainSuitSprite(int number, int suit, int grade, bool large);
    ArtRef GetCardThumbnailSuitSprite(int number, int suit, int grade, bool large);
    ArtRef GetCardFrontBGSprite(int grade);
    ArtRef GetCardFrontUnlockedPreviewSprite(int grade);
    static engine::Vec3 GetSpriteScale(bool large);
    // The art grade that draws a user grade (always a grade of the table).
    int GetArtGrade(int userGrade) const;

    // Indexed art.
    ArtRef GetCardFaceThumbnail(int index) const;
    ArtRef GetWinAnimationThumbnail(int index) const;
    ArtRef GetMedalSmallSprite(int index) const;
    ArtRef GetParticleSuitMaterial(int suitIndex) const;
    ArtRef GetGreyMaterial() const { return m_materialGrey; }
    ArtRef GetExpIcon() const;
    ArtRef GetCoinIcon() const;
    ArtRef GetItemIconSprite(ConstData::eItemID itemId);
    ArtRef GetBasicSound(BasicSound sound) const;
    ArtRef GetCardSound(CardSound sound) const;
    ArtRef GetEffectSound(EffectSound sound) const;

    // Art from bundles; a name the bundle lacks gives none.
    ArtRef GetTrophyIconByLevel(int level) const;
    ArtRef GetTrophyBaseByLevel(int level) const;
    ArtRef GetBonusBoxSprite(const std::string& name) const;
    // The name of the object template, empty when the bundle has none of that name.
    static std::string GetBonusBoxTemplate(const std::string& name);
    static std::string TrophyIconName(int level);
    static std::string TrophyBaseName(int level);

    // Win animation.
    int GetWinAnimationIndex();
    std::string GetWinAnimation();

    // Tables (set with the defaults when the registry is created).
    std::vector<ArtRef> m_spriteCardLargeNumber;
    std::vector<CardGradeInfo> m_cardGradeInfos;
    std::vector<ArtRef> m_spriteCardfaceThumbnails;
    std::vector<ArtRef> m_spriteWinAnimationThumbnails;
    std::vector<ArtRef> m_spriteMedalSmallIcon;
    std::vector<ArtRef> m_spriteGameRewardIcons; // 0 experience, 1 coin
    std::vector<ArtRef> m_materialParticleSuits;
    ArtRef m_materialGrey;
    std::vector<ArtRef> m_spriteGameTools; // 0 magic wand, 1 unlock, 2 shuffle
    std::vector<BasicSounGroup> m_basicSounds;
    std::vector<CardSoundGroup> m_cardSounds;
    std::vector<EffectSoundGroup> m_effectSounds;
    std::vector<std::string> m_templateWinAnimations; // template names, by win-animation index
    ArtRef spriteDefaultCardBack;
    ArtRef spriteDefaultBackground;

private:
    const CardGradeInfo* Grade(int userGrade) const;
};

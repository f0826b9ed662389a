/*
 * Plays the opening of a reward chest and reports its end. OnStart picks the reward, fills the
 * card, hides it and starts the clock; OnUpdate counts up to kOpeningSeconds, and PlayFromEnd
 * skips the wait. Both end in Finish, which lifts the lid and takes one of two endings, with or
 * without a card. m_state names that ending and doubles as the running flag, empty meaning nothing
 * to play. The reward info must be set before OnStart, which reads it once.
 */
#include "meta/BonusChestBehaviour.h"

#include "app/ResMgr.h"
#include "engine/Localization.h"
#include "engine/Time.h"
#include "engine/Tween.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "meta/TaskCityMgr.h"

#include <random>

using namespace engine;

namespace {
// Gives a default CityInfo without a city manager or for an index out of range. Negative values
// are refused first, because -1 would pass the size test and become a huge position in the cast.
Jv::CityInfo CityAt(int index) {
    TaskCityMgr* cities = TaskCityMgr::S();
    if (!cities || index < 0) return {};
    const auto& all = cities->GetAllCityInfos();
    return index < static_cast<int>(all.size()) ? all[static_cast<size_t>(index)] : Jv::CityInfo{};
}
} // namespace

// n ends both sprite names: 2 looks up reward_gift_d_2 for the body and reward_gift_g_2 for the
// cover. A null art reference leaves that image as it was.
void BonusChestBehaviour::ChestSprites(int n) {
    ResMgr* art = ResMgr::S();
    if (!art) return;
    auto set = [&](const Handle<Image>& image, const std::string& name) {
        ArtRef ref = art->GetBonusBoxSprite(name);
        if (Image* i = image.Get(); i && !ref.IsNull()) i->sprite(ref.MakeSprite());
    };
    set(m_imageChestBody, "reward_gift_d_" + std::to_string(n));
    set(m_imageChestCover, "reward_gift_g_" + std::to_string(n));
}

void BonusChestBehaviour::ShowBackground(int city) {
    Jv::CityInfo info = CityAt(city);
    if (Image* icon = m_imageRewardIcon.Get()) {
        if (auto sprite = info.GetBackgroundPreviewSprite()) icon->sprite(sprite);
        // The preview is forced to 110 by 110 whatever its picture measures, while a card back
        // takes its native size.
        if (auto* rt = RectTransform::Of(&icon->Owner())) rt->sizeDelta({110, 110});
    }
    if (Text* value = m_textRewardValue.Get()) value->text("");
    if (Text* name = m_textRewardName.Get()) name->text(Localization::Translate("Backgrounds"));
    if (Image* frame = m_imageRewardFrame.Get()) frame->Owner().SetActive(true);
}

void BonusChestBehaviour::ShowCardBack(int city) {
    Jv::CityInfo info = CityAt(city);
    if (Image* icon = m_imageRewardIcon.Get())
        if (auto sprite = info.GetCardBackSprite()) {
            icon->sprite(sprite);
            icon->SetNativeSize();
        }
    if (Text* value = m_textRewardValue.Get()) value->text("");
    if (Text* name = m_textRewardName.Get()) name->text(Localization::Translate("CardBack"));
    if (Image* frame = m_imageRewardFrame.Get()) frame->Owner().SetActive(false);
}

void BonusChestBehaviour::ShowCoins() {
    static std::mt19937 generator{std::random_device{}()};
    // Both ends are included, so 10 and 20 can come up. The amount is stored because the label
    // must show the same number that was rolled.
    randomCoinReward = std::uniform_int_distribution<int>(10, 20)(generator);
    if (Text* name = m_textRewardName.Get()) name->text(Localization::Translate("Coins"));
    if (Text* value = m_textRewardValue.Get()) value->text("+" + std::to_string(randomCoinReward));
    if (Image* icon = m_imageRewardIcon.Get()) {
        ArtRef coin = ResMgr::S() ? ResMgr::S()->GetCoinIcon() : ArtRef{};
        if (!coin.IsNull()) icon->sprite(coin.MakeSprite());
    }
    if (Image* frame = m_imageRewardFrame.Get()) frame->Owner().SetActive(false);
}

void BonusChestBehaviour::OnStart() {
    m_state = kStateCard;
    TaskCityMgr* cities = TaskCityMgr::S();
    const bool levelMode = cities && cities->GetCityUnlockType() == TaskCityMgr::CityUnlockType::Level;
    // The level row counts only in level mode; in the other mode, or without a row, the box info
    // decides.
    if (levelMode && levelupRewardInfo) {
        const auto& row = *levelupRewardInfo;
        // subIndex starts at 0 and the sprite numbers at 1, so 0 to 2 become chests 1 to 3.
        if (row.subIndex >= 0 && row.subIndex <= 2) ChestSprites(row.subIndex + 1);
        using T = TaskLevelUpReward::LevelUpRewardType;
        if (row.rewardType == T::CardBack) ShowCardBack(row.rewardData);
        if (row.rewardType == T::Background) ShowBackground(row.rewardData);
        if (row.rewardType == T::Coins) ShowCoins();
    } else if (boxRewardInfo) {
        const auto& box = *boxRewardInfo;
        using T = TaskStarBox::RewardType;
        // Here the enum's own number picks the chest, without the shift by one used for level
        // rows.
        const int type = static_cast<int>(box.rewardType);
        if (type >= 1 && type <= 4) ChestSprites(type);
        // A city has no card to fill; this state makes Finish leave the card hidden and call the
        // other callback.
        if (box.rewardType == T::City) m_state = kStateCity;
        if (box.rewardType == T::Background) ShowBackground(box.rewardData);
        if (box.rewardType == T::CardBack) ShowCardBack(box.rewardData);
        if (box.rewardType == T::Coins) ShowCoins();
    }
    // The reward card waits inside the chest until the lid opens.
    if (SceneObject* reward = goReward.Get()) reward->SetActive(false);
    m_elapsed = 0;
}

void BonusChestBehaviour::OnUpdate() {
    if (m_state.empty()) return;
    m_elapsed += Time::DeltaTime();
    if (m_elapsed >= kOpeningSeconds) Finish();
}

void BonusChestBehaviour::PlayFromEnd() {
    if (m_state.empty()) return;
    m_elapsed = kOpeningSeconds;
    Finish();
}

void BonusChestBehaviour::Finish() {
    // The ending is copied before m_state is cleared. Clearing first means a callback that calls
    // PlayFromEnd, or the next OnUpdate, cannot finish the chest twice.
    const std::string state = m_state;
    m_state.clear();
    if (Image* cover = m_imageChestCover.Get()) {
        SceneObject& lid = cover->Owner();
        Vec3 p = lid.LocalPosition();
        Tweens::LocalMove(lid, {p.x, p.y + 40, p.z}, 0.25).SetEase(Ease::OutQuad).SetTarget(&lid);
    }
    if (state == kStateCity) {
        onShowRewardOverWithoutCard();
        return;
    }
    if (SceneObject* reward = goReward.Get()) {
        reward->SetActive(true);
        // Starts at a fifth of full size so that the tween to 1 makes the card pop out.
        reward->SetLocalScale({0.2f, 0.2f, 1});
        Tweens::Scale(*reward, 1.f, 0.3).SetEase(Ease::OutBack).SetTarget(reward);
    }
    // Called as the tweens start, so the listener hears of the end while lid and card are still
    // moving.
    onShowRewardOver();
}

void BonusChestBehaviour::onShowRewardOver() {
    if (showRewardOverCallBack) showRewardOverCallBack();
}

void BonusChestBehaviour::onShowRewardOverWithoutCard() {
    if (showRewardOverWithoutCardCallBack) showRewardOverWithoutCardCallBack();
}

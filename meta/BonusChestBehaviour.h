#pragma once
// The reward chest of the star-box and level-up reward dialogs (bonus-box template "BonusChest"):
// it dresses itself for the box it is given (chest colours by the box, the reward's picture, name
// and value; a coin box draws its 10 to 20 coins here), plays its opening ("BonusChestGameStart",
// or "BonusChestGameStart2" for a city box, which shows no card) and reports the end.
#include "engine/Object.h"
#include "meta/TaskLevelUpReward.h"
#include "meta/TaskStarBox.h"

#include <functional>
#include <optional>

namespace engine {
class Image;
class Text;
} // namespace engine

class BonusChestBehaviour : public engine::Component {
public:
    using NoArgsCallBack = std::function<void()>;
    static constexpr const char* kStateCard = "BonusChestGameStart";
    static constexpr const char* kStateCity = "BonusChestGameStart2";
    // The opening: the chest arrives (2 s), the lid lifts and the card rises.
    static constexpr double kOpeningSeconds = 2.6;

    NoArgsCallBack showRewardOverCallBack;
    NoArgsCallBack showRewardOverWithoutCardCallBack;
    std::optional<TaskStarBox::RewardInfo> boxRewardInfo;
    std::optional<TaskLevelUpReward::LevelUpRewardInfo> levelupRewardInfo;
    engine::Handle<engine::SceneObject> goReward;
    int randomCoinReward = 0;
    engine::Handle<engine::Text> m_textRewardName;
    engine::Handle<engine::Image> m_imageRewardIcon;
    engine::Handle<engine::Text> m_textRewardValue;
    engine::Handle<engine::Image> m_imageChestBody;
    engine::Handle<engine::Image> m_imageChestCover;
    engine::Handle<engine::Image> m_imageRewardFrame;

    void OnStart() override;
    void OnUpdate() override;
    void onShowRewardOver();
    void onShowRewardOverWithoutCard();

    // The animation state playing ("" once it has ended).
    const std::string& CurrentState() const { return m_state; }
    // Jumps to the end of the current state (the skip).
    void PlayFromEnd();

private:
    void ShowBackground(int city);
    void ShowCardBack(int city);
    void ShowCoins();
    void ChestSprites(int n);
    void Finish();
    std::string m_state;
    double m_elapsed = 0;
};

#pragma once
// The chests of the retain bonus: one or two chests of coins from the server's reward. The coins
// are paid when the server confirms the claim (the chest that pays on the tap alone would pay a
// reward the server never let go), by the reward manager (QoRewardMgr::ClaimCoins), which also
// settles a claim that a stop of the game left unanswered. A claim that is not confirmed pays
// nothing: Claim can be tried again, and a close button appears so that the player is never held
// in the dialog; closed so, the server keeps the reward and the next launch offers it again.
#include "app/QoDialog.h"
#include "online/QoReward.h"

#include <functional>

namespace engine {
class Button;
class Text;
} // namespace engine

class RetainBonusChestDialog : public QoDialog {
public:
    using CloseCallback = std::function<void()>;

    CloseCallback closeCallback;
    engine::Handle<engine::Text> m_hintText;
    engine::Handle<engine::Button> m_claimButton;
    engine::Handle<engine::Button> m_closeButton; // shown once a claim failed
    engine::Handle<engine::SceneObject> m_oneChestContainer;
    engine::Handle<engine::SceneObject> m_twoChest1stContainer;
    engine::Handle<engine::SceneObject> m_twoChest2ndContainer;
    QoReward m_reward;
    int m_totalCoins = 0;

    // The chests and amounts agree with the reward's kind (two for a double chest, one for one).
    static bool IsValidLayout(const QoReward& reward);

    void OnOpened() override;
    void OnClosed() override;
    void OnClaim();
    // After a claim that failed: closes without paying, the reward left for the next launch.
    void OnClose();

private:
    void PlaceChests();
    void OnClaimResult(int rewardId, bool success);
    void Finish();
    bool m_claiming = false;
    bool m_finished = false;
};

// The coins of one retain-bonus chest ("#coin#+" and the amount).
class RetainBonusChestBehaviour : public engine::Component {
public:
    engine::Handle<engine::Text> m_textPicReward;
    int coinNum = 0;
    void OnStart() override;
};

// A daily-task chest of a level: its box sprites and "#coin#+" level x 50.
class DailyBonusChestBehaviour : public engine::Component {
public:
    engine::Handle<engine::SceneObject> m_imageBox;
    engine::Handle<engine::SceneObject> m_imageBoxOpen;
    engine::Handle<engine::SceneObject> m_imageBoxClose;
    engine::Handle<engine::SceneObject> m_imageRewardIcon;
    engine::Handle<engine::Text> m_textPicReward;
    int chestLevel = 1;
    void OnStart() override;
    static std::string RewardText(int chestLevel) { return "#coin#+" + std::to_string(chestLevel * 50); }
};

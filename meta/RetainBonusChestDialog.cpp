/*
 * Shows the coin chests of a server reward and pays through the reward manager. OnOpened copies
 * the reward and checks its layout, PlaceChests fills the containers and sums the coins, and
 * OnClaim sends that sum and waits for OnClaimResult. A confirmed claim, a close after a failure
 * and a bad layout all end in Finish, which closes the dialog and runs closeCallback. m_claiming
 * bars a second claim or a close while an answer is due, and m_finished lets the callback run only
 * once. The two behaviours at the end fill in the texts and sprites of single chests.
 */
#include "meta/RetainBonusChestDialog.h"

#include "app/ResMgr.h"
#include "app/TextTip.h"
#include "app/UIKit.h"
#include "app/UIMgr.h"
#include "engine/Log.h"
#include "engine/Runtime.h"
#include "engine/Tween.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Widgets.h"
#include "framework/SFXMgr.h"

using namespace engine;

bool RetainBonusChestDialog::IsValidLayout(const QoReward& reward) {
    // A reward of another kind wants 0 chests and is refused; a double chest needs exactly two
    // types and two amounts, which PlaceChests then indexes without a further check.
    const size_t want = reward.Type() == QoReward::RewardType::DoubleChest ? 2
                        : reward.Type() == QoReward::RewardType::OneChest  ? 1
                                                                           : 0;
    return want > 0 && reward.rewardDetailTypes.size() == want && reward.rewardDetailNums.size() == want;
}

void RetainBonusChestDialog::OnOpened() {
    QoDialog::OnOpened();
    if (Text* hint = m_hintText.Get()) {
        hint->color({1, 1, 1, 0});
        hint->Owner().SetActive(false);
    }
    if (Button* claim = m_claimButton.Get()) {
        claim->Owner().SetActive(false);
        claim->Owner().SetLocalScale({0, 0, 1});
        claim->onClick.Set(this, [this] { OnClaim(); });
    }
    if (Button* close = m_closeButton.Get()) {
        close->Owner().SetActive(false);
        close->onClick.Set(this, [this] { OnClose(); });
    }
    QoRewardMgr* mgr = QoRewardMgr::Instance();
    m_reward = mgr ? mgr->reward() : QoReward{};
    if (!IsValidLayout(m_reward)) {
        Finish(); // nothing paid, nothing claimed
        return;
    }
    // The chests are placed about one frame later. The handle is asked again then, because the
    // dialog may have gone in the meantime.
    Tweens::DelayedCall(1.0 / 60.0, [self = Handle<RetainBonusChestDialog>(this)] {
        if (auto* d = self.Get()) d->PlaceChests();
    });
}

void RetainBonusChestDialog::PlaceChests() {
    std::vector<SceneObject*> containers;
    if (m_reward.Type() == QoReward::RewardType::OneChest) {
        containers = {m_oneChestContainer.Get()};
    } else {
        containers = {m_twoChest1stContainer.Get(), m_twoChest2ndContainer.Get()};
    }
    // The bonus-box bundle names the chest's template; the built-in one stands in without it.
    std::string chestTemplate = ResMgr::GetBonusBoxTemplate("RetainBonusChest");
    if (chestTemplate.empty()) chestTemplate = "RetainBonusChest";
    m_totalCoins = 0;
    for (size_t i = 0; i < containers.size(); ++i) {
        const int amount = m_reward.rewardDetailNums[i];
        // The sum is taken before the container is checked, so amounts of 30 and 50 claim 80 even
        // when one chest cannot be drawn.
        m_totalCoins += amount;
        if (!containers[i] || chestTemplate.empty()) continue;
        SceneObject* chest = Templates::Instantiate(chestTemplate, containers[i]);
        if (auto* behaviour = chest ? chest->GetComponent<RetainBonusChestBehaviour>() : nullptr)
            behaviour->coinNum = amount;
    }
    // The claim button, scaled to 0 in OnOpened, grows in only after two seconds, so no claim can
    // be tapped before m_totalCoins is complete.
    Tweens::DelayedCall(2.0, [self = Handle<RetainBonusChestDialog>(this)] {
        auto* d = self.Get();
        if (!d) return;
        if (Text* hint = d->m_hintText.Get()) {
            hint->Owner().SetActive(true);
            Tweens::Fade(*hint, 1.f, 0.3).SetDelay(0.4);
        }
        if (Button* claim = d->m_claimButton.Get()) {
            claim->Owner().SetActive(true);
            Tweens::Scale(claim->Owner(), 1.f, 0.5).SetEase(Ease::OutBack);
        }
    });
}

void RetainBonusChestDialog::OnClaim() {
    if (m_claiming || m_finished) return;
    QoRewardMgr* mgr = QoRewardMgr::Instance();
    if (!mgr) return;
    // The flag and the listener are set before ClaimCoins, so that an answer arriving inside that
    // call is still accepted.
    m_claiming = true;
    if (Button* claim = m_claimButton.Get()) claim->interactable(false);
    if (SFXMgr* sfx = SFXMgr::S()) sfx->Basic(BasicSound::Tap);
    mgr->eventRewardResult.Set(this, [self = Handle<RetainBonusChestDialog>(this)](int id, bool ok) {
        if (auto* d = self.Get()) d->OnClaimResult(id, ok);
    });
    mgr->ClaimCoins(m_reward, m_totalCoins);
}

void RetainBonusChestDialog::OnClaimResult(int rewardId, bool success) {
    // An answer for another reward id is ignored and the listener stays on for the right one.
    if (rewardId != m_reward.rewardId || !m_claiming) return;
    m_claiming = false;
    if (QoRewardMgr* mgr = QoRewardMgr::Instance()) mgr->eventRewardResult.Remove(this);
    if (!success) {
        // The server did not take the claim: nothing is paid, and the player may try again.
        if (Button* claim = m_claimButton.Get()) claim->interactable(true);
        if (Button* close = m_closeButton.Get()) close->Owner().SetActive(true);
        TextTip::ShowTips(UIKit::Tr("NetworkError"), 0, 2);
        return;
    }
    Finish(); // the manager paid the coins with the confirmation
}

void RetainBonusChestDialog::OnClose() {
    if (m_claiming || m_finished) return; // a claim on its way is answered first
    if (SFXMgr* sfx = SFXMgr::S()) sfx->Basic(BasicSound::CloseDialog);
    engine::Log::Info("tasks",
                      "the retain-bonus chests were closed unclaimed; the reward waits for the next launch");
    Finish();
}

void RetainBonusChestDialog::Finish() {
    if (m_finished) return;
    // Set before the dialog is closed, so that OnClosed finds the flow finished and does not run
    // the callback a second time.
    m_finished = true;
    if (UIMgr* ui = UIMgr::Current()) ui->CloseUIDialog(Kestrel::eUIClassName::RetainChestDialog);
    if (auto callback = std::move(closeCallback)) callback();
}

void RetainBonusChestDialog::OnClosed() {
    QoRewardMgr::S()->eventRewardResult.Remove(this);
    QoDialog::OnClosed();
    // Destroyed by another path: the flow still goes on, once.
    if (!m_finished) {
        m_finished = true;
        if (auto callback = std::move(closeCallback)) callback();
    }
}

void RetainBonusChestBehaviour::OnStart() {
    if (Text* text = m_textPicReward.Get()) text->text("#coin#+" + std::to_string(coinNum));
}

// A target without a handle or an Image is skipped, and a sprite that is not found leaves the one
// already there. Level 3 asks for "dailytask_box_3" and shows "#coin#+150".
void DailyBonusChestBehaviour::OnStart() {
    ResMgr* art = ResMgr::S();
    auto setSprite = [&](const Handle<SceneObject>& target, const std::string& name) {
        SceneObject* o = target.Get();
        Image* image = o ? o->GetComponent<Image>() : nullptr;
        if (!image || !art) return;
        ArtRef ref = art->GetBonusBoxSprite(name);
        if (!ref.IsNull()) image->sprite(ref.MakeSprite());
    };
    const std::string level = std::to_string(chestLevel);
    setSprite(m_imageBox, "dailytask_box_" + level);
    setSprite(m_imageBoxOpen, "dailytask_box_open_" + level);
    setSprite(m_imageBoxClose, "dailytask_box_close_" + level);
    if (Text* text = m_textPicReward.Get()) text->text(RewardText(chestLevel));
}

/*
 * Draws the three-box level bar and runs the dialogs that open, claim and announce level rewards.
 * The bar rebuilds itself from the task, player and city managers on start and whenever one of its
 * two messages arrives. The reward dialog hides its box on the bar, opens a chest from that spot,
 * and on a claim hands the row and a completion function to the claiming dialog. Claiming passes
 * on the close callback and drops the abandon one, while closing unclaimed does the reverse. The
 * level-up notice stands apart and reports its own closing with a game message.
 */
#include "meta/LevelUpRewardDialogs.h"

#include "app/DataManager.h"
#include "app/TextTip.h"
#include "app/UIMgr.h"
#include "engine/Localization.h"
#include "engine/Tween.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Widgets.h"
#include "framework/Messages.h"
#include "framework/SFXMgr.h"
#include "meta/BonusChestBehaviour.h"
#include "meta/TaskCityMgr.h"
#include "meta/Trophy.h"

#include <algorithm>

using namespace engine;
using Kestrel::eUIClassName;
using Kestrel::eUICommonMessage;
using Row = TaskLevelUpReward::LevelUpRewardInfo;

namespace {
// The first "{0}" of a translated format replaced by the value.
std::string FormatFirst(const std::string& format, int value) {
    // Only the first marker is filled: "{0} of {0}" with 5 gives "5 of {0}". A format without a
    // marker still shows the number, so "Level" with 5 becomes "Level 5".
    std::string out = format;
    auto at = out.find("{0}");
    if (at != std::string::npos) return out.replace(at, 3, std::to_string(value));
    return out + " " + std::to_string(value);
}
} // namespace

// ------------------------------------------------------------------------------------ the bar

void LevelUpProgressBar::OnCreate() {
    // The bar created last takes over the shared handle, and S() then returns it to the dialogs.
    s_current = Handle<LevelUpProgressBar>(this);
    auto* bus = Kestrel::EventSystem::S();
    bus->Register(eUICommonMessage::RefreshLevelRewardBar, Kestrel::OnEvent(this, &LevelUpProgressBar::Recv));
    bus->Register(eUICommonMessage::CityUnlockTypeChanged, Kestrel::OnEvent(this, &LevelUpProgressBar::Recv));
}

void LevelUpProgressBar::OnDestroy() {
    // If a replacement bar was created before this one ends, the handle already points to it and
    // must be left alone.
    if (s_current.Get() == this) s_current = {};
    auto* bus = Kestrel::EventSystem::S();
    // Each removal names the same object and method as its registration in OnCreate, so the bus
    // holds no handler for a bar that is gone.
    bus->UnRegister(eUICommonMessage::RefreshLevelRewardBar,
                    Kestrel::OnEvent(this, &LevelUpProgressBar::Recv));
    bus->UnRegister(eUICommonMessage::CityUnlockTypeChanged,
                    Kestrel::OnEvent(this, &LevelUpProgressBar::Recv));
}

void LevelUpProgressBar::OnStart() {
    // j is captured by value, so each button keeps its own box index after the loop ends.
    for (int j = 0; j < 3; ++j)
        if (Image* image = m_imageBoxes[static_cast<size_t>(j)].Get())
            if (auto* button = image->Owner().GetComponent<Button>())
                button->onClick.Set(this, [this, j] { OnClickBox(j); });
    Redraw();
}

// Each node ends one step of the bar, and extraExp over totalExp fills the step leading to next.
// With subIndex 1 and 50 of 100 experience the value is 0.318 + 0.5 * (0.66 - 0.318) = 0.489; with
// subIndex 0 and the same share it is 0.5 * 0.318 = 0.159.
float LevelUpProgressBar::ProgressOf(const std::vector<Row>& rows, int realLevel, const Row* next,
                                     int extraExp, int totalExp) {
    // The size test must stay first, because it is what makes rows[2] valid on the next line. That
    // line in turn rules out a null next before subIndex is read.
    if (rows.size() != 3) return 0;
    if (realLevel >= rows[2].level || !next) return 1;
    // No experience between the two levels (an empty or odd table): nothing of the step is filled.
    const float f = totalExp > 0 ? std::clamp(float(extraExp) / float(totalExp), 0.f, 1.f) : 0.f;
    const int s = std::clamp(next->subIndex, 0, 2);
    if (s == 0) return f * kNodePositions[0];
    return kNodePositions[static_cast<size_t>(s - 1)] +
           f * (kNodePositions[static_cast<size_t>(s)] - kNodePositions[static_cast<size_t>(s - 1)]);
}

void LevelUpProgressBar::Redraw() {
    TaskCityMgr* cities = TaskCityMgr::S();
    TaskLevelUpReward* task = TaskLevelUpReward::S();
    const bool levelMode = cities && cities->GetCityUnlockType() == TaskCityMgr::CityUnlockType::Level;
    // Switches every direct child on or off at once, so it has to come before the finer settings
    // below, which it would otherwise overwrite.
    for (size_t i = 0; i < Owner().ChildCount(); ++i)
        Owner().Child(i)->SetActive(levelMode);
    if (!levelMode || !task) return;
    std::vector<Row> rows = task->GetDisplayedRewardInfo();
    const Row* next = task->GetRealNextRewardInfo();
    int extra = 0, total = 0;
    if (DataManager* data = DataManager::S(); data && next) {
        extra = data->GetCurrentExtraExpsFromLevel(next->preLevel);
        total = data->GetTotalExpsBetweenToLevel(next->preLevel, next->level);
    }
    const float value = ProgressOf(rows, task->GetRealLevel(), next, extra, total);
    if (Slider* slider = m_silderProgress.Get()) slider->value(value);
    // A value equal to a node lights it: with subIndex 1 and no experience yet, the value is
    // exactly 0.318 and the first node is on.
    for (size_t i = 0; i < 3; ++i)
        if (SceneObject* node = m_goBoxNodes[i].Get()) node->SetActive(value >= kNodePositions[i]);
    if (SceneObject* bar = m_goBar.Get()) bar->SetActive(rows.size() == 3);
    if (rows.size() != 3) return;
    for (size_t j = 0; j < 3; ++j) {
        if (Text* t = m_textLevels[j].Get()) t->text("LV." + std::to_string(rows[j].level));
        if (Image* image = m_imageBoxes[j].Get()) {
            // Brings back a box that HideBox switched off for an opening chest.
            image->Owner().SetActive(true);
            // The box art follows the displayed level while the slider follows the real one, so a
            // box can still look closed after the slider has passed it.
            auto sprite =
                task->GetDisplayedLevel() < rows[j].level ? m_spriteClosedBoxs[j] : m_spriteOpenedBoxs[j];
            if (sprite) image->sprite(sprite);
        }
    }
}

void LevelUpProgressBar::OnClickBox(int j) {
    TaskLevelUpReward* task = TaskLevelUpReward::S();
    DataManager* data = DataManager::S();
    if (!task || !data) return;
    std::vector<Row> rows = task->GetDisplayedRewardInfo();
    if (j < 0 || j >= static_cast<int>(rows.size())) return;
    const int level = rows[static_cast<size_t>(j)].level;
    // Only a box whose level is still ahead explains itself; a reached one ignores the tap.
    if (data->Level() >= level) return;
    float offset = 0;
    if (auto* rt = RectTransform::Of(&Owner())) offset = rt->anchoredPosition().y;
    TextTip::ShowTips(FormatFirst(Localization::Translate("UnlockLevelLimit"), level), offset + 20, 0.6f);
}

// A bad index or a lost image falls back to the bar's own position, so the caller still gets a
// usable starting point.
Vec3 LevelUpProgressBar::GetPositionOfBox(int boxIndex) const {
    if (boxIndex >= 0 && boxIndex < 3)
        if (Image* image = m_imageBoxes[static_cast<size_t>(boxIndex)].Get())
            return image->Owner().Position();
    return Owner().Position();
}

// Lasts until a Redraw in level mode with three rows, which switches the boxes on again.
void LevelUpProgressBar::HideBox(int boxIndex) {
    if (boxIndex >= 0 && boxIndex < 3)
        if (Image* image = m_imageBoxes[static_cast<size_t>(boxIndex)].Get()) image->Owner().SetActive(false);
}

// --------------------------------------------------------------------------- the reward dialog

bool LevelUpRewardDialog::Show(const Row& rewardInfo, CloseCallback closeCallback,
                               CloseCallback abandonCallback) {
    UIMgr* ui = UIMgr::Current();
    SceneObject* o = ui ? ui->OpenUIDialog(eUIClassName::LevelUpRewardDialog) : nullptr;
    auto* dialog = o ? o->GetComponent<LevelUpRewardDialog>() : nullptr;
    // On false neither callback has been stored or run, so the caller has to deal with the
    // unopened box itself.
    if (!dialog) return false;
    // OnOpened reads subIndex from this row, so the row must be in place by the time it runs.
    dialog->m_rewardInfo = rewardInfo;
    dialog->m_closeCallback = std::move(closeCallback);
    dialog->m_abandonCallback = std::move(abandonCallback);
    return true;
}

void LevelUpRewardDialog::OnOpened() {
    QoDialog::OnOpened();
    if (Button* b = m_buttonClaim.Get()) {
        b->onClick.Set(this, [this] {
            if (SFXMgr* sfx = SFXMgr::S()) sfx->Basic(BasicSound::Tap);
            OnClaim();
        });
        // The claim button stays hidden until the chest reports through OnShowRewardOver that its
        // reward has been shown.
        b->Owner().SetActive(false);
    }
    if (SceneObject* c = m_goBoxContainer.Get()) c->SetActive(false);
    Vec3 start = Owner().Position();
    if (LevelUpProgressBar* bar = LevelUpProgressBar::S()) {
        start = bar->GetPositionOfBox(m_rewardInfo.subIndex);
        bar->HideBox(m_rewardInfo.subIndex);
    }
    // The stored chest callback can run long after this method returns, so it keeps a handle and
    // does nothing once the dialog is gone.
    Handle<LevelUpRewardDialog> self(this);
    OpenChest(start, "", [&](BonusChestBehaviour& chest) {
        chest.levelupRewardInfo = m_rewardInfo;
        chest.showRewardOverCallBack = [self] {
            if (auto* d = self.Get()) d->OnShowRewardOver();
        };
    });
}

void LevelUpRewardDialog::OnShowRewardOver() {
    if (Button* b = m_buttonClaim.Get()) b->Owner().SetActive(true);
    // The chest holds the coin amount, so it is copied into the row here; the claim then pays the
    // same number the player saw.
    if (m_rewardInfo.rewardType == TaskLevelUpReward::LevelUpRewardType::Coins)
        if (SceneObject* chest = m_goBonusBox.Get())
            if (auto* b = chest->GetComponent<BonusChestBehaviour>())
                m_rewardInfo.rewardData = b->randomCoinReward;
}

void LevelUpRewardDialog::OnClaim() {
    if (m_claimed) return;
    // Set before anything else, so a second tap does nothing and OnClosed does not treat the
    // dialog as abandoned.
    m_claimed = true;
    if (Button* b = m_buttonClaim.Get()) b->interactable(false);
    // The row and callback are copied out because the dialog is closed below, while the completion
    // function may run later.
    Row row = m_rewardInfo;
    CloseCallback callback = std::move(m_closeCallback);
    m_closeCallback = nullptr;
    m_abandonCallback = nullptr;
    SceneObject* reward = m_reward.Get();
    BackupAfterClaim();
    // The item granted is the one the chest showed and the claim flies: the row's reward data.
    auto done = [row, callback] {
        DataManager* data = DataManager::S();
        using T = TaskLevelUpReward::LevelUpRewardType;
        if (data && (row.rewardType == T::CardBack || row.rewardType == T::Background)) {
            const auto& items =
                row.rewardType == T::CardBack ? data->GetAllShopCardBacks() : data->GetAllShopBackgrounds();
            // Reward data counts from the item after the first: 0 means items[1], and entry 0
            // can't be granted. With five items, 0 to 3 are accepted and 4 is ignored.
            const int at = row.rewardData + 1;
            if (at >= 1 && at < static_cast<int>(items.size()))
                data->UnlockShopItem(items[static_cast<size_t>(at)], true, false);
        }
        if (callback) callback();
    };
    // If the claiming dialog can't open, the unlock and the callback run right away instead of
    // being lost.
    if (!LevelUpClaimingDialog::Show(reward, row, done)) done();
    if (UIMgr* ui = UIMgr::Current()) ui->CloseUIDialog(eUIClassName::LevelUpRewardDialog);
}

void LevelUpRewardDialog::OnClosed() {
    QoDialog::OnClosed();
    if (LevelUpProgressBar* bar = LevelUpProgressBar::S()) bar->Redraw();
    // Gone without the player's claim: the box is not counted; it opens again in a later pop-up.
    if (!m_claimed) {
        // Marks the dialog as settled before the callback runs, so a repeated close can't abandon
        // the same box twice.
        m_claimed = true;
        m_closeCallback = nullptr;
        if (auto abandon = std::move(m_abandonCallback)) abandon();
    }
}

bool LevelUpClaimingDialog::Show(SceneObject* rewardObject, const Row& rewardInfo,
                                 CloseCallback closeCallback) {
    auto* dialog =
        static_cast<LevelUpClaimingDialog*>(Open(eUIClassName::LevelUpClaimingDialog, rewardObject));
    // The callback is not kept on failure; running it is then up to the caller, as OnClaim does.
    if (!dialog) return false;
    dialog->rewardInfo = rewardInfo;
    dialog->m_closeCallback = std::move(closeCallback);
    const Row row = rewardInfo;
    // Captures its own copy of the row, so the action doesn't depend on the dialog's fields. The +
    // 1 matches the item index used in OnClaim; coins use the reward data as the amount.
    dialog->Run(eUIClassName::LevelUpClaimingDialog, [row](Vec3 position) {
        using T = TaskLevelUpReward::LevelUpRewardType;
        if (row.rewardType == T::CardBack) PlayAddItemAction(2, row.rewardData + 1, position);
        if (row.rewardType == T::Background) PlayAddItemAction(1, row.rewardData + 1, position);
        if (row.rewardType == T::Coins) PayCoinsWithAction(row.rewardData, position);
    });
    return true;
}

// --------------------------------------------------------------------------- level-up notice

void LevelUpDialog::OnOpened() {
    QoDialog::OnOpened();
    const int level = DataManager::S() ? DataManager::S()->Level() : 1;
    if (Text* t = m_textLevels.Get()) t->text(FormatFirst(Localization::Translate("Level 1"), level));
    if (Button* b = m_buttonDone.Get())
        b->onClick.Set(this, [] {
            if (SFXMgr* sfx = SFXMgr::S()) sfx->Basic(BasicSound::Tap);
            if (UIMgr* ui = UIMgr::Current()) ui->CloseUIDialog(eUIClassName::LevelUpDialog);
        });
    // The pair shows the step just made, 6 and 7 at level 7. Level 1 has no predecessor, so both
    // items show 1.
    if (TrophyItem* last = m_lastTrophyItem.Get()) last->RefreshTrophy(std::max(1, level - 1));
    if (TrophyItem* current = m_currentTrophyItem.Get()) current->RefreshTrophy(level);
    // Captures nothing, so the sound can still play if the dialog closes within the delay.
    Tweens::DelayedCall(0.05, [] {
        if (SFXMgr* sfx = SFXMgr::S()) sfx->Effect(EffectSound::LevelUp);
    });
}

void LevelUpDialog::OnClosed() {
    QoDialog::OnClosed();
    // Sent from the close hook, not the button, so closing by another route also announces it.
    Kestrel::EventSystem::S()->Send(Kestrel::eGameMessage::ProcessAddExpOver);
}

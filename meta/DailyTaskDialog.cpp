/*
 * Shows today's tasks with their progress, pays the finished ones that are still unclaimed and
 * opens a chest for each of them. The task lists are read once on creation, and the entrance
 * animation then fills the chests and the cells. All unclaimed rewards are paid and saved up
 * front; after that a chain runs once per claimed task, from the cell's stamp to the tokens, the
 * bar, the chest and its reward dialog, and back for the next. m_finishCount stays fixed while
 * m_animationIndex moves on, and their sum picks the bar's target and the chest. The delayed steps
 * hold handles, because the dialog may be gone before a tween ends.
 */
#include "meta/DailyTaskDialog.h"

#include "ads/ADMgr.h"
#include "app/DataManager.h"
#include "app/ResMgr.h"
#include "app/UIMgr.h"
#include "engine/Runtime.h"
#include "engine/Time.h"
#include "engine/Tween.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Widgets.h"
#include "framework/PlayerPrefsMgr.h"
#include "meta/DailyUiHelpers.h"
#include "meta/RetainBonusChestDialog.h"
#include "screens/TopPanel.h"
#include "table/GameMgr.h"
#include "table/GameUi.h"

#include <algorithm>

using namespace engine;
using DailyUi::Active;
using DailyUi::ActiveOf;
using Kind = ConstData::eDailyTaskType;

namespace {

DataManager* Data() {
    return DataManager::S();
}

// The child image of a chest, or null.
Image* ChestImage(const Handle<SceneObject>& chest, const char* name) {
    return DailyUi::ChildComponent<Image>(chest.Get(), name);
}

// The image keeps the sprite it has when the manager, the art or the sprite is missing, so a
// failed lookup does not blank a chest.
void SetChestSprite(Image* image, const std::string& name) {
    if (!image) return;
    ResMgr* res = ResMgr::S();
    ArtRef art = res ? res->GetBonusBoxSprite(name) : ArtRef{};
    if (!art.IsNull())
        if (SpritePtr sprite = art.MakeSprite()) image->sprite(sprite);
}

} // namespace

// ====================================================================== cell

Color DailyTaskCell::FrameColour() const {
    // Any index past 1 falls to red, so the callers ask HasFrameColour before they use the result.
    switch (m_nCellIndex) {
    case 0:
        return kColorGreenFrame;
    case 1:
        return kColorYellowFrame;
    default:
        return kColorRedFrame;
    }
}

void DailyTaskCell::OnStart() {
    // The type is read when the button is pressed, not when the handler is set, so the handler may
    // be set before SetCellData has run.
    if (Button* go = m_buttonGo.Get())
        go->onClick.Set(this, [this] {
            if (onGo) onGo(m_eDailyTaskType);
        });
}

void DailyTaskCell::SetCellData(int cellIndex, Kind kind, bool isAutoOpen, bool isFinishTask) {
    m_nCellIndex = cellIndex;
    m_eDailyTaskType = kind;
    DataManager* data = Data();
    const DailyTaskData* row = data ? data->GetDailyTaskDataByType(kind) : nullptr;
    if (!row) return;
    DailyUi::SetText(m_textTaskReward, std::to_string(row->rewardValue()));
    // The button's parent is switched, which takes its surroundings along. Go is offered only for
    // an unfinished task in a dialog that was not opened to claim.
    if (Button* go = m_buttonGo.Get())
        if (SceneObject* parent = go->Owner().Parent()) parent->SetActive(!isAutoOpen && !isFinishTask);
    ActiveOf(m_imageFinish, isFinishTask);
    const int target = row->conditionValue();
    // The count is capped at the target, so 7 of 5 reads as 5/5 and the test for equality below is
    // enough to mean finished.
    const int progress = std::min(data->GetTaskFinishCountByType(kind), target);
    float bar = 0;
    // The video task is shown as one yes-or-no step, with the real target put into its title. With
    // a target of 3, two videos still read 0/1 with an empty bar, and the third turns it to 1/1.
    if (kind == Kind::WatchVideo) {
        std::string text = row->title();
        const size_t at = text.find("{0}");
        if (at != std::string::npos) text.replace(at, 3, std::to_string(target));
        DailyUi::SetText(m_textTaskContent, text);
        const bool done = progress == target;
        DailyUi::SetText(m_textTaskCondition, done ? "1/1" : "0/1");
        bar = done ? 1.f : 0.f;
    } else {
        DailyUi::SetText(m_textTaskContent, row->title());
        DailyUi::SetText(m_textTaskCondition, std::to_string(progress) + "/" + std::to_string(target));
        // A target of 0 gives a full bar instead of a division by zero.
        bar = target > 0 ? static_cast<float>(progress) / static_cast<float>(target) : 1.f;
    }
    if (Slider* slider = m_sliderTaskCondition.Get()) slider->value(std::clamp(bar, 0.f, 1.f));
    if (Image* frame = m_imageFrame.Get()) {
        frame->Owner().SetActive(isFinishTask);
        if (isFinishTask && HasFrameColour()) frame->color(FrameColour());
    }
}

// The flip waits 0.5 s and lasts 0.5 s, the stamp falls from 1.0 to 1.5 s, and then the tokens set
// off. The dialog's chain goes on only through arrived; if the cell is destroyed before the tokens
// set off, arrived is not called.
void DailyTaskCell::DoCellClaimBonusAnimation(std::function<void(float)> arrived) {
    ActiveOf(m_imageFinish, false);
    Handle<DailyTaskCell> self(this);
    // The flip: the body folds flat and opens again with the frame in the cell's colour.
    if (SceneObject* body = m_container.Get()) {
        Handle<SceneObject> bodyH(body);
        // The tween needs a number of its own to run from 0 to 2, shared by its getter and its
        // setter.
        auto value = std::make_shared<float>(0.f);
        Tweens::To<float>([value] { return *value; },
                          [self, bodyH, value](float v) {
                              *value = v;
                              SceneObject* b = bodyH.Get();
                              DailyTaskCell* cell = self.Get();
                              if (!b || !cell) return;
                              // The first half folds and the second unfolds: the height is 0.525
                              // at v = 0.5, 0.05 at v = 1 and 0.525 again at v = 1.5. The frame
                              // appears only past 1, so the change happens while the body is
                              // nearly flat.
                              const float t = v <= 1 ? v : 2 - v;
                              b->SetLocalScale({1, 1 - 0.95f * t, 1});
                              if (Image* frame = cell->m_imageFrame.Get()) {
                                  frame->Owner().SetActive(v > 1);
                                  if (v > 1 && cell->HasFrameColour()) frame->color(cell->FrameColour());
                              }
                          },
                          2.f, 0.5)
            .SetDelay(0.5)
            .SetEase(Ease::InOutSine)
            .SetTarget(body);
    }
    // The stamp falls into place, then the tokens fly to the bar.
    Tweens::DelayedCall(1.0, [self, arrived] {
        DailyTaskCell* cell = self.Get();
        if (!cell) return;
        if (Image* stamp = cell->m_imageFinish.Get()) {
            SceneObject& o = stamp->Owner();
            o.SetActive(true);
            // The resting place and scale must be read before the stamp is enlarged and raised
            // below, because the tweens bring it back to exactly these values.
            const Vec3 place = o.LocalPosition();
            const Vec3 scale = o.LocalScale();
            stamp->color({1, 1, 1, 0});
            o.SetLocalScale({scale.x * 5, scale.y * 5, 1});
            o.SetLocalPosition({place.x, place.y + 120, place.z});
            Tweens::Scale(o, scale, 0.5).SetEase(Ease::InCirc).SetTarget(&o);
            Tweens::LocalMove(o, place, 0.5).SetEase(Ease::InCirc).SetTarget(&o);
            Tweens::Color(*stamp, {1, 1, 1, 1}, 0.5).SetEase(Ease::InCirc).SetTarget(&o);
        }
        // This delay equals the length of the three stamp tweens, so the knock sounds as the stamp
        // lands.
        Tweens::DelayedCall(0.5, [self, arrived] {
            DailyTaskCell* c = self.Get();
            if (!c) return;
            DailyUi::Effect(EffectSound::KnockSeal);
            if (Text* reward = c->m_textTaskReward.Get())
                Tweens::Scale(reward->Owner(), 1.f, 0.6).SetTarget(&reward->Owner());
            UIMgr* ui = UIMgr::Current();
            Image* icon = c->m_imageTaskRewardIcon.Get();
            Image* target = c->topBarExpImage.Get();
            // With nothing to fly from or to, the animation is skipped but arrived still runs;
            // otherwise the claim chain would stop here.
            if (!ui || !icon || !target) {
                if (arrived) arrived(0);
                return;
            }
            Vec2 size{60, 60};
            if (auto* rt = target->Owner().GetComponent<RectTransform>()) size = rt->sizeDelta();
            // Only the first report of the flight is passed on. A second one would start the bar
            // and the chest again for the same task and push m_animationIndex too far.
            auto once = std::make_shared<bool>(false);
            ui->ShowTokensFlyAnimation(100, c->m_spriteExp, icon->Owner().Position(),
                                       target->Owner().Position(), size, nullptr,
                                       [arrived, once](float remaining) {
                                           if (*once) return;
                                           *once = true;
                                           if (arrived) arrived(remaining);
                                       });
        }).SetTarget(&cell->Owner());
    }).SetTarget(&Owner());
}

// An unfinished video pays nothing. Once the dialog is closed no member of the cell is used any
// more, only the data singleton, so the payment does not depend on the cell outliving the dialog.
void DailyTaskCell::videoDismiss(bool result, int) {
    if (!result) return;
    if (UIMgr* ui = UIMgr::Current()) ui->CloseUIDialog(Kestrel::eUIClassName::DailyTaskDialog);
    DataManager* data = Data();
    if (!data) return;
    data->AddCoin(100, true);
    data->AddDailyTaskProgress(Kind::WatchVideo, 8);
    data->ProcessDailyTask(1.5f, nullptr);
}

void DailyTaskCell::OnDestroy() {
    // While the application quits, the ad manager is left alone, as singletons may already be torn
    // down.
    if (Kestrel::MonoSingleton::isApplicationQuit) return;
    if (ADMgr* ads = ADMgr::S()) ads->RemoveRewardVideoListener(kVideoSlot);
}

// ====================================================================== dialog

void DailyTaskDialog::Show(bool autoOpen, float delayTime, CloseCallback closeCallback) {
    UIMgr* ui = UIMgr::Current();
    SceneObject* object = ui ? ui->OpenUIDialog(Kestrel::eUIClassName::DailyTaskDialog) : nullptr;
    auto* dialog = object ? object->GetComponent<DailyTaskDialog>() : nullptr;
    if (!dialog) {
        // Without the dialog nothing is claimed now; the caller goes on.
        if (closeCallback) closeCallback();
        return;
    }
    // The flag is only ever raised here: OnCreate may have set it because of unclaimed tasks, and
    // assigning false would lose that. These fields are set after the dialog has opened, so they
    // rely on OnStart, which reads them, running later.
    if (autoOpen) dialog->m_autoOpen = true;
    dialog->m_showingDelayTime = delayTime;
    dialog->m_closeCallback = std::move(closeCallback);
}

// first is the number of chests already open, and chest n pays n times kChestCoins. With first = 2
// and count = 2 these are chests 3 and 4, so 7 times kChestCoins; a count of 0 gives 0.
int DailyTaskDialog::ChestCoins(int first, int count) {
    int coins = 0;
    for (int i = 0; i < count; ++i)
        coins += (first + i + 1) * kChestCoins;
    return coins;
}

void DailyTaskDialog::OnCreate() {
    DataManager* data = Data();
    if (!data) return;
    // The dialog works from this snapshot to its end. Claiming changes the stored state, so
    // reading the lists again later would shift the chest numbers and empty the list that the
    // chain walks through.
    m_unclaimedDailyTaskTypes = data->GetUnclaimedDailyTasks();
    m_dicAllTaskData = data->GetAllTodayDailyTasks();
    m_finishCount = data->GetFinishedDailyTaskCount();
    if (!m_unclaimedDailyTaskTypes.empty()) m_autoOpen = true;
}

void DailyTaskDialog::OnStart() {
    Active(m_showingAnimator, false);
    Active(m_goMask, false);
    if (m_autoOpen) ActiveOf(m_buttonClose, false);
    if (ADMgr* ads = ADMgr::S()) {
        ads->PauseBbanner();
        // Remembers that the pause came from this dialog, so that OnDestroy resumes the banner
        // only in that case.
        m_bBannerPaused = true;
    }
    if (Button* close = m_buttonClose.Get()) close->onClick.Set(this, [this] { OnClickClose(); });
    if (Slider* bar = m_sliderActive.Get())
        bar->value(std::clamp(static_cast<float>(m_finishCount) / static_cast<float>(TaskCount()), 0.f, 1.f));
    // Until the delay is over the mask and the window stay hidden, as both were switched off
    // above.
    if (m_showingDelayTime > 0)
        Tweens::DelayedCall(m_showingDelayTime, [self = Handle<DailyTaskDialog>(this)] {
            if (auto* d = self.Get()) d->ShowingAnimation();
        }).SetTarget(&Owner());
    else
        ShowingAnimation();
    Button* close = m_buttonClose.Get();
    DataManager* data = Data();
    // The hint points at the close button, so it is not armed when auto-open has hidden that
    // button.
    if (close && close->Owner().ActiveSelf() && data &&
        data->NeedShowFunctionExtraGuide(ConstData::eFunctionExtraGuideID::CloseDailyTaskDialog)) {
        m_bShowFingerClose = true;
        m_fIdleTime = 0;
    }
}

void DailyTaskDialog::OnUpdate() {
    if (!m_bShowFingerClose) return;
    // The five seconds run from OnStart, and clearing the flag makes the hint appear only once.
    m_fIdleTime += static_cast<float>(Time::DeltaTime());
    if (m_fIdleTime < 5) return;
    m_bShowFingerClose = false;
    Active(m_goFingerHintClose, true);
}

// Meant to run once per dialog, since it appends to m_cells. The cells have to be built before the
// claim chain starts at the end, because the chain looks them up.
void DailyTaskDialog::ShowingAnimation() {
    DailyUi::Sound(BasicSound::OpenDialog);
    Active(m_goMask, true);
    if (SceneObject* animator = m_showingAnimator.Get()) {
        animator->SetActive(true);
        animator->SetLocalScale({0, 0, 1});
        Tweens::Scale(*animator, 1.f, 0.3).SetEase(Ease::OutBack).SetTarget(animator);
    }
    const int toClaim = static_cast<int>(m_unclaimedDailyTaskTypes.size());
    for (size_t i = 0; i < m_goRewardBoxs.size(); ++i) {
        const int n = static_cast<int>(i) + 1;
        const Handle<SceneObject>& chest = m_goRewardBoxs[i];
        SetChestSprite(ChestImage(chest, "ImageBox"), "dailytask_box_" + std::to_string(n));
        Image* closed = ChestImage(chest, "ImageBoxClose");
        Image* open = ChestImage(chest, "ImageBoxOpen");
        // With m_finishCount = 2 and two tasks to claim, chests 1 and 2 are shown open, 3 and 4
        // are closed and dimmed with their open sprite already loaded, and later ones are just
        // closed and dimmed. OpenChest only switches images, so that sprite has to be in place by
        // then.
        if (static_cast<int>(i) < m_finishCount) {
            SetChestSprite(open, "dailytask_box_open_" + std::to_string(n));
            if (open) open->Owner().SetActive(true);
            if (closed) closed->Owner().SetActive(false);
        } else {
            SetChestSprite(closed, "dailytask_box_close_" + std::to_string(n));
            if (static_cast<int>(i) < m_finishCount + toClaim)
                SetChestSprite(open, "dailytask_box_open_" + std::to_string(n));
            for (Image* dim : {ChestImage(chest, "ImageBox"), closed})
                if (dim) dim->alpha(0.6f);
            if (closed) closed->Owner().SetActive(true);
            if (open) open->Owner().SetActive(false);
        }
        if (Image* canOpen = ChestImage(chest, "ImageBoxCanOpen")) canOpen->Owner().SetActive(false);
    }
    SceneObject* content = m_goTaskCellContent.Get();
    DataManager* data = Data();
    float height = 0;
    int index = 0;
    for (const auto& [kind, row] : m_dicAllTaskData) {
        SceneObject* cellObject =
            content && Templates::Has(m_goTaskCell) ? Templates::Instantiate(m_goTaskCell, content) : nullptr;
        auto* cell = cellObject ? cellObject->GetComponent<DailyTaskCell>() : nullptr;
        // A missing template or parent ends the loop with no cells; the claim chain copes with an
        // empty list.
        if (!cell) break;
        cell->topBarExpImage = m_imageTopExp;
        cell->onGo = [self = Handle<DailyTaskDialog>(this)](Kind k) {
            if (auto* d = self.Get()) d->OnClickGo(k);
        };
        const Kind k = static_cast<Kind>(kind);
        cell->SetCellData(index, k, m_autoOpen, data && data->GetDailyTaskIsFinish(k));
        // The cells keep the order of m_dicAllTaskData, which NextClaimSequence uses to find the
        // cell of a task.
        m_cells.emplace_back(cell);
        cellObject->SetActive(true);
        if (auto* rt = cellObject->GetComponent<RectTransform>()) {
            // The cells are stacked downwards by their centres with gaps of 10. Two cells 100 high
            // sit at -50 and -160, and the content becomes 220 high, last gap included.
            rt->anchoredPosition({0, -height - rt->sizeDelta().y / 2});
            height += rt->sizeDelta().y + 10;
        }
        ++index;
    }
    if (content)
        if (auto* rt = content->GetComponent<RectTransform>()) rt->sizeDelta({rt->sizeDelta().x, height});
    if (!m_unclaimedDailyTaskTypes.empty()) {
        ClaimAll();
        NextClaimSequence();
    }
}

// Everything is paid here at once, so a dialog closed in mid-animation costs the player nothing.
// The coin display is not refreshed yet; CloseSelf does that with m_nClaimedCoins.
void DailyTaskDialog::ClaimAll() {
    DataManager* data = Data();
    if (!data) return;
    // Coins first, then the claims: the claims' save stores both, before any animation.
    m_nClaimedCoins = ChestCoins(m_finishCount, static_cast<int>(m_unclaimedDailyTaskTypes.size()));
    data->AddCoinWithoutUIRefresh(m_nClaimedCoins);
    for (Kind kind : m_unclaimedDailyTaskTypes)
        data->SetDailyTaskIsClaimed(kind);
    PlayerPrefsMgr::Save(true);
}

void DailyTaskDialog::NextClaimSequence() {
    // The index reaches the list's size after the last chest, and this is where the chain ends.
    if (m_animationIndex >= static_cast<int>(m_unclaimedDailyTaskTypes.size())) {
        CloseSelf();
        return;
    }
    const Kind kind = m_unclaimedDailyTaskTypes[static_cast<size_t>(m_animationIndex)];
    // The cell's position is the place of its type in today's list. A type that is not found, or
    // one without a cell, falls back to the first cell so that the animation still has somewhere
    // to play.
    size_t position = 0, i = 0;
    for (const auto& entry : m_dicAllTaskData) {
        if (entry.first == static_cast<int>(kind)) position = i;
        ++i;
    }
    if (position >= m_cells.size()) position = 0;
    DailyTaskCell* cell = m_cells.empty() ? nullptr : m_cells[position].Get();
    Handle<DailyTaskDialog> self(this);
    auto arrived = [self](float d) {
        if (auto* dialog = self.Get()) dialog->OnTokensArrived(d);
    };
    if (cell)
        cell->DoCellClaimBonusAnimation(arrived);
    else
        arrived(0);
}

void DailyTaskDialog::OnTokensArrived(float duration) {
    DailyUi::Effect(EffectSound::GetDailyTotalExp);
    // The bar moves to the share that includes the task now being claimed: with m_finishCount = 2,
    // index 1 and a TaskCount of 5 it goes to 4/5.
    const float target =
        static_cast<float>(m_finishCount + m_animationIndex + 1) / static_cast<float>(TaskCount());
    Handle<DailyTaskDialog> self(this);
    Slider* bar = m_sliderActive.Get();
    // Without a bar the chest opens at once, so the chain is not held up.
    if (!bar) {
        OpenChest();
        return;
    }
    Handle<Slider> barH(bar);
    // The fill takes twice the reported time, with 0.05 s as the least: 0.4 gives 0.8 s, and the 0
    // of a skipped flight gives 0.05 s.
    Tweens::To<float>([barH] { return barH ? barH->value() : 0.f; },
                      [barH](float v) {
                          if (barH) barH->value(v);
                      },
                      std::min(target, 1.f), std::max(0.05, 2.0 * duration))
        .SetTarget(&bar->Owner())
        .OnComplete([self] {
            if (auto* d = self.Get()) d->OpenChest();
        });
}

void DailyTaskDialog::OpenChest() {
    // The chest number is fixed now and captured, because the callback below raises
    // m_animationIndex.
    const int chest = m_finishCount + m_animationIndex;
    Handle<DailyTaskDialog> self(this);
    auto open = [self, chest] {
        DailyTaskDialog* d = self.Get();
        if (!d) return;
        UIMgr* ui = UIMgr::Current();
        SceneObject* o = ui ? ui->OpenUIDialog(Kestrel::eUIClassName::DailyTaskRewardDialog) : nullptr;
        auto done = [self, chest] {
            DailyTaskDialog* dd = self.Get();
            if (!dd) return;
            if (chest >= 0 && chest < static_cast<int>(dd->m_goRewardBoxs.size())) {
                const auto& box = dd->m_goRewardBoxs[static_cast<size_t>(chest)];
                if (Image* openImage = ChestImage(box, "ImageBoxOpen")) openImage->Owner().SetActive(true);
                if (Image* closed = ChestImage(box, "ImageBoxClose")) closed->Owner().SetActive(false);
            }
            // This is the one place where the chain moves on, after the player has confirmed the
            // reward or when the reward dialog could not be opened.
            ++dd->m_animationIndex;
            dd->NextClaimSequence();
        };
        auto* reward = o ? o->GetComponent<DailyTaskRewardDialog>() : nullptr;
        if (!reward) {
            done();
            return;
        }
        // Chest numbers start at 1 here while the index starts at 0. The level must be set before
        // the reward dialog's OnStart, which hands it to the chest it creates.
        reward->chestLevel = chest + 1;
        reward->SetDoneCallBackData(done);
    };
    if (chest >= 0 && chest < static_cast<int>(m_goRewardBoxs.size())) {
        const auto& box = m_goRewardBoxs[static_cast<size_t>(chest)];
        for (Image* image : {ChestImage(box, "ImageBox"), ChestImage(box, "ImageBoxClose")})
            if (image) Tweens::Color(*image, {1, 1, 1, 1}, 0.1).SetTarget(&image->Owner());
    }
    // The wait equals the tween that brings the dimmed chest back to full colour, so the reward
    // opens once the chest is lit.
    Tweens::DelayedCall(0.1, open).SetTarget(&Owner());
}

void DailyTaskDialog::CloseSelf() {
    if (m_bClosing) return;
    m_bClosing = true;
    if (TopPanel* top = GameUi::Top()) top->AutoHideMenu();
    // The callback and the coins are taken out before the close, since the dialog's members may
    // not be usable after it. The coin animation comes last, after the caller's callback.
    CloseCallback callback = std::move(m_closeCallback);
    m_closeCallback = nullptr;
    const int coins = m_nClaimedCoins;
    if (UIMgr* ui = UIMgr::Current()) ui->CloseUIDialog(Kestrel::eUIClassName::DailyTaskDialog);
    if (callback) callback();
    if (coins > 0)
        if (DataManager* data = Data()) data->RefreshUICoinsAnimation(coins);
}

void DailyTaskDialog::OnClickClose() {
    DailyUi::Sound(BasicSound::CloseDialog);
    if (UIMgr* ui = UIMgr::Current()) ui->CloseUIDialog(Kestrel::eUIClassName::DailyTaskDialog);
    // This finishes the same guide that OnStart asks about before it arms the finger hint.
    if (DataManager* data = Data())
        data->FinishFunctionExtraGuide(ConstData::eFunctionExtraGuideID::CloseDailyTaskDialog);
}

void DailyTaskDialog::OnClickGo(Kind kind) {
    switch (kind) {
    case Kind::Play:
    case Kind::WatchVideo:
    case Kind::UseMagicItem:
        if (GameMgr* mgr = GameMgr::S()) mgr->StartGame(eGameDealType::Play);
        break;
    case Kind::Challenge:
        if (UIMgr* ui = UIMgr::Current()) ui->OpenUIPanel(Kestrel::eUIClassName::DailyChallengePanel);
        break;
    default:
        // An unknown type leaves the dialog open, as the close below is meant for the cases that
        // lead somewhere.
        return;
    }
    if (UIMgr* ui = UIMgr::Current()) ui->CloseUIDialog(Kestrel::eUIClassName::DailyTaskDialog);
}

void DailyTaskDialog::OnDestroy() {
    // Balances the pause made in OnStart; without it the banner would stay paused after the
    // dialog.
    if (m_bBannerPaused && !Kestrel::MonoSingleton::isApplicationQuit)
        if (ADMgr* ads = ADMgr::S()) ads->ResumeBbanner();
}

// ====================================================================== reward dialog

void DailyTaskRewardDialog::OnStart() {
    if (TopPanel* top = GameUi::Top()) top->AutoShowMenu(TopPanel::eAddType::NONE, 0);
    if (Button* done = m_buttonDone.Get()) done->onClick.Set(this, [this] { OnClickDone(); });
    std::string name = ResMgr::GetBonusBoxTemplate(kChestTemplate);
    // If the manager names no template, the built-in one is used when it is registered. With
    // neither, the dialog opens without a chest and its button still carries the chain on.
    if (name.empty() && Templates::Has(kChestTemplate)) name = kChestTemplate;
    if (SceneObject* bg = m_goContentBG.Get(); bg && !name.empty()) {
        if (SceneObject* chest = Templates::Instantiate(name, bg)) {
            chest->SetLocalPosition({0, -50, 0});
            m_goBonusBox = Handle<SceneObject>(chest);
            if (auto* behaviour = chest->GetComponent<DailyBonusChestBehaviour>())
                behaviour->chestLevel = chestLevel;
        }
    }
    Tweens::DelayedCall(0.1, [] { DailyUi::Effect(EffectSound::OpenBox); }).SetTarget(&Owner());
}

void DailyTaskRewardDialog::OnClickDone() {
    // A second press must not get through, as the callback moves the claim chain on by one chest.
    if (m_bDone) return;
    m_bDone = true;
    DailyUi::Sound(BasicSound::Tap);
    // The callback is moved out before the close and run after it, because it may open the next
    // reward dialog under the same name.
    auto done = std::move(m_clickDoneCallBack);
    if (UIMgr* ui = UIMgr::Current()) ui->CloseUIDialog(Kestrel::eUIClassName::DailyTaskRewardDialog);
    if (done) done();
}

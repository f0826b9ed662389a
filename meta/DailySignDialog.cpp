/*
 * Runs the seven-day sign-in dialog, with the paper shake it plays and a second dialog that offers
 * a day's bonus for coins. Show opens a layout and stores the day; OnOpened picks the buttons from
 * today's stored multiple: 0 unclaimed, 1 claimed once, 2 doubled. An unclaimed day runs a chain
 * in which each part starts the next: StartSignAnimation, the shake, AfterShake, the check filled
 * by OnUpdate, ShowButtonsAfterSign. A watched video only marks the doubling; coins and the sign
 * are booked in OnClickDone.
 */
#include "meta/DailySignDialog.h"

#include "ads/ADMgr.h"
#include "app/DataManager.h"
#include "app/UIKit.h"
#include "app/UIMgr.h"
#include "engine/Localization.h"
#include "engine/Time.h"
#include "engine/Tween.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Widgets.h"
#include "framework/EventSystem.h"
#include "framework/Messages.h"
#include "framework/PlayerPrefsMgr.h"
#include "framework/SFXMgr.h"
#include "meta/PushTime.h"
#include "meta/TaskDailySign.h"
#include "native/TAData.h"
#include "screens/GuideMgr.h"

#include <cmath>
#include <cstdio>

using namespace engine;

namespace {
void Active(const Handle<SceneObject>& o, bool on) {
    if (SceneObject* p = o.Get()) p->SetActive(on);
}
template <class T> void ActiveOf(const Handle<T>& c, bool on) {
    if (T* p = c.Get()) p->Owner().SetActive(on);
}
void ScaleTo(const Handle<SceneObject>& o, float s) {
    if (SceneObject* p = o.Get()) p->SetLocalScale({s, s, 1});
}
TaskDailySign* Task() {
    return TaskDailySign::S();
}
void Sound(BasicSound s) {
    if (SFXMgr* sfx = SFXMgr::S()) sfx->Basic(s);
}
} // namespace

int DailySignDialog::DayCoins(int day) {
    if (day < 1 || day > 7) return 0;
    const float coins = factors[static_cast<size_t>(day - 1)] * static_cast<float>(kBaseCoins);
    return static_cast<int>(std::floor(coins));
}

void DailySignDialog::Show(int dayNO, CloseCallback callback) {
    ADMgr* ads = ADMgr::S();
    // The current banner is hidden before a new one is asked for. A yes from AskForABBanner
    // selects the L layout; the dialog remembers which name was opened because closing needs the
    // same one.
    if (ads) ads->HideBbanner();
    const Kestrel::eUIClassName name = ads && ads->AskForABBanner(kBannerPlacement, true)
                                           ? Kestrel::eUIClassName::DailySignDialogL
                                           : Kestrel::eUIClassName::DailySignDialog;
    UIMgr* ui = UIMgr::Current();
    SceneObject* object = ui ? ui->OpenUIDialog(name) : nullptr;
    auto* dialog = object ? object->GetComponent<DailySignDialog>() : nullptr;
    // The caller's flow waits for the callback, so it runs at once when there is no dialog to run
    // it later.
    if (!dialog) {
        if (callback) callback();
        return;
    }
    dialog->currentDay = dayNO;
    dialog->m_currentDailySignName = name;
    dialog->closeCallback = std::move(callback);
}

int DailySignDialog::TodayState() {
    TaskDailySign* task = Task();
    // A missing task or a day outside 1 to 7 counts as fully claimed, so OnOpened starts no sign
    // animation for it.
    if (!task || currentDay < 1 || currentDay > 7) return 2;
    return task->GetDailyAwardMultiple(currentDay);
}

void DailySignDialog::SetDayAmount(int day, int coins) {
    if (day < 1 || day > 7) return;
    if (Text* t = days[static_cast<size_t>(day - 1)].amount.Get()) t->text(std::to_string(coins));
}

void DailySignDialog::FillDays() {
    TaskDailySign* task = Task();
    for (int d = 1; d <= 7; ++d) {
        DayPanel& panel = days[static_cast<size_t>(d - 1)];
        SetDayAmount(d, DayCoins(d));
        const int state = task ? task->GetDailyAwardMultiple(d) : 0;
        const bool claimed = d < currentDay || (d == currentDay && state != 0);
        Active(panel.bottomPanel, claimed);
        Active(panel.titlePanel, !claimed);
        if (claimed) {
            Active(panel.check, true);
            if (SceneObject* c = panel.check.Get())
                if (auto* image = c->GetComponent<Image>()) image->fillAmount(1);
            Active(panel.light, true);
            // The multiple is kept within 1 and 2, and a past day with 0 counts as 1. For a day of
            // 10 coins, 0 and 1 show 10 and 2 shows 20.
            SetDayAmount(d, DayCoins(d) * std::max(1, std::min(state == 0 ? 1 : state, 2)));
        } else if (d == currentDay) {
            Active(panel.check, false);
            if (SceneObject* root = panel.root.Get()) root->SetAsLastSibling(); // drawn above the others
        }
    }
}

void DailySignDialog::CentreDone() {
    if (SceneObject* bg = m_doneBg.Get()) {
        if (auto* rt = bg->GetComponent<RectTransform>()) {
            rt->anchoredPosition({0, rt->anchoredPosition().y});
            rt->sizeDelta({450, 120});
        }
    }
}

void DailySignDialog::OnOpened() {
    QoBbannerDlg::OnOpened();
    DefineMethod("StartSignAnimation", [this] { StartSignAnimation(); });
    DefineMethod("ShowBanner", [this] { ShowBbannerAd(m_bbannerArea.Get(), kBannerPlacement); });
    if (Button* b = m_doneButton.Get()) b->onClick.Set(this, [this] { OnClickDone(); });
    if (Button* b = m_videoButton.Get()) b->onClick.Set(this, [this] { OnClickVideo(); });
    if (Button* b = m_closeButton.Get()) b->onClick.Set(this, [this] { OnClickClose(); });
    if (Button* b = m_finishButton.Get()) b->onClick.Set(this, [this] { OnClickClose(); });

    FillDays();
    TaskDailySign* task = Task();
    const bool signedToday = task && task->GetTodayIsSigned();
    // Both start hidden at scale 0 because ShowButtonsAfterSign grows them to 1; code that shows
    // one without that animation has to set the scale itself.
    for (auto* bg : {&m_doneBg, &m_videoBg}) {
        Active(*bg, false);
        ScaleTo(*bg, 0);
    }
    ActiveOf(m_closeButton, signedToday);
    ActiveOf(m_finishButton, false);

    m_bHasVideo = task && task->HasVideoFunction();
    DataManager* data = DataManager::S();
    const bool guideDue = data && data->NeedShowForceGuide(ConstData::eForceGuides::DailySignDoubleAD);
    if (!m_bHasVideo && !guideDue) CentreDone();
    const int state = TodayState();
    // A due guide goes before the stored state: the doubling is then free, and the branches for a
    // claimed day are skipped.
    if (guideDue) {
        m_bAdGuide = true;
    } else if (state == 1) {
        ActiveOf(m_closeButton, true);
        // Claimed once: what is left is the video for the second share, so its button stands alone
        // in the middle, or the finish button takes over where there is no video.
        if (m_bHasVideo) {
            if (SceneObject* bg = m_videoBg.Get())
                if (auto* rt = bg->GetComponent<RectTransform>())
                    rt->anchoredPosition({0, rt->anchoredPosition().y});
            ScaleTo(m_videoBg, 1);
            Active(m_videoBg, true);
            ActiveOf(m_finishButton, false);
        } else {
            ActiveOf(m_finishButton, true);
        }
        Active(m_doneBg, false);
        ScaleTo(m_doneBg, 1);
    } else if (state == 2) {
        ActiveOf(m_closeButton, true);
        ActiveOf(m_finishButton, true);
    }
    Active(m_videoCoinIcon, m_bAdGuide);
    Active(m_videoIcon, !m_bAdGuide);
    if (state == 0) {
        Invoke("StartSignAnimation", 1.0);
        if (SFXMgr* sfx = SFXMgr::S()) sfx->Effect(EffectSound::ShowDailySigned);
    }
    Invoke("ShowBanner", 0.15);
    RefreshCountdown();
}

// ---- the sign animation ----

void DailySignDialog::StartSignAnimation() {
    if (currentDay < 1 || currentDay > 7) {
        ActiveOf(m_closeButton, true);
        return;
    }
    DayPanel& panel = days[static_cast<size_t>(currentDay - 1)];
    Active(panel.bottomPanel, true);
    SceneObject* image = panel.dayImage.Get();
    auto* paper = image ? image->GetComponent<DailySignPaperAnimation>() : nullptr;
    // Without the paper component the chain goes on directly; stopping here would leave the player
    // without the done button.
    if (!paper) {
        AfterShake();
        return;
    }
    // The callback holds a handle and not this, since the dialog can close while the shake is
    // running; the handle then gives null. The tweens and the ad listener below do the same.
    paper->Shake([self = Handle<DailySignDialog>(this)] {
        if (auto* d = self.Get()) d->AfterShake();
    });
}

void DailySignDialog::AfterShake() {
    if (currentDay < 1 || currentDay > 7) return;
    DayPanel& panel = days[static_cast<size_t>(currentDay - 1)];
    if (SceneObject* title = panel.titlePanel.Get()) {
        Handle<SceneObject> titleHandle(title);
        Tweens::Scale(*title, Vec3{1.2f, -1, 1}, 1.0).OnComplete([titleHandle] {
            if (SceneObject* t = titleHandle.Get()) t->SetActive(false);
        });
        Tweens::MoveY(*title, -5.6f, 1.0).SetDelay(0.1);
    }
    if (SceneObject* coin = panel.coin.Get()) {
        const Vec3 base = coin->LocalScale();
        Handle<SceneObject> coinHandle(coin);
        Tweens::Scale(*coin, base * 1.3f, 0.3)
            .SetDelay(0.3)
            .SetEase(Ease::InBack)
            .OnComplete([coinHandle, base] {
                if (SceneObject* c = coinHandle.Get()) Tweens::Scale(*c, base, 0.3).SetEase(Ease::OutElastic);
            });
    }
    // 0.6 is the end of the coin's growth, 0.3 delay plus 0.3 tween, so the check starts when the
    // coin is largest. Setting m_checkFill to 0 is the signal to OnUpdate; below 0 means idle.
    Tweens::DelayedCall(0.6, [self = Handle<DailySignDialog>(this)] {
        auto* d = self.Get();
        if (!d || d->currentDay < 1) return;
        DayPanel& p = d->days[static_cast<size_t>(d->currentDay - 1)];
        Active(p.check, true);
        if (SceneObject* c = p.check.Get())
            if (auto* image = c->GetComponent<Image>()) image->fillAmount(0);
        d->m_checkFill = 0;
    });
}

void DailySignDialog::ShowButtonsAfterSign() {
    HideBbannerAd();
    if (Text* t = m_rewardCoinText.Get()) t->text(std::to_string(DayCoins(currentDay)));
    if (SceneObject* bg = m_doneBg.Get()) {
        bg->SetActive(true);
        Tweens::Scale(*bg, 1.f, 0.4).SetDelay(0.12).SetEase(Ease::InOutSine);
    }
    if (m_bHasVideo || m_bAdGuide) {
        if (SceneObject* bg = m_videoBg.Get()) {
            bg->SetActive(true);
            Tweens::Scale(*bg, 1.f, 0.4).SetEase(Ease::InOutSine);
        }
    }
    // The first sign-in points the finger at the free doubling once the button has grown.
    if (m_bAdGuide && m_videoButton)
        GuideMgr::S()->ProcessForceGuides(static_cast<int>(ConstData::eForceGuides::DailySignDoubleAD),
                                          m_videoButton.Get(), true, 180, 0.4f, {0, 0});
}

void DailySignDialog::OnUpdate() {
    if (m_checkFill >= 0 && currentDay >= 1 && currentDay <= 7) {
        // The step is per frame and not per second: 0.04 fills the check in about 25 frames. The
        // -1 is set before the chain goes on, so the buttons are brought in once.
        m_checkFill = std::min(1.f, m_checkFill + 0.04f);
        if (SceneObject* c = days[static_cast<size_t>(currentDay - 1)].check.Get())
            if (auto* image = c->GetComponent<Image>()) image->fillAmount(m_checkFill);
        if (m_checkFill >= 1) {
            m_checkFill = -1;
            ShowButtonsAfterSign();
        }
    }
    m_countdownClock += Time::DeltaTime();
    if (m_countdownClock >= 1) {
        m_countdownClock = 0;
        RefreshCountdown();
    }
}

// ---- countdown ----

std::string DailySignDialog::CountdownText(double secondsToMidnight) {
    const int total = std::max(0, static_cast<int>(secondsToMidnight));
    const int h = total / 3600, m = (total % 3600) / 60, s = total % 60;
    // Under a minute the text is empty, which makes RefreshCountdown hide the line: 59 seconds
    // show nothing, 60 show 00:01:00, 3725 show 01:02:05. A negative rest was raised to 0 above
    // and is hidden as well.
    if (h == 0 && m == 0) return {};
    char clock[16];
    std::snprintf(clock, sizeof clock, "%02d:%02d:%02d", h, m, s);
    return Localization::Translate("NextRefreshDailyTime") + clock;
}

void DailySignDialog::RefreshCountdown() {
    Text* text = m_nextRefreshText.Get();
    if (!text) return;
    const double midnight = PushTime::At(PushTime::Now(), 1, 0, 0);
    const std::string shown = CountdownText(midnight - std::floor(Time::UnixNow()));
    text->Owner().SetActive(!shown.empty());
    text->text(shown);
}

// ---- buttons ----

void DailySignDialog::OnClickVideo() {
    Sound(BasicSound::Tap);
    // The guided doubling is free: it takes the success path with no ad, no listener and no click
    // event.
    if (m_bAdGuide) {
        OnVideoResult(true);
        return;
    }
    ADMgr* ads = ADMgr::S();
    if (!ads || !ads->ShowVideoAD(kVideoPlacement, true)) return;
    ads->AddRewardVideoListener(kVideoPlacement,
                                [self = Handle<DailySignDialog>(this)](bool ok, ADMgr::AdType) {
                                    if (auto* d = self.Get()) d->OnVideoResult(ok);
                                });
    TAData::Event::Send(TAData::Event::reward_ad_click{kVideoPlacement});
}

void DailySignDialog::OnVideoResult(bool success) {
    if (!success) return;
    // Only a mark: the coins follow in OnClickDone. After a real video the close button is hidden
    // so that the player leaves through the done button. A guided doubling does not count as a
    // watched video, so m_bAdGuide is cleared only after it has been read.
    m_bWatchVideoSuccess = true;
    Active(m_videoBg, false);
    if (!m_bAdGuide) {
        if (DataManager* data = DataManager::S())
            data->AddDailyTaskProgress(ConstData::eDailyTaskType::WatchVideo, 6);
        Active(m_doneBg, true);
        ScaleTo(m_doneBg, 1);
        ActiveOf(m_closeButton, false);
    }
    CentreDone();
    SetDayAmount(currentDay, DayCoins(currentDay) * 2);
    if (Text* t = m_rewardCoinText.Get()) t->text(std::to_string(DayCoins(currentDay) * 2));
    m_bAdGuide = false;
}

void DailySignDialog::OnClickDone() {
    if (m_done) return;
    Sound(BasicSound::Tap);
    TaskDailySign* task = Task();
    const bool signedToday = task && task->GetTodayIsSigned();
    if (task && currentDay != 0) {
        // Skipped at 2 so that a doubled day is not set back to 1.
        if (TodayState() != 2) task->SetDailyAwardMultiple(1, currentDay);
        int coins = DayCoins(currentDay);
        // Doubles only a first payment. For a day of 10 coins, signing with the video pays 20; a
        // day signed earlier has had its 10, so the video adds another 10 and the total is the
        // same 20.
        if (m_bWatchVideoSuccess && !signedToday) coins *= 2;
        if (DataManager* data = DataManager::S()) data->AddCoin(coins, true);
        if (m_bWatchVideoSuccess) task->SetDailyAwardMultiple(2, currentDay);
    }
    m_done = true;
    CancelInvoke();
    if (task && !signedToday) task->SetTodayIsSigned(currentDay);
    PlayerPrefsMgr::Save(true); // the coins and the sign reach the disk together
    const int day = task ? task->GetCurrentSignedDay() : 0;
    // Closing can lead to OnClosed, which runs the callback it finds, so it is taken out first and
    // runs once. After the close only the locals callback and day are used, not the members.
    auto callback = std::move(closeCallback);
    if (UIMgr* ui = UIMgr::Current()) ui->CloseUIDialog(m_currentDailySignName);
    if (callback) callback();
    TAData::Event::Send("sign", {{"sign_day", day}});
}

void DailySignDialog::OnClickClose() {
    Sound(BasicSound::CloseDialog);
    if (UIMgr* ui = UIMgr::Current()) ui->CloseUIDialog(m_currentDailySignName);
}

void DailySignDialog::OnClosed() {
    CancelInvoke();
    QoBbannerDlg::OnClosed();
    if (Button* b = m_doneButton.Get()) b->onClick.Remove(this);
    if (Button* b = m_videoButton.Get()) b->onClick.Remove(this);
    // An ad result that comes after the close must not find this listener.
    if (ADMgr* ads = ADMgr::S()) ads->RemoveRewardVideoListener(kVideoPlacement);
    Kestrel::EventSystem::S()->Send(Kestrel::eUICommonMessage::RefreshDailySignIcon);
    // A pop-up flow waits for this dialog: it goes on however the dialog ends.
    if (auto callback = std::move(closeCallback)) callback();
}

// ---- small parts ----

void DailySignCheckerCtrl::OnCreate() {
    if (auto* image = Owner().GetComponent<Image>()) progressImage = Handle<Image>(image);
}

void DailySignCheckerCtrl::setVisble(bool update, float fillA, NoArgsCallback finishCall) {
    fillAmout = fillA;
    bUpdate = update;
    animationFinishCall = std::move(finishCall);
    if (Image* image = progressImage.Get()) image->fillAmount(fillA);
}

void DailySignPaperAnimation::OnCreate() {
    // The resting place is read once. Each jolt is set from it and not from the last position, so
    // the offsets cannot add up and the paper ends where it began.
    basePos = Owner().LocalPosition();
}

void DailySignPaperAnimation::Shake(FinishCallback done) {
    shakeFinishCall = std::move(done);
    m_left = 0.3;
    time = 0;
    bUpdate = true;
}

void DailySignPaperAnimation::OnUpdate() {
    if (!bUpdate) return;
    const double dt = Time::DeltaTime();
    m_left -= dt;
    // The clock runs at double speed, so a new offset is due every 0.01 seconds; at 60 frames a
    // second that is every frame.
    time += 2 * dt;
    if (time >= 0.02) {
        time = 0;
        const Vec3 offset = itemPos[static_cast<size_t>(Utils::RandomIndex(std::vector<int>(9, 1)))];
        Owner().SetLocalPosition({basePos.x + offset.x, basePos.y + offset.y, basePos.z});
    }
    if (m_left <= 0) {
        // Stopped and put back before the callback, which is moved out first, so it may call Shake
        // again without its new state being undone.
        bUpdate = false;
        Owner().SetLocalPosition(basePos);
        if (auto done = std::move(shakeFinishCall)) done();
    }
}

void DailyResignDialog::SetResignData(SpritePtr spriteDay, int day, int dayCoin,
                                      std::function<void(bool)> onClick) {
    if (Image* image = m_dayImage.Get()) {
        image->sprite(std::move(spriteDay));
        image->SetNativeSize();
    }
    const std::string dayText = Localization::Translate("Day" + std::to_string(day));
    if (Text* t = m_dayText.Get()) t->text(dayText);
    std::string content = Localization::Translate("Whether cost 0 to get 1's Daily Bonus?");
    // The translated sentence can carry {0} for the coins and {1} for the day. Each is replaced
    // once, and a tag the translation lacks is passed over.
    for (auto [tag, value] :
         {std::pair<std::string, std::string>{"{0}", std::to_string(dayCoin)}, {"{1}", dayText}})
        if (auto at = content.find(tag); at != std::string::npos) content.replace(at, tag.size(), value);
    if (Text* t = m_contentText.Get()) t->text(content);
    m_callBackClickResign = std::move(onClick);
}

void DailyResignDialog::OnOpened() {
    QoDialog::OnOpened();
    if (Button* b = m_resignButton.Get()) b->onClick.Set(this, [this] { OnClickResign(); });
    if (Button* b = m_closeButton.Get()) b->onClick.Set(this, [this] { OnClickClose(); });
}

void DailyResignDialog::OnClickResign() {
    Sound(BasicSound::Tap);
    DataManager* data = DataManager::S();
    UIMgr* ui = UIMgr::Current();
    // 49 coins open the shop and leave this dialog up; 50 go on. No coins are taken in this
    // method; it only tells the callback true.
    if (!data || data->CoinNum() < 50) {
        if (ui) ui->OpenUIDialog(Kestrel::eUIClassName::CoinShopDialog);
        return;
    }
    if (m_callBackClickResign) m_callBackClickResign(true);
    if (ui) ui->CloseUIDialog(Kestrel::eUIClassName::DailyResignDialog);
}

void DailyResignDialog::OnClickClose() {
    Sound(BasicSound::CloseDialog);
    // The callback hears false before the close, so the caller can tell a refusal from a purchase.
    if (m_callBackClickResign) m_callBackClickResign(false);
    if (UIMgr* ui = UIMgr::Current()) ui->CloseUIDialog(Kestrel::eUIClassName::DailyResignDialog);
}

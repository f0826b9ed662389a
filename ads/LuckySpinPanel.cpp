/*
 * Runs one spin of the wheel from opening to closing for the three kinds told apart by
 * luckySpinType. ChooseTable fixes amounts, weights and speed at creation, and OnOpened wires the
 * buttons and either waits for a tap or starts turning. From there m_wheelStatus leads: clicks and
 * tween endings move it on, OnUpdate turns the wheel to match, and PickAndSlowDown draws the
 * winner before the wheel brakes towards it. Claim pays coins directly or goes through the reward
 * manager, then FinishClaim and AutoClose end the dialog. The flags m_bPaid, m_bClaiming and
 * m_bClosing keep payment and closing from happening twice, and tween callbacks hold a Handle
 * because the panel may be gone when they fire.
 */
#include "ads/LuckySpinPanel.h"

#include "ads/ADMgr.h"
#include "ads/AdFeatureSupport.h"
#include "app/DataManager.h"
#include "app/PlayerStorageMgr.h"
#include "app/QoGameConfig.h"
#include "app/TextTip.h"
#include "app/UIKit.h"
#include "app/UIMgr.h"
#include "engine/Log.h"
#include "engine/Time.h"
#include "engine/Tween.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Widgets.h"
#include "framework/EventSystem.h"
#include "framework/PlayerPrefsMgr.h"
#include "framework/SFXMgr.h"
#include "native/TAData.h"
#include "native/XkJni.h"
#include "online/QoReward.h"
#include "screens/TopPanel.h"
#include "shop/ShopVideo.h"

#include <cmath>
#include <string>

using Kestrel::eGameMessage;
using Kestrel::eUIClassName;
using Prefs = PlayerPrefsMgr;
using AdFeatures::SendGameUpdate;
using engine::Ease;
using engine::Tweens;

namespace {

constexpr const char* kChannel = "ads";
constexpr const char* kLampTween = "lampAnimation";

TopPanel* Top() {
    UIMgr* ui = UIMgr::Current();
    engine::SceneObject* o = ui ? ui->GetOpenedUIPanelByName(eUIClassName::TopPanel) : nullptr;
    return o ? o->GetComponent<TopPanel>() : nullptr;
}

int DailyMaximum() {
    // Without a loaded config the limit falls back to 3 spins a day.
    QoGameConfig* config = QoGameConfig::Current();
    return config ? config->GetOneDayMaxLuckySpinCount() : 3;
}

// The reward's identity as the paid mark keeps it.
std::string Fingerprint(const QoReward& reward) {
    // Every number ends in a comma and the two lists are split by a colon, so different lists
    // cannot run together: id 7 with amounts 10, 20 and weights 1, 3 gives "7:10,20,:1,3,", while
    // amounts 1, 23 and 12, 3 stay distinct. Marks are compared as whole strings, so a change of
    // this format makes a stored mark stop matching.
    std::string s = std::to_string(reward.rewardId) + ":";
    for (int n : reward.rewardDetailNums)
        s += std::to_string(n) + ",";
    s += ":";
    for (int w : reward.rewardDetailWeights)
        s += std::to_string(w) + ",";
    return s;
}

} // namespace

// ---- static

bool LuckySpinPanel::IsLuckySpinOn() {
    auto* storage = PlayerStorageMgr::S();
    // The daily limit comes first and holds for buyers of the no-ads purchase too: with a maximum
    // of 3, a count of 3 already refuses. The purchase then skips the question whether an
    // interstitial is available.
    if (storage && storage->todayLuckySpinCount() >= DailyMaximum()) return false;
    if (XkJni::IsIAPNoAD()) return true;
    return ADMgr::S()->AskForAnInterstitial(kMenuInterstitialSlot, false);
}

// The whole fingerprint must match, not just the id, so a reward with the same id but other
// amounts or weights counts as unpaid and is turned normally.
bool LuckySpinPanel::IsRetainRewardPaid(const QoReward& reward) {
    return reward.IsValid() && Prefs::HasKey(kRetainPaidKey) &&
           Prefs::GetString(kRetainPaidKey) == Fingerprint(reward);
}

void LuckySpinPanel::ClearRetainRewardPaid() {
    // Returns early when no mark exists, which spares a needless save.
    if (!Prefs::HasKey(kRetainPaidKey)) return;
    Prefs::DeleteKey(kRetainPaidKey);
    Prefs::Save();
}

void LuckySpinPanel::ClaimRetainReward(int rewardId) {
    QoRewardMgr* mgr = QoRewardMgr::Instance();
    if (!mgr) return;
    // The address of this static serves as the listener's key in place of a panel. The caller
    // closes its dialog right after this call, and OnClosed removes the listener registered under
    // the panel itself; under its own key this one stays to hear the server's answer.
    static const int key = 0;
    mgr->eventRewardResult.Set(&key, [rewardId](int id, bool success) {
        // Answers for another reward id, and failed claims, leave the mark in place, so a later
        // opening sends the claim again.
        if (success && id == rewardId) ClearRetainRewardPaid();
    });
    mgr->GetReward(rewardId);
}

std::mt19937& LuckySpinPanel::Random() {
    // Seeded once, on the first call. The reference returned is to the one shared generator, so a
    // seed set through it affects the draws that follow.
    static std::mt19937 random{std::random_device{}()};
    return random;
}

int LuckySpinPanel::claimCount() const {
    return Prefs::GetInt(kClaimCountKey, 0);
}

void LuckySpinPanel::claimCount(int value) {
    Prefs::SetInt(kClaimCountKey, value, true);
}

void LuckySpinPanel::SetForceToGuideFree() {
    // Takes effect for the in-game kind alone, so luckySpinType has to be set before the call. It
    // should also come before EndSpeedUp, which reads the flag to decide whether the button shows
    // the video icon.
    if (luckySpinType == LuckySpinType::InGameToGetCoins) m_bAdGuide = true;
}

float LuckySpinPanel::wheelAngle() const {
    return m_wheelObject ? m_wheelObject->LocalRotation() : 0.f;
}

// ---- life

void LuckySpinPanel::OnCreated() {
    // The table depends on luckySpinType, so the kind must be set before the panel is created;
    // changing it later would leave the amounts and speeds of the old kind.
    ChooseTable();
}

// Besides amounts and weights this sets wheelMaxSpeed and speedUpDuration, which BeginSpeedUp uses
// for the start and PickAndSlowDown and OnUpdate for the braking. The speed must therefore not
// change between here and the stop.
void LuckySpinPanel::ChooseTable() {
    LuckySpinWheel::Table table;
    switch (luckySpinType) {
    case LuckySpinType::InMenuToGetCoins:
        table = LuckySpinWheel::MenuTable();
        wheelMaxSpeed = 180;
        speedUpDuration = 0.8f;
        break;
    case LuckySpinType::InGameToGetCoins: {
        int count = claimCount();
        // The count of won in-game spins selects the row, and rows run from 0 to kInGameRows - 1.
        // A count that has reached kInGameRows starts over at row 0, and the reset is stored so
        // that the next win counts from there.
        if (count >= LuckySpinWheel::kInGameRows) {
            count = 0;
            claimCount(0);
        }
        table = LuckySpinWheel::InGameTable(count);
        wheelMaxSpeed = 400;
        speedUpDuration = 0.2f;
        break;
    }
    case LuckySpinType::RetainBonus: {
        QoRewardMgr* mgr = QoRewardMgr::Instance();
        std::optional<LuckySpinWheel::Table> server;
        if (mgr && mgr->reward().Type() == QoReward::RewardType::LuckyWheel)
            server =
                LuckySpinWheel::FromServer(mgr->reward().rewardDetailNums, mgr->reward().rewardDetailWeights);
        if (server) {
            table = *server;
            // A copy is kept, because the manager's current reward could change while the wheel
            // turns; the claim and the check of its answer use this copy.
            m_retainReward = mgr->reward();
        } else {
            // Nothing the server did not offer is paid: the wheel closes as it opens.
            engine::Log::Warning(kChannel,
                                 "the server's wheel is unusable; the retain-bonus wheel closes unpaid");
            m_bUnusable = true;
        }
        wheelMaxSpeed = 180;
        speedUpDuration = 0.8f;
        break;
    }
    }
    m_bonusNum = table.amounts;
    m_weights = table.weights;
}

// Handles the two retain-bonus cases that close at once, then sets up what all kinds share, and
// last the part of each kind: the in-game wheel starts turning here, the others wait for a tap
// with blinking lamps.
void LuckySpinPanel::OnOpened() {
    UIDialog::OnOpened();
    if (luckySpinType == LuckySpinType::RetainBonus) {
        QoRewardMgr* mgr = QoRewardMgr::Instance();
        if (m_bUnusable) {
            // As the chests of an unusable reward: nothing paid, nothing claimed.
            m_bPaid = true;
            FinishClose(false);
            if (UIMgr* ui = UIMgr::Current()) ui->CloseUIDialog(eUIClassName::RetainLuckySpinDialog);
            // Leaving here skips the button handlers and named methods below, so this wheel cannot
            // be started while it closes.
            return;
        }
        if (mgr && IsRetainRewardPaid(mgr->reward())) {
            // Paid before a restart took the server's confirmation away: claim it again, pay nothing.
            engine::Log::Info(kChannel, "the retain-bonus wheel was paid already; its claim is sent again");
            ClaimRetainReward(mgr->reward().rewardId);
            m_bPaid = true;
            FinishClose(false);
            if (UIMgr* ui = UIMgr::Current()) ui->CloseUIDialog(eUIClassName::RetainLuckySpinDialog);
            return;
        }
    }
    if (m_mainButton) m_mainButton->onClick.Set(this, [this] { OnClickMainButton(); });
    // Bounded by both lists: spare texts keep their content and spare amounts are not shown.
    for (size_t i = 0; i < m_allBonusTexts.size() && i < m_bonusNum.size(); ++i)
        if (m_allBonusTexts[i]) m_allBonusTexts[i]->text(std::to_string(m_bonusNum[i]));
    if (m_mainButton) m_mainButton->Owner().SetLocalScale({1, 1, 1});
    if (m_buttonText) m_buttonText->text(UIKit::Tr("Spin Now"));
    if (m_imageVideo) m_imageVideo->Owner().SetActive(false);
    // Invoke and InvokeRepeating refer to these methods by name, so they are defined before
    // anything below or a later tap can schedule them.
    DefineMethod("SpinLoop", [] { SFXMgr::S()->Effect(EffectSound::SpinLoop); });
    DefineMethod("BeginSpeedUp", [this] { BeginSpeedUp(); });
    DefineMethod("AutoClose", [this] { AutoClose(); });

    if (luckySpinType == LuckySpinType::InGameToGetCoins) {
        // Paired with SendGameUpdate(true) in OnClosed; both depend on the same kind, so
        // luckySpinType must not change while the dialog is open.
        SendGameUpdate(false);
        if (m_closeButton) m_closeButton->onClick.Set(this, [this] { OnClickCloseButton(); });
        // The button starts at no size because the in-game wheel needs no start tap; EndSpeedUp
        // grows it once the wheel can be stopped.
        if (m_mainButton) m_mainButton->Owner().SetLocalScale({0, 0, 1});
        if (m_remainTimesText) m_remainTimesText->Owner().SetActive(false);
        BeginSpeedUp();
    } else {
        if (m_closeButton) {
            // The retain-bonus wheel's way out once a claim failed.
            m_closeButton->Owner().SetActive(false);
            m_closeButton->onClick.Set(this, [this] { OnClickCloseButton(); });
        }
        if (luckySpinType == LuckySpinType::InMenuToGetCoins && m_remainTimesText) {
            auto* storage = PlayerStorageMgr::S();
            const int max = DailyMaximum();
            // Shows spins left over the maximum: one spin used of 3 gives "(2/3)".
            const int left = max - (storage ? storage->todayLuckySpinCount() : 0);
            m_remainTimesText->text("(" + std::to_string(left) + "/" + std::to_string(max) + ")");
        } else if (m_remainTimesText) {
            m_remainTimesText->Owner().SetActive(false);
        }
        // Idle blinking until the first tap. The value runs evenly from 0 to 2 each second, and
        // its whole part picks the lit half: at 0.25 s it is 0.5, state 0, and even lamps are lit;
        // at 0.75 s it is 1.5, state 1, and odd lamps are lit. m_lampState holds the last state,
        // so sprites are set on a change and not on every frame.
        engine::Handle<LuckySpinPanel> self(this);
        auto value = std::make_shared<float>(0.f);
        Tweens::To<float>([value] { return *value; },
                          [self, value](float v) {
                              *value = v;
                              LuckySpinPanel* p = self.Get();
                              if (!p || v == 2.f) return;
                              const int state = static_cast<int>(v) % 2;
                              if (state == p->m_lampState) return;
                              p->m_lampState = state;
                              p->SetLamps([state](int i) { return i % 2 == state; });
                          },
                          2.f, 1.0)
            .SetEase(Ease::Linear)
            .SetLoops(-1)
            .SetId(kLampTween)
            .SetTarget(&Owner());
        if (TopPanel* top = Top()) top->SetButtonCoinShopIsInteractable(false);
    }
}

// Undoes what the panel changed outside itself, whichever way it was closed: the listeners,
// scheduled calls, sounds, the top panel's buttons and the tap block.
void LuckySpinPanel::OnClosed() {
    if (QoRewardMgr* mgr = QoRewardMgr::Instance()) mgr->eventRewardResult.Remove(this);
    CancelInvoke();
    StopSounds();
    // This tween loops without end, so it has to be killed by its id if the wheel was never
    // started.
    Tweens::Kill(kLampTween);
    if (TopPanel* top = Top()) {
        top->SetButtonCoinShopIsInteractable(true);
        top->SetCloseButtonInteractable(true);
    }
    if (luckySpinType == LuckySpinType::InGameToGetCoins) {
        // m_bListening is set while a started video has not answered; its listener must not
        // outlive the panel.
        if (m_bListening) ADMgr::S()->RemoveRewardVideoListener(videoADID);
        m_bListening = false;
        SFXMgr::S()->Basic(BasicSound::CloseDialog);
        SendGameUpdate(true);
    }
    // Still set here if the panel closed without passing FinishClose or CloseAnimation. All three
    // clear the flag as they lift the block, so it is lifted once.
    if (m_isTriggerBlock) {
        m_isTriggerBlock = false;
        if (UIMgr* ui = UIMgr::Current()) ui->TriggerBlockPanel(false, nullptr);
    }
    UIDialog::OnClosed();
}

void LuckySpinPanel::OnUpdate() {
    const float dt = static_cast<float>(engine::Time::DeltaTime());
    engine::SceneObject* wheel = m_wheelObject.Get();
    switch (m_wheelStatus) {
    case WheelStatus::Prepare:
    case WheelStatus::Stop:
        return;
    case WheelStatus::SpeedUp:
    case WheelStatus::LoopRoating:
        // The angle falls by speed times frame time, so 180 degrees a second over 0.02 s is 3.6
        // degrees. fmod keeps the sign, which holds the result between -360 and 360 however long
        // the wheel turns.
        if (wheel)
            wheel->SetLocalRotation(std::fmod(wheel->LocalRotation() - m_wheelCurrentSpeed * dt, 360.f));
        break;
    case WheelStatus::SpeedDown: {
        // The braking angle is worked out afresh from the time passed and added to the angle where
        // braking began. Nothing is summed up frame by frame, so the frame rate does not shift the
        // place where the wheel lands.
        m_wheelStopPassedTime += dt;
        const float T = LuckySpinWheel::SlowDownDuration(m_wheelStopNeededRotationAngle, wheelMaxSpeed);
        const bool done = m_wheelStopPassedTime >= T;
        const float angle = LuckySpinWheel::SlowDownAngle(m_wheelStopNeededRotationAngle, wheelMaxSpeed,
                                                          m_wheelStopPassedTime);
        if (wheel) wheel->SetLocalRotation(m_wheelStopBeganRotation + angle);
        // Checked after the last angle has been set, so the wheel is in its final place before
        // EndSlowDown starts the win effects.
        if (done) {
            EndSlowDown();
            return;
        }
        break;
    }
    }
    const int n = static_cast<int>(m_allLampImages.size());
    if (n > 0 && wheel) {
        const int index = LuckySpinWheel::LampIndex(wheel->LocalRotation(), n);
        if (index != m_lastLampLightIndex) {
            m_lastLampLightIndex = index;
            // Lights the lamp at index and those a multiple of six away: for index 7 that is 1, 7,
            // 13 and so on. The lights appear to run as the wheel turns, and sprites are touched
            // only when the index changes.
            SetLamps([index](int i) { return ((i - index) % 6 + 6) % 6 == 0; });
        }
    }
}

// ---- the spin

void LuckySpinPanel::SetLamps(const std::function<bool(int)>& lit) {
    // LampSprite picks one of the four sprites from the lamp's position and its lit state, so its
    // result must stay within m_allLampSprites.
    for (int i = 0; i < static_cast<int>(m_allLampImages.size()); ++i)
        if (engine::Image* lamp = m_allLampImages[i].Get())
            lamp->sprite(m_allLampSprites[LuckySpinWheel::LampSprite(i, lit(i))]);
}

void LuckySpinPanel::StopSounds() {
    CancelInvoke("SpinLoop");
    SFXMgr::S()->Stop();
}

// Taps are refused from the start of the shrinking, so a second tap cannot reach the next state.
// GrowButton is the counterpart that makes the button usable again.
void LuckySpinPanel::ScaleButtonOut() {
    if (!m_mainButton) return;
    m_mainButton->interactable(false);
    Tweens::Scale(m_mainButton->Owner(), engine::Vec3{0, 0, 1}, 0.25).SetEase(Ease::InCirc);
}

// The button takes taps only once it has fully grown, and then runs after that. An empty function
// is allowed; with no main button, or if the panel is gone by then, it is not run.
void LuckySpinPanel::GrowButton(std::function<void()> then) {
    if (!m_mainButton) return;
    m_mainButton->interactable(false);
    engine::Handle<LuckySpinPanel> self(this);
    Tweens::Scale(m_mainButton->Owner(), engine::Vec3{1, 1, 1}, 0.5)
        .SetEase(Ease::OutBack)
        .OnComplete([self, then = std::move(then)] {
            LuckySpinPanel* p = self.Get();
            if (!p) return;
            if (p->m_mainButton) p->m_mainButton->interactable(true);
            if (then) then();
        });
}

// Reached directly from OnOpened for the in-game wheel and through the delayed call after the
// start tap for the others. The tween changes m_wheelCurrentSpeed alone; OnUpdate turns the wheel
// by it.
void LuckySpinPanel::BeginSpeedUp() {
    if (luckySpinType != LuckySpinType::InGameToGetCoins) InvokeRepeating("SpinLoop", 0.8, 0.3);
    m_wheelStatus = WheelStatus::SpeedUp;
    m_wheelCurrentSpeed = 0;
    engine::Handle<LuckySpinPanel> self(this);
    Tweens::To<float>([self] { return self ? self->m_wheelCurrentSpeed : 0.f; },
                      [self](float v) {
                          if (self) self->m_wheelCurrentSpeed = v;
                      },
                      wheelMaxSpeed, speedUpDuration)
        .SetEase(Ease::InCirc)
        .SetTarget(&Owner())
        .OnComplete([self] {
            if (LuckySpinPanel* p = self.Get()) p->EndSpeedUp();
        });
}

void LuckySpinPanel::EndSpeedUp() {
    // Lets the change to steady turning happen only from SpeedUp, so a late tween ending cannot
    // pull a braking or stopped wheel back into turning.
    if (m_wheelStatus != WheelStatus::SpeedUp) return;
    m_wheelStatus = WheelStatus::LoopRoating;
    // Sets the exact top speed, because the braking is calculated from wheelMaxSpeed and not from
    // the current speed; a difference would show as a jump when braking begins.
    m_wheelCurrentSpeed = wheelMaxSpeed;
    if (luckySpinType == LuckySpinType::InGameToGetCoins) {
        if (m_imageVideo) m_imageVideo->Owner().SetActive(!m_bAdGuide);
        if (m_buttonText) {
            m_buttonText->text(UIKit::Tr("Tap to Stop"));
            if (auto* rt = engine::RectTransform::Of(&m_buttonText->Owner())) {
                rt->SetAnchors({0, 0}, {1, 1});
                // The text's left edge follows the video icon: 107 when the icon is shown, 20 when
                // the free guide stop hides it.
                rt->offsetMin({m_bAdGuide ? 20.f : 107.f, 20.f});
            }
        }
    } else if (m_buttonText) {
        m_buttonText->text(UIKit::Tr("Stop"));
    }
    GrowButton(nullptr);
}

// One button serves three steps, chosen by the wheel's state: start, stop and claim. Taps while
// the wheel speeds up or brakes do nothing.
void LuckySpinPanel::OnClickMainButton() {
    SFXMgr::S()->Basic(BasicSound::Tap);
    switch (m_wheelStatus) {
    case WheelStatus::Prepare: {
        if (m_remainTimesText) m_remainTimesText->Owner().SetActive(false);
        ScaleButtonOut();
        Tweens::Kill(kLampTween);
        SetLamps([](int) { return true; });
        // The wheel waits half a second, longer than the button's 0.25 s of shrinking. For the
        // menu wheel the button starts to grow back as "Stop" after 0.5 + 0.8 = 1.3 s.
        Invoke("BeginSpeedUp", 0.5);
        m_wheelStatus = WheelStatus::SpeedUp; // no second start while the delay runs
        m_wheelCurrentSpeed = 0;
        return;
    }
    case WheelStatus::LoopRoating:
        if (luckySpinType == LuckySpinType::InGameToGetCoins) {
            if (m_bAdGuide) {
                // The guide's free stop takes the same path as a watched video, so it also counts
                // as a win and hides the close button.
                OnVideoResult(true);
                return;
            }
            engine::Handle<LuckySpinPanel> self(this);
            if (ShopVideo::Start(videoADID, [self](bool watched) {
                    if (LuckySpinPanel* p = self.Get()) p->OnVideoResult(watched);
                }))
                m_bListening = true;
            return;
        }
        ScaleButtonOut();
        PickAndSlowDown();
        // StopSounds stops the sound manager, so it has to come before the stop effect is played.
        StopSounds();
        SFXMgr::S()->Effect(EffectSound::SpinStop);
        // The winner is drawn by now, so the top panel's close button is held until OnClosed and
        // the player goes on to claim.
        if (luckySpinType == LuckySpinType::InMenuToGetCoins)
            if (TopPanel* top = Top()) top->SetCloseButtonInteractable(false);
        return;
    case WheelStatus::Stop:
        Claim();
        return;
    default:
        return;
    }
}

void LuckySpinPanel::OnVideoResult(bool watched) {
    m_bListening = false;
    // An unwatched video changes nothing: the wheel keeps turning and can be tried again. The
    // isWatchedVideo test keeps a repeated result from counting twice or drawing a second winner.
    if (!watched || isWatchedVideo) return;
    isWatchedVideo = true;
    // Moves the next in-game wheel on to the next row of amounts; this wheel keeps the table it
    // chose at creation.
    claimCount(claimCount() + 1);
    Prefs::Save();
    // Must be read before the flag is cleared below: a guide stop showed no video and so adds
    // nothing to the daily task.
    if (!m_bAdGuide) {
        if (DataManager* data = DataManager::S())
            data->AddDailyTaskProgress(ConstData::eDailyTaskType::WatchVideo, 6);
    }
    m_bAdGuide = false;
    ScaleButtonOut();
    if (m_wheelStatus == WheelStatus::LoopRoating) {
        PickAndSlowDown();
        StopSounds();
    }
    if (m_closeButton) {
        m_closeButton->interactable(false);
        engine::Handle<engine::SceneObject> close(&m_closeButton->Owner());
        // Put away once shrunk: a button of no size must not catch the taps meant for Claim.
        Tweens::Scale(m_closeButton->Owner(), engine::Vec3{0, 0, 1}, 0.3).OnComplete([close] {
            if (close) close->SetActive(false);
        });
    }
}

// The winner is settled here, before braking, and the animation only leads to it. OnUpdate then
// works from the three values stored here: start angle, angle to cover and time passed.
void LuckySpinPanel::PickAndSlowDown() {
    m_bonusIndex = LuckySpinWheel::PickWinner(m_weights, Random());
    if (m_bonusIndex < 0) {
        // No sector can win (a server wheel without weights would be refused before): the wheel
        // stops where it is and pays nothing.
        engine::Log::Warning(kChannel, "the lucky-spin wheel has no winning sector");
    }
    const float present = wheelAngle();
    const int sectors = static_cast<int>(m_bonusNum.size());
    m_wheelStopNeededRotationAngle =
        m_bonusIndex < 0 ? -360.f : LuckySpinWheel::StopAngle(present, m_bonusIndex, sectors);
    m_wheelStopBeganRotation = present;
    m_wheelStopPassedTime = 0;
    m_wheelStatus = WheelStatus::SpeedDown;
}

void LuckySpinPanel::EndSlowDown() {
    // Set first, because OnUpdate leaves wheel and lamps alone in this state and cannot overwrite
    // the flashing below.
    m_wheelStatus = WheelStatus::Stop;
    if (m_buttonText) {
        m_buttonText->text(UIKit::Tr("Claim"));
        if (auto* rt = engine::RectTransform::Of(&m_buttonText->Owner())) {
            rt->SetAnchors({0, 0}, {1, 1});
            rt->offsetMin({0, 0});
            rt->offsetMax({0, 0});
        }
    }
    if (m_imageVideo) m_imageVideo->Owner().SetActive(false);
    const bool menu = luckySpinType == LuckySpinType::InMenuToGetCoins;
    // The menu wheel's interstitial comes after the button has grown and before the claim. The
    // kind is captured by value, so the callback needs nothing from the panel.
    GrowButton([menu] {
        if (!menu) return;
        TAData::Event::Send(TAData::Event::ad_should_show(kMenuInterstitialSlot, "fullscreen"));
        ADMgr::S()->ShowInterstitialAD(kMenuInterstitialSlot, 0.3f);
    });
    // The lamps flash three times.
    engine::Handle<LuckySpinPanel> self(this);
    auto value = std::make_shared<float>(0.f);
    // The value climbs from 0 to 6 in 2 s, and all lamps are lit while its whole part is odd: from
    // 1 to 2, 3 to 4 and 5 to 6, each for a third of a second. At 6 the part is even again, so the
    // lamps end unlit.
    Tweens::To<float>([value] { return *value; },
                      [self, value](float v) {
                          *value = v;
                          LuckySpinPanel* p = self.Get();
                          if (!p) return;
                          const int parity = static_cast<int>(v) % 2;
                          if (parity == p->m_flashParity) return;
                          p->m_flashParity = parity;
                          p->SetLamps([parity](int) { return parity == 1; });
                      },
                      6.f, 2.0)
        .SetEase(Ease::Linear)
        .SetTarget(&Owner());
    // Without a winner there is no amount to show, but the button already grows as "Claim", so the
    // player can still end the dialog.
    if (m_bonusIndex < 0 || m_bonusIndex >= static_cast<int>(m_allBonusTexts.size())) return;
    if (engine::Image* mask = m_imageClaimMask.Get()) {
        mask->Owner().SetActive(true);
        mask->color({0, 0, 0, 0});
        Tweens::Color(*mask, {0, 0, 0, 0.75f}, 0.3);
    }
    if (engine::Image* holder = m_imageBonusContainer.Get()) holder->Owner().SetActive(true);
    if (engine::Image* light = m_imageLight.Get()) {
        light->color({1, 1, 1, 0});
        light->Owner().SetActive(true);
        light->Owner().SetLocalScale({1, 1, 1});
        Tweens::Scale(light->Owner(), 1.5f, 0.5).SetEase(Ease::InSine).SetDelay(0.3);
        Tweens::Color(*light, {1, 1, 1, 0.7f}, 0.8).SetDelay(0.3);
    }
    engine::Text* text = m_allBonusTexts[m_bonusIndex].Get();
    engine::SceneObject* group = text ? text->Owner().Parent() : nullptr;
    engine::Image* holder = m_imageBonusContainer.Get();
    if (!group || !holder) return;
    // Moves the won amount from the wheel to the bonus holder and sets it upright there, since it
    // had turned with its sector. m_bonusContainer remembers it so that FinishClaim can shrink it.
    group->SetParent(&holder->Owner(), true);
    group->SetLocalRotation(0);
    m_bonusContainer = engine::Handle<engine::SceneObject>(group);
    const engine::Vec3 p0 = group->Position();
    // The flight ends at the light; without one it curves round and returns to its start.
    const engine::Vec3 p3 = m_imageLight ? m_imageLight->Owner().Position() : p0;
    const engine::Vec3 p1 = p0 + engine::Vec3{-0.5f, 0.5f, 0};
    const engine::Vec3 p2 = p0 + engine::Vec3{-0.5f, -1.f, 0};
    m_bonusAppearBezierControl = {p0, p1, p2, p3};
    engine::Handle<engine::SceneObject> moving(group);
    auto t = std::make_shared<float>(0.f);
    Tweens::To<float>([t] { return *t; },
                      [t, moving, p0, p1, p2, p3](float v) {
                          *t = v;
                          engine::SceneObject* o = moving.Get();
                          if (!o) return;
                          const float u = 1 - v;
                          // A cubic Bezier curve whose four weights add up to 1. Halfway, at v =
                          // 0.5, they are 1/8, 3/8, 3/8 and 1/8, and the scale below is 1.25; at v
                          // = 1 the amount sits exactly on p3 at 1.5 times its size.
                          engine::Vec3 at = p0 * (u * u * u) + p1 * (3 * u * u * v) + p2 * (3 * u * v * v) +
                                            p3 * (v * v * v);
                          o->SetPosition(at);
                          o->SetLocalScale({1 + 0.5f * v, 1 + 0.5f * v, 1});
                      },
                      1.f, 0.6)
        .SetEase(Ease::InQuad)
        .SetTarget(&Owner());
}

void LuckySpinPanel::Claim() {
    // Stops a second payment while a server claim is open or after one has been made.
    if (m_bPaid || m_bClaiming) return;
    const bool valid = m_bonusIndex >= 0 && m_bonusIndex < static_cast<int>(m_bonusNum.size());
    const int amount = valid ? m_bonusNum[m_bonusIndex] : 0;
    // A won retain bonus leaves m_bPaid unset here; it is set in OnRetainClaimResult once the
    // server agrees, so a failed claim can be repeated.
    if (luckySpinType == LuckySpinType::RetainBonus && valid && m_retainReward.IsValid()) {
        ClaimRetainBonus(amount);
        return;
    }
    m_bPaid = true;
    DataManager* data = DataManager::S();
    switch (luckySpinType) {
    case LuckySpinType::InGameToGetCoins:
        if (valid && data) data->AddCoin(amount, true);
        break;
    case LuckySpinType::RetainBonus:
        break; // no sector won: nothing to claim
    case LuckySpinType::InMenuToGetCoins:
        if (valid && data) data->AddCoin(amount, true);
        // A menu spin is counted at its claim, outside the test for a winner, so a spin that wins
        // nothing uses up one of the day's spins as well.
        if (auto* storage = PlayerStorageMgr::S())
            storage->todayLuckySpinCount(storage->todayLuckySpinCount() + 1);
        break;
    }
    FinishClaim();
}

void LuckySpinPanel::ClaimRetainBonus(int amount) {
    QoRewardMgr* mgr = QoRewardMgr::Instance();
    // Returns before anything is changed, so the button still works for another try.
    if (!mgr) return;
    m_bClaiming = true;
    if (m_mainButton) m_mainButton->interactable(false);
    if (m_closeButton) m_closeButton->interactable(false);
    // Registered before the claim is sent, so that even an immediate answer finds its listener.
    mgr->eventRewardResult.Set(this, [self = engine::Handle<LuckySpinPanel>(this)](int id, bool ok) {
        if (LuckySpinPanel* p = self.Get()) p->OnRetainClaimResult(id, ok);
    });
    // The server first: the manager pays the amount once the server confirms the claim.
    mgr->ClaimCoins(m_retainReward, amount);
}

void LuckySpinPanel::OnRetainClaimResult(int rewardId, bool success) {
    // Ignores answers to other rewards and any that arrive when no claim is open.
    if (!m_bClaiming || rewardId != m_retainReward.rewardId) return;
    m_bClaiming = false;
    if (QoRewardMgr* mgr = QoRewardMgr::Instance()) mgr->eventRewardResult.Remove(this);
    if (!success) {
        // Nothing is paid: Claim can be tried again, or the wheel closed for the next launch.
        if (m_mainButton) m_mainButton->interactable(true);
        if (m_closeButton) {
            m_closeButton->Owner().SetActive(true);
            m_closeButton->interactable(true);
        }
        TextTip::ShowTips(UIKit::Tr("NetworkError"), 0, 2);
        return;
    }
    m_bPaid = true;
    if (m_closeButton) m_closeButton->Owner().SetActive(false);
    FinishClaim();
}

// The claim's end on screen: the won amount goes, and the wheel closes 1.8 s later.
void LuckySpinPanel::FinishClaim() {
    if (engine::Image* light = m_imageLight.Get()) Tweens::Color(*light, {1, 1, 1, 0}, 0.2);
    if (engine::SceneObject* holder = m_bonusContainer.Get())
        Tweens::Scale(*holder, engine::Vec3{0, 0, 1}, 0.2);
    ScaleButtonOut();
    Invoke("AutoClose", 1.8);
    if (UIMgr* ui = UIMgr::Current()) {
        // Blocks taps during the 1.8 s until AutoClose. The flag records that this panel raised
        // the block and must lift it.
        ui->TriggerBlockPanel(true, nullptr);
        m_isTriggerBlock = true;
    }
}

// The in-game wheel leaves with an animation that runs the callback itself; the other two run it
// through FinishClose and then close their own dialog or panel.
void LuckySpinPanel::AutoClose() {
    switch (luckySpinType) {
    case LuckySpinType::RetainBonus:
        FinishClose(false);
        if (UIMgr* ui = UIMgr::Current()) ui->CloseUIDialog(eUIClassName::RetainLuckySpinDialog);
        break;
    case LuckySpinType::InGameToGetCoins:
        CloseAnimation();
        break;
    case LuckySpinType::InMenuToGetCoins:
        FinishClose(false);
        if (UIMgr* ui = UIMgr::Current()) ui->CloseUIPanel(eUIClassName::LuckySpinPanel, false, false);
        break;
    }
}

// Runs the callback once and lifts the tap block, but does not close the dialog; callers do that
// next. The callback is moved out before it runs, so a nested call cannot run it again.
void LuckySpinPanel::FinishClose(bool) {
    if (m_bClosing) return;
    m_bClosing = true;
    if (auto call = std::move(closeCallback)) call();
    closeCallback = nullptr;
    if (m_isTriggerBlock) {
        m_isTriggerBlock = false;
        if (UIMgr* ui = UIMgr::Current()) ui->TriggerBlockPanel(false, nullptr);
    }
}

void LuckySpinPanel::OnClickCloseButton() {
    if (luckySpinType == LuckySpinType::RetainBonus) {
        if (m_bClaiming || m_bPaid || m_bClosing) return; // a claim on its way is answered first
        SFXMgr::S()->Basic(BasicSound::CloseDialog);
        engine::Log::Info(
            kChannel, "the retain-bonus wheel was closed unclaimed; the reward waits for the next launch");
        FinishClose(false);
        if (UIMgr* ui = UIMgr::Current()) ui->CloseUIDialog(eUIClassName::RetainLuckySpinDialog);
        return;
    }
    SFXMgr::S()->Basic(BasicSound::Tap);
    if (m_closeButton) m_closeButton->interactable(false);
    CloseAnimation();
}

void LuckySpinPanel::CloseAnimation() {
    engine::Handle<LuckySpinPanel> self(this);
    // The shared ending of every path through the animation. It does nothing if the panel is gone
    // or already closing, as when both the close button and AutoClose led here.
    auto done = [self] {
        LuckySpinPanel* p = self.Get();
        if (!p || p->m_bClosing) return;
        UIMgr* ui = UIMgr::Current();
        // The callback runs while the wheel still answers whether its video was watched.
        CloseCallback call = std::move(p->closeCallback);
        p->closeCallback = nullptr;
        // Kept in a local and cleared on the panel before closing, so OnClosed does not lift the
        // block as well and the panel is not touched after it has been closed.
        const bool block = p->m_isTriggerBlock;
        p->m_isTriggerBlock = false;
        p->m_bClosing = true;
        if (call) call();
        if (ui) ui->CloseUIDialog(eUIClassName::InGameSpinDialog);
        if (block && ui) ui->TriggerBlockPanel(false, nullptr);
    };
    engine::SceneObject* grand =
        m_wheelObject && m_wheelObject->Parent() ? m_wheelObject->Parent()->Parent() : nullptr;
    engine::Image* bg = m_wheelBackground.Get();
    // Without the background or the wheel's grandparent there is nothing to animate, so the dialog
    // closes at once.
    if (!bg || !grand) {
        done();
        return;
    }
    engine::Handle<engine::SceneObject> g(grand);
    // The background fades for 0.15 s and then the grandparent shrinks for 0.15 s, so the dialog
    // closes after about 0.3 s. If that object vanishes in between, the ending still runs and the
    // callback is not lost.
    Tweens::Color(*bg, {0, 0, 0, 0}, 0.15).SetTarget(&Owner()).OnComplete([g, done] {
        engine::SceneObject* o = g.Get();
        if (!o) {
            done();
            return;
        }
        Tweens::Scale(*o, engine::Vec3{0, 0, 1}, 0.15).OnComplete(done);
    });
}

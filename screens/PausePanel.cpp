/*
 * Runs the pause screen's behaviour: opening, dressing it for its type, the rewarded video and the
 * way back to the game. The wanted type and the shown flag are static, so they can be set before a
 * panel object exists; OnOpened copies the type into the instance and ApplyType turns it into a
 * banner slot, a title and a button group. ForceClose is the common way out and restores the time
 * scale, while OnClosed gives back the ad state that OnOpened took. The watched flag links the
 * video with the result box and the resume interstitial.
 */
#include "screens/PausePanel.h"

#include "ads/ADMgr.h"
#include "app/DataManager.h"
#include "app/PlayerStorageMgr.h"
#include "app/QoGameConfig.h"
#include "engine/Localization.h"
#include "engine/Runtime.h"
#include "engine/Time.h"
#include "engine/ui/RectTransform.h"
#include "framework/EventSystem.h"
#include "framework/SFXMgr.h"
#include "framework/Timer.h"
#include "native/TAData.h"
#include "native/XkJni.h"
#include "screens/SettingSwitch.h"
#include "shop/ShopItem.h"
#include "table/GameMgr.h"
#include "table/GameUi.h"

void PausePanel::Show(PanelType type) {
    // The statics are set before the open call because OnOpened reads s_type, whichever of
    // OnOpened and the callback comes first.
    s_type = type;
    s_shown = true;
    GameUi::OpenSystemPanel(GameUi::Panel::PausePanel, [type](engine::SceneObject* panel) {
        if (!panel) return;
        if (auto* p = panel->GetComponent<PausePanel>()) p->type(type);
    });
}

void PausePanel::ForceClose() {
    // -1 stands for no pending timer, so the id is reset once cancelled and a second ForceClose
    // cancels nothing.
    if (s_nTimer != -1) {
        if (auto* timer = Kestrel::Timer::S()) timer->Cancel(s_nTimer);
        s_nTimer = -1;
    }
    if (auto* mgr = GameMgr::Peek()) mgr->IsPausingByFull(false);
    engine::Runtime::Get().SetTimeScale(1);
    s_shown = false;
    GameUi::CloseSystemPanel(GameUi::Panel::PausePanel);
}

bool PausePanel::IsShown() {
    return s_shown;
}

void PausePanel::type(PanelType value) {
    panelType = value;
    // Before OnOpened has run, the value is only stored; afterwards the visible parts follow the
    // change at once.
    if (m_started) ApplyType();
}

void PausePanel::OnOpened() {
    QoBbannerDlg::OnOpened();
    m_started = true;
    panelType = s_type;
    // A button the template did not supply is skipped. Both resume buttons share onClickStart,
    // which tells the types apart itself.
    auto wire = [this](engine::Handle<engine::Button>& button, void (PausePanel::*handler)()) {
        if (button) button->onClick.Set(this, [this, handler] { (this->*handler)(); });
    };
    wire(m_buttonSound, &PausePanel::onClickSound);
    wire(m_buttonStart, &PausePanel::onClickStart);
    wire(m_buttonWatchVideo, &PausePanel::onClickWatchVideo);
    wire(m_buttonDone, &PausePanel::onClickDone);
    wire(m_buttonQuit, &PausePanel::onClickQuit);
    wire(m_buttonQuitStart, &PausePanel::onClickStart);

    // The player's table background behind the panel.
    if (auto* data = DataManager::S()) {
        // Without a selected background or its sprite, the texture given by the template stays.
        if (auto item = data->GetSelectedShopBackground()) {
            auto sprite = item->itemResourceSprite();
            if (sprite && m_rawImageBG) m_rawImageBG->texture(sprite->GetTexture());
        }
    }
    std::string reward = "+" + std::to_string(kWatchVideoReward);
    if (m_textWatchReward) m_textWatchReward->text(reward);
    if (m_textWatchRewardDisable) m_textWatchRewardDisable->text(reward);
    RefreshSound();
    ADMgr* ads = ADMgr::S();
    // Paused here and resumed in OnClosed; the two calls must stay paired.
    ads->PauseBanner();
    GameUi::SetActive(m_goBottomBarEnable, true);
    GameUi::SetActive(m_goBottomBarDisable, false);
    // Any big banner left showing is hidden before ApplyType, which may put up a new one; in the
    // reverse order the new banner would be hidden.
    ads->HideBbanner();
    if (m_imageAD) m_imageAD->SetEnabled(true);
    ApplyType();
}

void PausePanel::ApplyType() {
    bool quit = panelType == PanelType::Quit;
    ADMgr* ads = ADMgr::S();
    int slot = quit ? kBBannerSlotQuit : kBBannerSlotPause;
    // Three outcomes for the same area: a real banner, the plain image when purchases are
    // unsupported or ads are already bought off, or the bundle offer.
    if (ads->AskForABBanner(slot, true)) {
        if (m_imageAD) {
            m_imageAD->SetEnabled(false);
            ShowBbannerAd(engine::RectTransform::Of(&m_imageAD->Owner()), slot);
        }
        GameUi::SetActive(m_goBundleOfferTemplate, false);
    } else if (!XkJni::IsIAPSupported() || XkJni::IsIAPNoAD()) {
        if (m_imageAD) m_imageAD->SetEnabled(true);
        GameUi::SetActive(m_goBundleOfferTemplate, false);
    } else {
        // The bundle offer takes the banner's place.
        GameUi::SetActive(m_goBundleOfferTemplate, true);
        // Only the image component is switched off. Its scene object stays active because the
        // offer is a child of it in the template.
        if (m_imageAD) m_imageAD->SetEnabled(false);
    }
    GameUi::SetActive(m_goPauseTitle, !quit);
    GameUi::SetActive(m_goQuitTitle, quit);
    // The buttons sit in groups of their own, and the group is what gets shown or hidden, not the
    // button.
    auto parentOf = [](const engine::Handle<engine::Button>& b) { return b ? b->Owner().Parent() : nullptr; };
    if (auto* p = parentOf(m_buttonStart)) p->SetActive(!quit);
    if (auto* p = parentOf(m_buttonQuit)) p->SetActive(quit);
    if (auto* p = parentOf(m_buttonQuitStart)) p->SetActive(quit);
}

void PausePanel::RefreshSound() {
    if (m_buttonSound) SettingSwitch::Paint(&m_buttonSound->Owner(), PlayerStorageMgr::S()->isOpenSound());
}

void PausePanel::onClickSound() {
    auto* storage = PlayerStorageMgr::S();
    // The new value is stored before the tap sound is requested, so that request already falls
    // under the new setting.
    storage->isOpenSound(!storage->isOpenSound());
    SFXMgr::S()->Basic(BasicSound::Tap);
    RefreshSound();
    Kestrel::EventSystem::S()->Send(Kestrel::ePropertyMessage::TriggerSoundByPause);
}

void PausePanel::onClickStart() {
    // Both values are copied first because ForceClose closes this panel; nothing after it reads a
    // member.
    PanelType shown = panelType;
    bool watched = m_isWatchedVideo;
    ForceClose();
    SFXMgr::S()->Basic(BasicSound::Tap);
    if (shown != PanelType::Pause) return;
    // The resume interstitial: at most one per the remote interval, none after a watched video, and
    // none at the first eligible resume after a day change.
    auto* storage = PlayerStorageMgr::S();
    double now = engine::Time::UnixNow();
    QoGameConfig* config = QoGameConfig::Current();
    double interval = config ? config->GetPauseFullScreenTime() : 60;
    // With the 60-second default and a last ad at 1000, a resume at 1045 stops here and one at
    // 1060 goes on. This test precedes the wake-up flag, so a resume that comes too early does not
    // use the flag up.
    if (now - storage->lastShowPauseFullSecs() < interval || watched) return;
    if (!storage->showWakeupFull()) {
        storage->showWakeupFull(true);
        return;
    }
    TAData::Event::ad_should_show ask;
    ask.ad_position = kResumeInterstitialSlot;
    ask.ad_type = "fullscreen";
    TAData::Event::Send(ask);
    // The time is stored only when the ad was really shown; a failed attempt leaves the next
    // resume eligible.
    if (ADMgr::S()->ShowInterstitialAD(kResumeInterstitialSlot, 0.3f)) storage->lastShowPauseFullSecs(now);
}

void PausePanel::onClickQuit() {
    engine::Runtime::Get().RequestQuit();
}

void PausePanel::onClickWatchVideo() {
    SFXMgr::S()->Basic(BasicSound::Tap);
    // The flag describes the latest attempt, so each tap starts it from false.
    m_isWatchedVideo = false;
    ADMgr* ads = ADMgr::S();
    // Matched by ResumeBbanner in onClickDone; the failure path gets there too, through the result
    // box.
    ads->PauseBbanner();
    ads->AskForAVideo(kVideoSlot, false);
    ads->QueryForAVideo(kVideoSlot);
    if (!ads->ShowVideoAD(kVideoSlot, false)) {
        ShowResult(false);
        return;
    }
    engine::Handle<PausePanel> self(this);
    // The handle is tested before use, so a callback that finds the panel gone does not touch it.
    ads->AddRewardVideoListener(kVideoSlot, [self](bool watched, ADMgr::AdType) {
        if (!watched || !self) return;
        if (auto* data = DataManager::S()) {
            data->AddDailyTaskProgress(ConstData::eDailyTaskType::WatchVideo, 6);
            data->AddCoin(kWatchVideoReward, false);
        }
        self->ShowResult(true);
        self->m_isWatchedVideo = true;
    });
    TAData::Event::reward_ad_click click;
    click.ad_position = kVideoSlot;
    TAData::Event::Send(click);
}

void PausePanel::ShowResult(bool success) {
    // The box is reused between attempts, so each outcome also clears the parts that belong to the
    // other.
    GameUi::SetActive(m_goWatchResultDialog, true);
    if (success) {
        if (m_textContent) m_textContent->text("");
        if (m_imageRewardIcon) m_imageRewardIcon->Owner().SetActive(true);
        if (m_textRewardCount) m_textRewardCount->text("+ " + std::to_string(kWatchVideoReward));
    } else {
        if (m_imageRewardIcon) m_imageRewardIcon->Owner().SetActive(false);
        if (m_textRewardCount) m_textRewardCount->text("");
        if (m_textContent) m_textContent->text(engine::Localization::Translate("video is not available"));
    }
}

void PausePanel::onClickDone() {
    if (m_isWatchedVideo)
        SFXMgr::S()->Effect(EffectSound::AddCoin);
    else
        SFXMgr::S()->Basic(BasicSound::Tap);
    GameUi::SetActive(m_goWatchResultDialog, false);
    ADMgr::S()->ResumeBbanner();
}

void PausePanel::OnClosed() {
    QoBbannerDlg::OnClosed();
    // While the application shuts down, the messages and ad calls below are skipped.
    if (m_bQuitApplication || engine::Runtime::Get().IsQuitting()) return;
    Kestrel::EventSystem::S()->Send(Kestrel::eUICommonMessage::PlayAddCoinAction,
                                    Kestrel::ObjectArray{std::any(0)});
    ADMgr* ads = ADMgr::S();
    ads->ResumeBanner();
    ads->RemoveRewardVideoListener(kVideoSlot);
}

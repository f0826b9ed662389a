/*
 * Shows the result of a won deal, pays its coins and leads back to the main menu. OnOpened takes
 * the game's data, fills the texts, picks a video offer and starts the entrance, whose tweens
 * enable the buttons and pay the base reward. A rewarded video swaps that base for a multiple. A
 * reward box may also come up, by timer or on Done, depending on ClickDoneMode. Done, directly or
 * through the box's close callback, ends in CloseSelf, and OnClosed drops the registrations.
 * Timer, tween and ad callbacks hold an engine handle and test it, since the dialog may be gone
 * when they run.
 */
#include "table/ResultDialog.h"

#include "shop/CoinShopDialog.h"
#include "shop/ResultRewardDialog.h"

#include "ads/ADMgr.h"
#include "app/DataManager.h"
#include "app/PlayerStorageMgr.h"
#include "app/QoGameConfig.h"
#include "app/UIMgr.h"
#include "engine/Localization.h"
#include "engine/Runtime.h"
#include "engine/ui/RectTransform.h"
#include "framework/Log.h"
#include "framework/SFXMgr.h"
#include "framework/Timer.h"
#include "native/MvCB.h"
#include "native/TAData.h"
#include "native/XkJni.h"
#include "online/TaskBackup.h"
#include "screens/GuideMgr.h"
#include "screens/MoreGameCell.h"
#include "screens/TopPanel.h"
#include "screens/UIFBMessengerInviteDialog.h"
#include "table/ConstData.h"
#include "table/GameData.h"
#include "table/GameMgr.h"
#include "table/GameStatisticsData.h"
#include "table/GameStatisticsStore.h"
#include "table/GameUi.h"

using Kestrel::eGameMessage;
using Kestrel::EventSystem;
using Kestrel::ObjectArray;
using Kestrel::OnEvent;

namespace {

int TotalWins() {
    auto* s = PlayerStorageMgr::S();
    return s ? s->totalWinCount() : 0;
}

// Without a config the box is due at a count of 3.
int ResultBoxInterval() {
    auto* config = QoGameConfig::Current();
    return config ? config->GetResultBoxAppearInterval() : 3;
}

// True: the box comes up when Done is pressed. False: it opens by itself after a delay. True is
// also the value without a config.
bool ClickDoneMode() {
    auto* config = QoGameConfig::Current();
    return config ? config->GetResultBoxIsClickDoneMode() : true;
}

bool VideoAvailable(int slot) {
    auto* ads = ADMgr::S();
    ads->QueryForAVideo(slot);
    return ads->AskForAVideo(slot, true);
}

// The draw mode, 3 or 1 from the player's setting when there is no game data; it becomes the
// suffix of the key for today's statistics.
int DrawMode(const std::shared_ptr<GameData>& data) {
    if (data) return data->GameDifficulty();
    auto* s = PlayerStorageMgr::S();
    return s && s->isDrawThreeCard() ? 3 : 1;
}

} // namespace

// Three bands: 29 is still the low style, 30 to 79 the middle one, 80 and above the high one. The
// colour handed back points to a string literal, so the caller need not copy or free it.
void ResultDialog::BeatStyle(int percent, const char*& color, int& size) {
    if (percent < 30) {
        color = "FF6F6F";
        size = 40;
    } else if (percent >= 80) {
        color = "FFF600";
        size = 48;
    } else {
        color = "FFFFFF";
        size = 44;
    }
}

// OnOpened raises the stored count before this is asked: with an interval of 3, a stored 2 becomes
// 3 on opening and the box is due. IsIAPNoAD switches the box off whatever the count.
bool ResultDialog::BoxDue() const {
    auto* s = PlayerStorageMgr::S();
    return s && s->countTimesOfResultBox() >= ResultBoxInterval() && !XkJni::IsIAPNoAD();
}

// ---------------------------------------------------------------- opening

void ResultDialog::OnOpened() {
    QoBbannerDlg::OnOpened();
    if (auto* s = PlayerStorageMgr::S()) s->countTimesOfResultBox(s->countTimesOfResultBox() + 1);
    SFXMgr::S()->Effect(EffectSound::GameWinDialog);
    // Taken before the texts and the red point are set up, because both read it. It can stay null,
    // and the methods below allow for that.
    if (auto* mgr = GameMgr::Peek()) m_pGameData = mgr->m_pGameData;

    EventSystem::S()->Register(eGameMessage::RefreshGameStatRedPoint,
                               OnEvent(this, &ResultDialog::recvRefreshGameStatRedPoint));
    m_bRegistered = true;
    TAData::Event::ad_should_show ask;
    ask.ad_position = kSlotInterstitial;
    ask.ad_type = "fullscreen";
    TAData::Event::Send(ask);
    ADMgr::S()->ShowInterstitialAD(kSlotInterstitial, 0.3f);

    // Decided before SetUpButtons, which reads this button's active state to place the
    // cross-promotion row.
    if (m_buttonStat) m_buttonStat->Owner().SetActive(TotalWins() != 1);
    SetUpTexts();
    recvRefreshGameStatRedPoint(0, {});
    if (m_textPolicyInfo) m_textPolicyInfo->Owner().SetActive(XkJni::IsTestOn("TestADPolicy"));
    // The order matters: SetUpPolicyLine reads the video type chosen here, and PlayEntrance grows
    // the buttons back to the scales saved here.
    SetUpButtons();
    SetUpPolicyLine();
    PlayEntrance();
}

void ResultDialog::SetUpTexts() {
    if (m_textShowReward) m_textShowReward->text("+" + std::to_string(kBaseReward));
    // Without game data the type is None, so the badges and the beat line are hidden, and the
    // time, score and move texts keep what they had.
    auto type = m_pGameData ? m_pGameData->NewScoreType() : ConstData::eNewRecordType::None;
    if (m_pGameData) {
        if (m_textShowTimeText)
            m_textShowTimeText->text(DataManager::GetMinSecString(m_pGameData->PlayedTime()));
        if (m_textShowScoreText) m_textShowScoreText->text(std::to_string(m_pGameData->Score()));
        if (m_textShowMoveText) m_textShowMoveText->text(std::to_string(m_pGameData->Moves()));
    }
    using T = ConstData::eNewRecordType;
    bool scoreRecord = type == T::BestHistoryScore || type == T::BestTodayScore;
    GameUi::SetActive(m_goBestScore, scoreRecord);
    GameUi::SetActive(m_goBestMoves, type == T::BestTodayMove);
    GameUi::SetActive(m_goBestTime, type == T::BestTodayTime);
    if (!m_textBeatInfo) return;
    engine::SceneObject* line = m_textBeatInfo->Owner().Parent();
    // The percentage compares scores, so a record in moves or time hides the whole line, parent
    // included.
    if (!scoreRecord) {
        if (line) line->SetActive(false);
        return;
    }
    if (line) line->SetActive(true);
    // Uses RealScore, whereas the score text shows Score. Without a data manager it falls to 0,
    // the low style; 85 would read 85% in FFF600 at size 48.
    int percent =
        DataManager::S() && m_pGameData ? DataManager::S()->GetScorePercent(m_pGameData->RealScore()) : 0;
    const char* color = "FFFFFF";
    int size = 44;
    BeatStyle(percent, color, size);
    std::string rich = std::string("<color=#") + color + "><size=" + std::to_string(size) + ">" +
                       std::to_string(percent) + "%</size></color>";
    m_textBeatInfo->text(Kestrel::Format(engine::Localization::Translate("BeatInfo"), rich));
}

// Runs both as the event handler and as a direct call from OnOpened for the first state, so
// neither argument is used. With nothing stored for today the point is hidden.
void ResultDialog::recvRefreshGameStatRedPoint(int, const ObjectArray&) {
    if (!m_imageRedPoint) return;
    auto today = GameStatisticsStore::GetTodayGameStatisticsDataByKey(GameStatisticsData::kTodayPrefix +
                                                                      std::to_string(DrawMode(m_pGameData)));
    m_imageRedPoint->Owner().SetActive(today && today->haveNewRecord());
}

void ResultDialog::SetUpButtons() {
    if (m_buttonStat) m_buttonStat->onClick.Set(this, [this] { onClickStat(); });
    if (m_buttonShowDone) {
        m_buttonShowDone->onClick.Set(this, [this] { onClickDone(); });
        // The scale is saved before it is set to zero; PlayEntrance and
        // onCloseRewardDialogCallBack restore from the saved value. The button stays disabled
        // until its tween ends, so a tap during the entrance does nothing.
        m_vecShowButtonDoneScale = m_buttonShowDone->Owner().LocalScale();
        m_buttonShowDone->interactable(false);
        m_buttonShowDone->Owner().SetLocalScale({0, 0, 1});
    }
    if (m_buttonShowFreeCoin) {
        m_buttonShowFreeCoin->onClick.Set(this, [this] { onClickVideo(); });
        m_vecShowButtonFreeCoinScale = m_buttonShowFreeCoin->Owner().LocalScale();
        m_buttonShowFreeCoin->interactable(false);
        m_buttonShowFreeCoin->Owner().SetLocalScale({0, 0, 1});
    }
    if (m_shareButton) m_shareButton->onClick.Set(this, [this] { onClickShare(); });
    if (m_buttonRemoveAds) {
        ButtonRemoveAds::AttachTo(m_buttonRemoveAds.Get()); // opens the sale bundle
        // Hidden here, and shown again by PlayEntrance if its conditions hold.
        m_buttonRemoveAds->Owner().SetActive(false);
    }

    auto* config = QoGameConfig::Current();
    bool shareOpen = config ? config->GetShareIsOpen() : true;
    // Sharing starts with the fourth win; a missing config counts as open.
    if (m_shareButton) m_shareButton->Owner().SetActive(shareOpen && TotalWins() > 3);

    // The cross-promotion row is shown only under the statistics button with entries to show.
    bool statShown = m_buttonStat && m_buttonStat->Owner().ActiveSelf();
    bool noBbanner = !m_goHasBbanner || !m_goHasBbanner->ActiveSelf();
    bool moreGames = noBbanner && statShown && !MvCB::GetMoreGames().empty() && DataManager::S() &&
                     DataManager::S()->CanShowMoreGameIcon(true);
    GameUi::SetActive(m_goMoreGameFrame, moreGames);
    if (moreGames) FillMoreGames();
    // With neither the row nor the Bbanner taking up room, the frame moves down by 50 and the
    // score block goes to its anchor point.
    if (!moreGames && noBbanner) {
        if (m_goInnerFrame) {
            engine::Vec3 p = m_goInnerFrame->LocalPosition();
            m_goInnerFrame->SetLocalPosition({p.x, p.y - 50, p.z});
        }
        if (m_goScoreData)
            if (auto* rt = engine::RectTransform::Of(m_goScoreData.Get())) rt->anchoredPosition({0, 0});
    }

    auto* data = DataManager::S();
    // The offers are tried in a fixed order: the guided one, which plays no ad, then the high slot
    // at 7 times, then the normal slot at 5 times, and last no button at all. A later slot is
    // queried only when the earlier ones did not apply.
    if (data && data->NeedShowForceGuide(ConstData::eForceGuides::ResultDoubleAD)) {
        m_videoButtonType = VideoButtonType::GuideVideo;
        m_nMultiple = 5;
        GameUi::SetActive(m_goVideoButtonVideoIcon, false);
        if (m_goVideoButtonCoinIcon) {
            engine::Vec3 p = m_goVideoButtonCoinIcon->LocalPosition();
            m_goVideoButtonCoinIcon->SetLocalPosition({p.x - 30, p.y, p.z});
        }
        if (m_textMultiple) {
            engine::Vec3 p = m_textMultiple->Owner().LocalPosition();
            m_textMultiple->Owner().SetLocalPosition({p.x - 10, p.y, p.z});
        }
    } else if (VideoAvailable(kSlotHigh)) {
        m_videoButtonType = VideoButtonType::High;
        m_nMultiple = 7;
        // The timed form of the reward box: it is set only when a high slot video is ready and the
        // box is due. In the other mode onClickDone makes a similar check.
        if (!ClickDoneMode() && BoxDue()) {
            engine::Handle<ResultDialog> self(this);
            m_nTimerID = Kestrel::Timer::S()->Post2Scale(
                [self](int) {
                    if (!self) return;
                    // Cleared first, because this timer has fired and later code takes any id
                    // other than -1 as one to cancel.
                    self->m_nTimerID = -1;
                    self->OpenRewardBox();
                },
                1.5);
        }
    } else if (VideoAvailable(kSlotNormal)) {
        m_videoButtonType = VideoButtonType::Normal;
        m_nMultiple = 5;
    } else {
        m_videoButtonType = VideoButtonType::None;
        HideVideoButton();
    }
    if (m_textMultiple) m_textMultiple->text("x" + std::to_string(m_nMultiple));
}

// Leaves Done as the single button: its x becomes 0 and its height on the screen is kept. It is
// widened only when no Bbanner is showing. Used when no video is on offer and again after a
// multiple has been granted.
void ResultDialog::HideVideoButton() {
    if (m_buttonShowFreeCoin) m_buttonShowFreeCoin->Owner().SetActive(false);
    if (!m_buttonShowDone) return;
    engine::SceneObject& done = m_buttonShowDone->Owner();
    if (auto* rt = engine::RectTransform::Of(&done)) {
        rt->anchoredPosition({0, rt->anchoredPosition().y});
        bool noBbanner = !m_goHasBbanner || !m_goHasBbanner->ActiveSelf();
        if (noBbanner) rt->sizeDelta({420, 94});
    } else {
        engine::Vec3 p = done.LocalPosition();
        done.SetLocalPosition({0, p.y, p.z});
    }
}

void ResultDialog::SetUpPolicyLine() {
    if (!m_textPolicyInfo) return;
    auto* ads = ADMgr::S();
    std::string line;
    // The first match wins, so Inactive hides a running guide. With an open level of 5, 3 wins
    // give 4 and read Inactive, while 4 wins give 5 and go on to the next tests.
    if (TotalWins() + 1 < ads->GetADOpenLevel(kSlotHigh))
        line = "Inactive";
    else if (m_videoButtonType == VideoButtonType::GuideVideo)
        line = "Guide";
    else if (ads->GetVideoADType(kSlotHigh) == ADMgr::AdType::CoolDownTime)
        line = "Cooldown";
    else
        line = "Policy: " + ads->GetUsingADPolicyIndexInTest(kSlotHigh);
    m_textPolicyInfo->text(line);
}

void ResultDialog::PlayEntrance() {
    // The caption count sets the rhythm. With 4 captions they start at 0.2, 0.25, 0.3 and 0.35,
    // the row and the video button at 0.4, and Done at 0.5, ending at 0.8.
    const int n = static_cast<int>(m_listCaptions.size());
    engine::Handle<ResultDialog> self(this);
    if (m_goInnerFrame) {
        engine::Vec3 s = m_goInnerFrame->LocalScale();
        // Flattened in y only, so the frame unfolds vertically while its width stays as laid out.
        m_goInnerFrame->SetLocalScale({s.x, 0, s.z});
        engine::Tweens::Scale(*m_goInnerFrame, engine::Vec3{s.x, 1, s.z}, 0.25)
            .SetEase(engine::Ease::OutBack);
    }
    bool moreGames = m_goMoreGameFrame && m_goMoreGameFrame->ActiveSelf();
    if (moreGames) {
        engine::Vec3 s = m_goMoreGameFrame->LocalScale();
        m_goMoreGameFrame->SetLocalScale({s.x, 0, s.z});
        engine::Tweens::Scale(*m_goMoreGameFrame, engine::Vec3{s.x, 1, s.z}, 0.25)
            .SetDelay(n * 0.05 + 0.2)
            .SetEase(engine::Ease::OutBack);
    }
    for (int i = 0; i < n; ++i) {
        engine::SceneObject* caption = m_listCaptions[static_cast<size_t>(i)].Get();
        if (!caption) continue;
        caption->SetLocalScale({0, 0, 1});
        engine::Tweens::Scale(*caption, 1.0f, 0.25).SetDelay(i * 0.05 + 0.2).SetEase(engine::Ease::OutBack);
    }
    if (m_buttonShowDone) {
        engine::Tweens::Scale(m_buttonShowDone->Owner(), m_vecShowButtonDoneScale, 0.3)
            .SetDelay(n * 0.1 + 0.1)
            .SetEase(engine::Ease::OutBack)
            .OnComplete([self] {
                if (!self || !self->m_buttonShowDone) return;
                self->m_buttonShowDone->interactable(true);
                // The base reward is paid as Done becomes usable, not when it is clicked, so
                // onClickDone adds no coins. OnVideoRewarded counts on this payment when it takes
                // the base back.
                self->m_bBaseRewardPaid = true;
                if (auto* data = DataManager::S()) data->PayWinCoins(kBaseReward, true);
            });
    }
    // HideVideoButton may have switched the button off during set-up; then there is nothing to
    // grow or enable.
    if (m_buttonShowFreeCoin && m_buttonShowFreeCoin->Owner().ActiveSelf()) {
        engine::Tweens::Scale(m_buttonShowFreeCoin->Owner(), m_vecShowButtonFreeCoinScale, 0.3)
            .SetDelay(n * 0.05 + 0.2)
            .SetEase(engine::Ease::OutBack)
            .OnComplete([self] {
                if (!self || !self->m_buttonShowFreeCoin) return;
                self->m_buttonShowFreeCoin->interactable(true);
                // The guide waits for the end of the tween, so it points at a button that has its
                // full size and accepts the tap.
                if (self->m_videoButtonType == VideoButtonType::GuideVideo)
                    GuideMgr::S()->ProcessForceGuides(
                        static_cast<int>(ConstData::eForceGuides::ResultDoubleAD),
                        self->m_buttonShowFreeCoin.Get(), false, 180, 0, {0, 0});
            });
    }
    auto* config = QoGameConfig::Current();
    bool removeAdsActive = config ? config->GetRemoveAdsButtonIsActive() : false;
    // Needs at least three wins, no ad-free purchase and a config that asks for it; without a
    // config the button stays hidden.
    if (m_buttonRemoveAds && !XkJni::IsIAPNoAD() && TotalWins() > 2 && removeAdsActive) {
        m_buttonRemoveAds->Owner().SetActive(true);
        m_buttonRemoveAds->Owner().SetLocalScale({0, 0, 1});
        engine::Tweens::Scale(m_buttonRemoveAds->Owner(), 1.0f, 0.5).SetDelay(n * 0.1 + 0.15);
    }
}

// ---------------------------------------------------------------- buttons

void ResultDialog::onClickVideo() {
    SFXMgr::S()->Basic(BasicSound::Tap);
    // Stops the timed reward box, so it does not open on top of the video or the reward just
    // chosen.
    if (m_nTimerID != -1) {
        Kestrel::Timer::S()->Cancel(m_nTimerID);
        m_nTimerID = -1;
    }
    switch (m_videoButtonType) {
    case VideoButtonType::GuideVideo:
        // The guided offer is granted at once with no ad, through the same method that real videos
        // report to.
        OnVideoRewarded(true);
        break;
    case VideoButtonType::High:
    case VideoButtonType::Normal: {
        int slot = m_videoButtonType == VideoButtonType::High ? kSlotHigh : kSlotNormal;
        // The listener and the click event follow only when the ad manager reports the video as
        // shown; otherwise the button stays and can be tapped again.
        if (ADMgr::S()->ShowVideoAD(slot, true)) {
            engine::Handle<ResultDialog> self(this);
            ADMgr::S()->AddRewardVideoListener(slot, [self](bool result, ADMgr::AdType) {
                if (self) self->OnVideoRewarded(result);
            });
            TAData::Event::reward_ad_click click;
            click.ad_position = slot;
            TAData::Event::Send(click);
        }
        break;
    }
    case VideoButtonType::None:
        break;
    }
}

void ResultDialog::OnVideoRewarded(bool result) {
    // A failed or cancelled video changes nothing: the base reward stays paid and the offer stays
    // on screen.
    if (!result || m_bApplicationQuit) return;
    int multiple = 5;
    // The guided offer skips this block because no video ran: no daily task progress and no
    // Bbanner to resume. Its multiple stays 5.
    if (m_videoButtonType != VideoButtonType::GuideVideo) {
        if (auto* data = DataManager::S())
            data->AddDailyTaskProgress(ConstData::eDailyTaskType::WatchVideo, 6);
        ADMgr::S()->ResumeBbanner();
        multiple = m_videoButtonType == VideoButtonType::High ? 7 : 5;
    }
    m_nMultiple = multiple;
    if (auto* data = DataManager::S()) {
        // The base reward is in already: take it back quietly and pay the whole amount on display.
        data->AddCoin(-kBaseReward, false);
        // Taking back one base and adding the multiple leaves the whole amount, not base plus
        // multiple: for the high slot, -1 and +7 bases on top of the base paid earlier make 7 in
        // total.
        data->AddCoin(multiple * kBaseReward, true);
    }
    if (m_textShowReward) m_textShowReward->text("+" + std::to_string(multiple * kBaseReward));
    HideVideoButton(); // Done alone, in the middle
    // Makes onClickDone skip the reward box, so a player who has had a multiple is not offered
    // another.
    m_multipleVideoIsWatched = true;
}

void ResultDialog::onClickDone() {
    if (m_bClosing) return;
    int wins = TotalWins();
    // Backs up on wins 3, 6, 9 and so on; the test for more than zero matters because 0 % 3 is 0
    // too.
    if (wins > 0 && wins % 3 == 0)
        if (TaskBackup* backup = TaskBackup::S()) backup->BackupWithDeviceID();
    if (ClickDoneMode()) {
        if (m_buttonShowDone) m_buttonShowDone->interactable(false);
        CancelInvoke();
        bool boxDue = !m_multipleVideoIsWatched && BoxDue();
        // Asked again here, since availability may have changed while the dialog was open. The
        // answer replaces the type chosen in SetUpButtons.
        if (boxDue)
            m_videoButtonType = VideoAvailable(kSlotHigh) ? VideoButtonType::High : VideoButtonType::None;
        if (boxDue && m_videoButtonType == VideoButtonType::High) {
            auto* ads = ADMgr::S();
            // From here on the box takes over, so video results for these slots should no longer
            // reach OnVideoRewarded.
            ads->RemoveRewardVideoListener(kSlotNormal);
            ads->RemoveRewardVideoListener(kSlotHigh);
            // The reward dialog tells this dialog when it closes; the result stays until then.
            if (OpenRewardBox()) return;
            engine::Log::Warning("game", "the reward box cannot be opened");
        }
        // No reward box to wait for: Done closes the result.
    }
    CloseSelf();
}

// Returns true once the box is open and holds the close callback. The lambda writes to the local
// ready by reference, so this relies on OpenDialog running it before it returns.
bool ResultDialog::OpenRewardBox() {
    engine::Handle<ResultDialog> self(this);
    bool ready = false;
    GameUi::OpenDialog(GameUi::Dialog::ResultRewardDialog, [self, &ready](engine::SceneObject* o) {
        auto* box = o ? o->GetComponent<ResultRewardDialog>() : nullptr;
        if (!box) return;
        ready = true;
        box->SetCloseCallback([self](bool watched) {
            if (ResultDialog* result = self.Get()) result->onCloseRewardDialogCallBack(watched);
        });
    });
    // A box that cannot tell this dialog when it closes would leave the result waiting for ever.
    if (!ready) GameUi::CloseDialog(GameUi::Dialog::ResultRewardDialog);
    return ready;
}

void ResultDialog::CloseSelf() {
    // Set first, so another tap on Done while the dialog goes away is ignored and does not start a
    // second backup or box.
    m_bClosing = true;
    CancelInvoke();
    if (m_nTimerID != -1) {
        Kestrel::Timer::S()->Cancel(m_nTimerID);
        m_nTimerID = -1;
    }
    SFXMgr::S()->Basic(BasicSound::CloseDialog);
    // Closing by id would hit whichever result dialog is registered, so this is done only when
    // that one is this object; otherwise the object destroys itself.
    if (GameUi::OpenedDialog(GameUi::Dialog::ResultDialog) == &Owner())
        GameUi::CloseDialog(GameUi::Dialog::ResultDialog);
    else
        engine::SceneObject::Destroy(&Owner());
}

void ResultDialog::onCloseRewardDialogCallBack(bool watched) {
    if (m_bApplicationQuit) return;
    // Brings both buttons back to full size and use: onClickDone disabled Done, and the box may
    // have opened before the entrance tweens were through.
    if (m_buttonShowDone) {
        m_buttonShowDone->Owner().SetLocalScale(m_vecShowButtonDoneScale);
        m_buttonShowDone->interactable(true);
    }
    if (m_buttonShowFreeCoin) {
        m_buttonShowFreeCoin->Owner().SetLocalScale(m_vecShowButtonFreeCoinScale);
        m_buttonShowFreeCoin->interactable(true);
    }
    // In this mode the box was opened by Done, so the result closes whether or not the video was
    // watched.
    if (ClickDoneMode()) {
        CloseSelf();
        return;
    }
    // In the timed mode the result stays open. A watched video updates the amount shown and the
    // flag, and no coins are added here; an unwatched one leaves the offer available.
    if (watched) {
        m_nMultiple = 7;
        if (m_textShowReward) m_textShowReward->text("+" + std::to_string(7 * kBaseReward));
        HideVideoButton(); // Done alone, in the middle
        m_multipleVideoIsWatched = true;
    } else if (m_buttonShowFreeCoin) {
        m_buttonShowFreeCoin->Owner().SetActive(true);
    }
}

void ResultDialog::onClickStat() {
    SFXMgr::S()->Basic(BasicSound::OpenDialog);
    GameUi::OpenDialog(GameUi::Dialog::SolitaireDailyStatisticsDialog, nullptr);
    // Cleared at once on opening the statistics; a later refresh event can bring the point back.
    if (m_imageRedPoint) m_imageRedPoint->Owner().SetActive(false);
}

void ResultDialog::FillMoreGames() {
    engine::RectTransform* content = m_scrollMoreGames ? m_scrollMoreGames->content() : nullptr;
    if (!content) return;
    const std::string cellTemplate =
        UIMgr::GetCommonUITemplateByName(Kestrel::eUICommonClassName::MoreGameCell);
    constexpr float kStep = 130, kScale = 0.4f;
    // Cells are placed by their centres, counted from the left edge because of the anchors below.
    // Three entries sit at 65, 195 and 325; x ends at 455, and taking off half a step gives a
    // content width of 390, three steps.
    float x = kStep / 2;
    for (const MvCBItemMoreGame& item : MvCB::GetMoreGames()) {
        engine::SceneObject* o = engine::Templates::Instantiate(cellTemplate, &content->Owner());
        auto* cell = o ? o->GetComponent<MoreGameCell>() : nullptr;
        if (!cell) {
            // An instance without the expected component is removed again before the filling
            // stops, so no empty cell remains in the row.
            if (o) engine::SceneObject::Destroy(o);
            return;
        }
        if (auto* rt = engine::RectTransform::Of(o)) {
            rt->SetAnchors({0, 0.5f}, {0, 0.5f});
            rt->anchoredPosition({x, 0});
        }
        o->SetLocalScale({kScale, kScale, 1});
        cell->InitData(item, false);
        x += kStep;
    }
    engine::Vec2 size = content->sizeDelta();
    content->sizeDelta({x - kStep / 2, size.y});
}

void ResultDialog::onClickShare() {
    UIFBMessengerInviteDialog::Show(
        m_shareButton ? engine::RectTransform::Of(&m_shareButton->Owner()) : nullptr, true);
}

// ---------------------------------------------------------------- closing

void ResultDialog::OnClosed() {
    // On application quit the rest is skipped after the base class has closed, so the managers
    // used below are not called during shutdown.
    CancelInvoke();
    QoBbannerDlg::OnClosed();
    if (m_bApplicationQuit) return;
    // CloseSelf has already cancelled the timer and set -1; this covers a close that did not come
    // through it.
    if (m_nTimerID != -1)
        if (auto* timer = Kestrel::Timer::Peek()) timer->Cancel(m_nTimerID);
    m_nTimerID = -1;
    // Unregisters only what OnOpened registered, so a dialog closed before that point does not
    // remove a handler it never added.
    if (m_bRegistered)
        EventSystem::S()->UnRegister(eGameMessage::RefreshGameStatRedPoint,
                                     OnEvent(this, &ResultDialog::recvRefreshGameStatRedPoint));
    auto* ads = ADMgr::S();
    ads->RemoveRewardVideoListener(kSlotNormal);
    ads->RemoveRewardVideoListener(kSlotHigh);
    if (auto* top = GameUi::Top()) top->AutoHideMenu();
    if (auto* mgr = GameMgr::Peek()) mgr->EnterMainMenu(false);
}

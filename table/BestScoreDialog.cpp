/*
 * Plays one of two animated displays, the record or the experience, and closes the dialog at its
 * end. m_nShowingStatus says which is running: 1 for the record, 2 for the experience, 0 for none.
 * Each display chains its tweens through completion callbacks; the record ends by sending
 * ProcessBestScoreOver, the experience by running the caller's callback in FinishExp. A skip stops
 * the tweens kept in m_tweens and the pending timer, then goes to the same ending at once.
 */
#include "table/BestScoreDialog.h"

#include "app/DataManager.h"
#include "app/PlayerStorageMgr.h"
#include "engine/Localization.h"
#include "framework/EventSystem.h"
#include "framework/Log.h"
#include "framework/SFXMgr.h"
#include "framework/Timer.h"
#include "table/ConstData.h"
#include "table/GameData.h"
#include "table/GameMgr.h"
#include "table/GameStatisticsData.h"
#include "table/GameStatisticsStore.h"
#include "table/GameUi.h"

namespace {

using engine::Localization;

void SetText(const engine::Handle<engine::Text>& t, const std::string& text) {
    if (t) t->text(text);
}

// The loaded deal decides the mode; the stored setting counts only when there is none, and without
// storage the mode is 1.
int DrawMode() {
    if (auto* mgr = GameMgr::Peek())
        if (mgr->m_pGameData) return mgr->m_pGameData->GameDifficulty();
    auto* s = PlayerStorageMgr::S();
    return s && s->isDrawThreeCard() ? 3 : 1;
}

} // namespace

void BestScoreDialog::OnCreate() {
    if (m_buttonSkip) m_buttonSkip->onClick.Add(this, [this] { onClickSkip(); });
}

void BestScoreDialog::ShowNewRecords(int recordType) {
    m_nShowingStatus = 1;
    GameUi::SetActive(m_goNewRecords, true);
    GameUi::SetActive(m_goSpecialWinRewrad, false);

    // The draw mode is part of the key, so draw-one and draw-three results are looked up
    // separately. The result may be null, in which case the values below show as 0.
    auto today = GameStatisticsStore::GetTodayGameStatisticsDataByKey(GameStatisticsData::kTodayPrefix +
                                                                      std::to_string(DrawMode()));
    auto* storage = PlayerStorageMgr::S();
    using T = ConstData::eNewRecordType;
    auto titles = [this](const std::string& a, const std::string& b) {
        SetText(m_textNewRecordTitles[0], Localization::Translate(a));
        SetText(m_textNewRecordTitles[1], Localization::Translate(b));
    };
    // The first win of the day takes precedence over the record type: both titles carry the same
    // text and no value is shown.
    if (storage && storage->todayWinCount() == 1) {
        titles("TodayFirstWin", "TodayFirstWin");
        SetText(m_textScore, "");
    } else {
        switch (static_cast<T>(recordType)) {
        // The value can come from today's data because a score that tops all history also tops
        // today.
        case T::BestHistoryScore:
            titles("Highest Score in History1", "Highest Score in History2");
            SetText(m_textScore, std::to_string(today ? today->bestScore() : 0));
            break;
        case T::BestTodayScore:
            titles("Highest Score Today1", "Highest Score Today2");
            SetText(m_textScore, std::to_string(today ? today->bestScore() : 0));
            break;
        case T::BestTodayMove:
            titles("Fewest Moves Today1", "Fewest Moves Today2");
            SetText(m_textScore, std::to_string(today ? today->fewestMoves() : 0));
            break;
        case T::BestTodayTime:
            titles("Shortest Time Today1", "Shortest Time Today2");
            SetText(m_textScore, DataManager::GetMinSecString(today ? today->shorestTime() : 0));
            break;
        case T::None:
            break;
        }
    }
    SFXMgr::S()->Effect(EffectSound::NewRecord);

    for (auto& title : m_textNewRecordTitles) {
        if (!title) continue;
        title->Owner().SetLocalScale({0, 0, 1});
        m_tweens.push_back(
            engine::Tweens::Scale(title->Owner(), 1.0f, 0.5).SetEase(engine::Ease::OutBack).Self());
    }
    GameUi::SetActive(m_goLight, true);
    // The automatic close hangs on the score text's tween, so without that text the record stays
    // until it is skipped.
    if (!m_textScore) return;
    m_textScore->Owner().SetLocalScale({0, 0, 1});
    engine::Handle<BestScoreDialog> self(this);
    auto& value =
        engine::Tweens::Scale(m_textScore->Owner(), 1.0f, 0.5).SetDelay(0.3).SetEase(engine::Ease::OutBack);
    // Timed from the start: 0.3 s delay, 0.5 s growth, 2.5 s stay and 0.2 s shrinking, so the
    // dialog closes after about 3.5 s.
    value.OnComplete([self] {
        if (!self) return;
        auto& shrink = engine::Tweens::Scale(self->Owner(), 0.0f, 0.2).SetDelay(kRecordStay);
        shrink.OnComplete([self] {
            if (!self) return;
            self->m_nShowingStatus = 0;
            self->Close();
            Kestrel::EventSystem::S()->Send(Kestrel::eGameMessage::ProcessBestScoreOver);
        });
        // The shrink is kept as well, so that a skip during the stay stops it before it can close
        // the dialog and send the message again.
        self->m_tweens.push_back(shrink.Self());
    });
    m_tweens.push_back(value.Self());
}

void BestScoreDialog::ShowWinAddExp(int exp, engine::Vec3 targetPosition, WinAddExpCallback callback) {
    m_nShowingStatus = 2;
    SFXMgr::S()->Effect(EffectSound::GetPlayerExp);
    GameUi::SetActive(m_goNewRecords, false);
    GameUi::SetActive(m_goSpecialWinRewrad, true);
    SetText(m_textExp, "+" + std::to_string(exp));
    m_vecTargetPosition = targetPosition;
    m_pShowWinAddExpCallback = std::move(callback);
    double delay = kExpStay;

    // Only experience above the normal amount for one game brings the light, the win line and the
    // longer stay; an amount equal to it gets the short display.
    if (exp > DataManager::ONE_GAME_EXP) {
        GameUi::SetActive(m_goLight, true);
        if (m_textSpecialWin) {
            m_textSpecialWin->Owner().SetActive(true);
            int today = PlayerStorageMgr::S() ? PlayerStorageMgr::S()->todayWinCount() : 0;
            m_textSpecialWin->text(Kestrel::Format(Localization::Translate("Win of the day"), today));
            m_textSpecialWin->Owner().SetLocalScale({0, 0, 1});
            m_tweens.push_back(engine::Tweens::Scale(m_textSpecialWin->Owner(), 1.0f, 0.3)
                                   .SetEase(engine::Ease::OutBack)
                                   .Self());
        }
        delay = kSpecialWinStay;
    } else if (m_textSpecialWin) {
        m_textSpecialWin->Owner().SetActive(false);
    }

    if (!m_goExpScaleArea) return;
    m_goExpScaleArea->SetLocalScale({0, 0, 1});
    engine::Handle<BestScoreDialog> self(this);
    auto& grow = engine::Tweens::Scale(*m_goExpScaleArea, 1.0f, 0.3).SetEase(engine::Ease::OutBack);
    grow.OnComplete([self, delay] {
        if (!self) return;
        // The stay starts after the 0.3 s growth, giving about 1.3 s in all, or 2.8 s with the win
        // line. The ID is kept for cancelling and reset to -1 once the timer has fired.
        self->m_nTimerID = Kestrel::Timer::S()->Post2Scale(
            [self](int) {
                if (!self) return;
                self->m_nTimerID = -1;
                self->FinishExp(false);
            },
            delay);
    });
    m_tweens.push_back(grow.Self());
}

void BestScoreDialog::FinishExp(bool skipped) {
    m_nShowingStatus = 0;
    SFXMgr::S()->Effect(EffectSound::AddExp);
    GameUi::FlyExpIcon({0, 0, 0}, m_vecTargetPosition);
    // The callback is moved to a local because Close may destroy this dialog. From there on no
    // member is touched, and the callback may open other dialogs.
    WinAddExpCallback callback = std::move(m_pShowWinAddExpCallback);
    m_pShowWinAddExpCallback = nullptr;
    Close();
    if (callback) callback(skipped);
}

void BestScoreDialog::onClickSkip() {
    if (m_nShowingStatus == 2) {
        for (auto& t : m_tweens)
            if (t) t->Kill();
        m_tweens.clear();
        // Killed tweens leave their objects at whatever scale they had reached, so both are put at
        // full size.
        if (m_textSpecialWin) m_textSpecialWin->Owner().SetLocalScale({1, 1, 1});
        if (m_goExpScaleArea) m_goExpScaleArea->SetLocalScale({1, 1, 1});
        if (m_nTimerID != -1) {
            // A timer left pending would call FinishExp a second time.
            Kestrel::Timer::S()->Cancel(m_nTimerID);
            m_nTimerID = -1;
        }
        FinishExp(true);
    } else if (m_nShowingStatus == 1) {
        for (auto& t : m_tweens)
            if (t) t->Kill();
        m_tweens.clear();
        // With the status back at 0, a further tap before the object is gone does nothing.
        m_nShowingStatus = 0;
        Close();
        Kestrel::EventSystem::S()->Send(Kestrel::eGameMessage::ProcessBestScoreOver);
    }
}

void BestScoreDialog::Close() {
    // A dialog that GameUi has on record is closed through it, so that its record is updated; one
    // placed otherwise destroys its own object.
    if (GameUi::OpenedDialog(GameUi::Dialog::BestScoreDialog) == &Owner())
        GameUi::CloseDialog(GameUi::Dialog::BestScoreDialog);
    else
        engine::SceneObject::Destroy(&Owner());
}

void BestScoreDialog::OnDestroy() {
    if (m_bApplicationQuit) return;
    // A timer still pending is cancelled with its owner. Peek is tested because the timer service
    // may already be gone.
    if (m_nTimerID != -1)
        if (auto* timer = Kestrel::Timer::Peek()) timer->Cancel(m_nTimerID);
    m_nTimerID = -1;
}

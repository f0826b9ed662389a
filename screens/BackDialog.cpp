/*
 * Chooses one of two ready-made button layouts at opening, by whether a banner is available, and
 * afterwards works through the m_buttonShow handles of the chosen one. Opening sends
 * TriggerGameUpdate with false and Close sends it with true, so the two have to stay paired. Each
 * click handler calls Close first and then turns to GameMgr to restart or leave the deal.
 */
#include "screens/BackDialog.h"

#include "ads/ADMgr.h"
#include "app/PlayerStorageMgr.h"
#include "engine/Localization.h"
#include "engine/Time.h"
#include "engine/ui/RectTransform.h"
#include "framework/EventSystem.h"
#include "framework/SFXMgr.h"
#include "framework/Timer.h"
#include "meta/DailyChallengePanel.h"
#include "native/QoAdjust.h"
#include "screens/ScreenNav.h"
#include "table/GameData.h"
#include "table/GameMgr.h"
#include "table/GameUi.h"

using Kestrel::eGameMessage;
using Kestrel::EventSystem;
using Kestrel::ObjectArray;

namespace {

int Moves() {
    auto* mgr = GameMgr::Peek();
    return mgr && mgr->m_pGameData ? mgr->m_pGameData->Moves() : 0;
}

bool InChallenge() {
    auto* mgr = GameMgr::Peek();
    return mgr && mgr->GameDealType() == eGameDealType::Challenge;
}

// Switches the group around the button, so that whatever else the group holds goes with it. A
// button without a parent is left as it is.
void ParentActive(const engine::Handle<engine::Button>& b, bool active) {
    if (b && b->Owner().Parent()) b->Owner().Parent()->SetActive(active);
}

} // namespace

void BackDialog::OnOpened() {
    QoBbannerDlg::OnOpened();
    bool banner = ADMgr::S()->AskForABBanner(kBBannerSlot, true);
    int i = banner ? 1 : 0;
    GameUi::SetActive(m_goHasAD, banner);
    GameUi::SetActive(m_goNoAD, !banner);
    // The banner is placed half a second after opening. The dialog may be gone by then, hence the
    // handle, and the id returns to -1 so that OnClosed does not cancel a timer that has already
    // fired.
    if (auto* timer = Kestrel::Timer::S(); banner && timer) {
        engine::Handle<BackDialog> self(this);
        m_bannerTimer = timer->Post2Really(
            [self](int) {
                if (!self) return;
                self->m_bannerTimer = -1;
                if (self->m_goBbanerArea)
                    self->ShowBbannerAd(engine::RectTransform::Of(self->m_goBbanerArea.Get()), kBBannerSlot);
            },
            0.5);
    }
    m_buttonShowBack = m_buttonBacks[i];
    m_buttonShowReplay = m_buttonReplays[i];
    m_buttonShowHome = m_buttonHomes[i];
    m_textShowBack = m_textBack[i];
    if (m_buttonShowBack) m_buttonShowBack->onClick.Set(this, [this] { onClickBack(); });
    if (m_buttonShowReplay) m_buttonShowReplay->onClick.Set(this, [this] { onClickReplay(); });
    if (m_buttonShowHome) m_buttonShowHome->onClick.Set(this, [this] { onClickHome(); });
    if (m_buttonClose) m_buttonClose->onClick.Set(this, [this] { onClickClose(); });
    if (m_textShowBack)
        m_textShowBack->text(engine::Localization::Translate(InChallenge() ? "Back" : "New Deal"));
    // OnClosed measures from this moment how long the menu stayed open.
    m_nPauseTime = engine::Time::UnixNow();
    bool anyWin = PlayerStorageMgr::S()->totalWinCount() != 0;
    ParentActive(m_buttonShowBack, anyWin);
    ParentActive(m_buttonShowHome, anyWin);
    EventSystem::S()->Send(eGameMessage::TriggerGameUpdate, ObjectArray{std::any(false)});
}

void BackDialog::OnClosed() {
    if (m_bannerTimer != -1) {
        if (auto* timer = Kestrel::Timer::S()) timer->Cancel(m_bannerTimer);
        m_bannerTimer = -1;
    }
    QoBbannerDlg::OnClosed();
    // Back to a challenge deal after a while: its date again (not when the menu left the deal).
    auto* mgr = GameMgr::Peek();
    // The limit is strict: a menu opened at second 100 and closed at 105 sends nothing, closed at
    // 106 it sends the date.
    if (InChallenge() && mgr && mgr->IsInGame() && engine::Time::UnixNow() - m_nPauseTime > 5)
        EventSystem::S()->Send(eGameMessage::ShowChallengeDate);
}

void BackDialog::Close() {
    SFXMgr::S()->Basic(BasicSound::CloseDialog);
    // Only the instance that ScreenNav holds as its opened dialog is closed through it; another
    // one is destroyed directly, so that the registered dialog stays untouched.
    if (ScreenNav::OpenedDialogObject(Kestrel::eUIClassName::BackDialog) == &Owner())
        ScreenNav::CloseDialog(Kestrel::eUIClassName::BackDialog);
    else
        engine::SceneObject::Destroy(&Owner());
    EventSystem::S()->Send(eGameMessage::TriggerGameUpdate, ObjectArray{std::any(true)});
}

void BackDialog::onClickBack() {
    // Close may destroy the owner, so after it the handlers use singletons and free functions and
    // no member of the dialog.
    Close();
    QoAdjust::QuitGame();
    auto* mgr = GameMgr::S();
    if (!mgr) return;
    if (mgr->GameDealType() == eGameDealType::Challenge) {
        // The second argument tells whether at least one move was made; it is worked out before
        // EndGame runs, while the deal's data still holds the count.
        mgr->EndGame(false, Moves() > 0, false);
        mgr->EnterMainMenu(false);
        // The calendar comes back on the month of the deal just left, its latest unplayed day chosen.
        ScreenNav::SlideIn(Kestrel::eUIClassName::DailyChallengePanel, [](engine::SceneObject* panel) {
            if (auto* calendar = panel ? panel->GetComponent<DailyChallengePanel>() : nullptr)
                calendar->backFromGame = true;
        });
    } else {
        mgr->RestartGame(true, false);
    }
}

void BackDialog::onClickReplay() {
    Close();
    // The new deal in onClickBack makes the same call with true as the first argument; replay
    // passes false.
    if (auto* mgr = GameMgr::S()) mgr->RestartGame(false, false);
}

void BackDialog::onClickHome() {
    Close();
    QoAdjust::QuitGame();
    if (auto* mgr = GameMgr::S()) {
        mgr->EndGame(false, Moves() > 0, false);
        mgr->EnterMainMenu(false);
    }
}

void BackDialog::onClickClose() {
    Close();
}

#include "screens/BackDialog.h"

#include "framework/SFXMgr.h"
#include "table/GameData.h"
#include "table/GameMgr.h"
#include "table/GameUi.h"

namespace {
int Moves() {
    auto* mgr = GameMgr::Peek();
    return mgr && mgr->m_pGameData ? mgr->m_pGameData->Moves() : 0;
}
} // namespace

void BackDialog::OnOpened() {
    QoDialog::OnOpened();
    if (m_buttonHome) m_buttonHome->onClick.Set(this, [this] { onClickHome(); });
    if (m_buttonReplay) m_buttonReplay->onClick.Set(this, [this] { onClickReplay(); });
    if (m_buttonBack) m_buttonBack->onClick.Set(this, [this] { onClickBack(); });
    if (m_buttonClose) m_buttonClose->onClick.Set(this, [this] { onClickClose(); });
}

void BackDialog::Close() {
    if (GameUi::OpenedDialog(GameUi::Dialog::BackDialog) == &Owner())
        GameUi::CloseDialog(GameUi::Dialog::BackDialog);
    else
        engine::SceneObject::Destroy(&Owner());
}

void BackDialog::onClickHome() {
    SFXMgr::S()->Basic(BasicSound::Tap);
    Close();
    if (auto* mgr = GameMgr::S()) {
        mgr->EndGame(false, Moves() > 0, false);
        mgr->EnterMainMenu(false);
    }
}

void BackDialog::onClickReplay() {
    SFXMgr::S()->Basic(BasicSound::Tap);
    Close();
    if (auto* mgr = GameMgr::S()) mgr->RestartGame(false, false);
}

void BackDialog::onClickBack() {
    SFXMgr::S()->Basic(BasicSound::Tap);
    Close();
    auto* mgr = GameMgr::S();
    if (!mgr) return;
    if (mgr->GameDealType() == eGameDealType::Challenge) {
        mgr->EndGame(false, Moves() > 0, false);
        mgr->EnterMainMenu(false);
    } else {
        mgr->RestartGame(true, false);
    }
}

void BackDialog::onClickClose() {
    SFXMgr::S()->Basic(BasicSound::CloseDialog);
    Close();
}

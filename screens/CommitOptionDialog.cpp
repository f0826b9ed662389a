#include "screens/CommitOptionDialog.h"

#include "framework/SFXMgr.h"
#include "screens/InGameSettingDialog.h"
#include "screens/ScreenNav.h"
#include "table/GameMgr.h"

namespace {
void CloseSelf(engine::SceneObject& owner) {
    if (ScreenNav::OpenedDialogObject(Kestrel::eUIClassName::CommitOptionDialog) == &owner)
        ScreenNav::CloseDialog(Kestrel::eUIClassName::CommitOptionDialog);
    else
        engine::SceneObject::Destroy(&owner);
}
} // namespace

void CommitOptionDialog::OnStart() {
    if (m_buttonClose) m_buttonClose->onClick.Set(this, [this] { onClickClose(); });
    if (m_buttonDone) m_buttonDone->onClick.Set(this, [this] { onClickDone(); });
    if (m_buttonRestart) m_buttonRestart->onClick.Set(this, [this] { onClickRestart(); });
}

void CommitOptionDialog::onClickClose() {
    SFXMgr::S()->Basic(BasicSound::CloseDialog);
    CloseSelf(Owner());
}

void CommitOptionDialog::onClickDone() {
    SFXMgr::S()->Basic(BasicSound::Tap);
    CloseSelf(Owner());
}

void CommitOptionDialog::onClickRestart() {
    SFXMgr::S()->Basic(BasicSound::Tap);
    CloseSelf(Owner());
    InGameSettingDialog::CloseIfOpen();
    // The running deal ends as lost (recorded only when a move was made) and its cards are dealt
    // again in the new draw mode.
    if (auto* mgr = GameMgr::S()) mgr->RestartGame(false, false);
}

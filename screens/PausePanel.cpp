#include "screens/PausePanel.h"

#include "engine/Runtime.h"
#include "table/GameMgr.h"
#include "table/GameUi.h"

void PausePanel::Show(PanelType type) {
    s_type = type;
    s_shown = true;
    GameUi::OpenSystemPanel(GameUi::Panel::PausePanel, [type](engine::SceneObject* panel) {
        if (!panel) return;
        if (auto* p = panel->GetComponent<PausePanel>()) p->type(type);
    });
}

void PausePanel::ForceClose() {
    if (auto* mgr = GameMgr::Peek()) mgr->IsPausingByFull(false);
    engine::Runtime::Get().SetTimeScale(1);
    s_shown = false;
    GameUi::CloseSystemPanel(GameUi::Panel::PausePanel);
}

bool PausePanel::IsShown() {
    return s_shown;
}

void PausePanel::OnStart() {
    m_type = s_type;
}

void PausePanel::onClickStart() {
    ForceClose();
}

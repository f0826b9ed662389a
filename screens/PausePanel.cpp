#include "screens/PausePanel.h"

#include "engine/Localization.h"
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

void PausePanel::OnCreate() {
    if (m_buttonStart) m_buttonStart->onClick.Add(this, [this] { onClickStart(); });
}

void PausePanel::type(PanelType value) {
    m_type = value;
    if (m_textTitle)
        m_textTitle->text(engine::Localization::Translate(value == PanelType::Quit ? "Quit" : "Paused"));
}

void PausePanel::OnStart() {
    type(s_type);
}

void PausePanel::onClickStart() {
    ForceClose();
}

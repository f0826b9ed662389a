/*
 * Adds up frame time and fires a one-shot action past the limit; while no action is set, touches
 * and dialog changes go unobserved.
 */
#include "table/PointDownCover.h"

#include "app/UIMgr.h"
#include "engine/Input.h"
#include "engine/Time.h"

void PointDownCover::OnStart() {
    m_fIdleTime = 0;
    m_bCountingTime = true;
}

void PointDownCover::OnUpdate() {
    if (!m_actionTimeOut) return;
    UIMgr* ui = UIMgr::Current();
    int dialogs = ui ? ui->GetOpenedDialogCount() : 0;
    // The stored count starts at -1, so the first pass with an action takes this branch and
    // restarts the time.
    if (dialogs != m_nOpenDialogCount) {
        m_nOpenDialogCount = dialogs;
        m_fIdleTime = 0;
        m_bCountingTime = dialogs == 0;
        if (dialogs != 0) return;
    }
    if (engine::Input::touchCount() > 0) {
        engine::Touch t = engine::Input::GetTouch(0);
        if (t.phase == engine::TouchPhase::Began) {
            m_fIdleTime = 0;
            m_bCountingTime = false;
        } else if (t.phase == engine::TouchPhase::Ended) {
            m_fIdleTime = 0;
            m_bCountingTime = true;
        }
    }
    if (!m_bCountingTime) return;
    m_fIdleTime += static_cast<float>(engine::Time::DeltaTime());
    if (m_fIdleTime > kIdleSeconds) {
        // Cleared before the call, so the action can set a new one without losing it.
        auto action = std::move(m_actionTimeOut);
        m_actionTimeOut = nullptr;
        action();
    }
}

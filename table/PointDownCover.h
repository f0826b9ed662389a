#pragma once
// The idle watcher: calls its action once after 5 s of game time without a touch while no dialog
// is open. A dialog opening stops the count; the last one closing starts it again from 0.
#include "engine/Object.h"

#include <functional>

class PointDownCover : public engine::Component {
public:
    static constexpr float kIdleSeconds = 5;

    float m_fIdleTime = 0;
    bool m_bCountingTime = false;
    int m_nOpenDialogCount = -1;
    std::function<void()> m_actionTimeOut;

    void SetTimeOutAction(std::function<void()> action) { m_actionTimeOut = std::move(action); }

    void OnStart() override;
    void OnUpdate() override;
};

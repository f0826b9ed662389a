/*
 * Timers add up frame time and call back once the interval is reached; one that does not repeat
 * then removes itself from the manager.
 */
#include "online/QoTimer.h"

#include "engine/Time.h"

#include <algorithm>

void QoTimer::Update(float dt) {
    duration += dt;
    if (duration < interval) return;
    if (timeoutDelegate) {
        // A copy, because the callback may call Invalid, which clears timeoutDelegate while it
        // runs.
        OnTimeOut callback = timeoutDelegate;
        callback(*this);
    }
    if (!repeated)
        Invalid();
    else
        duration -= interval;
}

void QoTimer::Invalid() {
    timeoutDelegate = nullptr;
    if (QoTimerMgr* mgr = QoTimerMgr::current()) mgr->RemoveTimer(this);
}

void QoTimerMgr::AddTimer(const std::shared_ptr<QoTimer>& timer) {
    if (timer) timers.push_back(timer);
}

void QoTimerMgr::RemoveTimer(const QoTimer* timer) {
    timers.erase(
        std::remove_if(timers.begin(), timers.end(), [timer](const auto& t) { return t.get() == timer; }),
        timers.end());
}

void QoTimerMgr::Tick(float dt) {
    auto list = timers; // a timer may leave during its own update
    for (auto it = list.rbegin(); it != list.rend(); ++it)
        (*it)->Update(dt);
}

void QoTimerMgr::OnUpdate() {
    Tick(static_cast<float>(engine::Time::DeltaTime()));
}

void QoTimerMgr::OnDestroy() {
    if (s_current.Get() == this || !s_current) s_current = {};
    timers.clear();
}

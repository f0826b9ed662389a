#pragma once
// The social template's interval timers: a timer fires its callback every interval (once when it
// does not repeat); the manager updates its timers every frame, the last added first.
#include "engine/Object.h"

#include <functional>
#include <memory>
#include <vector>

class QoTimer : public std::enable_shared_from_this<QoTimer> {
public:
    using OnTimeOut = std::function<void(QoTimer&)>;
    float interval = 1;
    bool repeated = false;
    OnTimeOut timeoutDelegate;
    float duration = 0;

    void Update(float dt);
    // Clears the callback and leaves the manager.
    void Invalid();
};

class QoTimerMgr : public engine::Component {
public:
    static QoTimerMgr* current() { return s_current.Get(); }
    std::vector<std::shared_ptr<QoTimer>> timers;

    void AddTimer(const std::shared_ptr<QoTimer>& timer);
    void RemoveTimer(const QoTimer* timer);
    void Tick(float dt);

    void OnCreate() override { s_current = engine::Handle<QoTimerMgr>(this); }
    void OnUpdate() override;
    void OnDestroy() override;

private:
    static inline engine::Handle<QoTimerMgr> s_current;
};

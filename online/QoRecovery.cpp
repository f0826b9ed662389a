/*
 * Hands out lives by the clock, not by counted frames: timeStamp is the moment of the next life,
 * and CatchUp adds the lives due since then and moves the stamp past now. OnStart loads both
 * values through the delegates, OnUpdate repeats CatchUp about once a second while the countdown
 * runs, and the change events report new values. Leaving the game schedules the full-lives
 * notification; coming back cancels it.
 */
#include "online/QoRecovery.h"

#include "engine/Time.h"
#include "framework/Utils.h"
#include "native/XkJni.h"

#include <cmath>

double QoRecovery::Now() const {
    if (nowTimeStampDelegate) return nowTimeStampDelegate();
    return Utils::ConvertToUnixTimestamp(Utils::UtcNow());
}

void QoRecovery::TimeStamp(double value) {
    // A stamp more than one interval ahead is pulled back: at 1000, a value of 5000 becomes 1300.
    const double t = std::min(value, Now() + recorveySecs);
    if (t == timeStamp) return;
    timeStamp = t;
    CatchUp();
    if (eventNextTimeStampChanged) eventNextTimeStampChanged(t);
}

void QoRecovery::Times(int value) {
    const int b = value < 0 ? 0 : value;
    if (b != times) {
        if (IsFull()) TimeStamp(Now());
        times = b;
        if (eventTimesChanged) eventTimesChanged(b);
    }
    if (!IsFull() && !bCountdown)
        StartCountDown();
    else if (IsFull() && bCountdown)
        StopCountDown();
}

void QoRecovery::CatchUp() {
    // The stamp moves on from where the lives were before they came back, also when they are full now.
    if (IsFull()) return;
    const double now = Now();
    if (now >= timeStamp) {
        // With stamp 1000 and now 1650, 650 / 300 gives 2; the life of the stamp itself makes 3
        // (1000, 1300, 1600), and the next stamp is 1900.
        const float gained =
            std::floor(static_cast<float>(now - timeStamp) / static_cast<float>(recorveySecs));
        Times(times + 1 + static_cast<int>(gained));
    }
    MoveToNextStamp();
}

void QoRecovery::MoveToNextStamp() {
    const float d = static_cast<float>(Now() - timeStamp);
    if (d < 0 && std::fabs(d) > 1e-4f) return;
    const double steps = std::floor(d / static_cast<float>(recorveySecs)) + 1;
    TimeStamp(timeStamp + steps * recorveySecs);
}

void QoRecovery::StartCountDown() {
    duration = 0;
    bCountdown = true;
}

void QoRecovery::StopCountDown() {
    duration = 0;
    bCountdown = false;
}

int QoRecovery::GetCountDown() const {
    const double now = Now();
    if (IsFull() || now >= timeStamp) return 0;
    return static_cast<int>(timeStamp - now) % recorveySecs;
}

double QoRecovery::FullTimeStamp() const {
    if (IsFull()) return 0;
    // With stamp 1000 and 7 of 10 lives, the 8th comes at 1000 and the 10th at 1600.
    return timeStamp + static_cast<double>(recorveySecs) * (maxTimes - times - 1);
}

void QoRecovery::SetFullNotification() const {
    const double full = FullTimeStamp();
    const double now = Now();
    if (IsFull() || now >= full) return;
    XkJni::SetNotification(kFullNotificationBody, "", static_cast<int>(full - now), kFullNotificationId);
}

void QoRecovery::OnCreate() {
    s_current = engine::Handle<QoRecovery>(this);
}

void QoRecovery::OnStart() {
    // Set directly, so loading raises no eventTimesChanged. The delegates must be bound before
    // this runs.
    times = timesDelegate ? timesDelegate() : 0;
    const double stamp = nextTimeStampDelegate ? nextTimeStampDelegate() : 0;
    if (stamp < 1) {
        // No stamp yet: the first life is counted from now, none is owed.
        timeStamp = Now();
        MoveToNextStamp();
    } else {
        TimeStamp(stamp);
        CatchUp();
    }
    if (!IsFull() && !bCountdown) StartCountDown();
    XkJni::CancelNotification(kFullNotificationId);
}

void QoRecovery::OnUpdate() {
    if (!bCountdown) return;
    duration += static_cast<float>(engine::Time::DeltaTime());
    if (duration < 1) return;
    // The rest of the second is carried over.
    duration -= 1;
    CatchUp();
}

void QoRecovery::OnApplicationPause(bool paused) {
    if (paused)
        SetFullNotification();
    else
        XkJni::CancelNotification(kFullNotificationId);
}

void QoRecovery::OnApplicationQuit() {
    XkJni::CancelNotification(kFullNotificationId);
    SetFullNotification();
}

void QoRecovery::OnDestroy() {
    // Another instance that has become current keeps its handle.
    if (s_current.Get() == this || !s_current) s_current = {};
    eventTimesChanged = nullptr;
    eventNextTimeStampChanged = nullptr;
    timesDelegate = nullptr;
    nextTimeStampDelegate = nullptr;
    nowTimeStampDelegate = nullptr;
}

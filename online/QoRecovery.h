#pragma once
// The lives regenerator of the social template: a life comes back every 300 s up to 10, with a
// local notification (id 1000) for the moment all are back. The stored lives and the next-life
// stamp are read and written through the bindings the template's start-up sets (QoGameData).
// Nothing in this game creates it.
#include "engine/Object.h"

#include <functional>

class QoRecovery : public engine::Component {
public:
    using GetTimes = std::function<int()>;
    using GetNextTimeStamp = std::function<double()>;
    using GetNowTimeStamp = std::function<double()>;
    using OnTimesChanged = std::function<void(int)>;
    using OnNextTimeStampChanged = std::function<void(double)>;

    static constexpr int kFullNotificationId = 1000;
    static constexpr const char* kFullNotificationBody =
        "Your lives have been full, you can continue to play the games.";

    int maxTimes = 10;
    int recorveySecs = 300;
    GetTimes timesDelegate;
    GetNextTimeStamp nextTimeStampDelegate;
    GetNowTimeStamp nowTimeStampDelegate; // none: whole Unix seconds of now
    OnTimesChanged eventTimesChanged;
    OnNextTimeStampChanged eventNextTimeStampChanged;

    static QoRecovery* current() { return s_current.Get(); }

    int Times() const { return times; }
    void Times(int value);
    double TimeStamp() const { return timeStamp; }
    void TimeStamp(double value);
    double FullTimeStamp() const;
    bool IsFull() const { return times >= maxTimes; }
    void PlusOne() { Times(times + 1); }
    void MinusOne() { Times(times - 1); }
    void SetFull() { Times(maxTimes); }
    void StartCountDown();
    void StopCountDown();
    int GetCountDown() const;
    void SetFullNotification() const;
    bool Counting() const { return bCountdown; }

    void OnCreate() override;
    void OnStart() override;
    void OnUpdate() override;
    void OnApplicationPause(bool paused) override;
    void OnApplicationQuit() override;
    void OnDestroy() override;

private:
    double Now() const;
    void CatchUp();
    void MoveToNextStamp(); // to the first arrival after now

    float duration = 0;
    bool bCountdown = false;
    int times = 0;
    double timeStamp = 0;
    static inline engine::Handle<QoRecovery> s_current;
};

#pragma once
// The seven-day sign-in: 100, 110, 120, 130, 140, 150 and 180 coins for days 1 to 7; a missed day
// or a finished day 7 starts again at day 1, and a rewarded video doubles a day once. The task
// keeps the cycle in its settings, decides when the daily-bonus pop-up is due at launch and on the
// way home, and plans the daily-bonus notification.
//
// Settings ("Task_1_" + name, backed up): "IsFirst" (no sign yet), "DailyAwardDay" (last signed
// day 1..7, 0 none), "DailyAwardTime" (Unix seconds of the local midnight of the last sign),
// "DailyAwardMultipleList" (seven states: 0 open, 1 claimed, 2 doubled) and "QoPush_DailyHistory"
// (the notification's time base).
#include "framework/Utils.h"
#include "meta/BasicTaskCreator.h"

#include <optional>

class TaskDailySign : public BasicTaskCreator<TaskDailySign> {
public:
    static constexpr int kPushId = 11300;
    static constexpr int kVideoPlacement = 29;
    static constexpr const char* kDefaultMultipleList = "0,0,0,0,0,0,0";

    TaskDailySign() {
        Identity(Kestrel::eTaskID::DailySign, "DailySign", 2, Kestrel::eTaskAppLaunchGroup::DailyBonus,
                 Kestrel::eTaskAppLaunchPriority::DailyBonnus);
        isAppLaunchForceToShow = true;
        isRepeat = true;
    }

    int GetCurrentSignedDay();
    bool GetTodayIsSigned() const;
    void SetTodayIsSigned(int day);
    int GetDailyAwardMultiple(int day);
    void SetDailyAwardMultiple(int multiple, int day);
    bool HasVideoFunction() const;
    bool HasGuideFunction() const { return IsFirst(); }
    bool IsFirst() const { return GetSettingBool("IsFirst", true); }

    bool hasAppLaunchNotificationUI() override;
    bool hasBackToHomeNotificationUI() override;
    void ShowAppLaunchNotificationUI(TaskProcessFinishedCallback finishedCallback) override;
    void ShowBackToHomeNotificationUI(TaskProcessFinishedCallback finishedCallback) override;

    void OnStart() override;
    void OnEnterForeground() override { CheckWakeUp(); }
    void OnEnterBackground() override { PlanReminder(true); }
    void OnRefreshPush() override { PlanReminder(true); }
    void OnApplicationQuit() override { PlanReminder(true); }
    void OnNewDay() override;

    // Plans the daily-bonus reminder: from a new time base (a sign just made) or the stored one.
    void PlanReminder(bool history);
    void CheckWakeUp();

private:
    int AwardDay();
    void SetAwardDay(int day);
    std::optional<double> AwardTime() const;
    std::vector<int> MultipleList();
    bool PopupOpen();
    bool VideoReady() const;
    // The last day change seen while the app ran; unset before any.
    std::optional<double> m_startDateTime;
};

#pragma once
// Local notifications: the three switches of the settings panel, a wake-up record per planned
// notification, and the helpers the notification tasks plan with. The native side schedules and
// cancels the notifications themselves (a body, an empty title, a delay in whole seconds, an id).
//
// Switches: "QoPush_BashPushOpen" (all), "QoPush_RewardPushOpen" (daily bonus 11300, daily task
// 11400), "QoPush_CommonPushOpen" (idle 11200, evenings 11600.., noons 11500 and 11700..); 1 on,
// default on, backed up. Wake-up records: "QoPush_AwakenStatus" + id (0 planned, 1 seen or
// cancelled) and "QoPush_AwakenTime" + id (the planned Unix time as text), not backed up.
#include "framework/Singleton.h"
#include "native/MvSta.h"

#include <string>

class QoPush : public Kestrel::TMonoSingleton<QoPush> {
public:
    static constexpr int kPushNotificationBaseId = 11000;
    static constexpr const char* kAwakenStatus = "QoPush_AwakenStatus";
    static constexpr const char* kAwakenPushTime = "QoPush_AwakenTime";

    bool basePushIsOpen() const { return Switch("BashPushOpen"); }
    void basePushIsOpen(bool on) { Switch("BashPushOpen", on); }
    bool rewardPushIsOpen() const { return Switch("RewardPushOpen"); }
    void rewardPushIsOpen(bool on) { Switch("RewardPushOpen", on); }
    bool commonPushIsOpen() const { return Switch("CommonPushOpen"); }
    void commonPushIsOpen(bool on) { Switch("CommonPushOpen", on); }
    // The system permission reads open on every platform here.
    bool GetSystemPushIsOpen() const { return true; }
    bool isSystemPushOpen() const { return true; }
    void isSystemPushOpen(bool) {}

    // Every accepted task re-plans or cancels its notifications (after a switch changed).
    void RefreshNotification();
    void SetAwakenPushTime(int pushId, double pushTimeUnix);
    void CancelAwakenPush(int pushId);
    // True, once, at the first check after a planned notification's time; reports the wake-up.
    bool CheckRetain(int pushId, MvSta::NoticeType type, double nowUnix);
    // "#BundleName#" replaced by the application's display name.
    std::string FormatPushStr(const std::string& oldStr) const;
    void DoNotificationAuthorization();
    static bool IsRetain(double nowstamp, double timestamp) {
        return timestamp < nowstamp && nowstamp < timestamp + 3600;
    }

    // Plans one notification: its wake-up record, then the native schedule (delay in whole seconds).
    void Plan(int pushId, double atUnix, double nowUnix, const std::string& text);
    // Cancels one notification natively and in its wake-up record.
    void Cancel(int pushId);

    void OnApplicationPause(bool) override {}

private:
    static bool Switch(const char* name);
    static void Switch(const char* name, bool on);
};

/*
 * Derives the sign-in cycle from two settings, the last signed day and the midnight of that sign,
 * by comparing calendar day numbers. GetCurrentSignedDay is the centre: the pop-up checks, the
 * doubling states and the new-day hook all ask it, and it restarts the cycle itself when a day was
 * missed or day 7 is done. Signing writes both settings and then plans the reminder, which the
 * background, quit and refresh hooks plan again from the stored time base.
 */
#include "meta/TaskDailySign.h"

#include "ads/ADMgr.h"
#include "app/PlayerStorageMgr.h"
#include "engine/Localization.h"
#include "engine/Log.h"
#include "engine/Time.h"
#include "meta/DailySignDialog.h"
#include "meta/FunctionMgr.h"
#include "meta/PushTime.h"
#include "meta/QoPush.h"

#include <cmath>

namespace {
constexpr const char* kIsFirst = "IsFirst";
constexpr const char* kAwardDay = "DailyAwardDay";
constexpr const char* kAwardTime = "DailyAwardTime";
constexpr const char* kMultipleList = "DailyAwardMultipleList";
constexpr const char* kPushHistory = "QoPush_DailyHistory";

} // namespace

// ---- the cycle ----

int TaskDailySign::AwardDay() {
    int day = GetSettingInt(kAwardDay, 0);
    if (day < 0) {
        SetSettingInt(kAwardDay, 0);
        day = 0;
    }
    return day;
}

// Day 0 starts a new cycle, so the seven claim states are reset with it; otherwise old claims
// would carry over.
void TaskDailySign::SetAwardDay(int day) {
    day = std::max(day, 0);
    SetSettingInt(kAwardDay, day);
    if (day == 0) SetDailyAwardMultiple(-1, 0);
}

std::optional<double> TaskDailySign::AwardTime() const {
    auto value = PushTime::ParseInteger(GetSettingString(kAwardTime, ""));
    if (!value) return std::nullopt;
    return static_cast<double>(*value);
}

// Returns the day to sign next or, once today is signed, today's day. With day 3 stored it gives 4
// if signed yesterday, 3 if signed today and 1 after a gap. This is not a plain read: a restart
// writes the settings.
int TaskDailySign::GetCurrentSignedDay() {
    auto signedAt = AwardTime();
    if (!signedAt) {
        SetAwardDay(0);
        return 1;
    }
    const int today = PushTime::DayNumber(PushTime::Now());
    const int signDay = PushTime::DayNumber(PushTime::LocalOf(*signedAt));
    const int d = AwardDay();
    if (today > signDay + 1) { // a day was missed
        SetAwardDay(0);
        return 1;
    }
    if (today == signDay + 1) { // signed yesterday
        if (d % 7 != 0) return d % 7 + 1;
        SetAwardDay(0);
        return 1;
    }
    if (today != signDay) return 0; // the clock went back before the last sign
    // Day 7 needs its own case because 7 % 7 is 0, the value that stands for no day.
    return (d > 0 && d % 7 == 0) ? 7 : d % 7;
}

bool TaskDailySign::GetTodayIsSigned() const {
    auto signedAt = AwardTime();
    return signedAt &&
           PushTime::DayNumber(PushTime::LocalOf(*signedAt)) == PushTime::DayNumber(PushTime::Now());
}

// The reminder comes last because its text depends on the award day stored here. Keeping midnight
// rather than the moment of signing ties the sign to a calendar day.
void TaskDailySign::SetTodayIsSigned(int day) {
    SetSettingBool(kIsFirst, false);
    SetAwardDay(day);
    const double midnight = PushTime::At(PushTime::Now(), 0, 0, 0);
    SetSettingString(kAwardTime, std::to_string(static_cast<int64_t>(midnight)));
    PlanReminder(false);
}

std::vector<int> TaskDailySign::MultipleList() {
    std::string text = GetSettingString(kMultipleList, "");
    if (text.empty()) {
        text = kDefaultMultipleList;
        SetSettingString(kMultipleList, text);
    }
    std::vector<int> states;
    for (const std::string& part : Utils::Split(text, ','))
        states.push_back(static_cast<int>(PushTime::ParseInteger(part).value_or(0)));
    // Guarantees seven entries for callers that index by day: a stored 1,2 becomes 1,2,0,0,0,0,0.
    states.resize(7, 0);
    return states;
}

int TaskDailySign::GetDailyAwardMultiple(int day) {
    if (day < 1 || day > 7) {
        engine::Log::Error("tasks", "TaskDailySign GetDailyAwardMultiple Error!");
        return 2;
    }
    const int state = MultipleList()[static_cast<size_t>(day - 1)];
    // A day already passed reads as claimed even if its state is still open: on day 4, an open day
    // 2 gives 1 and an open day 4 gives 0.
    if (state == 0 && day < GetCurrentSignedDay()) return 1;
    return state;
}

void TaskDailySign::SetDailyAwardMultiple(int multiple, int day) {
    if (multiple == -1) {
        SetSettingString(kMultipleList, kDefaultMultipleList);
        return;
    }
    // Also catches the 0 that OnNewDay passes on when the clock lies before the last sign.
    if (day < 1 || day > 7) return;
    std::vector<int> states = MultipleList();
    states[static_cast<size_t>(day - 1)] = multiple;
    std::string text;
    for (size_t i = 0; i < states.size(); ++i)
        text += (i ? "," : "") + std::to_string(states[i]);
    SetSettingString(kMultipleList, text);
}

bool TaskDailySign::VideoReady() const {
    ADMgr* ads = ADMgr::S();
    if (!ads) return false;
    ads->QueryForAVideo(kVideoPlacement);
    return ads->AskForAVideo(kVideoPlacement, false);
}

bool TaskDailySign::HasVideoFunction() const {
    return !IsFirst() && VideoReady();
}

// ---- pop-ups ----

bool TaskDailySign::PopupOpen() {
    FunctionMgr* gates = FunctionMgr::S();
    if (gates && gates->IsLockFunction(ConstData::eFunctions::DailySign)) return false;
    // The first test keeps the pop-up shut after the clock was set back, when today is not signed
    // but the current day is 0.
    return GetCurrentSignedDay() > 0 && !GetTodayIsSigned();
}

bool TaskDailySign::hasAppLaunchNotificationUI() {
    if (IsFirst()) return PopupOpen();
    return PopupOpen() && VideoReady();
}

bool TaskDailySign::hasBackToHomeNotificationUI() {
    PlayerStorageMgr* storage = PlayerStorageMgr::S();
    const int wins = storage ? storage->totalWinCount() : 0;
    if (!PopupOpen() || wins <= 4) return false;
    if (IsFirst()) return true;
    // Without a video, a returning player gets the pop-up only 120 seconds or more after the last
    // recorded day change: for a change at 1000, from 1120 on. No recorded change counts as long
    // enough.
    const bool longEnough = !m_startDateTime || engine::Time::UnixNow() - *m_startDateTime >= 120;
    return VideoReady() || longEnough;
}

void TaskDailySign::ShowAppLaunchNotificationUI(TaskProcessFinishedCallback finishedCallback) {
    showAppLaunchNotificationUICallback = Once(std::move(finishedCallback));
    DailySignDialog::Show(GetCurrentSignedDay(),
                          [this] { InvokeAndClear(showAppLaunchNotificationUICallback); });
}

void TaskDailySign::ShowBackToHomeNotificationUI(TaskProcessFinishedCallback finishedCallback) {
    showBackToHomeNotificationUICallback = Once(std::move(finishedCallback));
    DailySignDialog::Show(GetCurrentSignedDay(),
                          [this] { InvokeAndClear(showBackToHomeNotificationUICallback); });
}

// ---- hooks ----

void TaskDailySign::OnStart() {
    if (GetSettingString(kMultipleList, "").empty()) SetSettingString(kMultipleList, kDefaultMultipleList);
    CheckWakeUp();
}

void TaskDailySign::OnNewDay() {
    m_startDateTime = engine::Time::UnixNow();
    SetDailyAwardMultiple(0, GetCurrentSignedDay());
}

// ---- the daily-bonus reminder ----

void TaskDailySign::PlanReminder(bool history) {
    QoPush* push = QoPush::S();
    if (!push) return;
    const double now = std::floor(engine::Time::UnixNow());
    if (!history) {
        const Utils::DateTime local = PushTime::Now();
        // The base is held between 9:00 (minute 540) and 21:00 (minute 1260), and the reminder
        // falls 86400 seconds later. A sign at 7:30 is reminded at 9:00 the next day, one at 14:00
        // at 14:00.
        double base = now;
        if (PushTime::MinuteOfDay(local) < 540)
            base = PushTime::At(local, 0, 9, 0);
        else if (PushTime::MinuteOfDay(local) > 1260)
            base = PushTime::At(local, 0, 21, 0);
        SetSettingString(kPushHistory, std::to_string(static_cast<int64_t>(base)));
    } else if (GetSettingString(kPushHistory, "").empty()) {
        return;
    }
    // Cancelling comes before the switches are checked, so a reminder planned earlier also goes
    // away when pushes are turned off.
    push->Cancel(kPushId);
    if (!push->basePushIsOpen() || !push->rewardPushIsOpen()) return;
    auto base = PushTime::ParseInteger(GetSettingString(kPushHistory, ""));
    const double target = (base ? static_cast<double>(*base) : now) + 86400;
    if (target - now <= 0) return;
    const int day = AwardDay();
    const char* term = (day > 0 && day % 7 == 0) ? "DailySignPush2" : "DailySignPush1";
    const std::string text = PushTime::ReplaceAll(push->FormatPushStr(engine::Localization::Translate(term)),
                                                  "#SignedDay#", std::to_string(day % 7));
    push->Plan(kPushId, target, now, text);
}

void TaskDailySign::CheckWakeUp() {
    QoPush* push = QoPush::S();
    if (!push) return;
    for (int i = 0; i < 7; ++i)
        push->CheckRetain(kPushId + i, MvSta::NoticeType::DailyReward, 0);
}

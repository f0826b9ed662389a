// The plans of the idle, evening and noon reminders.
#include "app/DataManager.h"
#include "app/PlayerStorageMgr.h"
#include "engine/Localization.h"
#include "engine/Time.h"
#include "meta/PushTime.h"
#include "meta/QoPush.h"
#include "meta/TaskIdlePush.h"
#include "meta/TaskNightPush.h"
#include "meta/TaskNoonPush.h"
#include "native/XkJni.h"
#include "table/GameStatisticsData.h"
#include "table/GameStatisticsStore.h"

#include <cmath>

namespace {
// Whole seconds, to match the timestamps that are kept as int settings.
double NowUnix() {
    return std::floor(engine::Time::UnixNow());
}

std::string Text(QoPush& push, const std::string& term) {
    return push.FormatPushStr(engine::Localization::Translate(term));
}

// The highest best score of the player's all-time records of both draw modes.
int HistoryBestScore() {
    // Stays 0 when neither record exists, which the noon plan takes as no score to mention.
    int best = 0;
    for (int mode : {1, 3}) {
        auto record = GameStatisticsStore::GetHistroyGameStatisticsDataByKey(
            "SOLITAIREHISTORYSTATISTICSDATA_" + std::to_string(mode));
        if (record) best = std::max(best, record->bestScore());
    }
    return best;
}
} // namespace

// ---- idle reminder ----

void TaskIdlePush::OnStart() {
    // The wake-up check comes first because Arrival cancels the same push id.
    if (QoPush* push = QoPush::S()) push->CheckRetain(kPushId, MvSta::NoticeType::Wakeup, 0);
    Arrival();
}

void TaskIdlePush::OnEnterForeground() {
    // While IsPausedByApp holds, neither half of the trip counts: no arrival here and no pause in
    // OnEnterBackground.
    if (XkJni::IsPausedByApp()) return;
    OnStart();
}

void TaskIdlePush::OnEnterBackground() {
    if (XkJni::IsPausedByApp()) return;
    Plan();
}

void TaskIdlePush::OnRefreshPush() {
    QoPush* push = QoPush::S();
    // Only cancels. Turning a switch back on plans nothing until the next pause reaches Plan.
    if (push && (!push->basePushIsOpen() || !push->commonPushIsOpen())) push->Cancel(kPushId);
}

void TaskIdlePush::Plan() {
    QoPush* push = QoPush::S();
    if (!push || !push->basePushIsOpen() || !push->commonPushIsOpen()) return;
    const double now = NowUnix();
    // A call within two seconds of the stored pause is ignored, so one pause is not counted twice.
    if (now - GetSettingInt("PauseTimeStamp", 0, false) < 2) return;
    SetSettingInt("PauseTimeStamp", static_cast<int>(now), false, false);
    // A missing counter reads as 1, so the very first pause makes it 2 and plans a reminder. After
    // Arrival has set it to 0, the next pause makes 1 and stops below, and the one after that
    // plans; after a reset to 1 the next pause plans at once.
    const int pauses = GetSettingInt("PauseTimes", 1) + 1;
    SetSettingInt("PauseTimes", pauses, false, false);
    if (pauses < 2) return;
    // Three minutes ahead, kept between 8:00 and 20:00 local time. A pause at 7:30 gives 7:33 and
    // moves to 8:00 the same day; one at 20:10 gives 20:13 and moves to 8:00 the next day. The
    // date is that of t, so a pause at 23:58 lands on 0:01 and gets 8:00 of the new day.
    double t = now + 180;
    const Utils::DateTime local = PushTime::LocalOf(t);
    if (PushTime::MinuteOfDay(local) < 480)
        t = PushTime::At(local, 0, 8, 0);
    else if (PushTime::MinuteOfDay(local) > 1200)
        t = PushTime::At(local, 1, 8, 0);
    SetSettingInt("PushAppearTime", static_cast<int>(t), false, false);
    // Arrival raises this index without a limit, so it is brought back into the range of kPushStrs
    // here before use.
    int index = GetSettingInt("PushStrIndex", 0);
    if (index >= static_cast<int>(kPushStrs.size()) || index < 0) {
        index = 0;
        SetSettingInt("PushStrIndex", 0, false, false);
    }
    push->Plan(kPushId, t, now, Text(*push, kPushStrs[static_cast<size_t>(index)]));
}

void TaskIdlePush::Arrival() {
    QoPush* push = QoPush::S();
    if (!push) return;
    push->Cancel(kPushId);
    const double now = NowUnix();
    const int pausedAt = GetSettingInt("PauseTimeStamp", 0);
    // After a return within two seconds the push is already cancelled, but the counters stay as
    // they were.
    if (now - pausedAt < 2) return;
    const int appear = GetSettingInt("PushAppearTime", 0);
    int count = 0;
    if (appear != 0) {
        // Measured from the planned time, with one second of tolerance. For a reminder at 12:00, a
        // return at 11:50 changes nothing, one at 13:00 sets the counter to 0, and one at 18:00 or
        // later sets it to 1.
        const double d = now - appear;
        if (d >= -1 && d < 21600 && GetSettingInt("PauseTimes", 1) > 1)
            count = 0;
        else if (d >= 21600)
            count = 1;
        else
            return; // back before the reminder's time
    } else {
        // No reminder was planned for this absence, so only one of six hours or more counts, and
        // it lets the next pause plan a reminder.
        if (pausedAt != 0 && now - pausedAt >= 21600)
            count = 1;
        else
            return;
    }
    SetSettingInt("PushAppearTime", 0, false, false);
    SetSettingInt("PauseTimes", count, false, false);
    // Moves to the next text on each counted arrival, even when no reminder had been planned.
    SetSettingInt("PushStrIndex", GetSettingInt("PushStrIndex", 0) + 1, false, false);
}

// ---- evening reminders ----

void TaskNightPush::Plan() {
    QoPush* push = QoPush::S();
    if (!push) return;
    // Everything is cancelled before the switches are tested, so turning them off also removes
    // what was planned earlier.
    push->Cancel(kDailyTaskPushId);
    for (int k = 0; k < kNights; ++k)
        push->Cancel(kNightPushId + k);
    const double now = NowUnix();
    const Utils::DateTime today = PushTime::Now();
    bool fromTomorrow = true;
    if (push->basePushIsOpen() && push->rewardPushIsOpen()) {
        DataManager* data = DataManager::S();
        const int claimed = data ? data->GetFinishedDailyTaskCount() : 0;
        const double t = PushTime::At(today, 0, 19, 30);
        // The task reminder needs a count of 1 or 2 and a time still ahead. It then takes
        // tonight's place: at 18:00 with a count of 2 it is set for 19:30 and the evening series
        // starts tomorrow; with a count of 0 the series starts today at 19:45.
        fromTomorrow = (claimed == 1 || claimed == 2) && t > now;
        if (fromTomorrow) push->Plan(kDailyTaskPushId, t, now, Text(*push, "DailyTaskPush"));
    }
    if (!push->basePushIsOpen() || !push->commonPushIsOpen()) return;
    double start = PushTime::At(today, 0, 19, 45);
    if (fromTomorrow || start <= now) start = PushTime::At(today, 1, 19, 45);
    int index = GetSettingInt("NightPushStrIndex", 0);
    for (int k = 0; k < kNights; ++k) {
        // Built from the calendar date and not by adding 86400 seconds, so it stays at 19:45 local
        // time when the clocks change.
        const double t = PushTime::At(PushTime::LocalOf(start), k, 19, 45);
        // The setting counts from 0 and the text names from 1, so index 0 gives DailyNightPush1.
        // Planning does not store the advanced index; CheckWakeUp moves it on.
        push->Plan(kNightPushId + k, t, now, Text(*push, "DailyNightPush" + std::to_string(index + 1)));
        index = index + 1 >= kNights ? 0 : index + 1;
    }
}

void TaskNightPush::CheckWakeUp() {
    QoPush* push = QoPush::S();
    if (!push) return;
    push->CheckRetain(kDailyTaskPushId, MvSta::NoticeType::DailyTask, 0);
    int woke = 0;
    for (int k = 0; k < kNights; ++k)
        woke += push->CheckRetain(kNightPushId + k, MvSta::NoticeType::NormalNight, 0);
    if (woke > 0) {
        // Advances by the sum of what CheckRetain returned, then wraps; if kNights were 7, a
        // stored 5 and a sum of 3 would give 8 and end at 1.
        int index = GetSettingInt("NightPushStrIndex", 0) + woke;
        while (index >= kNights)
            index -= kNights;
        SetSettingInt("NightPushStrIndex", index, false, false);
    }
}

// ---- noon reminders ----

void TaskNoonPush::Plan() {
    QoPush* push = QoPush::S();
    if (!push) return;
    push->Cancel(kNextNoonPushId);
    for (int k = 0; k < kSaturdays; ++k)
        push->Cancel(kSaturdayPushId + k);
    if (!push->basePushIsOpen() || !push->commonPushIsOpen()) return;
    const double now = NowUnix();
    const Utils::DateTime today = PushTime::Now();
    bool nextNoon = false;
    // CheckWakeUp sets this to 1 once the next-noon push is reported, and while it is 1 no other
    // is planned.
    if (GetSettingInt("NextNoonIsPushed", 0) != 1) {
        PlayerStorageMgr* storage = PlayerStorageMgr::S();
        const int wins = storage ? storage->todayWinCount() : 0;
        const int best = HistoryBestScore();
        // The text quotes both numbers, so a day without a win or a player without a best score
        // gets no such reminder.
        if (wins != 0 && best != 0) {
            const double t = PushTime::At(today, 1, 12, 30);
            std::string text = PushTime::ReplaceAll(
                push->FormatPushStr(engine::Localization::TranslateCount("NextNoonPush", wins)),
                "#YesterdayRounds#", std::to_string(wins));
            text = PushTime::ReplaceAll(text, "#HighestScores#", std::to_string(best));
            push->Plan(kNextNoonPushId, t, now, text);
            nextNoon = true;
        }
    }
    const int weekday = PushTime::Weekday(today);
    // Sunday is 0 and Saturday 6: Friday gives 1, Sunday 6, and on a Saturday the series starts a
    // week later, whatever the hour.
    int days = weekday == 6 ? 7 : 6 - weekday;
    // On a Friday both kinds would fall on tomorrow at 12:30, so the Saturday series then starts
    // after 8 days.
    if (weekday == 5 && nextNoon) days += 7;
    int index = GetSettingInt("SatNoonPushStrIndex", 0);
    for (int k = 0; k < kSaturdays; ++k) {
        const double t = PushTime::At(today, days + 7 * k, 12, 30);
        push->Plan(kSaturdayPushId + k, t, now, Text(*push, "SatNoonPush" + std::to_string(index + 1)));
        index = index + 1 >= kSaturdays ? 0 : index + 1;
    }
}

void TaskNoonPush::CheckWakeUp() {
    QoPush* push = QoPush::S();
    if (!push) return;
    if (push->CheckRetain(kNextNoonPushId, MvSta::NoticeType::NextDayNoon, 0))
        SetSettingInt("NextNoonIsPushed", 1);
    int woke = 0;
    for (int k = 0; k < kSaturdays; ++k)
        woke += push->CheckRetain(kSaturdayPushId + k, MvSta::NoticeType::SaturdayNoon, 0);
    // The text index moves only after a reported wake-up, as with the evening texts, so planning
    // again repeats the same sequence.
    if (woke > 0) {
        int index = GetSettingInt("SatNoonPushStrIndex", 0) + woke;
        while (index >= kSaturdays)
            index -= kSaturdays;
        SetSettingInt("SatNoonPushStrIndex", index);
    }
}

#pragma once
// Local calendar arithmetic of the notification plans: the Unix time of a local date and time of
// day, and calendar day numbers that ignore daylight-saving jumps.
#include "framework/Utils.h"

namespace PushTime {

// Local now.
Utils::DateTime Now();
// The local date of a Unix time.
Utils::DateTime LocalOf(double unixSeconds);
// The Unix time of the local date of `date`, `days` later, at hh:mm:ss.
double At(const Utils::DateTime& date, int days, int hour, int minute, int second = 0);
// Days since 1970-01-01 of the calendar date (time of day ignored).
int DayNumber(const Utils::DateTime& date);
// Minute of the day (0 .. 1439).
inline int MinuteOfDay(const Utils::DateTime& date) {
    return date.hour * 60 + date.minute;
}
// 0 = Sunday .. 6 = Saturday.
int Weekday(const Utils::DateTime& date);

} // namespace PushTime

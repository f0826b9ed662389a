#pragma once
// Local calendar arithmetic of the notification plans: the Unix time of a local date and time of
// day, and calendar day numbers that ignore daylight-saving jumps.
#include "framework/Utils.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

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

// A stored decimal integer (a time in Unix seconds, a day's state); none when empty or not one.
std::optional<int64_t> ParseInteger(std::string_view text);
// Every occurrence of a placeholder of a notification text replaced.
std::string ReplaceAll(std::string text, const std::string& tag, const std::string& value);

} // namespace PushTime

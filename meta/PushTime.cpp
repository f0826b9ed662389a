/*
 * Converts between Unix seconds and local calendar dates for the reminder plans, and parses and
 * fills in their texts. At builds a local time some days ahead, and Weekday rests on DayNumber.
 */
#include "meta/PushTime.h"

#include "engine/Time.h"

#include <charconv>

namespace PushTime {

Utils::DateTime Now() {
    return Utils::Now();
}

Utils::DateTime LocalOf(double unixSeconds) {
    return Utils::ConvertFromUnixTimestamp(unixSeconds).ToLocalTime();
}

int DayNumber(const Utils::DateTime& d) {
    // Days from the civil date (proleptic Gregorian).
    int y = d.year - (d.month <= 2 ? 1 : 0);
    const int era = (y >= 0 ? y : y - 399) / 400;
    const int yoe = y - era * 400;
    const int m = d.month;
    // The year starts in March here, so 1 March is day 0 and a leap day comes last.
    const int doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d.day - 1;
    const int doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + doe - 719468;
}

int Weekday(const Utils::DateTime& date) {
    const int n = DayNumber(date); // 1970-01-01 was a Thursday
    // The inner +7 keeps dates before 1970 positive: n = -1 gives 3, a Wednesday.
    return ((n % 7) + 7 + 4) % 7;
}

double At(const Utils::DateTime& date, int days, int hour, int minute, int second) {
    Utils::DateTime day = date;
    day.hour = 0;
    day.minute = 0;
    day.second = 0;
    day.millisecond = 0;
    day = day.AddDays(days);
    day.hour = hour;
    day.minute = minute;
    day.second = second;
    day.kind = Utils::DateKind::Local;
    return Utils::ConvertToUnixTimestamp(day);
}

std::optional<int64_t> ParseInteger(std::string_view text) {
    if (text.empty()) return std::nullopt;
    int64_t value = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The whole text must be a number: "12a", " 12" and "+5" are refused.
    if (ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

std::string ReplaceAll(std::string text, const std::string& tag, const std::string& value) {
    // The search resumes behind the inserted value, so a tag inside the value is not replaced
    // again.
    for (size_t at = text.find(tag); at != std::string::npos; at = text.find(tag, at + value.size()))
        text.replace(at, tag.size(), value);
    return text;
}

} // namespace PushTime

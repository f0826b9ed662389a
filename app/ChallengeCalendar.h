#pragma once
// Calendar arithmetic of the daily challenge and the medals: month lengths of the Gregorian
// calendar, the weekday of a month's first day and the month before a month.
#include <string>
#include <utility>

namespace ChallengeCalendar {

inline bool IsLeapYear(int year) {
    return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

// 28 .. 31; 30 for a month outside 1 .. 12.
inline int DaysInMonth(int year, int month) {
    switch (month) {
    case 1:
    case 3:
    case 5:
    case 7:
    case 8:
    case 10:
    case 12:
        return 31;
    case 2:
        return IsLeapYear(year) ? 29 : 28;
    default:
        return 30;
    }
}

// Sunday 0 .. Saturday 6 of the first day of the month.
inline int FirstWeekday(int year, int month) {
    // Sakamoto's method for day 1.
    static const int offsets[] = {0, 3, 2, 5, 0, 3, 5, 1, 4, 6, 2, 4};
    if (month < 1 || month > 12) return 0;
    int y = month < 3 ? year - 1 : year;
    int w = (y + y / 4 - y / 100 + y / 400 + offsets[month - 1] + 1) % 7;
    return w < 0 ? w + 7 : w;
}

// The month before (December of the year before in January): {year, month}.
inline std::pair<int, int> PreviousMonth(int year, int month) {
    return month == 1 ? std::pair{year - 1, 12} : std::pair{year, month - 1};
}

} // namespace ChallengeCalendar

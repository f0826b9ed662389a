#pragma once
// Small shared routines: calendar dates and time stamps, canvas geometry, array helpers, a weighted
// random pick and version numbers. No state beyond the global random generator.
#include "engine/Math.h"

#include <cstddef>
#include <cstdint>
#include <iterator>
#include <optional>
#include <random>
#include <ranges>
#include <string>
#include <string_view>
#include <vector>

class Utils {
public:
    enum class DateKind { Utc, Local };

    // A calendar date and time of day that knows whether it is a UTC or a local reading.
    // Fields are expected in their normal ranges; FromClockSeconds always gives normalised ones.
    struct DateTime {
        int year = 1970;
        int month = 1; // 1 .. 12
        int day = 1;   // 1 .. 31
        int hour = 0;
        int minute = 0;
        int second = 0;
        int millisecond = 0;
        DateKind kind = DateKind::Utc;

        // Milliseconds / seconds from 1970-01-01 00:00:00 of the same clock (no zone conversion).
        int64_t ClockMilliseconds() const;
        double ClockSeconds() const { return static_cast<double>(ClockMilliseconds()) / 1000.0; }
        // Rounded to the millisecond; NaN reads as 0 and the range is kept within the years 1 .. 9999.
        static DateTime FromClockSeconds(double seconds, DateKind kind);
        static DateTime FromClockMilliseconds(int64_t ms, DateKind kind);

        // Zone conversions by the wall clock's offset; a value of the target kind is returned as is.
        DateTime ToUniversalTime() const;
        DateTime ToLocalTime() const;
        DateTime AddSeconds(double seconds) const;
        DateTime AddDays(int days) const;
        // "yyyy-MM-dd"
        std::string DateString() const;

        bool operator==(const DateTime&) const = default;
    };

    // "Now" from the engine's wall clock (engine::Time), so tests decide what today is.
    static DateTime Now(); // local
    static DateTime UtcNow();

    // Debug printing is switched off.
    static void Log(std::string_view message);
    static bool IsIpad() { return false; }

    // Canvas geometry: the size of the rectangle of the object named "Canvas" ((0, 0) without one),
    // screen height / canvas height (1 while the canvas height is 0), and a world position as a
    // canvas point (origin at the bottom left).
    static engine::Vec2 GetCanvasSize();
    static float GetCanvasScaleY();
    static engine::Vec2 WorldToCanvasPoint(engine::Vec3 worldPosition);

    // Cubic Bezier: (1-t)^3 p0 + 3(1-t)^2 t p1 + 3(1-t) t^2 p2 + t^3 p3.
    static engine::Vec3 CalculateBezierPoint(float t, engine::Vec3 p0, engine::Vec3 p1, engine::Vec3 p2,
                                             engine::Vec3 p3);

    // 1970-01-01 00:00:00 UTC plus the seconds, as a UTC date.
    static DateTime ConvertFromUnixTimestamp(double seconds);
    // The date in UTC (a local one converted by the wall clock's zone) as whole Unix seconds (floor).
    static double ConvertToUnixTimestamp(const DateTime& date);
    // 1970-01-01 00:00:00 local plus the seconds, with no zone conversion.
    static DateTime ConvertFromLocalTimestamp(double seconds);
    // Whether the calendar date of the local stamp lies before today's local date. A date later
    // than today (a clock set back) is not past.
    static bool IsPastDays(double localTimestamp);
    // Whole days of b - a, truncated toward zero. Dates of different kinds are compared in UTC.
    static int DayDiff(const DateTime& a, const DateTime& b);

    // Weighted random index: r is drawn uniformly from 1 .. sum of all weights, then the first index
    // whose running total of positive weights reaches r is returned. 0 when nothing can be drawn
    // (empty list, sum not positive) or no index reaches r.
    static int RandomIndex(const std::vector<int>& weights);
    // The same pick for a given draw r.
    static int RandomIndex(const std::vector<int>& weights, int64_t r);
    // Seeds the global generator used by RandomIndex (tests, replays).
    static void SeedRandom(uint32_t seed);

    // "a.b.c" -> a * 10000 + b * 100 + c. Anything else (not three parts, a part that is no decimal
    // integer, empty text, a result beyond 32 bits) gives 0 and a warning.
    // The parts of text between the separators ("a,,b" gives a, "", b; "" gives one empty part).
    static std::vector<std::string> Split(std::string_view text, char separator);
    static int ConvertVersionStringToNumber(std::string_view version);

    // First index holding an element equal to element (its operator==); -1 when absent or array is null.
    template <std::ranges::input_range R, class T> static int ArrayIndexOf(const R& array, const T& element) {
        int index = 0;
        for (const auto& item : array) {
            if (item == element) return index;
            ++index;
        }
        return -1;
    }
    template <std::ranges::input_range R, class T> static int ArrayIndexOf(const R* array, const T& element) {
        return array ? ArrayIndexOf(*array, element) : -1;
    }
    template <class R, class T> static bool ArrayContains(const R& array, const T& element) {
        return ArrayIndexOf(array, element) != -1;
    }

    // Copies from[0 .. length) into to[begin .. begin + length) (length defaults to the size of from),
    // only when both hold enough elements; otherwise copies nothing.
    template <class From, class To>
    static void CopyArray(const From& from, To& to, int begin, std::optional<int> length = std::nullopt) {
        const auto fromSize = static_cast<int64_t>(std::size(from));
        const int64_t count = length ? *length : fromSize;
        if (begin < 0 || count < 0 || count > fromSize) return;
        if (static_cast<int64_t>(std::size(to)) < begin + count) return;
        for (int64_t i = 0; i < count; ++i)
            to[static_cast<size_t>(begin + i)] = from[static_cast<size_t>(i)];
    }

    // A new list with the elements in a uniformly random order; the input is not changed.
    template <class T, class Generator>
    static std::vector<T> RandomSortList(const std::vector<T>& list, Generator& gen) {
        std::vector<T> result;
        result.reserve(list.size());
        for (const T& item : list) {
            std::uniform_int_distribution<size_t> position(0, result.size());
            result.insert(result.begin() + static_cast<std::ptrdiff_t>(position(gen)), item);
        }
        return result;
    }
    template <class T> static std::vector<T> RandomSortList(const std::vector<T>& list) {
        std::mt19937 gen(FreshSeed());
        return RandomSortList(list, gen);
    }

private:
    static uint32_t FreshSeed();
};

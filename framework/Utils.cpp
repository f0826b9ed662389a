#include "framework/Utils.h"

#include "engine/Log.h"
#include "engine/Time.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <limits>
#include <tuple>

namespace {

constexpr int64_t kMsPerDay = 86'400'000;
// 0001-01-01 00:00:00 and 9999-12-31 23:59:59.999 as milliseconds from 1970-01-01.
constexpr int64_t kMinMs = -62'135'596'800'000;
constexpr int64_t kMaxMs = 253'402'300'799'999;

int64_t FloorDiv(int64_t a, int64_t b) {
    return a / b - ((a % b != 0) && ((a < 0) != (b < 0)));
}

// Days from 1970-01-01 of a proleptic Gregorian date.
int64_t DaysFromCivil(int64_t y, int64_t m, int64_t d) {
    y += FloorDiv(m - 1, 12);
    m = m - 1 - FloorDiv(m - 1, 12) * 12 + 1;
    y -= m <= 2;
    const int64_t era = FloorDiv(y, 400);
    const int64_t yoe = y - era * 400;
    const int64_t doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + doe - 719468;
}

void CivilFromDays(int64_t z, int& year, int& month, int& day) {
    z += 719468;
    const int64_t era = FloorDiv(z, 146097);
    const int64_t doe = z - era * 146097;
    const int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const int64_t mp = (5 * doy + 2) / 153;
    const int64_t d = doy - (153 * mp + 2) / 5 + 1;
    const int64_t m = mp < 10 ? mp + 3 : mp - 9;
    year = static_cast<int>(yoe + era * 400 + (m <= 2));
    month = static_cast<int>(m);
    day = static_cast<int>(d);
}

int64_t SecondsToMs(double seconds) {
    if (std::isnan(seconds)) return 0;
    const double ms = std::round(seconds * 1000.0);
    if (ms <= static_cast<double>(kMinMs)) return kMinMs;
    if (ms >= static_cast<double>(kMaxMs)) return kMaxMs;
    return static_cast<int64_t>(ms);
}

std::mt19937& Generator() {
    static std::mt19937 gen(std::random_device{}());
    return gen;
}

bool IsBlank(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f';
}

// A decimal integer with optional surrounding blanks and sign.
std::optional<int64_t> ParseVersionPart(std::string_view part) {
    while (!part.empty() && IsBlank(part.front()))
        part.remove_prefix(1);
    while (!part.empty() && IsBlank(part.back()))
        part.remove_suffix(1);
    if (part.size() > 1 && part[0] == '+' && part[1] >= '0' && part[1] <= '9') part.remove_prefix(1);
    if (part.empty()) return std::nullopt;
    int32_t value = 0;
    auto [end, ec] = std::from_chars(part.data(), part.data() + part.size(), value);
    if (ec != std::errc() || end != part.data() + part.size()) return std::nullopt;
    return value;
}

} // namespace

// ---- DateTime ----

int64_t Utils::DateTime::ClockMilliseconds() const {
    const int64_t days = DaysFromCivil(year, month, day);
    return days * kMsPerDay + ((int64_t{hour} * 60 + minute) * 60 + second) * 1000 + millisecond;
}

Utils::DateTime Utils::DateTime::FromClockMilliseconds(int64_t ms, DateKind kind) {
    ms = std::clamp(ms, kMinMs, kMaxMs);
    DateTime d;
    d.kind = kind;
    const int64_t days = FloorDiv(ms, kMsPerDay);
    int64_t rest = ms - days * kMsPerDay;
    CivilFromDays(days, d.year, d.month, d.day);
    d.millisecond = static_cast<int>(rest % 1000);
    rest /= 1000;
    d.second = static_cast<int>(rest % 60);
    rest /= 60;
    d.minute = static_cast<int>(rest % 60);
    d.hour = static_cast<int>(rest / 60);
    return d;
}

Utils::DateTime Utils::DateTime::FromClockSeconds(double seconds, DateKind kind) {
    return FromClockMilliseconds(SecondsToMs(seconds), kind);
}

Utils::DateTime Utils::DateTime::ToUniversalTime() const {
    if (kind == DateKind::Utc) return *this;
    // The offset belongs to the UTC moment; a second look settles dates near a zone change.
    const double local = ClockSeconds();
    const int64_t offset = engine::Time::UtcOffsetSeconds(local - engine::Time::UtcOffsetSeconds(local));
    return FromClockMilliseconds(ClockMilliseconds() - offset * 1000, DateKind::Utc);
}

Utils::DateTime Utils::DateTime::ToLocalTime() const {
    if (kind == DateKind::Local) return *this;
    const int64_t offset = engine::Time::UtcOffsetSeconds(ClockSeconds());
    return FromClockMilliseconds(ClockMilliseconds() + offset * 1000, DateKind::Local);
}

Utils::DateTime Utils::DateTime::AddSeconds(double seconds) const {
    return FromClockMilliseconds(ClockMilliseconds() + SecondsToMs(seconds), kind);
}

Utils::DateTime Utils::DateTime::AddDays(int days) const {
    return FromClockMilliseconds(ClockMilliseconds() + int64_t{days} * kMsPerDay, kind);
}

std::string Utils::DateTime::DateString() const {
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%04d-%02d-%02d", year, month, day);
    return buffer;
}

Utils::DateTime Utils::Now() {
    return UtcNow().ToLocalTime();
}

Utils::DateTime Utils::UtcNow() {
    return DateTime::FromClockSeconds(engine::Time::UnixNow(), DateKind::Utc);
}

// ---- helpers and time stamps ----

void Utils::Log(std::string_view) {}

engine::Vec3 Utils::CalculateBezierPoint(float t, engine::Vec3 p0, engine::Vec3 p1, engine::Vec3 p2,
                                         engine::Vec3 p3) {
    const float u = 1.f - t;
    return p0 * (u * u * u) + p1 * (3.f * u * u * t) + p2 * (3.f * u * t * t) + p3 * (t * t * t);
}

Utils::DateTime Utils::ConvertFromUnixTimestamp(double seconds) {
    return DateTime::FromClockSeconds(seconds, DateKind::Utc);
}

double Utils::ConvertToUnixTimestamp(const DateTime& date) {
    return std::floor(date.ToUniversalTime().ClockSeconds());
}

Utils::DateTime Utils::ConvertFromLocalTimestamp(double seconds) {
    return DateTime::FromClockSeconds(seconds, DateKind::Local);
}

bool Utils::IsPastDays(double localTimestamp) {
    const DateTime now = Now();
    const DateTime d = ConvertFromLocalTimestamp(localTimestamp);
    return std::tie(d.year, d.month, d.day) < std::tie(now.year, now.month, now.day);
}

int Utils::DayDiff(const DateTime& a, const DateTime& b) {
    int64_t ams = a.ClockMilliseconds();
    int64_t bms = b.ClockMilliseconds();
    if (a.kind != b.kind) {
        ams = a.ToUniversalTime().ClockMilliseconds();
        bms = b.ToUniversalTime().ClockMilliseconds();
    }
    return static_cast<int>((bms - ams) / kMsPerDay);
}

// ---- random ----

int Utils::RandomIndex(const std::vector<int>& weights) {
    int64_t sum = 0;
    for (int w : weights)
        sum += w;
    if (sum <= 0) return 0;
    std::uniform_int_distribution<int64_t> draw(1, sum);
    return RandomIndex(weights, draw(Generator()));
}

int Utils::RandomIndex(const std::vector<int>& weights, int64_t r) {
    int64_t total = 0;
    for (size_t i = 0; i < weights.size(); ++i) {
        if (weights[i] <= 0) continue;
        total += weights[i];
        if (total >= r) return static_cast<int>(i);
    }
    return 0;
}

void Utils::SeedRandom(uint32_t seed) {
    Generator().seed(seed);
}

uint32_t Utils::FreshSeed() {
    return std::random_device{}();
}

std::vector<std::string> Utils::Split(std::string_view text, char separator) {
    std::vector<std::string> parts;
    for (size_t start = 0;;) {
        const size_t at = text.find(separator, start);
        parts.emplace_back(text.substr(start, at == std::string_view::npos ? at : at - start));
        if (at == std::string_view::npos) break;
        start = at + 1;
    }
    return parts;
}

// ---- versions ----

int Utils::ConvertVersionStringToNumber(std::string_view version) {
    std::vector<std::string_view> parts;
    for (size_t start = 0;;) {
        const size_t dot = version.find('.', start);
        parts.push_back(version.substr(start, dot == std::string_view::npos ? dot : dot - start));
        if (dot == std::string_view::npos || parts.size() > 3) break;
        start = dot + 1;
    }
    if (parts.size() == 3) {
        auto a = ParseVersionPart(parts[0]), b = ParseVersionPart(parts[1]), c = ParseVersionPart(parts[2]);
        if (a && b && c) {
            const int64_t number = *a * 10000 + *b * 100 + *c;
            if (number >= std::numeric_limits<int32_t>::min() &&
                number <= std::numeric_limits<int32_t>::max())
                return static_cast<int>(number);
        }
    }
    engine::Log::Warning("Utils", "malformed version \"" + std::string(version) + "\"");
    return 0;
}

/*
 * Splits millisecond counts into units by integer division and turns them into clock text or a
 * localised age. The float overload of ToTimeFormat reduces to the millisecond one, and
 * ToTimeSpanAgo measures against DateTimeExtensions::CurrentTimeMillis. Both current-time
 * functions read engine::Clock.
 */
#include "core/util/NumericExtension.h"

#include <cmath>
#include <cstdio>

#include "engine/kernel/Clock.h"
#include "ui/l10n/LocalisationProvider.h"

namespace corvalin {
namespace {
std::string TwoDigits(std::int64_t value) {
    if (value == 0) return "00";
    if (value < 10) return "0" + std::to_string(value);
    return std::to_string(value);
}
}  // namespace

std::string NumericExtension::ToTimeFormat(std::int64_t ms) {
    // Each unit is the total minus what the larger unit covers: 3725000 ms gives h = 1, m = 62 -
    // 60 = 2, s = 3725 - 3720 = 5, so "1:02:05". With 65000 ms the hour part is left out: "01:05".
    std::int64_t h = ms / 3600000;
    std::int64_t m = ms / 60000 - h * 60;
    std::int64_t s = ms / 1000 - (ms / 60000) * 60;
    std::string text;
    if (ms >= 3600000) text = std::to_string(h) + ":";
    return text + TwoDigits(m) + ":" + TwoDigits(s);
}

std::string NumericExtension::ToTimeFormat(float seconds) {
    // Flooring keeps a running time from showing a second before it is complete: 59.9 gives
    // "00:59".
    return ToTimeFormat(static_cast<std::int64_t>(std::floor(seconds)) * 1000);
}

std::string NumericExtension::ToTimeSpanAgo(std::int64_t milliseconds) {
    float ageSeconds = static_cast<float>(DateTimeExtensions::CurrentTimeMillis() - milliseconds) / 1000.0f;
    if (ageSeconds < 0) ageSeconds = 0;
    auto spanMs = static_cast<std::int64_t>(std::llround(static_cast<double>(ageSeconds) * 1000.0));
    std::int64_t days = spanMs / 86400000;
    std::int64_t hours = spanMs / 3600000 % 24;
    std::int64_t minutes = spanMs / 60000 % 60;
    std::int64_t secs = spanMs / 1000 % 60;
    // Only the largest non-zero unit is shown and the rest is dropped, so the order of these tests
    // matters: 90 minutes has hours = 1 and minutes = 30 and reads as one hour.
    if (days > 0) return LocalisationProvider::GetFormattedValues("time_days_ago", days);
    if (hours > 0) return LocalisationProvider::GetFormattedValues("time_hours_ago", hours);
    if (minutes > 0) return LocalisationProvider::GetFormattedValues("time_minutes_ago", minutes);
    if (secs > 0) return LocalisationProvider::GetFormattedValues("time_seconds_ago", secs);
    // Under a second: the span's standard text, with a seven-digit fraction when it is not whole.
    std::int64_t fraction = spanMs % 1000;
    if (fraction == 0) return "00:00:00";
    char buffer[32];
    // A millisecond is 10000 units of the seventh decimal, and the zero padding keeps the place
    // value: 5 ms gives "00:00:00.0050000".
    std::snprintf(buffer, sizeof buffer, "00:00:00.%07lld", static_cast<long long>(fraction * 10000));
    return buffer;
}

std::int64_t TimeUtils::CurrentTimeMillis() { return engine::Clock::UtcNowMillis() - EPOCH_MILLIS; }

std::int64_t DateTimeExtensions::CurrentTimeMillis() {
    double seconds = static_cast<double>(engine::Clock::UtcNowMillis()) / 1000.0;
    return static_cast<std::int64_t>(seconds * 1000.0);
}

int IntExtensions::CalculatePages(int count, int perPage) {
    if (perPage == 0) return 0;
    // Adding perPage - 1 rounds the division up: 21 items at 10 per page give 30 / 10 = 3, 20
    // items give 29 / 10 = 2.
    return (count + perPage - 1) / perPage;
}

}  // namespace corvalin

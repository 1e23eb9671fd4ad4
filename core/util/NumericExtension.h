// Durations as minutes:seconds (hours in front from one hour on) and ages as localised "... ago"
// texts. ToTimeFormat: any thread; ToTimeSpanAgo reads the localisation: main thread.
#pragma once

#include <cstdint>
#include <string>

namespace corvalin {

class NumericExtension {
public:
    static std::string ToTimeFormat(std::int64_t milliseconds);
    static std::string ToTimeFormat(float seconds);
    // The age of a past instant (milliseconds since 1970 UTC); a future instant counts as age 0.
    static std::string ToTimeSpanAgo(std::int64_t milliseconds);
};

class TimeUtils {
public:
    static constexpr std::int64_t EPOCH_MILLIS = 0;  // 1970-01-01 00:00:00 UTC
    static std::int64_t CurrentTimeMillis();
};

class DateTimeExtensions {
public:
    static std::int64_t CurrentTimeMillis();
};

class IntExtensions {
public:
    // Pages of perPage items needed for count items; 0 when perPage is 0.
    static int CalculatePages(int count, int perPage);
};

}  // namespace corvalin

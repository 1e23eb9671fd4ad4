// The calendar clock: milliseconds since 1970-01-01 UTC. Only what needs the real date (ages of
// posts, the server clock difference) reads it; frame timing uses Time. Tests replace the source.
// Any thread.
#pragma once

#include <cstdint>
#include <functional>

namespace engine {

class Clock {
public:
    static std::int64_t UtcNowMillis();
    // Replaces the source (null restores the system clock). Not synchronised with readers: set it
    // before other threads read.
    static void SetSource(std::function<std::int64_t()> source);
};

}  // namespace engine

/*
 * Returns epoch milliseconds from a replaceable source, or from the system clock while that source
 * is empty.
 */
#include "engine/kernel/Clock.h"

#include <chrono>

namespace engine {
namespace {
std::function<std::int64_t()>& Source() {
    // Being function-local, it is constructed before its first use, even during static
    // initialisation.
    static std::function<std::int64_t()> source;
    return source;
}
}  // namespace

std::int64_t Clock::UtcNowMillis() {
    if (Source()) return Source()();
    using namespace std::chrono;
    return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}

void Clock::SetSource(std::function<std::int64_t()> source) { Source() = std::move(source); }

}  // namespace engine

/*
 * Holds one settings value for the process, copied in and out whole under a mutex, so a reader
 * never sees half of a change.
 */
#include "net/scripts/ScriptSettings.h"

#include <mutex>

namespace corvalin {
namespace {

std::mutex& Lock() {
    static std::mutex lock;
    return lock;
}

ScriptSettings& Stored() {
    static ScriptSettings settings;
    return settings;
}

}  // namespace

ScriptSettings ScriptSettings::Current() {
    std::lock_guard<std::mutex> guard(Lock());
    return Stored();
}

void ScriptSettings::Set(const ScriptSettings& settings) {
    std::lock_guard<std::mutex> guard(Lock());
    Stored() = settings;
}

}  // namespace corvalin

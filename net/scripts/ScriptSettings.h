// Limits of the fetcher scripts and their store. The host sets them at start-up (tests in their
// set-up); a run takes a copy when it starts, so a change affects only runs started afterwards.
// Any thread (copies are taken under a lock).
#pragma once

#include <cstddef>

#include "engine/script/ScriptHeap.h"

namespace corvalin {

struct ScriptSettings {
    // Time and heap allowed to one run; reaching either ends it and replaces its interpreter.
    double timeLimitSeconds = 10.0;
    std::size_t memoryLimitBytes = 32u * 1024 * 1024;
    // Largest scripts file the store accepts from the static content host (or its cache).
    std::size_t maxScriptsFileBytes = 1024u * 1024;

    engine::ScriptLimits Limits() const { return {timeLimitSeconds, memoryLimitBytes}; }

    static ScriptSettings Current();
    static void Set(const ScriptSettings& settings);
};

}  // namespace corvalin

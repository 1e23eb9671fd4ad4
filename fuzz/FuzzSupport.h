// Shared pieces of the fuzz harnesses. Each harness is one source file that defines
// LLVMFuzzerTestOneInput and runs one parser of outside input over the bytes it is given; it must
// never crash, hang or leak on any input, and stops with FuzzCheck when a property that must hold
// for every input fails (a finding, like a crash). Harnesses run on one thread.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <span>
#include <string>
#include <string_view>

#include "engine/kernel/Exceptions.h"

namespace fuzzsupport {

inline std::string_view Text(const std::uint8_t* data, std::size_t size) {
    return {reinterpret_cast<const char*>(data), size};
}

inline std::span<const std::uint8_t> Bytes(const std::uint8_t* data, std::size_t size) { return {data, size}; }

// Runs `read`, letting through the engine's own exceptions: the failures a parser may report.
template <typename F>
void Tolerating(F read) {
    try {
        read();
    } catch (const engine::Exception&) {
    }
}

// Ends the run with the property's name: a finding.
inline void FuzzCheck(bool holds, const char* property) {
    if (holds) return;
    std::fprintf(stderr, "fuzz property failed: %s\n", property);
    std::abort();
}

// A private folder for the whole run (made once, in memory when /dev/shm exists, removed at exit),
// set as the app's data folder, with the app's log switched off so that logging what a parser
// refuses costs nothing. Also marks the calling thread as the main thread.
const std::string& DataFolder();

}  // namespace fuzzsupport

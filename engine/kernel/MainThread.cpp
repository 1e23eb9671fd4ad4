#include "engine/kernel/MainThread.h"

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <thread>

namespace engine {
namespace {
std::atomic<std::thread::id> g_mainThread{};
}

bool IsMainThread() {
    std::thread::id none{};
    std::thread::id self = std::this_thread::get_id();
    // The first thread to ask becomes the main thread when nothing marked one yet.
    g_mainThread.compare_exchange_strong(none, self);
    return g_mainThread.load() == self;
}

void MarkMainThread() { g_mainThread.store(std::this_thread::get_id()); }

void ContractViolation(std::string_view what, const char* file, int line) {
    std::fprintf(stderr, "engine: contract violation: %.*s (%s:%d)\n", static_cast<int>(what.size()),
                 what.data(), file, line);
    std::fflush(stderr);
    std::abort();
}

}  // namespace engine

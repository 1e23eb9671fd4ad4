// Identity of the engine's main thread. The runtime marks the thread that initialises it; before
// that, the first caller of MarkMainThread (or of IsMainThread) is taken as the main thread.
#pragma once

#include <string_view>

namespace engine {

// Any thread.
bool IsMainThread();
// Makes the calling thread the main thread (the runtime and the tests' fixtures call it).
void MarkMainThread();

// A broken contract of our own code: logs the message and aborts.
[[noreturn]] void ContractViolation(std::string_view what, const char* file, int line);

}  // namespace engine

// Cheap check for entry points that belong to the main thread.
#define ENGINE_ASSERT_MAIN_THREAD()                                                                \
    do {                                                                                           \
        if (!::engine::IsMainThread())                                                             \
            ::engine::ContractViolation("called off the main thread", __FILE__, __LINE__);         \
    } while (0)

#define ENGINE_ASSERT(cond, message)                                                               \
    do {                                                                                           \
        if (!(cond)) ::engine::ContractViolation(message, __FILE__, __LINE__);                     \
    } while (0)

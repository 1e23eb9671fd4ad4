// Where rejections go that no handler will ever see: a Done without a rejection handler, a throw
// inside a Done handler, or a rejected promise destroyed before anything was attached to it. Off by
// default (such rejections are dropped); the host or a test installs a handler to log or count them.
// Chains that must not lose errors end in a Catch (the system's LogCatch). Main thread only.
#pragma once

#include <exception>
#include <functional>

namespace engine {

class UnhandledRejection {
public:
    using Handler = std::function<void(const std::exception_ptr&)>;

    // Installs the handler (an empty one turns reporting off) and returns the previous one. An
    // exception thrown by the handler is dropped.
    static Handler SetHandler(Handler handler);
    static bool enabled();
};

}  // namespace engine

// The terminator with which promise chains end: an unexpected rejection becomes one error line in
// the app log (tag "IPromiseExtentions", the error's full text) and the chain stops there; a
// resolution passes through unseen. Code that must react to a failure attaches its own Catch first.
// Main thread only (as promises are).
#pragma once

#include <exception>

#include "core/async/AppLog.h"
#include "engine/async/Promise.h"

namespace corvalin {

class IPromiseExtentions {
public:
    template <typename T>
    static void LogCatch(const engine::Promise<T>& promise) {
        // A capture-free handler: ending a chain allocates nothing beyond the library's Catch.
        promise.Catch(&LogRejection);
    }

private:
    static void LogRejection(const std::exception_ptr& error);
};

}  // namespace corvalin

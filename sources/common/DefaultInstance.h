// The shared default object of a class (an address builder's defaultInstance): made on first use
// and dropped at every engine reset, so each test run starts without one. Main thread only.
#pragma once

#include <memory>

#include "engine/kernel/Runtime.h"

namespace corvalin {

template <typename T, typename Make>
const std::shared_ptr<T>& DefaultInstance(Make make) {
    static std::shared_ptr<T> instance;
    static const bool watching = [] {
        engine::Runtime::resetting().Add([] { instance.reset(); });
        return true;
    }();
    (void)watching;
    if (!instance) instance = make();
    return instance;
}

}  // namespace corvalin

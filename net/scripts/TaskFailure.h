// What a worker task's work threw: the inner error of the task's AggregateException, or the error
// itself when it is not one. Any thread.
#pragma once

#include <exception>

#include "engine/kernel/Exceptions.h"

namespace corvalin {

inline std::exception_ptr TaskFailure(const std::exception_ptr& failure) {
    try {
        std::rethrow_exception(failure);
    } catch (const engine::AggregateException& aggregate) {
        if (aggregate.InnerException()) return aggregate.InnerException();
    } catch (...) {
    }
    return failure;
}

}  // namespace corvalin

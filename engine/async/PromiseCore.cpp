#include "engine/async/PromiseCore.h"

#include <string>

#include "engine/kernel/Exceptions.h"

namespace engine::detail {

[[noreturn]] void ThrowAlreadySettled(PromiseState state, bool resolving) {
    const char* name = state == PromiseState::Resolved ? "Resolved" : "Rejected";
    const char* verb = resolving ? "resolve" : "reject";
    const char* past = resolving ? "resolved" : "rejected";
    throw InvalidOperationException(std::string("Attempt to ") + verb + " a promise that is already in state: " +
                                    name + ", a promise can only be " + past +
                                    " when it is still in state: Pending");
}

[[noreturn]] void ThrowNullError() { throw ArgumentNullException("Value cannot be null. (Parameter 'error')"); }

}  // namespace engine::detail

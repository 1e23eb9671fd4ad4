#include "engine/async/PromiseCore.h"

#include <string>
#include <vector>

#include "engine/kernel/Exceptions.h"

namespace engine::detail {
namespace {

// Main thread only, like the promises. Never destroyed: promises held by statics may still go.
struct DispatchState {
    std::vector<std::shared_ptr<DispatchSource>> stack;
    std::vector<std::shared_ptr<void>> garbage;
    int active = 0;  // DispatchNow loops running
    bool releasing = false;
};

DispatchState& D() {
    static auto* state = new DispatchState();
    return *state;
}

// Takes the top entry off before it is freed: freeing may run destructors that settle promises.
void PopTop(std::vector<std::shared_ptr<DispatchSource>>& stack) {
    std::shared_ptr<DispatchSource> done = std::move(stack.back());
    stack.pop_back();
}

}  // namespace

void DispatchNow(DispatchSource& source) {
    auto& state = D();
    auto& stack = state.stack;
    const std::size_t base = stack.size();
    ++state.active;
    struct Unwind {
        DispatchState& state;
        std::size_t base;
        ~Unwind() {
            while (state.stack.size() > base) PopTop(state.stack);
            --state.active;
        }
    } unwind{state, base};
    for (;;) {
        // Sources settled by the last listener come first, the latest on top: what a recursive
        // dispatch would do.
        while (stack.size() > base) {
            DispatchSource* top = stack.back().get();
            if (top->HasListeners()) {
                top->DispatchOne();
            } else {
                PopTop(stack);
            }
        }
        if (!source.HasListeners()) break;
        source.DispatchOne();
    }
}

void DispatchLater(std::shared_ptr<DispatchSource> source) {
    auto& state = D();
    if (state.active == 0) {
        DispatchNow(*source);
    } else {
        state.stack.push_back(std::move(source));
    }
}

void ReleaseLater(std::shared_ptr<void> garbage) {
    auto& state = D();
    state.garbage.push_back(std::move(garbage));
    if (state.releasing) return;
    state.releasing = true;
    while (!state.garbage.empty()) {
        std::shared_ptr<void> item = std::move(state.garbage.back());
        state.garbage.pop_back();
        item.reset();
    }
    state.releasing = false;
}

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

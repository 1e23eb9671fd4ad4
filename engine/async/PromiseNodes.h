// Listener nodes behind Promise's Then, Catch, Finally, Done and the combinators. Included by
// Promise.h after the Promise template; not meant to be included on its own. Main thread only.
#pragma once

#include <cstddef>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "engine/async/Promise.h"
#include "engine/kernel/Exceptions.h"

namespace engine::detail {

// Turns handlers into listeners on a promise core and settles a derived promise from what they
// return or throw. ThenNode and FinallyNode are at once the listener on the source and the core of
// the derived promise, while DoneNode ends a chain and hands its errors to
// ReportUnhandledRejection. Deliver sorts a handler's result into nothing, a value or a promise,
// and passes the last to Follow. Follow, All and Race attach plain callbacks through Listen.
struct PromiseAccess {
    template <typename T>
    static const std::shared_ptr<PromiseCore<T>>& Core(const Promise<T>& promise) {
        return promise._core;
    }
    template <typename T>
    static Promise<T> Wrap(std::shared_ptr<PromiseCore<T>> core) {
        return Promise<T>(std::move(core));
    }
};

template <typename T, typename F>
decltype(auto) CallOnValue(F& f, PromiseCore<T>& source) {
    // A void source has no value to pass, so the handler is called without arguments;
    // decltype(auto) keeps its exact return type for Deliver to inspect.
    if constexpr (std::is_void_v<T>) {
        return f();
    } else {
        return f(source.value());
    }
}

// Calls `fn` with the source core once it settles; `fn` must not throw.
template <typename T, typename F>
class CallbackNode final : public PromiseListener<T> {
public:
    explicit CallbackNode(F fn) : _fn(std::move(fn)) {}
    void OnSettled(PromiseCore<T>& source) override { _fn(source); }

private:
    F _fn;
};

template <typename T, typename F>
void Listen(PromiseCore<T>& source, F fn) {
    source.Attach(std::make_shared<CallbackNode<T, F>>(std::move(fn)));
}

// Makes `target` follow `inner`, the promise a handler returned.
template <typename U>
void Follow(PromiseCore<U>& target, const Promise<U>& inner) {
    const auto& innerCore = PromiseAccess::Core(inner);
    if (!innerCore) {
        target.TryReject(std::make_exception_ptr(InvalidOperationException("A promise handler returned an empty promise.")));
        return;
    }
    // Following itself, the target would wait for its own settlement for good, and the listener's
    // shared pointer to it would form a cycle that is never freed.
    if (innerCore.get() == &target) {
        target.TryReject(std::make_exception_ptr(
            InvalidOperationException("A promise handler returned the promise that it settles.")));
        return;
    }
    // The listener owns the target until the inner promise settles, so the target must already be
    // managed by a shared_ptr.
    Listen(*innerCore, [keep = target.shared_from_this()](PromiseCore<U>& settled) { keep->TryAdopt(settled); });
}

// Settles `target` from what `call()` returns: nothing, a value, or a promise to follow.
template <typename U, typename Call>
void Deliver(PromiseCore<U>& target, Call&& call) {
    using R = std::remove_cvref_t<decltype(call())>;
    // References and const are stripped first, so a handler returning `const Promise<U>&` is
    // followed too. A throw from `call()` leaves the target unsettled and passes to the caller,
    // which has to reject it.
    if constexpr (std::is_void_v<R>) {
        call();
        target.TryResolve();
    } else if constexpr (std::is_same_v<R, Promise<U>>) {
        Follow(target, call());
    } else {
        target.TryResolve(call());
    }
}

// U is the value type of the derived promise, T that of the source. OnSettled picks one handler by
// the source's state, and this object settles itself with the outcome.
template <typename T, typename U, typename OnResolved, typename OnRejected>
class ThenNode final : public PromiseCore<U>, public PromiseListener<T> {
public:
    ThenNode(OnResolved onResolved, OnRejected onRejected)
        : _handlers(std::in_place, std::move(onResolved), std::move(onRejected)) {}

    void OnSettled(PromiseCore<T>& source) override {
        // The handlers run once; their captures are released as soon as they have.
        Handlers handlers = std::move(*_handlers);
        // Moving out of an optional leaves it engaged, so the reset is what destroys the
        // moved-from handlers; the node itself may live on as a promise core.
        _handlers.reset();
        try {
            if (source.state() == PromiseState::Resolved) {
                Deliver(*this, [&]() -> decltype(auto) { return CallOnValue(handlers.onResolved, source); });
            } else {
                OnError(handlers.onRejected, source.error());
            }
        } catch (...) {
            // Catches throws from either handler; one from the rejection handler replaces the
            // source's error.
            this->TryReject(std::current_exception());
        }
    }

private:
    struct Handlers {
        // A constructor of its own: std::in_place cannot make an aggregate on clang 14, which has
        // no parenthesised aggregate initialisation.
        Handlers(OnResolved resolved, OnRejected rejected)
            : onResolved(std::move(resolved)), onRejected(std::move(rejected)) {}
        OnResolved onResolved;
        OnRejected onRejected;
    };

    void OnError(OnRejected& onRejected, const std::exception_ptr& error) {
        if constexpr (std::is_same_v<OnRejected, NoHandler>) {
            // Without a rejection handler the error passes down the chain unchanged, to the next
            // node that has one.
            this->TryReject(error);
        } else if constexpr (std::is_void_v<std::invoke_result_t<OnRejected&, const std::exception_ptr&>>) {
            onRejected(error);
            // A handler returning nothing recovers only a void promise. With U = int there is no
            // value to resolve with, so a handler that merely logs still leaves the promise
            // rejected with the same error.
            if constexpr (std::is_void_v<U>) {
                this->TryResolve();
            } else {
                this->TryReject(error);
            }
        } else {
            // A returned value or promise replaces the error, so the chain can carry on as
            // resolved.
            Deliver(*this, [&]() -> decltype(auto) { return onRejected(error); });
        }
    }

    std::optional<Handlers> _handlers;
};

template <typename T, typename OnResolved, typename OnRejected>
class DoneNode final : public PromiseListener<T> {
public:
    DoneNode(OnResolved onResolved, OnRejected onRejected)
        : _onResolved(std::move(onResolved)), _onRejected(std::move(onRejected)) {}

    void OnSettled(PromiseCore<T>& source) override {
        try {
            if (source.state() == PromiseState::Resolved) {
                if constexpr (!std::is_same_v<OnResolved, NoHandler>) CallOnValue(_onResolved, source);
            } else if constexpr (std::is_same_v<OnRejected, NoHandler>) {
                ReportUnhandledRejection(source.error());
            } else {
                _onRejected(source.error());
            }
        } catch (...) {
            // Also reached when the rejection handler throws; its new exception is then reported,
            // not the source's.
            ReportUnhandledRejection(std::current_exception());
        }
    }

private:
    OnResolved _onResolved;
    OnRejected _onRejected;
};

// Runs the action for either outcome without showing it which, then passes that outcome on. The
// action's return value is discarded, so a promise it returns is not awaited.
template <typename T, typename Action>
class FinallyNode final : public PromiseCore<T>, public PromiseListener<T> {
public:
    explicit FinallyNode(Action action) : _action(std::move(action)) {}

    void OnSettled(PromiseCore<T>& source) override {
        Action action = std::move(*_action);
        _action.reset();
        try {
            action();
        } catch (...) {
            // A throwing action overrides the source's outcome, even a resolved one.
            this->TryReject(std::current_exception());
            return;
        }
        this->TryAdopt(source);
    }

private:
    std::optional<Action> _action;
};

template <typename T>
struct Combinators {
    using AllPromise = std::conditional_t<std::is_void_v<T>, Promise<>, Promise<std::vector<ValueArg<T>>>>;

    static AllPromise All(std::vector<Promise<T>> promises) {
        AllPromise result;
        // With no inputs no listener would ever run to bring the count to zero, so the result is
        // settled here.
        if (promises.empty()) {
            if constexpr (std::is_void_v<T>) {
                result.Resolve();
            } else {
                result.Resolve({});
            }
            return result;
        }
        struct Gather {
            AllPromise result;
            std::vector<std::optional<ValueArg<T>>> values;
            std::size_t remaining;
        };
        // Shared by the listeners, so the result and the collected values last until the last of
        // them is gone.
        auto gather = std::make_shared<Gather>(Gather{result, {}, promises.size()});
        if constexpr (!std::is_void_v<T>) gather->values.resize(promises.size());
        for (std::size_t i = 0; i < promises.size(); ++i) {
            Listen(*PromiseAccess::Core(promises[i]), [gather, i](PromiseCore<T>& settled) {
                auto& core = *PromiseAccess::Core(gather->result);
                // After the first rejection, later inputs are ignored and their values are not
                // stored.
                if (core.state() != PromiseState::Pending) return;
                if (settled.state() == PromiseState::Rejected) {
                    core.TryReject(settled.error());
                    return;
                }
                if constexpr (!std::is_void_v<T>) gather->values[i].emplace(settled.value());
                // Values land at their input index, whatever the order of settling: if three
                // inputs resolve as 2, 0, 1, the count goes 3, 2, 1, 0 and the result is still
                // ordered 0, 1, 2.
                if (--gather->remaining > 0) return;
                if constexpr (std::is_void_v<T>) {
                    core.TryResolve();
                } else {
                    std::vector<ValueArg<T>> values;
                    values.reserve(gather->values.size());
                    // Each slot is filled here, since the count reaches zero only after every
                    // input has stored its value.
                    for (auto& v : gather->values) values.push_back(std::move(*v));
                    core.TryResolve(std::move(values));
                }
            });
        }
        return result;
    }

    static Promise<T> Race(std::vector<Promise<T>> promises) {
        Promise<T> result;
        if (promises.empty()) {
            result.Reject(InvalidOperationException("At least 1 input promise must be provided for Race"));
            return result;
        }
        auto winner = PromiseAccess::Core(result);
        for (const auto& p : promises) {
            // The first input to settle decides the result, and a rejection counts as much as a
            // value.
            Listen(*PromiseAccess::Core(p), [winner](PromiseCore<T>& settled) { winner->TryAdopt(settled); });
        }
        return result;
    }
};

}  // namespace engine::detail

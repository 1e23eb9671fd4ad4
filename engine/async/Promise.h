// Promises of a value (Promise<T>) or of none (Promise<>): the async currency of the system.
// Main thread only: other threads hand results over through the main-thread queue.
//
// A promise is a handle to shared state; copies refer to the same promise. It is pending, then
// resolved with a value or rejected with an error (std::exception_ptr), once; settling it a second
// time throws engine::InvalidOperationException and changes nothing.
//
// Handlers run synchronously: inside Resolve/Reject when attached before, at once inside Then/Catch/...
// when attached to a settled promise, in the order they were attached. A derived promise's handlers
// run before the next handler of its source (depth-first); a chain of any length settles without
// growing the stack. Then, Catch and Finally return a derived promise; an exception thrown by a
// handler rejects it. A handler may return a promise, which the derived promise then follows
// (flattening).
//
// Handler forms, for a Promise<T> (drop the argument for Promise<>):
//   Then(f)            f(const T&) -> void | U | Promise<U>; the derived promise is Promise<>/<U>.
//   Then(f, onError)   onError(const std::exception_ptr&) -> void | U | Promise<U>. A void onError
//                      handles the error when the result has no value; when it has one, the error
//                      passes on after onError ran (there is no value to resolve with).
//   Catch(onError)     void -> Promise<> (handled); T or Promise<T> -> Promise<T> (recovered).
//   Finally(action)    runs on either outcome and passes it on; a throw rejects instead.
//   Done(...)          terminators: like Then but without a derived promise; a rejection no handler
//                      takes and any throw go to the unhandled-rejection handler (UnhandledRejection.h).
#pragma once

#include <concepts>
#include <exception>
#include <functional>
#include <memory>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/async/PromiseCore.h"
#include "engine/kernel/MainThread.h"

namespace engine {
namespace detail {

struct NoHandler {};
struct PromiseAccess;

template <typename R>
struct UnwrapPromise {
    using Type = R;
};
template <typename U>
struct UnwrapPromise<Promise<U>> {
    using Type = U;
};

template <typename T, typename F>
struct OnValueResult {
    using Type = std::remove_cvref_t<std::invoke_result_t<F&, const T&>>;
};
template <typename F>
struct OnValueResult<void, F> {
    using Type = std::remove_cvref_t<std::invoke_result_t<F&>>;
};

template <typename T, typename U, typename OnResolved, typename OnRejected>
class ThenNode;
template <typename T, typename OnResolved, typename OnRejected>
class DoneNode;
template <typename T, typename Action>
class FinallyNode;
template <typename T>
struct Combinators;

}  // namespace detail

template <typename T>
class Promise {
public:
    using ValueType = T;
    using Value = detail::ValueArg<T>;

    // A new pending promise.
    Promise() : _core(std::make_shared<detail::PromiseCore<T>>()) {}

    static Promise Resolved() requires std::is_void_v<T> {
        Promise p;
        p._core->TryResolve();
        return p;
    }
    static Promise Resolved(Value value) requires(!std::is_void_v<T>) {
        Promise p;
        p._core->TryResolve(std::move(value));
        return p;
    }
    static Promise Rejected(std::exception_ptr error) {
        Promise p;
        p.Reject(std::move(error));
        return p;
    }
    template <typename E>
        requires std::derived_from<E, std::exception>
    static Promise Rejected(E error) {
        return Rejected(std::make_exception_ptr(std::move(error)));
    }

    void Resolve() const requires std::is_void_v<T> {
        ENGINE_ASSERT_MAIN_THREAD();
        if (!_core->ResolveNow()) detail::ThrowAlreadySettled(_core->state(), true);
    }
    void Resolve(Value value) const requires(!std::is_void_v<T>) {
        ENGINE_ASSERT_MAIN_THREAD();
        if (!_core->ResolveNow(std::move(value))) detail::ThrowAlreadySettled(_core->state(), true);
    }
    // A null error is refused (ArgumentNullException) and leaves the promise pending.
    void Reject(std::exception_ptr error) const {
        ENGINE_ASSERT_MAIN_THREAD();
        if (!error) detail::ThrowNullError();
        if (!_core->RejectNow(std::move(error))) detail::ThrowAlreadySettled(_core->state(), false);
    }
    template <typename E>
        requires std::derived_from<E, std::exception>
    void Reject(E error) const {
        Reject(std::make_exception_ptr(std::move(error)));
    }

    PromiseState state() const { return _core->state(); }
    bool IsPending() const { return _core->state() == PromiseState::Pending; }
    // Same promise (copies of one handle).
    friend bool operator==(const Promise& a, const Promise& b) { return a._core == b._core; }

    template <typename OnResolved>
    auto Then(OnResolved onResolved) const {
        return Chain(std::move(onResolved), detail::NoHandler{});
    }
    template <typename OnResolved, typename OnRejected>
    auto Then(OnResolved onResolved, OnRejected onRejected) const {
        return Chain(std::move(onResolved), std::move(onRejected));
    }

    template <typename OnRejected>
    auto Catch(OnRejected onRejected) const {
        using R = std::remove_cvref_t<std::invoke_result_t<OnRejected&, const std::exception_ptr&>>;
        if constexpr (std::is_void_v<R> || std::is_void_v<T>) {
            return Chain(IgnoreValue{}, std::move(onRejected));
        } else {
            return Chain(PassValue{}, std::move(onRejected));
        }
    }

    template <typename Action>
    Promise Finally(Action action) const {
        ENGINE_ASSERT_MAIN_THREAD();
        auto node = std::make_shared<detail::FinallyNode<T, Action>>(std::move(action));
        Promise result(node);
        _core->Attach(std::move(node));
        return result;
    }

    void Done() const { Terminate(detail::NoHandler{}, detail::NoHandler{}); }
    template <typename OnResolved>
    void Done(OnResolved onResolved) const {
        Terminate(std::move(onResolved), detail::NoHandler{});
    }
    template <typename OnResolved, typename OnRejected>
    void Done(OnResolved onResolved, OnRejected onRejected) const {
        Terminate(std::move(onResolved), std::move(onRejected));
    }

    // Resolves once every input has resolved, with the values in input order (Promise<>: no value);
    // rejects with the first rejection. No inputs: resolved at once.
    static auto All(std::vector<Promise> promises) {
        return detail::Combinators<T>::All(std::move(promises));
    }
    // Settles as the first input settles, either way. No inputs: rejected with an
    // InvalidOperationException.
    static Promise Race(std::vector<Promise> promises) {
        return detail::Combinators<T>::Race(std::move(promises));
    }
    // Runs each factory after the promise of the one before has resolved; stops at the first
    // rejection (or throw), which the result takes. No factories: resolved at once.
    static Promise Sequence(std::vector<std::function<Promise()>> factories) requires std::is_void_v<T> {
        Promise chain = Resolved();
        for (auto& factory : factories) chain = chain.Then(std::move(factory));
        return chain;
    }

private:
    friend struct detail::PromiseAccess;
    template <typename U>
    friend class Promise;

    explicit Promise(std::shared_ptr<detail::PromiseCore<T>> core) : _core(std::move(core)) {}

    struct IgnoreValue {
        void operator()() const requires std::is_void_v<T> {}
        void operator()(const Value&) const requires(!std::is_void_v<T>) {}
    };
    struct PassValue {
        const Value& operator()(const Value& value) const { return value; }
    };

    template <typename OnResolved, typename OnRejected>
    auto Chain(OnResolved onResolved, OnRejected onRejected) const {
        using R = typename detail::OnValueResult<T, OnResolved>::Type;
        using U = typename detail::UnwrapPromise<R>::Type;
        if constexpr (!std::is_same_v<OnRejected, detail::NoHandler>) {
            using E = std::remove_cvref_t<std::invoke_result_t<OnRejected&, const std::exception_ptr&>>;
            static_assert(std::is_void_v<E> || std::is_same_v<typename detail::UnwrapPromise<E>::Type, U> ||
                              (!std::is_void_v<U> && std::is_convertible_v<E, detail::ValueArg<U>>),
                          "a rejection handler returns void, the derived value or a promise of it");
        }
        ENGINE_ASSERT_MAIN_THREAD();
        auto node = std::make_shared<detail::ThenNode<T, U, OnResolved, OnRejected>>(std::move(onResolved),
                                                                                      std::move(onRejected));
        Promise<U> result(node);
        _core->Attach(std::move(node));
        return result;
    }

    template <typename OnResolved, typename OnRejected>
    void Terminate(OnResolved onResolved, OnRejected onRejected) const {
        ENGINE_ASSERT_MAIN_THREAD();
        _core->Attach(std::make_shared<detail::DoneNode<T, OnResolved, OnRejected>>(std::move(onResolved),
                                                                                  std::move(onRejected)));
    }

    std::shared_ptr<detail::PromiseCore<T>> _core;
};

}  // namespace engine

#include "engine/async/PromiseNodes.h"

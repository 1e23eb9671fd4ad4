// Shared state behind engine::Promise handles: outcome plus an intrusive list of listeners that run
// when the outcome is set. Main thread only (the public Promise API checks; this layer does not).
//
// A listener is usually the state of a derived promise (Then, Catch, Finally) with its handlers
// embedded, so attaching one handler costs one allocation and settling a few virtual calls per
// listener. The source owns its listeners until it settles; a derived state owns the listeners
// attached to it, so a chain stays alive as long as its first promise does, whoever keeps the rest.
#pragma once

#include <exception>
#include <memory>
#include <optional>
#include <type_traits>
#include <utility>

namespace engine {

enum class PromiseState { Pending, Resolved, Rejected };

template <typename T = void>
class Promise;

namespace detail {

// Stands in for the value of a promise without one, so that one template serves both kinds.
struct Unit {};
template <typename T>
using ValueArg = std::conditional_t<std::is_void_v<T>, Unit, T>;

// "Attempt to resolve a promise that is already in state: Resolved, ..." as an
// InvalidOperationException.
[[noreturn]] void ThrowAlreadySettled(PromiseState state, bool resolving);
[[noreturn]] void ThrowNullError();
// A rejection that no handler will ever see (a Done without a rejection handler, a handler of Done
// that threw, a rejected state destroyed unobserved): goes to the unhandled-rejection handler, if
// one is installed. Never throws.
void ReportUnhandledRejection(const std::exception_ptr& error) noexcept;

template <typename T>
class PromiseCore;

// A settled promise whose listeners are still to run. Settling runs listeners depth-first, in the
// order plain recursion would (a derived promise's listeners before the next listener of its
// source), but from one loop per outermost settle, so that long chains do not grow the stack.
class DispatchSource {
public:
    virtual ~DispatchSource() = default;
    virtual bool HasListeners() const = 0;
    virtual void DispatchOne() = 0;
};

// Runs the source's listeners and everything they settle in turn, before returning. The caller keeps
// the source alive.
void DispatchNow(DispatchSource& source);
// From the tail of a listener: queued for the running loop (nothing can observe the difference);
// outside any dispatch, the same as DispatchNow.
void DispatchLater(std::shared_ptr<DispatchSource> source);
// Frees what a dropped pending promise held (its listeners, their derived promises...) one by one
// instead of recursively.
void ReleaseLater(std::shared_ptr<void> garbage);

template <typename T>
class PromiseListener {
public:
    virtual ~PromiseListener() = default;
    // Called once, with the source already settled. Implementations catch what their handlers throw.
    virtual void OnSettled(PromiseCore<T>& source) = 0;

private:
    friend class PromiseCore<T>;
    std::shared_ptr<PromiseListener> _next;
};

template <typename T>
class PromiseCore : public DispatchSource, public std::enable_shared_from_this<PromiseCore<T>> {
public:
    PromiseCore() = default;
    PromiseCore(const PromiseCore&) = delete;
    PromiseCore& operator=(const PromiseCore&) = delete;
    ~PromiseCore() override {
        if (_state == PromiseState::Rejected && !_observed) ReportUnhandledRejection(_error);
        auto node = std::move(_head);
        while (node) {
            auto next = std::move(node->_next);
            ReleaseLater(std::move(node));
            node = std::move(next);
        }
    }

    PromiseState state() const { return _state; }
    const ValueArg<T>& value() const { return *_value; }
    const std::exception_ptr& error() const { return _error; }

    // Runs the listener at once when settled, otherwise after those attached before it.
    void Attach(std::shared_ptr<PromiseListener<T>> listener) {
        _observed = true;
        if (_state != PromiseState::Pending) {
            listener->OnSettled(*this);
            return;
        }
        PromiseListener<T>* last = listener.get();
        if (_tail) {
            _tail->_next = std::move(listener);
        } else {
            _head = std::move(listener);
        }
        _tail = last;
    }

    // Settle if still pending; false (and no effect) otherwise. The Try forms are for the tail of a
    // listener; the Now forms (the public Resolve/Reject) run every listener before returning.
    template <typename... V>
    bool TryResolve(V&&... value) {
        return SetResolved(std::forward<V>(value)...) && Notify(false);
    }
    bool TryReject(std::exception_ptr error) { return SetRejected(std::move(error)) && Notify(false); }
    template <typename... V>
    bool ResolveNow(V&&... value) {
        return SetResolved(std::forward<V>(value)...) && Notify(true);
    }
    bool RejectNow(std::exception_ptr error) { return SetRejected(std::move(error)) && Notify(true); }

    // Copies the outcome of a settled source (tail form).
    void TryAdopt(const PromiseCore& source) {
        if (source._state == PromiseState::Resolved) {
            if constexpr (std::is_void_v<T>) {
                TryResolve();
            } else {
                TryResolve(source.value());
            }
        } else {
            TryReject(source._error);
        }
    }

    bool HasListeners() const override { return static_cast<bool>(_head); }
    void DispatchOne() override {
        auto node = std::move(_head);
        _head = std::move(node->_next);
        if (!_head) _tail = nullptr;
        node->OnSettled(*this);
    }

private:
    template <typename... V>
    bool SetResolved(V&&... value) {
        if (_state != PromiseState::Pending) return false;
        if constexpr (!std::is_void_v<T>) _value.emplace(std::forward<V>(value)...);
        _state = PromiseState::Resolved;
        return true;
    }
    bool SetRejected(std::exception_ptr error) {
        if (_state != PromiseState::Pending) return false;
        _error = std::move(error);
        _state = PromiseState::Rejected;
        return true;
    }
    bool Notify(bool now) {
        if (!_head) return true;
        if (now) {
            DispatchNow(*this);
        } else {
            DispatchLater(this->shared_from_this());
        }
        return true;
    }

    PromiseState _state = PromiseState::Pending;
    bool _observed = false;
    std::optional<ValueArg<T>> _value;
    std::exception_ptr _error;
    std::shared_ptr<PromiseListener<T>> _head;
    PromiseListener<T>* _tail = nullptr;
};

}  // namespace detail
}  // namespace engine

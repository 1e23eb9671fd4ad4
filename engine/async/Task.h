// A unit of work on the thread pool (ThreadPool::Run) and the handle through which the main thread
// polls it. The work runs on a pool thread and must not touch app state; it hands its output back
// only as its result. Polling (status, result, exception) is safe from any thread: the result and
// the error are published by the release-store of the final status, read after its acquire-load.
// Nothing here blocks: Result() on an unfinished task throws instead of waiting.
#pragma once

#include <atomic>
#include <exception>
#include <memory>
#include <optional>
#include <type_traits>
#include <utility>
#include <variant>

#include "engine/kernel/Exceptions.h"

namespace engine {

enum class TaskStatus { WaitingToRun, Running, RanToCompletion, Faulted };

namespace detail {

template <typename T>
using TaskValue = std::conditional_t<std::is_void_v<T>, std::monostate, T>;

// What the pool's queue holds.
class TaskJob {
public:
    virtual ~TaskJob() = default;
    virtual void Execute() noexcept = 0;
};

template <typename T>
class TaskCore : public TaskJob {
public:
    TaskStatus status() const { return _status.load(std::memory_order_acquire); }
    const TaskValue<T>& result() const { return *_result; }
    const std::exception_ptr& error() const { return _error; }

protected:
    template <typename Work>
    void RunWork(Work& work) noexcept {
        _status.store(TaskStatus::Running, std::memory_order_relaxed);
        try {
            if constexpr (std::is_void_v<T>) {
                work();
                _result.emplace();
            } else {
                _result.emplace(work());
            }
        } catch (...) {
            _error = std::make_exception_ptr(AggregateException(AggregateException::DefaultMessage(),
                                                                std::current_exception()));
        }
    }
    void Publish() noexcept {
        _status.store(_error ? TaskStatus::Faulted : TaskStatus::RanToCompletion, std::memory_order_release);
    }

private:
    std::atomic<TaskStatus> _status{TaskStatus::WaitingToRun};
    std::optional<TaskValue<T>> _result;
    std::exception_ptr _error;
};

template <typename T, typename Work>
class TaskJobOf final : public TaskCore<T> {
public:
    explicit TaskJobOf(Work work) : _work(std::move(work)) {}
    void Execute() noexcept override {
        this->RunWork(*_work);
        // Captures go before the status is published, so their destruction happens-before any poll
        // that sees the task ended.
        _work.reset();
        this->Publish();
    }

private:
    std::optional<Work> _work;
};

}  // namespace detail

template <typename T = void>
class Task {
public:
    // An empty handle: no task.
    Task() = default;

    explicit operator bool() const { return static_cast<bool>(_core); }

    TaskStatus status() const { return _core->status(); }
    // Ended, either way.
    bool IsCompleted() const {
        TaskStatus s = status();
        return s == TaskStatus::RanToCompletion || s == TaskStatus::Faulted;
    }
    bool IsFaulted() const { return status() == TaskStatus::Faulted; }

    // The value of a task that ran to completion. A faulted task rethrows its AggregateException; an
    // unfinished one throws an InvalidOperationException.
    const detail::TaskValue<T>& Result() const requires(!std::is_void_v<T>) {
        Check();
        return _core->result();
    }
    // An AggregateException whose inner exception is what the work threw; null unless faulted.
    std::exception_ptr Exception() const { return IsFaulted() ? _core->error() : nullptr; }

private:
    friend class ThreadPool;
    explicit Task(std::shared_ptr<detail::TaskCore<T>> core) : _core(std::move(core)) {}

    void Check() const {
        TaskStatus s = status();
        if (s == TaskStatus::Faulted) std::rethrow_exception(_core->error());
        if (s != TaskStatus::RanToCompletion) throw InvalidOperationException("The task has not completed yet.");
    }

    std::shared_ptr<detail::TaskCore<T>> _core;
};

}  // namespace engine

// The reports of one source-bridge operation to its caller. Whatever the work underneath does, the
// caller sees at most one Loading, only before the outcome, and then exactly one outcome (Complete
// or Failed); every report after the outcome is dropped. So a list request that reads part of a
// reply and then gives both its error and its after-action reaches the caller once, as Failed.
//
// A handle: copies share one state (so its methods are const), and each continuation of the
// operation (before-request, after, error, a worker task's settle) holds a copy and reports through
// it. An empty callback takes the reports and shows none. A throw from the caller's callback is
// logged under the bridge's tag and counts as delivered, so it never turns into a second report.
// The callback (and what it holds) is let go once the outcome is delivered.
//
// Main thread only: callers get their reports on the main thread, so work on other threads hands
// its result over (AsyncManager::ExecuteOnAnotherThread settles there) before reporting.
#pragma once

#include <exception>
#include <functional>
#include <memory>
#include <string>
#include <utility>

#include "core/async/AppLog.h"
#include "engine/kernel/Exceptions.h"
#include "engine/kernel/MainThread.h"
#include "sources/common/RequestResult.h"
#include "sources/common/StreamRequestParams.h"
#include "sources/items/RemoteVideoItemDescription.h"

namespace corvalin {

// The report values of each kind of bridge result.
template <typename Result>
struct RequestReports;

template <typename T>
struct RequestReports<RequestResult<T>> {
    static RequestStatus StatusOf(const RequestResult<T>& result) { return result.status(); }
    static RequestResult<T> Loading() { return RequestResult<T>::Loading(); }
    static RequestResult<T> Failed() { return RequestResult<T>::Failed(); }
    static RequestResult<T> Complete(typename RequestResult<T>::List list) {
        return RequestResult<T>::Complete(std::move(list));
    }
};

// A single stream's address: empty unless Complete.
template <>
struct RequestReports<StreamRequestResult> {
    static RequestStatus StatusOf(const StreamRequestResult& result) { return result.status; }
    static StreamRequestResult Loading() { return {RequestStatus::Loading, ""}; }
    static StreamRequestResult Failed() { return {RequestStatus::Failed, ""}; }
    static StreamRequestResult Complete(std::string streamUrl) { return {RequestStatus::Complete, std::move(streamUrl)}; }
};

template <typename Result>
class RequestReporter {
public:
    using Callback = std::function<void(const Result&)>;
    using Reports = RequestReports<Result>;

    // `tag`: the bridge's log tag (a literal), under which a failing callback is logged.
    RequestReporter(const char* tag, Callback callback)
        : _state(std::make_shared<State>(State{tag, std::move(callback)})) {}

    void Loading() const { Report(Reports::Loading()); }
    void Failed() const { Report(Reports::Failed()); }
    template <typename... Args>
    void Complete(Args&&... args) const {
        Report(Reports::Complete(std::forward<Args>(args)...));
    }

    // Delivers `result` unless the rules above drop it.
    void Report(const Result& result) const {
        ENGINE_ASSERT_MAIN_THREAD();
        State& state = *_state;
        if (state.finished) return;
        const bool loading = Reports::StatusOf(result) == RequestStatus::Loading;
        if (loading) {
            if (state.loadingSent) return;
            state.loadingSent = true;
        } else {
            state.finished = true;
        }
        // Called through a local copy: the callback may report again (or drop the last handle) while it runs.
        const Callback callback = loading ? state.callback : std::move(state.callback);
        if (!loading) state.callback = nullptr;
        if (!callback) return;
        const char* tag = state.tag;
        try {
            callback(result);
        } catch (...) {
            AppLog::e(tag, "A report callback failed: " + engine::Clip(engine::FullText(std::current_exception())));
        }
    }

    // Whether the outcome has been reported.
    bool finished() const { return _state->finished; }

private:
    struct State {
        const char* tag;
        Callback callback;
        bool loadingSent = false;
        bool finished = false;
    };
    std::shared_ptr<State> _state;
};

using ItemsReporter = RequestReporter<RequestResult<RemoteVideoItemDescription>>;
using StreamsReporter = RequestReporter<RequestResult<VideoStream>>;
using StreamReporter = RequestReporter<StreamRequestResult>;

}  // namespace corvalin

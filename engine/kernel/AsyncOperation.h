// An engine operation that finishes on a later frame (scene load, web request, asset unload).
// A frame routine can await it; it resumes on the first routine step after the operation is done.
// Main thread only.
#pragma once

#include <functional>
#include <memory>

#include "engine/kernel/Event.h"

namespace engine {

class AsyncOperation : public std::enable_shared_from_this<AsyncOperation> {
public:
    virtual ~AsyncOperation() = default;

    bool isDone() const { return _done; }
    float progress() const { return _done ? 1.0f : _progress; }

    // Raised once, on the main thread, when the operation becomes done. A handler added after that
    // runs at once.
    void OnCompleted(std::function<void(AsyncOperation&)> handler) {
        if (_done) {
            handler(*this);
        } else {
            _completed.Add(std::move(handler));
        }
    }

    // Called by the operation's owner.
    void SetProgress(float value) { _progress = value; }
    void Complete() {
        if (_done) return;
        _done = true;
        _progress = 1.0f;
        auto keepAlive = weak_from_this().lock();
        _completed.Invoke(*this);
        _completed.RemoveAll();
    }

private:
    bool _done = false;
    float _progress = 0.0f;
    Event<AsyncOperation&> _completed;
};

}  // namespace engine

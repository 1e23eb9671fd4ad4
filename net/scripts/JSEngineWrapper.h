// A lease of one pooled interpreter. Dispose gives it back the first time and does nothing after;
// a lease destroyed undisposed disposes then. Belongs to the task that acquired it.
#pragma once

#include <memory>

#include "engine/script/ScriptHeap.h"

namespace corvalin {

class JSEngineWrapper {
public:
    // A new lease holding JSEnginePool::AcquireEngine().
    static std::unique_ptr<JSEngineWrapper> Acquire();

    explicit JSEngineWrapper(std::unique_ptr<engine::ScriptHeap> interpreter) : _wrapped(std::move(interpreter)) {}
    ~JSEngineWrapper() { Dispose(); }
    JSEngineWrapper(const JSEngineWrapper&) = delete;
    JSEngineWrapper& operator=(const JSEngineWrapper&) = delete;

    // The interpreter; must not be used after Dispose.
    engine::ScriptHeap& Wrapped() const { return *_wrapped; }
    bool freed() const { return _freed; }
    void Dispose();

private:
    std::unique_ptr<engine::ScriptHeap> _wrapped;
    bool _freed = false;
};

}  // namespace corvalin

/*
 * Takes interpreters from JSEnginePool and gives them back; the flag, set first, makes a second
 * Dispose do nothing.
 */
#include "net/scripts/JSEngineWrapper.h"

#include "net/scripts/JSEnginePool.h"

namespace corvalin {

std::unique_ptr<JSEngineWrapper> JSEngineWrapper::Acquire() {
    return std::make_unique<JSEngineWrapper>(JSEnginePool::AcquireEngine());
}

void JSEngineWrapper::Dispose() {
    if (_freed) return;
    _freed = true;
    JSEnginePool::StoreEngine(std::move(_wrapped));
}

}  // namespace corvalin

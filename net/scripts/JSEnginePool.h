// The interpreters shared by every script run: a stack guarded by one lock. Interpreters are made
// ahead (WarmUp at start-up), reused by later runs and made on demand only when all are leased.
// An interpreter that reached its time or memory limit is destroyed when it comes back and a new
// one takes its place. Any thread: every push and pop holds the lock; an interpreter is made
// outside it unless it is WarmUp's.
#pragma once

#include <cstddef>
#include <memory>
#include <mutex>
#include <vector>

#include "engine/script/ScriptHeap.h"

namespace corvalin {

class JSEnginePool {
public:
    static constexpr std::size_t INITIAL_ENGINE_COUNT = 16;

    // Makes INITIAL_ENGINE_COUNT interpreters and pushes them, all in one hold of the lock.
    static void WarmUp();
    // Pops an interpreter, or makes a new one when none is pooled.
    static std::unique_ptr<engine::ScriptHeap> AcquireEngine();
    // Pushes the interpreter back (the stack grows past 16 when more were made on demand); a
    // broken one is replaced by a new one. A null interpreter is ignored.
    static void StoreEngine(std::unique_ptr<engine::ScriptHeap> interpreter);

    // Interpreters pooled now, and interpreters made so far (tests and the benchmark).
    static std::size_t PooledCount();
    static std::size_t CreatedCount();
    // Destroys every pooled interpreter (tests; leased ones come back as usual).
    static void ClearForTests();

private:
    static std::unique_ptr<engine::ScriptHeap> Create();
};

}  // namespace corvalin

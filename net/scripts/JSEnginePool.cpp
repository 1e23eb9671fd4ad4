/*
 * Keeps idle script interpreters in one process-wide pool and hands them out as owned pointers. A
 * leased interpreter is out of the pool altogether, so no two holders share one, and it returns
 * only when its holder passes it to StoreEngine. The lock covers just the stack; the count of
 * interpreters made is atomic beside it.
 */
#include "net/scripts/JSEnginePool.h"

#include <atomic>

#include "net/scripts/ScriptSettings.h"

namespace corvalin {
namespace {

struct Pool {
    std::mutex lock;
    std::vector<std::unique_ptr<engine::ScriptHeap>> stack = [] {
        std::vector<std::unique_ptr<engine::ScriptHeap>> room;
        room.reserve(JSEnginePool::INITIAL_ENGINE_COUNT);
        return room;
    }();
    std::atomic<std::size_t> created{0};
};

// A function-local static is built on first use and thread-safely, so callers need no set-up step.
Pool& ThePool() {
    static Pool pool;
    return pool;
}

}  // namespace

std::unique_ptr<engine::ScriptHeap> JSEnginePool::Create() {
    ThePool().created.fetch_add(1, std::memory_order_relaxed);
    return std::make_unique<engine::ScriptHeap>(ScriptSettings::Current().Limits());
}

void JSEnginePool::WarmUp() {
    Pool& pool = ThePool();
    std::lock_guard<std::mutex> guard(pool.lock);
    for (std::size_t i = 0; i < INITIAL_ENGINE_COUNT; ++i) pool.stack.push_back(Create());
}

std::unique_ptr<engine::ScriptHeap> JSEnginePool::AcquireEngine() {
    Pool& pool = ThePool();
    {
        std::lock_guard<std::mutex> guard(pool.lock);
        if (!pool.stack.empty()) {
            std::unique_ptr<engine::ScriptHeap> interpreter = std::move(pool.stack.back());
            pool.stack.pop_back();
            return interpreter;
        }
    }
    return Create();
}

void JSEnginePool::StoreEngine(std::unique_ptr<engine::ScriptHeap> interpreter) {
    if (!interpreter) return;
    if (interpreter->broken()) {
        // The broken heap is freed before its replacement is made, so the two never take memory
        // together.
        interpreter.reset();
        interpreter = Create();
    }
    Pool& pool = ThePool();
    std::lock_guard<std::mutex> guard(pool.lock);
    pool.stack.push_back(std::move(interpreter));
}

std::size_t JSEnginePool::PooledCount() {
    Pool& pool = ThePool();
    std::lock_guard<std::mutex> guard(pool.lock);
    return pool.stack.size();
}

std::size_t JSEnginePool::CreatedCount() { return ThePool().created.load(std::memory_order_relaxed); }

void JSEnginePool::ClearForTests() {
    // Declared outside the locked block, so the interpreters are destroyed after the lock is
    // released.
    std::vector<std::unique_ptr<engine::ScriptHeap>> dropped;
    Pool& pool = ThePool();
    {
        std::lock_guard<std::mutex> guard(pool.lock);
        dropped.swap(pool.stack);
    }
}

}  // namespace corvalin

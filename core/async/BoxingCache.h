// A pool of reusable boxes that carries a value-type argument to a worker task without a new heap
// allocation per call. The pool of each T is made on first use with 10 boxes; when more are out at
// once, new boxes are made, and every box given back joins the pool (it never shrinks).
//
// Main thread only: a box is acquired before its task starts and given back after the task has
// ended; while the task runs it is the only code that reads the box.
#pragma once

#include <cstddef>
#include <memory>
#include <utility>
#include <vector>

#include "engine/kernel/MainThread.h"

namespace corvalin {

template <typename T>
class BoxingCache {
public:
    class Boxed {
    public:
        T Value{};
    };

    // The top box of the pool, or a new one when the pool is empty; its Value set to `value`.
    static std::shared_ptr<Boxed> AcquireBoxed(T value) {
        ENGINE_ASSERT_MAIN_THREAD();
        auto& pool = Pool();
        std::shared_ptr<Boxed> box;
        if (pool.empty()) {
            box = std::make_shared<Boxed>();
        } else {
            box = std::move(pool.back());
            pool.pop_back();
        }
        box->Value = std::move(value);
        return box;
    }

    // Pushes the box onto the pool, leaving its Value as it was.
    static void ReturnToPool(std::shared_ptr<Boxed> box) {
        ENGINE_ASSERT_MAIN_THREAD();
        if (box) Pool().push_back(std::move(box));
    }

    // Boxes waiting in the pool.
    static std::size_t PoolCount() { return Pool().size(); }

private:
    static std::vector<std::shared_ptr<Boxed>>& Pool() {
        static std::vector<std::shared_ptr<Boxed>> pool = [] {
            std::vector<std::shared_ptr<Boxed>> made;
            made.reserve(10);
            for (int i = 0; i < 10; ++i) made.push_back(std::make_shared<Boxed>());
            return made;
        }();
        return pool;
    }
};

}  // namespace corvalin

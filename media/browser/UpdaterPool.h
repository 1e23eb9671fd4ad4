// The stack of pooled carriers of one callback proxy: Java threads take carriers, the main thread
// gives them back. Last in, first out; it grows by one carrier whenever it is found empty and never
// shrinks. Every operation, the count of carriers made included, runs under one lock.
// Threads: any thread.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <mutex>
#include <utility>
#include <vector>

namespace corvalin {

template <typename Updater>
class UpdaterPool : public std::enable_shared_from_this<UpdaterPool<Updater>> {
public:
    // `make(pool)` makes a carrier bound to this pool.
    template <typename Make>
    void Fill(std::size_t count, Make make) {
        std::lock_guard guard(_lock);
        _stack.reserve(count);
        for (std::size_t i = 0; i < count; ++i) _stack.push_back(make(this->weak_from_this()));
        _made += static_cast<std::int32_t>(count);
    }

    template <typename Make>
    std::shared_ptr<Updater> Acquire(Make make) {
        std::lock_guard guard(_lock);
        if (!_stack.empty()) {
            std::shared_ptr<Updater> top = std::move(_stack.back());
            _stack.pop_back();
            return top;
        }
        ++_made;
        return make(this->weak_from_this());
    }

    void Return(std::shared_ptr<Updater> updater) {
        std::lock_guard guard(_lock);
        _stack.push_back(std::move(updater));
    }

    std::int32_t Made() const {
        std::lock_guard guard(_lock);
        return _made;
    }
    // Carriers made and not in the stack: those waiting in the main-thread queue.
    std::int32_t Busy() const {
        std::lock_guard guard(_lock);
        return _made - static_cast<std::int32_t>(_stack.size());
    }
    std::size_t Idle() const {
        std::lock_guard guard(_lock);
        return _stack.size();
    }

private:
    mutable std::mutex _lock;
    std::vector<std::shared_ptr<Updater>> _stack;
    std::int32_t _made = 0;
};

}  // namespace corvalin

// A multicast event whose subscription and raising are safe from any thread. The handler list is
// an immutable snapshot: each Add or Remove builds a new list and swaps it in, and raising calls the
// snapshot taken when the raise starts, in the order of subscription; handlers run on the raising
// thread. Only the swap and the copy of the list's pointer happen under a short lock, never a
// handler, so a handler may subscribe, unsubscribe or raise again. (The lock replaces an atomic
// shared pointer: libstdc++ 12 implements that with a lock bit that ThreadSanitizer cannot see,
// and a plain mutex costs the same.)
#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <utility>
#include <vector>

#include "engine/kernel/Event.h"

namespace corvalin {

template <typename... Args>
class LockFreeEvent {
public:
    using Handler = std::function<void(Args...)>;
    using List = std::vector<std::pair<engine::EventToken, std::shared_ptr<const Handler>>>;

    LockFreeEvent() = default;
    LockFreeEvent(const LockFreeEvent&) = delete;
    LockFreeEvent& operator=(const LockFreeEvent&) = delete;

    // Any thread. An empty handler is not added and gets the token 0.
    engine::EventToken Add(Handler handler) {
        if (!handler) return 0;
        const engine::EventToken token = _lastToken.fetch_add(1, std::memory_order_relaxed) + 1;
        auto entry = std::make_shared<const Handler>(std::move(handler));
        Swap([&](const List* current) {
            auto next = std::make_shared<List>();
            if (current) {
                next->reserve(current->size() + 1);
                *next = *current;
            }
            next->emplace_back(token, entry);
            return next;
        });
        return token;
    }

    // Any thread. An unknown token is ignored.
    void Remove(engine::EventToken token) {
        Swap([&](const List* current) -> std::shared_ptr<List> {
            if (!current) return nullptr;
            auto next = std::make_shared<List>();
            for (const auto& entry : *current) {
                if (entry.first != token) next->push_back(entry);
            }
            if (next->empty()) return nullptr;
            return next;
        });
    }

    // Any thread.
    void Clear() { Store(nullptr); }

    // The handler list as it is now (null when empty); raising it later calls exactly these.
    std::shared_ptr<const List> Snapshot() const {
        std::lock_guard<std::mutex> lock(_lock);
        return _handlers;
    }
    bool Empty() const {
        auto list = Snapshot();
        return !list || list->empty();
    }

    void Invoke(Args... args) const { Invoke(Snapshot(), args...); }
    // An exception from a handler propagates and skips the rest, as a delegate invocation would.
    static void Invoke(const std::shared_ptr<const List>& snapshot, Args... args) {
        if (!snapshot) return;
        for (const auto& entry : *snapshot) (*entry.second)(args...);
    }

private:
    // Builds the next list from the current one and swaps it in; the list is built outside the
    // lock and built again when another thread swapped meanwhile.
    template <typename Build>
    void Swap(Build build) {
        std::shared_ptr<const List> current = Snapshot();
        while (true) {
            std::shared_ptr<const List> next = build(current.get());
            std::lock_guard<std::mutex> lock(_lock);
            if (_handlers == current) {
                _handlers.swap(next);  // the old list is released after the lock, with `next`
                return;
            }
            current = _handlers;
        }
    }

    void Store(std::shared_ptr<const List> list) {
        std::lock_guard<std::mutex> lock(_lock);
        _handlers.swap(list);
    }

    mutable std::mutex _lock;
    std::shared_ptr<const List> _handlers;
    std::atomic<engine::EventToken> _lastToken{0};
};

}  // namespace corvalin

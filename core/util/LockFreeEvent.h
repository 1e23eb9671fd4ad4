// A multicast event whose subscription is safe from any thread without a lock: each Add or Remove
// builds a new handler list and swaps it in with an atomic compare-and-exchange, retried until no
// other thread changed the list meanwhile. Raising calls a snapshot of the list taken when the raise
// starts, in the order of subscription; handlers run on the raising thread.
#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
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
            auto next = std::make_shared<List>(current ? *current : List{});
            next->emplace_back(token, entry);
            return next;
        });
        return token;
    }

    // Any thread. An unknown token is ignored.
    void Remove(engine::EventToken token) {
        Swap([&](const List* current) -> std::shared_ptr<List> {
            auto next = std::make_shared<List>();
            if (current) {
                for (const auto& entry : *current) {
                    if (entry.first != token) next->push_back(entry);
                }
            }
            if (next->empty()) return nullptr;
            return next;
        });
    }

    // Any thread.
    void Clear() { _handlers.store(nullptr, std::memory_order_release); }

    // The handler list as it is now (null when empty); raising it later calls exactly these.
    std::shared_ptr<const List> Snapshot() const { return _handlers.load(std::memory_order_acquire); }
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
    template <typename Build>
    void Swap(Build build) {
        std::shared_ptr<const List> current = _handlers.load(std::memory_order_acquire);
        while (true) {
            std::shared_ptr<const List> next = build(current.get());
            if (_handlers.compare_exchange_weak(current, next, std::memory_order_acq_rel)) return;
        }
    }

    std::atomic<std::shared_ptr<const List>> _handlers;
    std::atomic<engine::EventToken> _lastToken{0};
};

}  // namespace corvalin

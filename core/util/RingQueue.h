// A first-in first-out queue over one ring buffer that starts with room for a given number of items,
// doubles when full and never shrinks, so a steady flow of items allocates nothing. Not locked: the
// owner guards it.
#pragma once

#include <cstddef>
#include <optional>
#include <utility>
#include <vector>

namespace corvalin {

template <typename T>
class RingQueue {
public:
    explicit RingQueue(std::size_t initialCapacity = 32) : _items(initialCapacity > 0 ? initialCapacity : 1) {}

    bool Empty() const { return _count == 0; }
    std::size_t Count() const { return _count; }
    std::size_t Capacity() const { return _items.size(); }

    void Enqueue(T item) {
        if (_count == _items.size()) Grow();
        _items[(_head + _count) % _items.size()] = std::move(item);
        ++_count;
    }

    // The first item, or nothing when empty. Its slot is left empty (moved from and reset).
    std::optional<T> TryDequeue() {
        if (_count == 0) return std::nullopt;
        std::optional<T> item(std::move(_items[_head]));
        _items[_head] = T();
        _head = (_head + 1) % _items.size();
        --_count;
        return item;
    }

    void Clear() {
        while (TryDequeue()) {
        }
        _head = 0;
    }

private:
    void Grow() {
        std::vector<T> bigger(_items.size() * 2);
        for (std::size_t i = 0; i < _count; ++i) bigger[i] = std::move(_items[(_head + i) % _items.size()]);
        _items.swap(bigger);
        _head = 0;
    }

    std::vector<T> _items;
    std::size_t _head = 0;
    std::size_t _count = 0;
};

}  // namespace corvalin

// A cursor over a read-only list that allocates nothing. It re-reads the list's count before each
// step, so a list that grows or shrinks while it is walked is followed as it is then.
//
// Threads: as the list it walks (the input pipeline's lists are main-thread only).
#pragma once

#include <cstdint>
#include <utility>
#include <vector>

#include "engine/kernel/Exceptions.h"

namespace corvalin {

template <typename T>
class AllocSafeListIterator {
public:
    // A cursor before the first element; a null list has no elements.
    explicit AllocSafeListIterator(const std::vector<T>* list = nullptr) : _readOnlyList(list) {}

    bool HasNext() const {
        return _readOnlyList && _offset < static_cast<std::int64_t>(_readOnlyList->size()) - 1;
    }

    void Rewind() { _offset = -1; }

    // (true, the next element) and the cursor advances; or (false, T{}) and the cursor stays.
    std::pair<bool, T> TryGetNext() {
        if (!HasNext()) return {false, T{}};
        ++_offset;
        return {true, (*_readOnlyList)[static_cast<std::size_t>(_offset)]};
    }

    // The next element; throws an IndexOutOfRangeException when none follows.
    T GetNext() {
        if (!HasNext()) throw engine::IndexOutOfRangeException();
        ++_offset;
        return (*_readOnlyList)[static_cast<std::size_t>(_offset)];
    }

private:
    const std::vector<T>* _readOnlyList;
    std::int32_t _offset = -1;
};

}  // namespace corvalin

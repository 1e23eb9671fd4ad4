// A read-only map from a key to the slice of one shared, key-sorted array that holds exactly the
// values of that key. Built once; lookups allocate nothing.
//
// Threads: not locked; read-only after construction, so several threads may read it together.
#pragma once

#include <algorithm>
#include <cstdint>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "core/util/ArgumentOutOfRangeError.h"
#include "core/util/ArraySlice.h"
#include "core/util/TextOf.h"

namespace corvalin {

// TKey needs == and < (64-bit integers, or a type that compares itself) and a text form for the
// missing-key message (TextOf).
template <typename TKey, typename TValue>
class SlicedReadOnlyDictionary {
public:
    using Slice = ArraySlice<TValue>;

    // Groups the values by keyOf(value): the values are sorted by key into a new array (stable: equal
    // keys keep their input order), and each distinct key gets the slice of its run. The input is
    // left as it was.
    template <typename KeyOf>
    SlicedReadOnlyDictionary(const std::vector<TValue>& values, KeyOf keyOf) {
        // Sort positions by key, so keyOf runs once per value.
        std::vector<TKey> keyAt;
        keyAt.reserve(values.size());
        for (const TValue& value : values) keyAt.push_back(keyOf(value));
        std::vector<std::size_t> order(values.size());
        for (std::size_t i = 0; i < order.size(); ++i) order[i] = i;
        std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) { return keyAt[a] < keyAt[b]; });
        std::vector<TValue> sorted;
        std::vector<TKey> keys;
        sorted.reserve(values.size());
        keys.reserve(values.size());
        for (std::size_t i : order) {
            sorted.push_back(values[i]);
            keys.push_back(keyAt[i]);
        }
        auto array = std::make_shared<const std::vector<TValue>>(std::move(sorted));
        for (std::size_t i = 0; i < keys.size(); ++i) {
            if (i == 0 || !(keys[i] == keys[i - 1])) _keys.push_back(keys[i]);
        }
        // Walk the runs from the last key to the first.
        _slices.resize(_keys.size());
        std::int64_t end = static_cast<std::int64_t>(keys.size()) - 1;
        for (std::size_t k = _keys.size(); k-- > 0;) {
            std::int64_t i = end;
            while (i >= 0 && keys[static_cast<std::size_t>(i)] == _keys[k]) --i;
            _slices[k] = Slice(array, static_cast<std::int32_t>(i + 1), static_cast<std::int32_t>(end - i));
            if (i < 0) break;
            end = i;
        }
    }

    // The distinct keys, ascending.
    const std::vector<TKey>& Keys() const { return _keys; }

    bool TryGetValue(const TKey& key, Slice& slice) const {
        const std::size_t at = Find(key);
        if (at == _keys.size()) return false;
        slice = _slices[at];
        return true;
    }

    // The key's slice; a missing key throws (naming "key").
    const Slice& operator[](const TKey& key) const {
        const std::size_t at = Find(key);
        if (at == _keys.size()) {
            throw ArgumentOutOfRangeError("key", "The key \"" + TextOf(key) + "\" is not present in the dictionary");
        }
        return _slices[at];
    }

private:
    std::size_t Find(const TKey& key) const {
        auto it = std::lower_bound(_keys.begin(), _keys.end(), key);
        if (it == _keys.end() || !(*it == key)) return _keys.size();
        return static_cast<std::size_t>(it - _keys.begin());
    }

    std::vector<TKey> _keys;
    std::vector<Slice> _slices;  // parallel to _keys
};

}  // namespace corvalin

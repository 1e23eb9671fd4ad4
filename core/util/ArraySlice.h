// A view of a run of elements inside a shared array, copied by value. Walking a slice allocates
// nothing; the slice never copies its array except in AsArray.
//
// Threads: not locked; any number of threads may read slices together as long as nobody changes the
// array they view.
#pragma once

#include <algorithm>
#include <cstdint>
#include <memory>
#include <vector>

#include "core/util/ArgumentOutOfRangeError.h"
#include "engine/kernel/MainThread.h"

namespace corvalin {

template <typename T>
class ArraySlice {
public:
    using Array = std::vector<T>;

    // An empty view of no array (the default value of the type).
    ArraySlice() = default;

    // A negative start moves to 0 and shortens the length by as much; a start at or past the end
    // throws (naming "startIndex"), so an empty array cannot be sliced; the length is then cut to what
    // the array holds from the start, and a negative length gives 0.
    ArraySlice(std::shared_ptr<const Array> array, std::int32_t startIndex, std::int32_t dataLength)
        : _backingArray(std::move(array)) {
        Init(startIndex, dataLength);
    }

    std::int32_t Length() const { return _dataLength; }

    // The element at start + index; outside 0 .. Length - 1 throws (naming "index").
    const T& operator[](std::int32_t index) const {
        if (index < 0 || index >= _dataLength) throw ArgumentOutOfRangeError("index");
        return (*_backingArray)[static_cast<std::size_t>(_startIndex + index)];
    }

    // The view's elements as an array of their own, made on the first call and kept in this slice
    // value (copies taken before that do not share it). Callers must not change it.
    const std::shared_ptr<const Array>& AsArray() const {
        if (!_dataAsArray) {
            auto first = begin();
            _dataAsArray = std::make_shared<const Array>(first, first + _dataLength);
        }
        return _dataAsArray;
    }

    // A slice of the same array starting startId elements into this view, with the length
    // min(length, max(Length - startId, 0)), then the constructor's rules.
    ArraySlice Slice(std::int32_t startId, std::int32_t length) const {
        const std::int64_t available = std::max<std::int64_t>(std::int64_t{_dataLength} - startId, 0);
        const auto cut = static_cast<std::int32_t>(std::min<std::int64_t>(length, available));
        ArraySlice slice;
        slice._backingArray = _backingArray;
        slice.Init(std::int64_t{_startIndex} + startId, cut);
        return slice;
    }

    const std::shared_ptr<const Array>& BackingArray() const { return _backingArray; }
    std::int32_t StartIndex() const { return _startIndex; }

    // Iteration over the view, for range-for loops.
    typename Array::const_iterator begin() const {
        return _backingArray ? _backingArray->begin() + _startIndex : typename Array::const_iterator();
    }
    typename Array::const_iterator end() const { return _backingArray ? begin() + _dataLength : begin(); }

private:
    // Wide arithmetic so that a start plus an offset cannot overflow before the checks.
    void Init(std::int64_t startIndex, std::int64_t dataLength) {
        ENGINE_ASSERT(_backingArray, "a slice needs an array");
        if (startIndex < 0) {
            dataLength = std::max<std::int64_t>(0, dataLength + startIndex);
            startIndex = 0;
        }
        const auto size = static_cast<std::int64_t>(_backingArray->size());
        if (startIndex >= size) throw ArgumentOutOfRangeError("startIndex");
        _startIndex = static_cast<std::int32_t>(startIndex);
        _dataLength = static_cast<std::int32_t>(std::clamp<std::int64_t>(dataLength, 0, size - startIndex));
    }

    std::shared_ptr<const Array> _backingArray;
    std::int32_t _startIndex = 0;
    std::int32_t _dataLength = 0;
    mutable std::shared_ptr<const Array> _dataAsArray;
};

}  // namespace corvalin

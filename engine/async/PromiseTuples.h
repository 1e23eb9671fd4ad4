// Tuple forms over promises of different kinds. Main thread only.
#pragma once

#include <tuple>
#include <type_traits>
#include <vector>

#include "engine/async/Promise.h"

namespace engine {

// Awaits already running promises in argument order and resolves with their values as a tuple. It
// takes the first rejection met in that order: if p1 rejects while p0 is pending, the result waits
// for p0 and rejects with p0's error if p0 rejects too, otherwise with p1's.
template <typename T0, typename T1>
Promise<std::tuple<T0, T1>> TupleAll(const Promise<T0>& p0, const Promise<T1>& p1) {
    return p0.Then([p1](const T0& r0) {
        return p1.Then([r0](const T1& r1) { return std::tuple<T0, T1>(r0, r1); });
    });
}

template <typename T0, typename T1, typename T2>
Promise<std::tuple<T0, T1, T2>> TupleAll(const Promise<T0>& p0, const Promise<T1>& p1, const Promise<T2>& p2) {
    return p0.Then([p1, p2](const T0& r0) {
        return p1.Then([p2, r0](const T1& r1) {
            return p2.Then([r0, r1](const T2& r2) { return std::tuple<T0, T1, T2>(r0, r1, r2); });
        });
    });
}

// After `first` resolves, follows the race of `racers` (taken in argument order, so among racers that
// settled meanwhile the first listed wins). A rejection of `first` rejects the result.
template <typename... Racers>
    requires(sizeof...(Racers) >= 2 && sizeof...(Racers) <= 5 && (std::is_same_v<Racers, Promise<>> && ...))
Promise<> ThenTupleRace(const Promise<>& first, const Racers&... racers) {
    return first.Then([list = std::vector<Promise<>>{racers...}]() { return Promise<>::Race(list); });
}

}  // namespace engine

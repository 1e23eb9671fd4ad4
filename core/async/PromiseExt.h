// Combinators over the engine's promises that the app's screens and services share. Main thread
// only (as promises are).
#pragma once

#include <functional>
#include <tuple>
#include <utility>
#include <vector>

#include "engine/async/Promise.h"
#include "engine/async/PromiseTuples.h"

namespace corvalin {

class PromiseExt {
public:
    // Awaits already running promises in argument order and resolves with the tuple of their values.
    // The first rejection met in that order wins: if p0 rejects, at once; if p0 resolves, p1's.
    template <typename T0, typename T1>
    static engine::Promise<std::tuple<T0, T1>> TupleAll(
        const std::tuple<engine::Promise<T0>, engine::Promise<T1>>& promises) {
        return engine::TupleAll(std::get<0>(promises), std::get<1>(promises));
    }
    template <typename T0, typename T1, typename T2>
    static engine::Promise<std::tuple<T0, T1, T2>> TupleAll(
        const std::tuple<engine::Promise<T0>, engine::Promise<T1>, engine::Promise<T2>>& promises) {
        return engine::TupleAll(std::get<0>(promises), std::get<1>(promises), std::get<2>(promises));
    }

    // The library's all: the results in input order; the first rejection of any input.
    template <typename T>
    static auto All(std::vector<engine::Promise<T>> promises) {
        return engine::Promise<T>::All(std::move(promises));
    }

    template <typename T>
    static engine::Promise<T> Resolved(T value) {
        return engine::Promise<T>::Resolved(std::move(value));
    }

    // When the sequence arrives, calls the action on each element in order (none when the action is
    // empty), then resolves with the same sequence. A throw stops the loop there and rejects.
    template <typename T>
    static engine::Promise<std::vector<T>> ThenEach(const engine::Promise<std::vector<T>>& promise,
                                                    std::function<void(const T&)> action) {
        return promise.Then([action = std::move(action)](const std::vector<T>& items) {
            if (action) {
                for (const T& item : items) action(item);
            }
            return items;
        });
    }

    // After `promise` resolves, follows the race of the others taken in order (2 to 5 of them); a
    // rejection of `promise` rejects the result.
    template <typename... Racers>
    static engine::Promise<> ThenTupleRace(const engine::Promise<>& promise, const std::tuple<Racers...>& racers) {
        return std::apply([&](const auto&... each) { return engine::ThenTupleRace(promise, each...); }, racers);
    }
};

}  // namespace corvalin

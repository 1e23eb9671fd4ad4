// Non-allocating walks over lists through AllocSafeListIterator (which re-reads the count before each
// step). A missing action, predicate or selector does nothing / answers false / answers defMin; a
// missing list has no items. Threads: as the list walked.
#pragma once

#include <functional>
#include <vector>

#include "core/util/AllocSafeListIterator.h"

namespace corvalin {

// The list overloads wrap the vector with SafeIterator and hand it to the iterator overloads,
// which do the actual walking. A walk first asks HasCallable whether there is anything to call,
// then pulls items with TryGetNext until the returned pair's first is false. The overloads with a
// state argument pass the caller's context to the callable directly, so it needs no captures.
class ListExt {
public:
    template <typename T>
    static AllocSafeListIterator<T> SafeIterator(const std::vector<T>* list) {
        return AllocSafeListIterator<T>(list);
    }

    template <typename T, typename Action>
    static void ForEachNonAlloc(AllocSafeListIterator<T> iterator, const Action& action) {
        if (!HasCallable(action)) return;
        for (auto next = iterator.TryGetNext(); next.first; next = iterator.TryGetNext()) action(next.second);
    }
    // State is a non-const reference, so the action can accumulate into the caller's variable
    // across items; the state form of AnyNonAlloc takes it const.
    template <typename T, typename State, typename Action>
    static void ForEachNonAlloc(AllocSafeListIterator<T> iterator, State& state, const Action& action) {
        if (!HasCallable(action)) return;
        for (auto next = iterator.TryGetNext(); next.first; next = iterator.TryGetNext()) action(state, next.second);
    }
    template <typename T, typename Action>
    static void ForEachNonAlloc(const std::vector<T>* list, const Action& action) {
        ForEachNonAlloc(SafeIterator(list), action);
    }

    // Stops at the first match, so a predicate with side effects does not see the items after it.
    // An empty walk answers false.
    template <typename T, typename Predicate>
    static bool AnyNonAlloc(AllocSafeListIterator<T> iterator, const Predicate& predicate) {
        if (!HasCallable(predicate)) return false;
        for (auto next = iterator.TryGetNext(); next.first; next = iterator.TryGetNext()) {
            if (predicate(next.second)) return true;
        }
        return false;
    }
    template <typename T, typename State, typename Predicate>
    static bool AnyNonAlloc(AllocSafeListIterator<T> iterator, const State& state, const Predicate& predicate) {
        if (!HasCallable(predicate)) return false;
        for (auto next = iterator.TryGetNext(); next.first; next = iterator.TryGetNext()) {
            if (predicate(state, next.second)) return true;
        }
        return false;
    }
    template <typename T, typename Predicate>
    static bool AnyNonAlloc(const std::vector<T>* list, const Predicate& predicate) {
        return list && AnyNonAlloc(SafeIterator(list), predicate);
    }

    // The smallest selector value; on equal values the earlier item wins; defMin for no items.
    template <typename T, typename Selector>
    static int Minimum(AllocSafeListIterator<T> iterator, const Selector& selector, int defMin) {
        if (!HasCallable(selector)) return defMin;
        bool any = false;
        int minimum = defMin;
        for (auto next = iterator.TryGetNext(); next.first; next = iterator.TryGetNext()) {
            int value = selector(next.second);
            // The any flag lets the first value replace defMin even when it is larger. With defMin
            // 0 and values 7, 5 the minimum goes 0, 7, 5 and the answer is 5; comparing against
            // defMin alone would answer 0.
            if (!any || value < minimum) minimum = value;
            any = true;
        }
        return minimum;
    }
    template <typename T, typename Selector>
    static int Minimum(const std::vector<T>* list, const Selector& selector, int defMin) {
        return list ? Minimum(SafeIterator(list), selector, defMin) : defMin;
    }

private:
    // Tells an empty callable from a usable one before a walk starts, since calling an empty
    // std::function throws. Types that convert to bool, such as std::function and function
    // pointers, are tested at run time. A lambda with captures has no such conversion, so it takes
    // the other branch and counts as present; if constexpr keeps the cast from being compiled for
    // it.
    template <typename F>
    static bool HasCallable(const F& f) {
        if constexpr (requires { static_cast<bool>(f); }) {
            return static_cast<bool>(f);
        } else {
            return true;
        }
    }
};

}  // namespace corvalin

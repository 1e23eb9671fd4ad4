// A pool of reusable closures per tag, so that handing a bound argument to a higher-order function
// makes no new closure per call. A tag stands for one function: the pooled closures keep the
// function they were made with, so a later call with the same tag and another function still runs
// the first one while the tag's pool has closures. Single-thread use; takes no lock.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace corvalin {

template <typename TIn, typename TOut>
class ClosureCache {
public:
    using FirstOrder = std::function<TOut(TIn)>;
    using Wrapped = std::function<TOut()>;

    class PooledClosure {
    public:
        explicit PooledClosure(FirstOrder cachedDelegate)
            : _cachedDelegate(std::move(cachedDelegate)), WrappedDelegate([this] { return _cachedDelegate(ClosuredValue); }) {}
        PooledClosure(const PooledClosure&) = delete;
        PooledClosure& operator=(const PooledClosure&) = delete;

    private:
        FirstOrder _cachedDelegate;

    public:
        TIn ClosuredValue{};
        // Valid only during the call of the higher-order function it was handed to.
        const Wrapped WrappedDelegate;
    };

    // Takes a closure for the tag (the tag's first use makes its pool of 10 over
    // unsupportedFirstOrderFunc; an empty pool makes one more), binds `param`, calls highOrderFunc
    // with the bound closure and gives the closure back. A throw from highOrderFunc loses the closure.
    static void ExecFunc(const std::function<void(const Wrapped&)>& highOrderFunc,
                         const FirstOrder& unsupportedFirstOrderFunc, TIn param, const std::string& tag) {
        std::unique_ptr<PooledClosure> closure = Take(unsupportedFirstOrderFunc, tag);
        closure->ClosuredValue = std::move(param);
        highOrderFunc(closure->WrappedDelegate);
        ReturnToPool(tag, std::move(closure));
    }

    template <typename TOut2>
    static TOut2 ExecFunc(const std::function<TOut2(const Wrapped&)>& highOrderFunc,
                          const FirstOrder& unsupportedFirstOrderFunc, TIn param, const std::string& tag) {
        std::unique_ptr<PooledClosure> closure = Take(unsupportedFirstOrderFunc, tag);
        closure->ClosuredValue = std::move(param);
        TOut2 result = highOrderFunc(closure->WrappedDelegate);
        ReturnToPool(tag, std::move(closure));
        return result;
    }

    // Pushes the closure onto the tag's pool, which must exist.
    static void ReturnToPool(const std::string& tag, std::unique_ptr<PooledClosure> closure) {
        Pools().at(tag).push_back(std::move(closure));
    }

    // Closures waiting in the tag's pool (0 for a tag never used).
    static std::size_t PoolCount(const std::string& tag) {
        auto it = Pools().find(tag);
        return it == Pools().end() ? 0 : it->second.size();
    }

private:
    using Stack = std::vector<std::unique_ptr<PooledClosure>>;

    static std::map<std::string, Stack>& Pools() {
        static std::map<std::string, Stack> pools;
        return pools;
    }

    static std::unique_ptr<PooledClosure> Take(const FirstOrder& function, const std::string& tag) {
        auto& pools = Pools();
        auto it = pools.find(tag);
        if (it == pools.end()) {
            Stack stack;
            stack.reserve(10);
            for (int i = 0; i < 10; ++i) stack.push_back(std::make_unique<PooledClosure>(function));
            it = pools.emplace(tag, std::move(stack)).first;
        }
        Stack& stack = it->second;
        if (stack.empty()) return std::make_unique<PooledClosure>(function);
        std::unique_ptr<PooledClosure> closure = std::move(stack.back());
        stack.pop_back();
        return closure;
    }
};

}  // namespace corvalin

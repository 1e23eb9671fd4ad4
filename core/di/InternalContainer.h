// The container's storage for one key type T, made on the first use of T and kept for the run.
// Main thread only (through Container).
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>

#include "core/di/TypeKey.h"

namespace corvalin {

class Container;

namespace detail {

// Every storage made so far registers how to empty it, for Container::ResetForTests.
void AddStorageReset(void (*reset)());

// A class to build for T with its constructor without parameters.
template <typename T>
struct Implementation {
    TypeKey type = nullptr;  // null: none
    std::shared_ptr<T> (*make)() = nullptr;
};

template <typename T>
class InternalContainer {
public:
    static InternalContainer& Get() {
        static InternalContainer& storage = Make();
        return storage;
    }

private:
    friend class corvalin::Container;

    static InternalContainer& Make() {
        static InternalContainer storage;
        AddStorageReset([] { Get().Clear(); });
        return storage;
    }
    void Clear() { *this = InternalContainer(); }

    bool _registered = false;  // T stands in the container's registration order
    Implementation<T> _implementationType;
    std::map<std::string, Implementation<T>, std::less<>> _labeledImplementations;
    std::shared_ptr<T> _instance;
    bool _hasInstance = false;
    std::map<std::string, std::shared_ptr<T>, std::less<>> _labeledInstances;
};

}  // namespace detail
}  // namespace corvalin

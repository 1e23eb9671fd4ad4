// Correspondence between the originals of a copied object tree and their copies, handed to each
// copied component so that references into the copied tree point into the copy, as the engine's
// Instantiate does. References to objects outside the copied tree are left as they are.
// Main thread only.
#pragma once

#include <unordered_map>

#include "engine/kernel/Object.h"

namespace engine {

class CloneMap {
public:
    void Add(const Object* original, Object* copy) { _map[original] = copy; }

    Object* Find(const Object* original) const {
        auto it = _map.find(original);
        return it == _map.end() ? nullptr : it->second;
    }

    template <typename T>
    void Remap(Ref<T>& ref) const {
        if (T* target = ref.get()) {
            if (Object* copy = Find(target)) ref.Reset(dynamic_cast<T*>(copy));
        }
    }

    template <typename T>
    void Remap(T*& pointer) const {
        if (pointer) {
            if (Object* copy = Find(pointer)) pointer = dynamic_cast<T*>(copy);
        }
    }

    template <typename Container>
    void RemapAll(Container& refs) const {
        for (auto& ref : refs) Remap(ref);
    }

private:
    std::unordered_map<const Object*, Object*> _map;
};

}  // namespace engine

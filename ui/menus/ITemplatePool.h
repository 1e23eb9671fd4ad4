// A pool of copies of one template scene object: copies are taken out and given back instead of
// being made and destroyed per use. T is the engine object type of one copy (a component type, or
// GameObject). Main thread only.
#pragma once

#include "engine/kernel/Object.h"

namespace corvalin {

template <typename T>
class ITemplatePool {
public:
    virtual ~ITemplatePool() = default;

    // Copies handed out and not given back yet.
    virtual int UnrecycledCount() const = 0;
    // Copies ready to be handed out.
    virtual int AvailableCount() const = 0;
    // The most copies kept ready.
    virtual int AvailableCountMaximum() const = 0;
    virtual T* ObtainInstance() = 0;
    // Gives a copy back; a handle that reads as null (a destroyed copy) is refused.
    virtual void RecycleInstance(const engine::Ref<T>& item) = 0;
};

}  // namespace corvalin

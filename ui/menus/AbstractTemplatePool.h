// The pool family's shared part: the stack of ready copies (the copy given back last is handed out
// first), growth when the stack is empty, and the cap on copies kept. Subclasses say where copies
// are made and what taking out and giving back do to them (the three hooks), and call
// BatchAllocatePoolItems(initialSize) at the end of their constructor, once their hooks can run.
//
// The pool refers to no copy it has handed out. A copy given back while it is already on the stack
// is logged and ignored, so one copy never goes to two users; a copy destroyed while on the stack is
// skipped when its turn comes. Main thread only (copies are scene objects).
#pragma once

#include <algorithm>
#include <climits>
#include <string>
#include <typeinfo>
#include <vector>

#include "core/async/AppLog.h"
#include "core/util/TypeNames.h"
#include "engine/kernel/Exceptions.h"
#include "engine/kernel/Object.h"
#include "engine/kernel/Transform.h"
#include "ui/menus/ITemplatePool.h"

namespace corvalin {

template <typename T>
class AbstractTemplatePool : public ITemplatePool<T> {
public:
    AbstractTemplatePool(const AbstractTemplatePool&) = delete;
    AbstractTemplatePool& operator=(const AbstractTemplatePool&) = delete;

    int UnrecycledCount() const override { return _unrecycledCount; }
    int AvailableCount() const override { return static_cast<int>(_availableInstances.size()); }
    int AvailableCountMaximum() const override { return _availableCountMaximum; }

    T* ObtainInstance() override {
        DropDestroyed();
        T* item = nullptr;
        if (_availableInstances.empty()) {
            if (_growth != 1 && _availableCountMaximum != 0) {
                BatchAllocatePoolItems(_growth);
                item = RetrieveLastItemAndRemoveIt();
            } else {
                item = AllocatePoolItem();
            }
        } else {
            item = RetrieveLastItemAndRemoveIt();
        }
        OnHandleObtain(item);
        ++_unrecycledCount;
        return item;
    }

    void RecycleInstance(const engine::Ref<T>& item) override {
        T* alive = item.get();
        if (!alive) throw engine::ArgumentNullException("Cannot recycle null item!");
        if (std::find(_availableInstances.begin(), _availableInstances.end(), alive) != _availableInstances.end()) {
            AppLog::e(ShortTypeName(typeid(*this)), "\"" + alive->name() + "\" was given back twice; ignored");
            return;
        }
        OnHandleRecycle(alive);
        if (AvailableCount() < _availableCountMaximum) _availableInstances.emplace_back(alive);
        --_unrecycledCount;
    }

protected:
    static constexpr int DEFAULT_MAXIMUM = INT_MAX;

    AbstractTemplatePool(T* objectToCopy, engine::Transform* parent, int growth, int availableItemsMaximum,
                         bool setAsChild)
        : _objectToCopy(objectToCopy), _growth(growth), _setAsChild(setAsChild) {
        if (growth <= 0) throw engine::ArgumentOutOfRangeException("growth must be greater than 0!");
        if (availableItemsMaximum < 0) {
            throw engine::ArgumentOutOfRangeException("availableItemsMaximum must be at least 0!");
        }
        if (!parent) throw engine::NullReferenceException("A pool needs a parent for its copies.");
        _parent = parent;
        _availableCountMaximum = availableItemsMaximum;
    }

    // Copies the template under `parent` (null: at the scene root).
    virtual T* MakeCopy(T* objectToCopy, engine::Transform* parent) = 0;
    virtual void OnHandleAllocate(T* item) = 0;
    virtual void OnHandleObtain(T* item) = 0;
    virtual void OnHandleRecycle(T* item) = 0;

    engine::Transform* parent() const { return _parent.get(); }

    T* AllocatePoolItem() {
        if (!_objectToCopy) throw engine::ArgumentException("The Object you want to instantiate is null.");
        T* item = MakeCopy(_objectToCopy.get(), _setAsChild ? _parent.get() : nullptr);
        OnHandleAllocate(item);
        return item;
    }

    void BatchAllocatePoolItems(int count) {
        const int made = std::min(count, _availableCountMaximum - AvailableCount());
        for (int i = 0; i < made; ++i) _availableInstances.emplace_back(AllocatePoolItem());
    }

    T* RetrieveLastItemAndRemoveIt() {
        T* item = _availableInstances.back().get();
        _availableInstances.pop_back();
        return item;
    }

private:
    void DropDestroyed() {
        while (!_availableInstances.empty() && !_availableInstances.back()) _availableInstances.pop_back();
    }

    std::vector<engine::Ref<T>> _availableInstances;
    engine::Ref<T> _objectToCopy;
    engine::Ref<engine::Transform> _parent;
    int _growth = 1;
    bool _setAsChild = false;
    int _unrecycledCount = 0;
    int _availableCountMaximum = DEFAULT_MAXIMUM;
};

}  // namespace corvalin

// The generic paged list panel: a subclass says how many items a page holds, how many pages there
// are, how a page loads and how one item is bound; this class runs the page dots, a pool of item
// copies (twice a page at first, one more at a time beyond that), the hide / load / show cycle and
// the error display (see PaginatedMenuBase). T is the component type of one list item; the items are
// copies of the scene's template, recycled between pages: each bound copy is activated and put last
// under the holder, so a layout on the holder shows the items in id order. Scene component, main
// thread only.
#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "engine/kernel/Object.h"
#include "ui/menus/PaginatedMenuBase.h"
#include "ui/menus/TemplatePool.h"

namespace corvalin {

template <typename T>
class AbstractPaginatedMenu : public PaginatedMenuBase {
public:
    // Scene data: the base's, and the item template.
    struct SceneValues : PaginatedMenuBase::SceneValues {
        T* itemTemplate = nullptr;
    };

    // Runs the action on each bound item, in binding order.
    void RefreshActiveItems(const std::function<void(T&)>& action) {
        const std::vector<engine::Ref<T>> items = _currentActiveItems;
        for (const engine::Ref<T>& item : items) {
            if (item) action(*item);
        }
    }

    const std::vector<engine::Ref<T>>& currentActiveItems() const { return _currentActiveItems; }
    // Null before the first enable.
    const TemplatePool<T>* itemPool() const { return _itemPool.get(); }

    void RemapReferences(const engine::CloneMap& map) override {
        PaginatedMenuBase::RemapReferences(map);
        map.Remap(_template);
    }

protected:
    explicit AbstractPaginatedMenu(const SceneValues& values) : PaginatedMenuBase(values), _template(values.itemTemplate) {}
    AbstractPaginatedMenu(const AbstractPaginatedMenu& other) : PaginatedMenuBase(other), _template(other._template) {}

    // Shows item `id` on the copy `item`.
    virtual void Bind(T* item, int id) = 0;
    // Releases what Bind set (textures, listeners); the copy is already back in the pool, inactive.
    virtual void Unbind(T* item) = 0;

private:
    void CreatePool() override {
        _itemPool = std::make_unique<TemplatePool<T>>(_template.get(), holder()->transform(), 2 * PerPage(), 1, true);
    }

    void ClearItems() override {
        for (std::size_t i = _currentActiveItems.size(); i-- > 0;) {
            T* item = _currentActiveItems[i].get();
            // A copy destroyed by someone else has nothing left to give back.
            if (!item || !_itemPool) continue;
            _itemPool->RecycleInstance(item);
            Unbind(item);
        }
        _currentActiveItems.clear();
    }

    void BindItem(int id) override {
        T* item = _itemPool->ObtainInstance();
        Bind(item, id);
        _currentActiveItems.emplace_back(item);
    }

    engine::Ref<T> _template;
    std::unique_ptr<TemplatePool<T>> _itemPool;
    std::vector<engine::Ref<T>> _currentActiveItems;
};

}  // namespace corvalin

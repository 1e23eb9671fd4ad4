// The browser's tab list: rows copied from a template under a holder object, pooled. Seven inactive
// copies are made on the first enabling; a row is made only when more than the spare ones are
// shown at once. A removed row goes back to the spares, except the last shown one, which stays in
// place empty (no tab, no listeners) until it is filled again.
// Scene component, main thread only.
#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <vector>

#include "engine/kernel/Component.h"
#include "engine/kernel/Object.h"
#include "engine/kernel/Transform.h"
#include "media/browser/BrowserTabsListItemView.h"
#include "media/browser/IBrowserTabsListView.h"

namespace corvalin {

class BrowserTabsListView : public engine::Component, public IBrowserTabsListView {
public:
    static constexpr std::size_t SPARE_ITEMS = 7;

    struct SceneValues {
        BrowserTabsListItemView* itemTemplate = nullptr;
        engine::Transform* holder = nullptr;
    };

    BrowserTabsListView() = default;
    explicit BrowserTabsListView(const SceneValues& values) : _itemTemplate(values.itemTemplate), _holder(values.holder) {}
    // A copy has the scene data and no rows.
    BrowserTabsListView(const BrowserTabsListView& other)
        : engine::Component(other), _itemTemplate(other._itemTemplate), _holder(other._holder) {}

    void ClearItems() override;
    void AddItem(const std::shared_ptr<TabInfo>& info) override;
    void FillItem(const std::shared_ptr<TabInfo>& info, int index) override;
    void RemoveTab(const std::shared_ptr<TabInfo>& info) override;
    void SetOpenCallback(TabAction callback) override { _openCallback = std::move(callback); }
    void SetCloseCallback(TabAction callback) override { _closeCallback = std::move(callback); }
    // Closes the first shown tab at exactly `url` through its row's close button, having
    // registered `onClose` to run once when the engine reports that tab's session killed.
    void TryCloseTabWithUrl(const std::string& url, std::function<void()> onClose);

    // The shown rows, in list order; the spare ones.
    const std::vector<engine::Ref<BrowserTabsListItemView>>& currentActiveItems() const { return _currentActiveItems; }
    std::size_t spareCount() const { return _spareItemViews.size(); }

    void OnEnable() override;
    void RemapReferences(const engine::CloneMap& map) override {
        map.Remap(_itemTemplate);
        map.Remap(_holder);
    }

private:
    void Init();
    BrowserTabsListItemView* MakeItem();
    BrowserTabsListItemView* TakeSpare();
    void RemoveTabAt(std::size_t index);

    engine::Ref<BrowserTabsListItemView> _itemTemplate;
    engine::Ref<engine::Transform> _holder;
    bool _isInit = false;
    std::vector<engine::Ref<BrowserTabsListItemView>> _spareItemViews;  // a stack: the top is the back
    std::vector<engine::Ref<BrowserTabsListItemView>> _currentActiveItems;
    TabAction _openCallback;
    TabAction _closeCallback;
};

}  // namespace corvalin

/*
 * Shows tabs as rows taken from a pool, so that frequent rebuilds do not create and destroy scene
 * objects. A row moves from the spares to the shown ones in AddItem and back in RemoveTabAt, and
 * is inactive while it is spare. Rebuilding relies on ClearItems leaving one row behind, which
 * FillItem then takes for the first tab. Without a template no rows are made and adding a tab
 * shows nothing.
 */
#include "media/browser/BrowserTabsListView.h"

#include "engine/kernel/GameObject.h"
#include "media/browser/BrowserEventHandler.h"

namespace corvalin {

void BrowserTabsListView::OnEnable() {
    // Enabling the list again must not make a second set of spares.
    if (!_isInit) Init();
}

void BrowserTabsListView::Init() {
    _isInit = true;
    _spareItemViews.reserve(SPARE_ITEMS);
    _currentActiveItems.reserve(SPARE_ITEMS);
    for (std::size_t i = 0; i < SPARE_ITEMS; ++i) {
        if (BrowserTabsListItemView* item = MakeItem()) _spareItemViews.emplace_back(item);
    }
}

BrowserTabsListItemView* BrowserTabsListView::MakeItem() {
    if (!_itemTemplate) return nullptr;
    // Without a holder the rows are put directly under the list's own object.
    engine::Transform* parent = _holder ? _holder.get() : transform();
    engine::GameObject* copy = engine::GameObject::Instantiate(_itemTemplate->gameObject(), parent);
    copy->SetActive(false);
    return copy->GetComponent<BrowserTabsListItemView>();
}

BrowserTabsListItemView* BrowserTabsListView::TakeSpare() {
    // A tab can be added before the list was first enabled, so the pool is made here if needed.
    if (!_isInit) Init();
    // Rows destroyed with the scene are skipped.
    while (!_spareItemViews.empty() && !_spareItemViews.back()) _spareItemViews.pop_back();
    BrowserTabsListItemView* item = nullptr;
    if (_spareItemViews.empty()) {
        item = MakeItem();
    } else {
        item = _spareItemViews.back().get();
        _spareItemViews.pop_back();
    }
    if (!item) return nullptr;
    item->gameObject()->SetActive(true);
    // Spares lie among the holder's children in any order; moving the row to the end makes the
    // order on screen follow the order of adding.
    item->transform()->SetAsLastSibling();
    return item;
}

void BrowserTabsListView::RemoveTabAt(std::size_t index) {
    // A copy of the reference, because the erase below shifts the entries. The index must be
    // within the list, which the callers' loops ensure.
    engine::Ref<BrowserTabsListItemView> item = _currentActiveItems[index];
    if (item) item->Clear();
    if (_currentActiveItems.size() <= 1) return;
    if (item) {
        // A row destroyed with the scene skips this and is only dropped from the list, so it does
        // not enter the pool here.
        item->gameObject()->SetActive(false);
        _spareItemViews.push_back(item);
    }
    _currentActiveItems.erase(_currentActiveItems.begin() + static_cast<std::ptrdiff_t>(index));
}

void BrowserTabsListView::ClearItems() {
    // Back to front, so that an erase does not move rows still to be visited. Rows 0, 1, 2 put 2
    // and then 1 on the stack and leave 0 in place; the next filling takes 1 and then 2, the same
    // order as before.
    for (std::size_t i = _currentActiveItems.size(); i-- > 0;) RemoveTabAt(i);
}

void BrowserTabsListView::AddItem(const std::shared_ptr<TabInfo>& info) {
    BrowserTabsListItemView* item = TakeSpare();
    if (!item) return;
    item->Fill(info, _openCallback, _closeCallback);
    _currentActiveItems.emplace_back(item);
}

void BrowserTabsListView::FillItem(const std::shared_ptr<TabInfo>& info, int index) {
    if (index >= 0 && static_cast<std::size_t>(index) < _currentActiveItems.size()) {
        if (BrowserTabsListItemView* item = _currentActiveItems[static_cast<std::size_t>(index)].get()) {
            item->Fill(info, _openCallback, _closeCallback);
            return;
        }
    }
    // An index past the end, or one whose row was destroyed, adds the tab at the end and not at
    // that index.
    AddItem(info);
}

void BrowserTabsListView::RemoveTab(const std::shared_ptr<TabInfo>& info) {
    if (!info) return;
    for (std::size_t i = _currentActiveItems.size(); i-- > 0;) {
        BrowserTabsListItemView* item = _currentActiveItems[i].get();
        if (!item || !item->TabInformation() || item->TabInformation()->SessionId != info->SessionId) continue;
        RemoveTabAt(i);
        return;
    }
}

void BrowserTabsListView::TryCloseTabWithUrl(const std::string& url, std::function<void()> onClose) {
    for (const auto& ref : _currentActiveItems) {
        BrowserTabsListItemView* item = ref.get();
        // Compared with the tab's full address, not with the row's text, which lacks the query for
        // a private tab.
        if (!item || !item->TabInformation() || item->TabInformation()->Url != url) continue;
        // Registered before the click, because the click starts the close at once and the report
        // must find the handler waiting. The callback is moved away here, which is fine inside the
        // loop only because the method returns after this first match.
        BrowserEventHandler::CreateAndRegister(std::move(onClose), item->TabInformation()->SessionId,
                                               BrowserEventType::OnSessionKilled);
        if (VRButton* close = item->closeButton()) close->Click();
        return;
    }
}

}  // namespace corvalin

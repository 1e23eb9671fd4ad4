/*
 * Turns marks from the tabs controller into a rebuilt tab list, and presses on rows and buttons
 * into calls on the controller. The controller changes the storage and marks it dirty, and the
 * next Update empties the view and fills it from that storage. Storage, view and controller are
 * plain pointers set from outside, and presses do nothing while the controller is missing.
 */
#include "media/browser/BrowserTabsListAdapter.h"

#include "media/browser/IBrowserTabsController.h"
#include "media/browser/IBrowserTabsListView.h"
#include "media/browser/TabInfoStorage.h"
#include "ui/l10n/LocalisationProvider.h"
#include "ui/widgets/Toast.h"

namespace corvalin {

void BrowserTabsListAdapter::SetView(IBrowserTabsListView* view) {
    _listView = view;
    if (!_listView) return;
    // The callbacks capture this adapter, so the view must not call them once the adapter is gone.
    _listView->SetOpenCallback([this](const std::shared_ptr<TabInfo>& info) { OpenTab(info); });
    _listView->SetCloseCallback([this](const std::shared_ptr<TabInfo>& info) { CloseTab(info); });
}

void BrowserTabsListAdapter::OpenTab(const std::shared_ptr<TabInfo>& info) {
    if (_controller && info && Ready()) _controller->OpenTab(info);
}

void BrowserTabsListAdapter::CloseTab(const std::shared_ptr<TabInfo>& info) {
    if (_controller && info && Ready()) _controller->CloseTab(info);
}

void BrowserTabsListAdapter::OpenNewTab() {
    if (!_controller || !_tabInfoStorage || !Ready()) return;
    if (_tabInfoStorage->Count() < static_cast<std::size_t>(MAX_TABS)) {
        _controller->OpenUrlInNewTab("", false);
        return;
    }
    // Counted per enabled period: the first press at the limit shows the toast and raises the
    // counter to 1, further ones are silent until OnDisable sets it back to 0.
    if (_toastCounter >= MAX_SHOW_TOAST_COUNT) return;
    Toast::ShowText(LocalisationProvider::GetFormattedValues(MAXIMUM_TABS_KEY, MAX_TABS), TOAST_SECONDS);
    ++_toastCounter;
}

void BrowserTabsListAdapter::CloseAllTabs() {
    if (_controller && Ready()) _controller->CloseAllTabs();
}

void BrowserTabsListAdapter::OnEnable() {
    if (_openNewTabButton) _openNewTabToken = _openNewTabButton->OnButtonClick.AddListener([this] { OpenNewTab(); });
    if (_closeAllTabsButton) {
        _closeAllTabsToken = _closeAllTabsButton->OnButtonClick.AddListener([this] { CloseAllTabs(); });
    }
}

void BrowserTabsListAdapter::OnDisable() {
    if (_openNewTabButton) _openNewTabButton->OnButtonClick.RemoveListener(_openNewTabToken);
    if (_closeAllTabsButton) _closeAllTabsButton->OnButtonClick.RemoveListener(_closeAllTabsToken);
    _toastCounter = 0;
}

void BrowserTabsListAdapter::Update() {
    // The mark is taken before the storage is read, so a change marked during the rebuild is kept
    // for the next frame. Rebuilding here and not in MarkDirty also means that a row's click does
    // not clear the listeners it is running from.
    if (!_isDirty.exchange(false)) return;
    if (!_listView || !_tabInfoStorage) return;
    _listView->ClearItems();
    bool first = true;
    for (const auto& tab : *_tabInfoStorage) {
        if (first) {
            // ClearItems leaves one emptied row in place, so the first tab is filled into it.
            // Adding it instead would leave a blank row at the top.
            _listView->FillItem(tab, 0);
        } else {
            _listView->AddItem(tab);
        }
        first = false;
    }
}

}  // namespace corvalin

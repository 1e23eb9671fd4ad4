// Between the tabs controller and the tab list: rebuilds the list from the tab storage in the first
// frame after a change was marked (at most once per frame), and drives the buttons for a new tab and
// for closing all tabs. A new tab opens only while at most 6 are open; a press with 7 or more shows
// the toast "browser_maximum_tabs" for 1.5 s, once per period in which the adapter is enabled.
// The buttons and the rows act only once the browser is ready (the ready check, when set, says
// so): before that a press does nothing, so no session is started before the engine allows it.
// Threads: MarkDirty on any thread (the worker that reads the tabs file); the rest main thread.
#pragma once

#include <atomic>
#include <functional>
#include <memory>

#include "engine/kernel/Component.h"
#include "engine/kernel/Event.h"
#include "engine/kernel/Object.h"
#include "media/browser/IBrowserTabsListAdapter.h"
#include "media/browser/TabInfo.h"
#include "ui/widgets/VRButton.h"

namespace corvalin {

class BrowserTabsListAdapter : public engine::Component, public IBrowserTabsListAdapter {
public:
    static constexpr int MAX_TABS = 7;
    static constexpr int MAX_SHOW_TOAST_COUNT = 1;
    static constexpr float TOAST_SECONDS = 1.5f;
    static constexpr const char* MAXIMUM_TABS_KEY = "browser_maximum_tabs";

    struct SceneValues {
        VRButton* openNewTabButton = nullptr;
        VRButton* closeAllTabsButton = nullptr;
    };

    BrowserTabsListAdapter() = default;
    explicit BrowserTabsListAdapter(const SceneValues& values)
        : _openNewTabButton(values.openNewTabButton), _closeAllTabsButton(values.closeAllTabsButton) {}
    // A copy has the scene data only.
    BrowserTabsListAdapter(const BrowserTabsListAdapter& other)
        : engine::Component(other),
          _openNewTabButton(other._openNewTabButton),
          _closeAllTabsButton(other._closeAllTabsButton) {}

    // Any thread.
    void MarkDirty() override { _isDirty.store(true); }
    void SetStorage(TabInfoStorage* storage) override { _tabInfoStorage = storage; }
    void SetView(IBrowserTabsListView* view) override;
    void SetController(IBrowserTabsController* controller) override { _controller = controller; }
    // Whether the browser may start sessions yet; without a check it may.
    void SetReadyCheck(std::function<bool()> isReady) { _isReady = std::move(isReady); }

    void OpenTab(const std::shared_ptr<TabInfo>& info);
    void CloseTab(const std::shared_ptr<TabInfo>& info);
    // The buttons' actions.
    void OpenNewTab();
    void CloseAllTabs();

    VRButton* openNewTabButton() const { return _openNewTabButton.get(); }
    VRButton* closeAllTabsButton() const { return _closeAllTabsButton.get(); }

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    void RemapReferences(const engine::CloneMap& map) override {
        map.Remap(_openNewTabButton);
        map.Remap(_closeAllTabsButton);
    }

private:
    bool Ready() const { return !_isReady || _isReady(); }

    engine::Ref<VRButton> _openNewTabButton;
    engine::Ref<VRButton> _closeAllTabsButton;
    std::atomic<bool> _isDirty{false};
    TabInfoStorage* _tabInfoStorage = nullptr;
    IBrowserTabsListView* _listView = nullptr;
    IBrowserTabsController* _controller = nullptr;
    std::function<bool()> _isReady;
    int _toastCounter = 0;
    engine::EventToken _openNewTabToken = 0;
    engine::EventToken _closeAllTabsToken = 0;
};

}  // namespace corvalin

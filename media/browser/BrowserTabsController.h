// The browser's tabs: hands out session ids (from 1, never reused in a run), starts, shows and
// kills the engine's sessions, follows the engine's reports of the displayed and the killed
// session, keeps the shown tab's title and address, and keeps the list in "tabs.bin" in the data
// folder across runs.
//
// The list is read on a worker (LoadTabsFromLocal) into a list of its own; the main thread takes it
// over in OpenFirstTab, which the presenter calls once that task has completed. A tab read from the
// file whose address is not http(s) or about:blank opens at the start address. The save runs on
// the application-close event (subscribed at construction, before the presenter shuts the engine
// down); a quit before the read list was taken over saves nothing, so the saved tabs are never
// replaced by an empty list.
//
// Closing the shown tab shows the previously shown one; with none left it puts a fresh tab at the
// start address in the closed tab's own place. A tab leaves the list when its kill is reported.
// Close-all closes the tabs it found at its start, last to first, each after the previous kill was
// confirmed (or its tab replaced), then posts CloseAllTabs.
// Every Java call is skipped when there is no engine object.
// Threads: main thread, except LoadTabsFromLocal (a worker task).
#pragma once

#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "engine/async/Routine.h"
#include "engine/kernel/Event.h"
#include "media/browser/IBrowserTabsController.h"
#include "media/browser/TabInfoStorage.h"

namespace corvalin {

class BrowserWrapperObject;
class IBrowserTabsListAdapter;
class IGeckoEventHandlerWrapperProxy;

class BrowserTabsController final : public IBrowserTabsController {
public:
    static constexpr const char* TAG = "BrowserTabsController";
    static constexpr const char* FILE_NAME = "tabs.bin";
    // The start address unless the host's setting names another.
    static constexpr const char* DEFAULT_START_URL = "https://www.google.com/";

    // `browser` is the presenter (shown the stored title and address when a tab is shown again),
    // may be null; `browserAndroidObject` may be null (no Java calls then).
    BrowserTabsController(IGeckoEventHandlerWrapperProxy* browser, std::shared_ptr<BrowserWrapperObject> browserAndroidObject,
                          std::shared_ptr<IBrowserTabsListAdapter> tabsListAdapter,
                          std::string startUrl = DEFAULT_START_URL);
    ~BrowserTabsController() override;

    void LoadTabsFromLocal(const std::string& persistentDataPath) override;
    void SaveTabsToLocal(const std::string& persistentDataPath) override;
    std::shared_ptr<TabInfo> OpenUrlInNewTab(const std::string& url, bool reuseFirstTab) override;
    std::shared_ptr<TabInfo> OpenUrl(const std::string& url) override;
    void OpenTab(const std::shared_ptr<TabInfo>& info) override;
    void OpenFirstTab() override;
    void CloseTab(const std::shared_ptr<TabInfo>& info) override;
    void UpdateActiveTabTitle(const std::string& newTitle) override;
    void UpdateActiveTabUrl(const std::string& newUrl) override;
    void UpdateActiveTabThumbnailBytes(std::vector<std::uint8_t> thumbBytes) override;
    void CloseAllTabs() override;
    const std::string& ExplicitUrl() const override { return _explicitUrl; }
    void SetExplicitUrl(std::string url) override { _explicitUrl = std::move(url); }

    void OnActiveSessionIdChanged(std::int32_t sessionId) override;
    void OnSessionKilled(std::int32_t sessionId) override;

    void SwitchSession(std::int32_t sessionId);

    // Any thread. The list goes with the window's scene: once this returns, no call reaches it,
    // including the worker's mark after reading the tabs file.
    void DetachListAdapter();

    const std::string& StartUrl() const { return _startUrl; }
    TabInfoStorage& Storage() { return _tabInfoStorage; }
    const std::shared_ptr<TabInfo>& ActiveTab() const { return _activeTabInfo; }
    const std::vector<std::int32_t>& SessionHistory() const { return _sessionHistory; }

private:
    // A new tab at `url` (the start address when empty), opened, then put at `index` in place of
    // the tab there, or appended when `index` is past the end.
    std::shared_ptr<TabInfo> OpenNewTabAt(const std::string& url, std::size_t index);
    // Main thread: takes over the list read by the worker, once.
    void AdoptLoadedTabs();
    std::shared_ptr<TabInfo> FindBySession(std::int32_t sessionId) const;
    void MarkDirty();

    engine::Routine CloseAllRoutine();
    // Closes the tab and waits until its kill was reported (or it left the list otherwise).
    static engine::Routine CloseTabRoutine(BrowserTabsController* self, std::shared_ptr<TabInfo> info);

    IGeckoEventHandlerWrapperProxy* _browser;
    std::shared_ptr<BrowserWrapperObject> _browserAndroidObject;
    std::mutex _adapterLock;  // guards _tabsListAdapter against the worker's MarkDirty
    std::shared_ptr<IBrowserTabsListAdapter> _tabsListAdapter;
    std::string _startUrl;
    TabInfoStorage _tabInfoStorage;
    std::vector<std::int32_t> _sessionHistory;
    std::int32_t _sessionSequence = 1;
    std::shared_ptr<TabInfo> _activeTabInfo;
    std::string _explicitUrl;
    engine::EventToken _closeToken = 0;

    // Written by the worker, taken over on the main thread.
    std::mutex _loadLock;
    std::unique_ptr<TabInfoStorage> _loadedTabs;
    bool _loadAdopted = false;  // main thread
};

}  // namespace corvalin

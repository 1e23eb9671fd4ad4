/*
 * Keeps the browser's tabs in step with the engine's sessions: a request to open, show or close a
 * tab sets the active tab and calls the engine object, and the engine's later reports complete it.
 * OnActiveSessionIdChanged records the order in which sessions were shown, from which CloseTab
 * picks the next one, and OnSessionKilled takes a closed tab out of the list. Additions and
 * removals end in MarkDirty, which leaves the redraw to the list adapter. Saved tabs come in
 * through LoadTabsFromLocal and then OpenFirstTab, which has to run before a save writes anything.
 */
#include "media/browser/BrowserTabsController.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <utility>

#include "core/async/AppLog.h"
#include "core/async/AsyncManager.h"
#include "core/events/BrowserEvent.h"
#include "core/events/EventPipe.h"
#include "core/util/Tools.h"
#include "engine/async/RoutineWaits.h"
#include "engine/kernel/Application.h"
#include "media/browser/BrowserWrapperObject.h"
#include "media/browser/IBrowserTabsListAdapter.h"
#include "media/browser/IGeckoEventHandlerWrapperProxy.h"

namespace corvalin {

namespace {

bool StartsWithNoCase(const std::string& text, std::string_view prefix) {
    // The length is checked first, because std::equal reads as many characters of the text as the
    // prefix has.
    return text.size() >= prefix.size() &&
           std::equal(prefix.begin(), prefix.end(), text.begin(),
                      [](char a, char b) { return std::tolower(static_cast<unsigned char>(a)) == b; });
}

// Addresses a tab from the file may open: anything else (a file: or javascript: address written
// into the file) opens at the start address.
bool OpensAsStored(const std::string& url) {
    // The blank page has to match as a whole, so "about:blank#x" does not count as storable.
    return StartsWithNoCase(url, "http://") || StartsWithNoCase(url, "https://") || url == "about:blank";
}

// Done once a kill of its session is posted on the bus. Registered for its lifetime.
class KillWait final : public IEventHandler<BrowserEvent> {
public:
    explicit KillWait(std::int32_t sessionId) : _sessionId(sessionId) { EventPipe::Register<BrowserEvent>(this); }
    ~KillWait() override { EventPipe::Unregister<BrowserEvent>(this); }
    KillWait(const KillWait&) = delete;
    KillWait& operator=(const KillWait&) = delete;

    void OnEvent(BrowserEvent message) override {
        // Kills of other sessions are passed over, so a wait ends only on the session it was made
        // for.
        if (message.Type != BrowserEventType::OnSessionKilled || message.Parameter != _sessionId) return;
        _done = true;
        EventPipe::Unregister<BrowserEvent>(this);
    }
    bool Done() const { return _done; }

private:
    std::int32_t _sessionId;
    bool _done = false;
};

}  // namespace

BrowserTabsController::BrowserTabsController(IGeckoEventHandlerWrapperProxy* browser,
                                             std::shared_ptr<BrowserWrapperObject> browserAndroidObject,
                                             std::shared_ptr<IBrowserTabsListAdapter> tabsListAdapter,
                                             std::string startUrl)
    : _browser(browser),
      _browserAndroidObject(std::move(browserAndroidObject)),
      _tabsListAdapter(std::move(tabsListAdapter)),
      _startUrl(std::move(startUrl)),
      _tabInfoStorage([](const std::string& text) { AppLog::e(TAG, text); }) {
    // The adapter gets a plain pointer to a member of this object, so it must not read the storage
    // after the controller is gone.
    if (_tabsListAdapter) _tabsListAdapter->SetStorage(&_tabInfoStorage);
    _closeToken = AsyncManager::OnApplicationClose().Add(
        [this] { SaveTabsToLocal(engine::Application::persistentDataPath()); });
}

// The close callback captures this object, so it has to be removed before the object goes.
BrowserTabsController::~BrowserTabsController() { AsyncManager::OnApplicationClose().Remove(_closeToken); }

void BrowserTabsController::MarkDirty() {
    // The adapter is called with the lock held, so DetachListAdapter waits for a mark in progress
    // instead of releasing the adapter under it.
    std::lock_guard guard(_adapterLock);
    if (_tabsListAdapter) _tabsListAdapter->MarkDirty();
}

void BrowserTabsController::DetachListAdapter() {
    std::lock_guard guard(_adapterLock);
    _tabsListAdapter.reset();
}

void BrowserTabsController::LoadTabsFromLocal(const std::string& persistentDataPath) {
    auto loaded = std::make_unique<TabInfoStorage>([](const std::string& text) { AppLog::e(TAG, text); });
    const std::string fileName = persistentDataPath + "/" + FILE_NAME;
    std::error_code error;
    // A missing file is no error: the list stays empty and is still handed over.
    if (std::filesystem::exists(fileName, error)) loaded->LoadFromFile(fileName);
    {
        // The file was read before the lock is taken, so the main thread never waits for the disk
        // here, only for a pointer move.
        std::lock_guard guard(_loadLock);
        _loadedTabs = std::move(loaded);
    }
    MarkDirty();
}

void BrowserTabsController::AdoptLoadedTabs() {
    std::unique_ptr<TabInfoStorage> loaded;
    {
        std::lock_guard guard(_loadLock);
        loaded = std::move(_loadedTabs);
    }
    // A list that arrives after the first takeover is dropped: by then the tabs belong to this
    // run, and adding the file's again could double them.
    if (!loaded || _loadAdopted) return;
    _loadAdopted = true;
    for (const auto& tab : *loaded) {
        // A session id has a meaning only within one run. With -1 the tab counts as not started,
        // so OpenTab gives it a new session instead of switching to an unrelated one.
        tab->SessionId = -1;
        if (!OpensAsStored(tab->Url)) tab->Url = _startUrl;
        _tabInfoStorage.Add(tab);
    }
    MarkDirty();
}

void BrowserTabsController::SaveTabsToLocal(const std::string& persistentDataPath) {
    if (!_loadAdopted) {
        AppLog::i(TAG, "The tabs were not read yet; the saved tabs are kept");
        return;
    }
    _tabInfoStorage.SaveToFile(persistentDataPath + "/" + FILE_NAME);
}

std::shared_ptr<TabInfo> BrowserTabsController::OpenUrlInNewTab(const std::string& url, bool reuseFirstTab) {
    return OpenNewTabAt(url, reuseFirstTab ? 0 : _tabInfoStorage.Count());
}

std::shared_ptr<TabInfo> BrowserTabsController::OpenNewTabAt(const std::string& url, std::size_t index) {
    auto info = std::make_shared<TabInfo>();
    info->Url = url.empty() ? _startUrl : url;
    OpenTab(info);
    // The new tab is not in the list yet, so the count is that of the older tabs. With 3 tabs,
    // index 1 replaces the second and index 3 appends; index 0 on an empty list appends too.
    if (index < _tabInfoStorage.Count()) {
        _tabInfoStorage.Set(index, info);
    } else {
        _tabInfoStorage.Add(info);
    }
    MarkDirty();
    return info;
}

void BrowserTabsController::OpenTab(const std::shared_ptr<TabInfo>& info) {
    // A tab that already has a session is only shown again; starting another would leave the first
    // without a tab.
    if (info->SessionId >= 0) {
        SwitchSession(info->SessionId);
        return;
    }
    info->SessionId = _sessionSequence++;
    // Set before the engine reports anything, so the new page's first title and address go to this
    // tab and not to the one shown before.
    _activeTabInfo = info;
    if (_browserAndroidObject) _browserAndroidObject->StartNewSessionAsync(info->SessionId, info->Url);
    EventPipe::Post(BrowserEvent{BrowserEventType::OpenNewTab, info->SessionId});
}

std::shared_ptr<TabInfo> BrowserTabsController::OpenUrl(const std::string& url) {
    if (!_activeTabInfo) return OpenUrlInNewTab(url, false);
    if (_browserAndroidObject) _browserAndroidObject->LoadUrl(url);
    return _activeTabInfo;
}

void BrowserTabsController::SwitchSession(std::int32_t sessionId) {
    // For an id without a tab the active tab stays as it is, though the engine is still told to
    // switch.
    if (auto tab = FindBySession(sessionId)) {
        _activeTabInfo = tab;
        MarkDirty();
    }
    if (_browserAndroidObject) _browserAndroidObject->SetActiveSessionId(sessionId);
    EventPipe::Post(BrowserEvent{BrowserEventType::SwitchTab, 0});
}

void BrowserTabsController::OpenFirstTab() {
    AdoptLoadedTabs();
    _loadAdopted = true;  // also when no read was started: the list is the app's from now on
    if (_tabInfoStorage.Count() > 0) {
        OpenTab(_tabInfoStorage[0]);
        return;
    }
    // The explicit address counts only when the list is empty. If it is empty itself, OpenNewTabAt
    // puts the start address in its place.
    OpenUrlInNewTab(_explicitUrl, false);
}

void BrowserTabsController::CloseTab(const std::shared_ptr<TabInfo>& info) {
    const std::int32_t sessionId = info->SessionId;
    // Taken out first, so that the last entry left is the session shown before this one and
    // CloseTab cannot switch back to the tab it closes.
    std::erase(_sessionHistory, sessionId);
    // A tab that was never opened has no session to kill and no report would follow, so it leaves
    // the list at once.
    if (sessionId == -1) {
        _tabInfoStorage.Remove(info);
        MarkDirty();
        return;
    }
    if (_activeTabInfo && sessionId == _activeTabInfo->SessionId) {
        if (_sessionHistory.empty()) {
            // The fresh tab takes the closed tab's own place, so that no other tab is lost.
            const std::int32_t index = _tabInfoStorage.IndexOf(info);
            // Closing A in the list A, B, where B was never opened, leaves no history: the fresh
            // tab goes to index 0 and the list becomes fresh, B.
            OpenNewTabAt("", index >= 0 ? static_cast<std::size_t>(index) : _tabInfoStorage.Count());
        } else {
            SwitchSession(_sessionHistory.back());
        }
    }
    // Killed last, when another session has already been chosen. Unless it was replaced above, the
    // tab stays listed until OnSessionKilled.
    if (_browserAndroidObject) _browserAndroidObject->KillSession(sessionId);
}

void BrowserTabsController::UpdateActiveTabTitle(const std::string& newTitle) {
    if (!_activeTabInfo) return;
    _activeTabInfo->Title = newTitle;
    MarkDirty();
}

void BrowserTabsController::UpdateActiveTabUrl(const std::string& newUrl) {
    if (!_activeTabInfo) return;
    _activeTabInfo->Url = newUrl;
    // Derived from the address, so the two have to change together.
    _activeTabInfo->ArticleId = Tools::GenerateArticleIdByUrl(newUrl);
    MarkDirty();
}

void BrowserTabsController::UpdateActiveTabThumbnailBytes(std::vector<std::uint8_t> thumbBytes) {
    if (!_activeTabInfo) return;
    // Bytes of any length are kept here; the list row checks the size before it makes a texture of
    // them.
    _activeTabInfo->ThumbBytes = std::move(thumbBytes);
    MarkDirty();
}

void BrowserTabsController::CloseAllTabs() { AsyncManager::EvaluateRoutine(CloseAllRoutine()); }

// The tab is passed by value so that the routine's own frame keeps it alive while it waits, even
// after the list has dropped it.
engine::Routine BrowserTabsController::CloseTabRoutine(BrowserTabsController* self, std::shared_ptr<TabInfo> info) {
    const std::int32_t sessionId = info->SessionId;
    if (sessionId == -1) {
        self->CloseTab(info);
        co_return;
    }
    KillWait killed(sessionId);  // registered before the kill can be reported
    self->CloseTab(info);
    // A tab replaced by a fresh one left the list without a kill report to wait for.
    co_await engine::WaitUntil([&] { return killed.Done() || !self->_tabInfoStorage.Contains(info); });
}

engine::Routine BrowserTabsController::CloseAllRoutine() {
    // The tabs at the start, last to first: a fresh tab made on the way is not closed again.
    std::vector<std::shared_ptr<TabInfo>> tabs(_tabInfoStorage.begin(), _tabInfoStorage.end());
    // With A, B, C shown in that order, closing C brings back B and closing B brings back A.
    // Closing A finds no history, so one fresh tab remains in A's place.
    for (auto tab = tabs.rbegin(); tab != tabs.rend(); ++tab) {
        // A tab may have left the list while an earlier one was being closed, for example through
        // its own close button.
        if (!_tabInfoStorage.Contains(*tab)) continue;
        engine::RoutineHandle closing = AsyncManager::EvaluateRoutine(CloseTabRoutine(this, *tab));
        co_await closing;
    }
    EventPipe::Post(BrowserEvent{BrowserEventType::CloseAllTabs, 0});
}

void BrowserTabsController::OnActiveSessionIdChanged(std::int32_t sessionId) {
    // The history holds each session once, the latest shown at the end. With 1, 2, 3 a report of 1
    // gives 2, 3, 1, so closing 1 then returns to 3. Only a session seen before gets its stored
    // title and address shown again; a new one, say 4, is just appended.
    auto seen = std::find(_sessionHistory.begin(), _sessionHistory.end(), sessionId);
    if (seen != _sessionHistory.end()) {
        if (auto tab = FindBySession(sessionId); tab && _browser) {
            _browser->SetPageTitle(tab->Title);
            _browser->OnLocationChange(tab->Url);
        }
        _sessionHistory.erase(seen);
    }
    _sessionHistory.push_back(sessionId);
    MarkDirty();
}

void BrowserTabsController::OnSessionKilled(std::int32_t sessionId) {
    auto tab = FindBySession(sessionId);
    // A tab replaced by a fresh one is no longer listed when its kill arrives, so no event is
    // posted for it.
    if (!tab) return;
    _tabInfoStorage.Remove(tab);
    MarkDirty();
    // Posted after the removal, so handlers already find the list without the tab.
    EventPipe::Post(BrowserEvent{BrowserEventType::OnSessionKilled, sessionId});
}

std::shared_ptr<TabInfo> BrowserTabsController::FindBySession(std::int32_t sessionId) const {
    for (const auto& tab : _tabInfoStorage) {
        if (tab->SessionId == sessionId) return tab;
    }
    return nullptr;
}

}  // namespace corvalin

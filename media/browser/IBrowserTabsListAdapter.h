// The tabs controller's view of the browser window's tab list. MarkDirty may be called from the
// worker that reads the tabs file: an implementation keeps the mark in an atomic flag and rebuilds
// the list on the main thread in the next frame. The rest is main thread only.
#pragma once

namespace corvalin {

class IBrowserTabsController;
class IBrowserTabsListView;
class TabInfoStorage;

class IBrowserTabsListAdapter {
public:
    virtual ~IBrowserTabsListAdapter() = default;

    virtual void MarkDirty() = 0;
    virtual void SetStorage(TabInfoStorage* storage) = 0;
    virtual void SetView(IBrowserTabsListView* view) = 0;
    virtual void SetController(IBrowserTabsController* controller) = 0;
};

}  // namespace corvalin

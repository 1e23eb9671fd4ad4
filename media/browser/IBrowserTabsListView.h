// The browser's tab list as its adapter sees it. Main thread only.
#pragma once

#include <functional>
#include <memory>

#include "media/browser/TabInfo.h"

namespace corvalin {

class IBrowserTabsListView {
public:
    using TabAction = std::function<void(const std::shared_ptr<TabInfo>& info)>;

    virtual ~IBrowserTabsListView() = default;
    virtual void ClearItems() = 0;
    virtual void AddItem(const std::shared_ptr<TabInfo>& info) = 0;
    // Fills the shown row at `index`, or adds one when there is none.
    virtual void FillItem(const std::shared_ptr<TabInfo>& info, int index) = 0;
    virtual void RemoveTab(const std::shared_ptr<TabInfo>& info) = 0;
    // What a row's enter and close buttons call with the row's tab.
    virtual void SetOpenCallback(TabAction callback) = 0;
    virtual void SetCloseCallback(TabAction callback) = 0;
};

}  // namespace corvalin

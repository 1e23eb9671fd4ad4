// The browser's tab keeper as the presenter and the tab list see it. Main thread only, except
// LoadTabsFromLocal, which runs on a worker task.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "media/browser/IGeckoSessionListenerWrapperProxy.h"
#include "media/browser/TabInfo.h"

namespace corvalin {

class IBrowserTabsController : public IGeckoSessionListenerWrapperProxy {
public:
    virtual void LoadTabsFromLocal(const std::string& persistentDataPath) = 0;
    virtual void SaveTabsToLocal(const std::string& persistentDataPath) = 0;
    virtual std::shared_ptr<TabInfo> OpenUrlInNewTab(const std::string& url, bool reuseFirstTab) = 0;
    virtual std::shared_ptr<TabInfo> OpenUrl(const std::string& url) = 0;
    virtual void OpenTab(const std::shared_ptr<TabInfo>& info) = 0;
    virtual void OpenFirstTab() = 0;
    virtual void CloseTab(const std::shared_ptr<TabInfo>& info) = 0;
    virtual void UpdateActiveTabTitle(const std::string& newTitle) = 0;
    virtual void UpdateActiveTabUrl(const std::string& newUrl) = 0;
    virtual void UpdateActiveTabThumbnailBytes(std::vector<std::uint8_t> thumbBytes) = 0;
    virtual void CloseAllTabs() = 0;
    virtual const std::string& ExplicitUrl() const = 0;
    virtual void SetExplicitUrl(std::string url) = 0;
};

}  // namespace corvalin

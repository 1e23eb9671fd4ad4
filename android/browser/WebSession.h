// One session (browser tab) of the web-engine stand-in: its history of committed pages, the load
// in flight, the scroll position and what was typed into the current page's fields.
// Owned by BrowserWrapperObject and touched only under its lock.
#pragma once

#include <algorithm>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "android/browser/BrowserRecords.h"
#include "android/browser/WebPage.h"

namespace android_side {

struct WebSession {
    std::int32_t id = 0;
    std::vector<WebPage> history;
    std::int32_t index = -1;  // the current page; -1 before the first commit
    // Bumped by every navigation; a load that finishes under an older serial was superseded.
    std::int32_t loadSerial = 0;
    bool loading = false;
    std::int32_t progress = 0;
    float scrollY = 0;  // page pixels from the top of the page to the top of the view
    std::map<std::string, std::string> fields;
    std::string focused;
    std::int32_t pressed = -1;  // index of the region under the touch that is down; -1: none

    const WebPage* Current() const { return index >= 0 ? &history[static_cast<std::size_t>(index)] : nullptr; }
    bool CanGoBack() const { return index > 0; }
    bool CanGoForward() const { return index + 1 < static_cast<std::int32_t>(history.size()); }

    // A new page: the entries after the current one are dropped.
    void Commit(WebPage page) {
        history.resize(static_cast<std::size_t>(index + 1));
        history.push_back(std::move(page));
        index = static_cast<std::int32_t>(history.size()) - 1;
        ResetPageState();
    }
    void Step(std::int32_t delta) {
        index += delta;
        ResetPageState();
    }
    void ResetPageState() {
        scrollY = 0;
        fields.clear();
        focused.clear();
        pressed = -1;
    }

    // Moves the view by one vertical scroll step: a step > 0 moves it up the page (as a wheel
    // turned up); a step of 1 is one viewport height. Kept inside the page. Pages are one viewport
    // wide, so horizontal steps move nothing.
    void Scroll(float stepY, std::int32_t height) {
        const WebPage* page = Current();
        float maxY = page ? static_cast<float>(std::max(0, page->contentHeight - height)) : 0.0f;
        scrollY = std::clamp(scrollY - stepY * static_cast<float>(height), 0.0f, maxY);
    }

    BrowserSessionSnapshot Snapshot() const {
        BrowserSessionSnapshot snapshot;
        if (const WebPage* page = Current()) {
            snapshot.url = page->url;
            snapshot.title = page->title;
        }
        for (const WebPage& entry : history) snapshot.history.push_back(entry.url);
        snapshot.historyIndex = index;
        snapshot.loading = loading;
        snapshot.progress = progress;
        snapshot.scrollY = scrollY;
        snapshot.fields = fields;
        snapshot.focusedField = focused;
        return snapshot;
    }
};

}  // namespace android_side

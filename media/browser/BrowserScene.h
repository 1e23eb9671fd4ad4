// Scene builder of the browser window, scene object "BrowserWindow" under the window root
// (inactive): the page surface (a 2:1 picture with a collider and the page's input target) with
// its loading plane, the title and address above it with Back, Forward and the progress bar, the
// tab list to the right (its buttons, an inactive row template and the rows' holder), the bookmark
// carousel to the left, the bottom row's anchor below and the browser tutorial over it all.
// Main thread only.
#pragma once

#include "engine/kernel/Transform.h"
#include "media/browser/BrowserBookmarkListView.h"
#include "media/browser/BrowserComponent.h"
#include "media/browser/BrowserTabsListItemView.h"

namespace corvalin {

inline constexpr const char* BROWSER_WINDOW = "BrowserWindow";
// The page surface's size in world units at unit scale.
inline constexpr float BROWSER_PAGE_WIDTH = 2.56f;
inline constexpr float BROWSER_PAGE_HEIGHT = 1.28f;

BrowserComponent* BuildBrowserWindow(engine::Transform* parent);
// One tab row: thumbnail, title, address, enter button (the row) and close button.
BrowserTabsListItemView* BuildBrowserTabsListItem(engine::Transform* parent);
// One bookmark entry on its offsetter: picture, title, address, and the entry's button.
BrowserBookmarkView* BuildBrowserBookmarkView(engine::Transform* parent);

}  // namespace corvalin

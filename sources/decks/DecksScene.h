// Scene builders of the deck screens: the deck window (object "ResourcesWindow" under the window
// root: a ring of 3 x 3 pages of 7 small and 2 big cards, page dots under it, a Back row) and the
// decks panel ("DecksPanel", inactive, under the home window's content: a ring of deck cards, each
// with a 2 x 2 carousel of resource previews, its dots and its open button, and page dots; active,
// it hides the home window's grids). Every card and button has a box collider for the gaze.
// Places and sizes are in the parent's space. Main thread only.
#pragma once

#include <vector>

#include "engine/kernel/GameObject.h"
#include "engine/kernel/Transform.h"
#include "sources/decks/DecksPanel.h"
#include "sources/decks/ResourcesWindow.h"

namespace corvalin {

inline constexpr const char* RESOURCES_WINDOW = "ResourcesWindow";
inline constexpr const char* DECKS_PANEL = "DecksPanel";

// A card of one cell (small) or of two cells stacked (big).
ResourceView* BuildResourceCard(engine::Transform* parent, bool big, const char* name = "ResourceView");
// A page of rows x columns cells with the cards it may use, inactive.
ResourcesPageView* BuildResourcesPage(engine::Transform* parent, int rows, int columns, int smallCards, int bigCards,
                                      const char* name = "ResourcesPage");

ResourcesWindow* BuildResourcesWindow(engine::Transform* parent);
// The panel hides `objectsToDisable` while it is active.
DecksPanel* BuildDecksPanel(engine::Transform* parent, std::vector<engine::GameObject*> objectsToDisable);
// The panel under the home window's content, standing in for its grids (launcher, catalogue with
// its reaction row, feed); null when the window has no content.
DecksPanel* BuildHomeDecksPanel(engine::Transform* mainWindow);

}  // namespace corvalin

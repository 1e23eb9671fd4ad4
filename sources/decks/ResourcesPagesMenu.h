// The carousel of resource pages: of a deck card (up to 4 pages of 4, cross-fading) and of the
// deck window (pages of 7 on a ring). Scene component, main thread only.
#pragma once

#include "sources/decks/ResourcesPageView.h"
#include "ui/menus/ContinuousMenu.h"

namespace corvalin {

class ResourcesPagesMenu : public ContinuousMenu<ResourcesPageView> {
public:
    using ContinuousMenu<ResourcesPageView>::ContinuousMenu;
};

}  // namespace corvalin

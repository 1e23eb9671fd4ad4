// The ring of deck cards of the decks panel. Scene component, main thread only.
#pragma once

#include "sources/decks/DeckView.h"
#include "ui/menus/ContinuousMenu.h"

namespace corvalin {

class DecksMenu : public ContinuousMenu<DeckView> {
public:
    using ContinuousMenu<DeckView>::ContinuousMenu;
};

}  // namespace corvalin

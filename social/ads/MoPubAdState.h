// Where one native advert stands, from the loader's request to the card's end. The loader sets the
// first three and Fail; AdShown and TransitionedToAd belong to the card. Any thread: a plain value.
#pragma once

#include <string>

namespace corvalin {

enum class MoPubAdState { None = 0, AdIsLoading = 1, AdLoaded = 2, AdShown = 3, TransitionedToAd = 4, Fail = 5 };

// The state's name as written above ("AdShown"); the number for a value outside the list.
std::string NameOf(MoPubAdState state);

}  // namespace corvalin

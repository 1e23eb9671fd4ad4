/*
 * Turns an advert state into its name for text output.
 */
#include "social/ads/MoPubAdState.h"

namespace corvalin {

std::string NameOf(MoPubAdState state) {
    switch (state) {
        case MoPubAdState::None: return "None";
        case MoPubAdState::AdIsLoading: return "AdIsLoading";
        case MoPubAdState::AdLoaded: return "AdLoaded";
        case MoPubAdState::AdShown: return "AdShown";
        case MoPubAdState::TransitionedToAd: return "TransitionedToAd";
        case MoPubAdState::Fail: return "Fail";
    }
    // Reached only by a value cast from outside the list: 9 gives "9". A new state needs its own
    // case above.
    return std::to_string(static_cast<int>(state));
}

}  // namespace corvalin

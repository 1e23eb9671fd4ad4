// Which countdown of the advert card a remaining time belongs to. Any thread: a plain value.
#pragma once

namespace corvalin {

enum class MoPubAdStateChange {
    ShowClosingButton = 0,  // until the close button shows
    HideAdView = 1,         // until the card closes
};

}  // namespace corvalin

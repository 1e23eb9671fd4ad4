// Settings of the decks: the feed-proxy service whose pictures are never taken as an article's
// preview, and the limits on what a feed may cost. The main thread writes them before start-up;
// any thread (the feed parsing's worker tasks) reads them afterwards.
#pragma once

#include <cstddef>
#include <string>

namespace corvalin {

struct DeckSettings {
    // A picture whose address contains this host name is a feed-proxy tracking picture.
    static inline std::string FeedProxyHost = "feedproxy.google.com";
    // A feed's body beyond this many bytes fails its download.
    static constexpr std::size_t MAX_FEED_BYTES = 8 * 1024 * 1024;
    // The text gathered from one item's description stops at this many bytes.
    static constexpr std::size_t MAX_DESCRIPTION_BYTES = 16 * 1024;
};

}  // namespace corvalin

// Turns a read feed into article resources: one per item, its preview the first usable picture of
// its description (or the feed's own logo or image, by the feed's kind), its description the
// description's text without pictures. Any thread (the decks parse feeds on worker tasks): no
// state, and the settings it reads are written before start-up.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/feed/Feed.h"
#include "net/v4/Resource.h"

namespace corvalin {

class RssParser {
public:
    using Resource = Data::V4::Generated::Resource;

    // Feed order; duplicates are kept (the caller drops them). Previews are http(s) addresses or
    // empty: a site-relative one ("/img.jpg") is joined to the feed's link first, anything else
    // that is not http(s) gives no preview.
    static std::vector<std::shared_ptr<Resource>> ParseResource(const engine::feed::Feed& feed);

    // Walks the HTML breadth-first: the first "img" with a non-empty "src" outside the feed-proxy
    // host becomes `previewUrl`; "br" adds a line break, every other node its inner text and a line
    // break, up to DeckSettings::MAX_DESCRIPTION_BYTES. An empty text gives two empty results.
    static void CutImagesFromDescription(const std::string& text, std::string& description, std::string& previewUrl);
};

}  // namespace corvalin

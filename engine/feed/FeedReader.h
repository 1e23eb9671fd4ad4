// Reads RSS (0.91, 0.92, 1.0, 2.0, Media RSS, other versions) and Atom documents into a Feed, over
// pugixml. The XML is read without its document type: no DTD, no external or custom entities
// (only the five predefined ones and character references expand), so an entity bomb reads as
// plain text or fails; deep nesting costs no stack. Any thread: no state is kept between calls.
#pragma once

#include <string_view>

#include "engine/feed/Feed.h"

namespace engine::feed {

class FeedReader {
public:
    // Throws engine::FormatException when the text is no well-formed XML (the message names the
    // offset and pugixml's description, never the text) or its root is neither "rss", "rdf:RDF"
    // nor an Atom "feed".
    static Feed Read(std::string_view xml);

    // "Sat, 07 Sep 2002 00:00:01 GMT" (RFC 822, with or without the day name, a numeric offset or
    // a North American zone) and "2003-12-13T18:30:02.25+01:00" (ISO 8601) as seconds since 1970.
    static std::optional<std::int64_t> ParseDate(std::string_view text);
};

}  // namespace engine::feed

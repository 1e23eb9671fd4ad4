// A syndication feed as the feed reader gives it: its kind, its own title, link, picture and
// description, and its items in document order. Texts are as the document holds them (entities
// decoded, markup of an HTML description kept as text). Any thread: plain values.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace engine::feed {

enum class FeedType {
    Unknown,
    Atom,
    Rss_0_91,
    Rss_0_92,
    Rss_1_0,
    Rss_2_0,
    // An "rss" document that declares the Media RSS namespace.
    MediaRss,
    // An "rss" document of any other version.
    Rss,
};

struct FeedItem {
    std::string title;
    std::string link;
    std::string author;
    std::string description;
    std::string content;
    // Seconds since 1970-01-01 UTC; none when the item has no date or one that does not read.
    std::optional<std::int64_t> publishingDate;
};

struct Feed {
    FeedType type = FeedType::Unknown;
    std::string title;
    std::string link;
    std::string description;
    // The address of an RSS feed's image ("image/url", or an RSS 1.0 image's "rdf:resource").
    std::string imageUrl;
    // An Atom feed's logo.
    std::string logo;
    std::vector<FeedItem> items;
};

}  // namespace engine::feed

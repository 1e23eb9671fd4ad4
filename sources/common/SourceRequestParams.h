// The parameter records of the source bridges' list and video operations. Plain values, every field
// settable; a new record has every field at the default shown. Absent texts are empty.
// Any thread: plain values.
#pragma once

#include <cstdint>
#include <string>

namespace corvalin {

struct PlaylistRequestParams {
    std::string userId;  // channel or user whose playlists are listed
    std::int32_t count = 0;
    std::int32_t videoType = 0;  // AppVideoConstants code
};

struct VideoByPlaylistRequestParams {
    std::string playlistId;
    std::int32_t count = 0;
};

struct VideoByKeywordsRequestParams {
    std::string keywords;  // empty: the source's trending list where it has one
    std::int32_t count = 0;
    std::int32_t videoType = 0;
};

struct VideoRequestParams {
    explicit VideoRequestParams(std::string videoId) : videoId(std::move(videoId)) {}
    virtual ~VideoRequestParams() = default;
    std::string videoId;  // the item's id within its source
};

// A page of the maker's catalogue ("resources", or "trending" with a profile).
struct ResourcesVideolistRequestParams {
    std::string token;                                                              // carried, never sent
    std::string profile;                                                            // set: the trending list
    std::int32_t perPage = 0;                                                       // sent when above 0
    std::int32_t page = 0;                                                          // sent when 0 or above
    std::string sort, filter, fields, commentFields, userFields, query, reactions;  // sent when not empty
    std::int32_t connectionLimit = 0;                                               // sent when above 0
    std::int32_t trending = 0;                                                      // sent when 0 or above
};

// The maker's keyword results merged with the source's own search.
struct CompositedVideolistRequestParams {
    std::int32_t perPage = 0;  // 0 or less: the server half uses count, the source half 100
    std::int32_t count = 0;
    std::string sort, filter, fields;
    std::string query;      // both halves
    std::int32_t type = 0;  // AppVideoConstants code for the source half
    std::string tag;        // meta tag: narrows the server filter (only beside a filter)
    bool isTrending = false;
};

}  // namespace corvalin

// The one query both feed panels send for the friends' feed: the videos of the two sources, newest
// first, three to a page, without reactions or trending. Any thread: constants.
#pragma once

namespace corvalin::FeedQuery {

inline constexpr const char* FILTER = "source:youku|source:youtube";
inline constexpr const char* FIELDS =
    "metaTags,_id,title,icon,created_ts,count,source,viewCount,duration,users,isBookmarkedByMe,commentCount";
inline constexpr const char* SORT = "-created";
inline constexpr int PER_PAGE = 3;

}  // namespace corvalin::FeedQuery

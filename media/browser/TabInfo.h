// One browser tab: its engine session (-1 while it has none), page id, address, title, the scroll
// position kept in the tabs file and an optional raw 320 x 200 RGB thumbnail. Shared by reference
// between the tab storage, the tabs controller and the tab list's items.
// Threads: main thread, except while the tabs file is being read on a worker into a list of its own.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace corvalin {

struct TabInfo {
    static constexpr std::int32_t THUMB_WIDTH = 320;
    static constexpr std::int32_t THUMB_HEIGHT = 200;
    static constexpr std::size_t THUMB_BYTES = THUMB_WIDTH * THUMB_HEIGHT * 3;

    std::int32_t SessionId = -1;
    std::string ArticleId;
    std::string Url;
    std::string Title;
    float ScrollX = 0;
    float ScrollY = 0;
    std::vector<std::uint8_t> ThumbBytes;
    // A tab of a web login: its addresses may carry the provider's token, so it is never written
    // to the tabs file.
    bool Private = false;
};

}  // namespace corvalin

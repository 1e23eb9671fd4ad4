// A YouTube result page as the result-page search reads it: either form, any damage. The reader
// never fails, never holds a null item, takes at most count links and gives an item only with
// "youtube:" and a non-empty id.
#include <cstdint>
#include <string>

#include "fuzz/FuzzSupport.h"
#include "sources/youtube/YoutubeRequests.h"

using corvalin::YoutubeRequests;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    (void)fuzzsupport::DataFolder();
    const std::string page(fuzzsupport::Text(data, size));
    YoutubeRequests::Items items;
    const bool gave = YoutubeRequests::ParseVideos(page, &items, 10);
    fuzzsupport::FuzzCheck(gave || items.empty(), "a page that gave nothing added nothing");
    for (const auto& item : items) {
        fuzzsupport::FuzzCheck(item != nullptr, "no null item");
        fuzzsupport::FuzzCheck(!item->id.empty(), "every item has an id");
    }
    return 0;
}

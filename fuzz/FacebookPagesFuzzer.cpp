// A Facebook page as the Facebook source reads it: the search page's ids, a video page's streams
// (both forms) and, when the text is JSON, the graph reply. The readers never fail, every item is
// a "facebook:" item titled "test", and no stream is null.
#include <optional>
#include <string>

#include "engine/json/JSONNode.h"
#include "fuzz/FuzzSupport.h"
#include "sources/facebook/FacebookRequests.h"

using corvalin::FacebookRequests;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    (void)fuzzsupport::DataFolder();
    const std::string page(fuzzsupport::Text(data, size));
    for (const auto& item : FacebookRequests::ReadSearchPage(page)) {
        fuzzsupport::FuzzCheck(item && item->type == "facebook" && item->title == "test", "a placeholder item");
    }
    FacebookRequests::Streams streams;
    FacebookRequests::ReadVideoPage(page, &streams);
    if (std::optional<engine::JSONNode> reply = engine::JSONNode::TryParse(page)) {
        FacebookRequests::ReadGraphReply(*reply, &streams);
    }
    for (const auto& stream : streams) fuzzsupport::FuzzCheck(stream != nullptr, "no null stream");
    return 0;
}

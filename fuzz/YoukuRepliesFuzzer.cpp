// A reply of the Youku open API as the Youku list readers read it (every reader over the whole
// body, the playlists reader for each type), the stream-list reader over the same body, and the
// legacy playlist address built from each element of "stream". A reader never holds a null item,
// keeps only panoramic or prefixed entries where it filters, and keeps one stream per quality.
#include <optional>
#include <set>
#include <string>

#include "engine/json/JSONNode.h"
#include "fuzz/FuzzSupport.h"
#include "sources/youku/YoukuRequests.h"

using corvalin::YoukuRequests;
using corvalin::YoukuRequestUrlBuilder;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    (void)fuzzsupport::DataFolder();
    std::optional<engine::JSONNode> parsed = engine::JSONNode::TryParse(fuzzsupport::Text(data, size));
    if (!parsed) return 0;
    const engine::JSONNode& body = *parsed;
    auto ignore = [](const std::string&) {};

    for (auto read : {&YoukuRequests::PopulateVideoListByKeyword, &YoukuRequests::PopulateVideoListSimple,
                      &YoukuRequests::PopulateVideoList, &YoukuRequests::PopulateTrendingList}) {
        YoukuRequests::Items items;
        read(body, &items, ignore);
        for (const auto& item : items) fuzzsupport::FuzzCheck(item && item->type == "youku", "a Youku item");
    }
    for (int type = 0; type <= 5; ++type) {
        YoukuRequests::Items playlists;
        YoukuRequests::PopulatePlaylists(body, type, &playlists, ignore);
        fuzzsupport::FuzzCheck(type >= 1 && type <= 4 ? true : playlists.empty(), "only the four types keep playlists");
    }
    YoukuRequests::Streams streams;
    YoukuRequests::PopulateStreamList(body, "id", &streams, ignore);
    std::set<std::string> qualities;
    for (const auto& stream : streams) {
        fuzzsupport::FuzzCheck(stream && !stream->Url().empty(), "a stream has an address");
        fuzzsupport::FuzzCheck(qualities.insert(stream->Quality()).second, "one stream per quality");
    }
    const YoukuRequestUrlBuilder builder(nullptr);
    for (const engine::JSONNode& stream : body["stream"].Children()) {
        (void)builder.BuildPlaylistUrl("id", "sid", "token", 1, stream);
    }
    return 0;
}

// A reply of an outside video service as the sources read it: the YouTube list builders over the
// whole body, and every JSON-to-item converter (YouTube, Youku, the Youku stream entry) over each
// element of its "items" (or of the body when it is an array). A list builder may report the reply
// through its error action but never holds a null item; a converter may fail only the way its
// form allows (the playlist-item form without an error action throws engine exceptions only).
#include <optional>
#include <string>
#include <vector>

#include "engine/json/JSONNode.h"
#include "fuzz/FuzzSupport.h"
#include "sources/items/JsonItemConverters.h"
#include "sources/youtube/YoutubeRequests.h"

using corvalin::JsonItemConverters;
using corvalin::YoutubeRequests;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    (void)fuzzsupport::DataFolder();
    std::optional<engine::JSONNode> parsed = engine::JSONNode::TryParse(fuzzsupport::Text(data, size));
    if (!parsed) return 0;
    const engine::JSONNode& body = *parsed;
    auto ignore = [](const std::string&) {};

    for (auto build : {&YoutubeRequests::PopulatePlaylistsByChannel, &YoutubeRequests::PopulateVideosByKeyword,
                       &YoutubeRequests::PopulateVideosByPlaylist}) {
        YoutubeRequests::Items items;
        build(body, &items, ignore);
        for (const auto& item : items) fuzzsupport::FuzzCheck(item != nullptr, "a built list holds no null item");
    }
    (void)YoutubeRequests::NextPageToken(body);

    std::vector<engine::JSONNode> elements = body.IsArray() ? body.Children() : body["items"].Children();
    for (const engine::JSONNode& element : elements) {
        (void)JsonItemConverters::ToYoutubeRemoteVideoItemDescription(element, ignore);
        (void)JsonItemConverters::ToYoutubeRemoteVideoItemDescriptionFromPlaylist(element, ignore);
        (void)JsonItemConverters::ToYoutubePlaylistItemDescription(element, ignore);
        fuzzsupport::FuzzCheck(JsonItemConverters::ToVideoItemDescription(element, ignore, false) != nullptr,
                               "a Youku video is always listed");
        fuzzsupport::FuzzCheck(JsonItemConverters::ToVideoItemDescription(element, nullptr, true) != nullptr,
                               "a trending Youku video is always listed");
        fuzzsupport::FuzzCheck(JsonItemConverters::ToPlaylistItemDescription(element, ignore) != nullptr,
                               "a Youku playlist is always listed");
        (void)JsonItemConverters::ToVideoItem(element, "https://example.invalid/v", ignore);
        fuzzsupport::Tolerating([&] { (void)JsonItemConverters::ToYoutubeRemoteVideoItemDescriptionFromPlaylist(element); });
    }
    return 0;
}

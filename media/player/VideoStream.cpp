#include "media/player/VideoStream.h"

#include <optional>

#include "engine/json/JsonMapper.h"
#include "engine/kernel/Exceptions.h"

namespace corvalin {
namespace {

// One element of a stream list as it stands in the JSON; the stream is made from it afterwards.
struct StreamEntry {
    std::optional<std::string> url;
    std::int32_t width = 0;
    std::int32_t height = 0;
    std::optional<std::string> quality;
    std::optional<std::string> audioUrl;

    static void DescribeJson(engine::JsonProperties<StreamEntry>& p) {
        p.Name("VideoStream")
            .Property("url", &StreamEntry::url)
            .Property("width", &StreamEntry::width)
            .Property("height", &StreamEntry::height)
            .Property("quality", &StreamEntry::quality)
            .Property("audioUrl", &StreamEntry::audioUrl);
    }
};

}  // namespace

std::vector<VideoStream> VideoStream::ParseList(std::string_view text) {
    std::vector<VideoStream> streams;
    for (const auto& entry : engine::JsonMapper::ParseItems<StreamEntry>(text)) {
        if (!entry) continue;
        streams.emplace_back(entry->url.value_or(""), entry->width, entry->height, entry->quality.value_or(""),
                             entry->audioUrl.value_or(""));
    }
    return streams;
}

int VideoStream::CompareTo(const VideoStream& other) const {
    if (_width != other._width) return _width < other._width ? -1 : 1;
    if (_height != other._height) return _height < other._height ? -1 : 1;
    return 0;
}

void VideoStream::WriteToPayloads(Table& table) const {
    for (const char* key : {"quality", "width", "height"}) {
        if (table.Contains(key)) {
            throw engine::ArgumentException(std::string("An item with the same key has already been added. Key: ") +
                                            key);
        }
    }
    // A local stream has no label: the key is there with no value, which a body leaves out.
    table["quality"] = _quality.empty() ? TableValue{} : TableValue{_quality};
    table["width"] = _width;
    table["height"] = _height;
}

}  // namespace corvalin

#include "media/player/VideoStream.h"

#include "engine/kernel/Exceptions.h"

namespace corvalin {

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

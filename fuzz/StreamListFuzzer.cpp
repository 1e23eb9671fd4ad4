// A stream list as a fetcher script returns it (a JSON array of stream objects), read into the
// player's streams. The only failure allowed is the engine's FormatException for text that is not
// such a list. The streams read are sorted as the quality window sorts them.
#include <algorithm>
#include <string>

#include "engine/kernel/Exceptions.h"
#include "fuzz/FuzzSupport.h"
#include "media/player/VideoStream.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    (void)fuzzsupport::DataFolder();
    try {
        auto streams = corvalin::VideoStream::ParseList(fuzzsupport::Text(data, size));
        std::sort(streams.begin(), streams.end());
        for (const auto& stream : streams) (void)stream.ToString();
    } catch (const engine::FormatException&) {
    }
    return 0;
}

// What a fetcher script returns (JSON text made by the script, so by whoever wrote the script):
// read as a stream list and as a video-item list. The only failure allowed is the engine's
// FormatException.
#include <string>

#include "fuzz/FuzzSupport.h"
#include "net/scripts/FetcherScriptedBase.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    (void)fuzzsupport::DataFolder();
    const auto text = fuzzsupport::Text(data, size);
    try {
        auto streams = corvalin::FetcherScriptedBase::StreamList::Parse(text);
        if (streams.videoItems) {
            for (const auto& stream : *streams.videoItems) (void)stream.Url();
        }
    } catch (const engine::FormatException&) {
    }
    try {
        auto items = corvalin::FetcherScriptedBase::RemoteVideoList::Parse(text);
        if (items.remoteVideoItems) {
            for (const auto& item : *items.remoteVideoItems) fuzzsupport::FuzzCheck(item != nullptr, "items are kept");
        }
    } catch (const engine::FormatException&) {
    }
    return 0;
}

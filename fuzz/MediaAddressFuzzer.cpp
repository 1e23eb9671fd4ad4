// What the Java side's players read of outside text before FFmpeg does: an HLS playlist's key lines
// (whether it needs a key system FFmpeg cannot play) and an address as it is shown in error texts.
// A shown remote address never carries its query, and every shown address stays within its 1 KiB clip.
#include <string>

#include "android/media/MediaAddress.h"
#include "fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using android_side::MediaAddress;
    const std::string text(fuzzsupport::Text(data, size));
    (void)MediaAddress::PlaylistNeedsDrm(text);
    fuzzsupport::FuzzCheck(MediaAddress::Shown(text).size() <= 1024 + 3, "the shown address is clipped");
    const std::string remote = MediaAddress::Shown("https://cdn.test/" + text);
    fuzzsupport::FuzzCheck(remote.size() <= 1024 + 3, "the shown address is clipped");
    fuzzsupport::FuzzCheck(!remote.empty() && remote[0] == '/', "a remote address shows as its path");
    fuzzsupport::FuzzCheck(remote.find_first_of("?#") == std::string::npos, "a remote address shows no query");
    return 0;
}

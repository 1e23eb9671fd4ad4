// The addresses the Java side's players open, and how they are named to the user. A remote stream
// opens through FFmpeg with REMOTE_PROTOCOLS only (http(s) and what HLS needs beneath it), so a
// playlist entry or a redirect to file: or any other scheme is refused by FFmpeg itself; a local
// file opens as file: alone. Signed addresses carry tokens in their query, so an address is shown
// (error texts, logs) without it. Any thread: no state.
#pragma once

#include <string>

namespace android_side {

class MediaAddress {
public:
    static constexpr const char* REMOTE_PROTOCOLS = "http,https,tcp,tls,crypto";
    static constexpr const char* FILE_PROTOCOLS = "file";

    // "http://" or "https://", in any case.
    static bool IsRemote(const std::string& address);
    // A local path as FFmpeg's file: address, so no part of the path reads as a protocol.
    static std::string FileAddress(const std::string& path);
    // The address as shown: the path alone for http(s) ("/video/clips/a.m3u8"), an address of
    // another scheme without query and fragment, a local path as it is; clipped to 1 KiB.
    static std::string Shown(const std::string& address);
    // A short text of an FFmpeg error while opening or reading `address`:
    // "HTTP 404 Not Found: /video/clips/missing.m3u8".
    static std::string ErrorText(int error, const std::string& address);
    // Whether an HLS playlist's text asks for a key system FFmpeg cannot decrypt: an EXT-X-KEY or
    // EXT-X-SESSION-KEY whose METHOD is neither NONE nor AES-128.
    static bool PlaylistNeedsDrm(const std::string& playlist);
    // The text of an address refused before it is opened: "Address not allowed: file:/etc/hosts".
    static std::string NotAllowed(const std::string& address);
};

}  // namespace android_side

/*
 * Tells remote addresses from local ones and builds the texts that name them to the user.
 * ErrorText passes the address through Shown, so callers hand over the full address and its query
 * is cut there. PlaylistNeedsDrm stands apart: it scans playlist text that was already read.
 */
#include "android/media/MediaAddress.h"

extern "C" {
#include <libavutil/error.h>
}

#include <algorithm>
#include <cctype>

namespace android_side {

namespace {

constexpr std::size_t MAX_SHOWN = 1024;

// Only the text is lowered, so the prefix must be given in lower case.
bool StartsWithNoCase(const std::string& text, const std::string& prefix) {
    return text.size() >= prefix.size() &&
           std::equal(prefix.begin(), prefix.end(), text.begin(),
                      [](char a, char b) { return std::tolower(static_cast<unsigned char>(a)) == b; });
}

}  // namespace

bool MediaAddress::IsRemote(const std::string& address) {
    return StartsWithNoCase(address, "http://") || StartsWithNoCase(address, "https://");
}

std::string MediaAddress::FileAddress(const std::string& path) { return "file:" + path; }

std::string MediaAddress::Shown(const std::string& address) {
    std::string shown = address;
    // Without a scheme nothing is cut, since a local file name may itself hold ? or #.
    if (shown.find("://") != std::string::npos) shown = shown.substr(0, shown.find_first_of("?#"));
    if (shown.rfind("file:", 0) == 0 && shown.rfind("file://", 0) != 0) shown = shown.substr(5);  // our own prefix
    if (IsRemote(shown)) {
        const std::size_t host = shown.find("//") + 2;
        const std::size_t path = shown.find('/', host);
        shown = path == std::string::npos ? "/" : shown.substr(path);
    }
    if (shown.size() > MAX_SHOWN) shown = shown.substr(0, MAX_SHOWN) + "...";
    return shown;
}

std::string MediaAddress::ErrorText(int error, const std::string& address) {
    std::string text;
    switch (error) {
        case AVERROR_HTTP_BAD_REQUEST: text = "HTTP 400 Bad Request"; break;
        case AVERROR_HTTP_UNAUTHORIZED: text = "HTTP 401 Unauthorized"; break;
        case AVERROR_HTTP_FORBIDDEN: text = "HTTP 403 Forbidden"; break;
        case AVERROR_HTTP_NOT_FOUND: text = "HTTP 404 Not Found"; break;
        case AVERROR_HTTP_OTHER_4XX: text = "HTTP client error"; break;
        case AVERROR_HTTP_SERVER_ERROR: text = "HTTP server error"; break;
        case AVERROR_PROTOCOL_NOT_FOUND: text = "Address not allowed"; break;
        // FFmpeg's result when an interrupt callback stops a call; MediaDecoder also passes it for
        // its own deadline.
        case AVERROR_EXIT: text = "Time-out"; break;
        case AVERROR_INVALIDDATA: text = "Not a playable stream"; break;
        default: {
            char buffer[AV_ERROR_MAX_STRING_SIZE] = {};
            av_strerror(error, buffer, sizeof buffer);
            text = buffer;
        }
    }
    return text + ": " + Shown(address);
}

bool MediaAddress::PlaylistNeedsDrm(const std::string& playlist) {
    for (std::size_t at = playlist.find("#EXT-X-"); at != std::string::npos; at = playlist.find("#EXT-X-", at + 1)) {
        // On a last line without a newline the count is huge, and substr clips it to the end of
        // the text.
        const std::string line = playlist.substr(at, playlist.find('\n', at) - at);
        if (line.rfind("#EXT-X-KEY:", 0) != 0 && line.rfind("#EXT-X-SESSION-KEY:", 0) != 0) continue;
        const std::size_t method = line.find("METHOD=");
        if (method == std::string::npos) continue;
        const std::size_t value = method + 7;
        // "METHOD=SAMPLE-AES,URI=..." yields SAMPLE-AES, so the answer is true. The \r ends the
        // value in playlists with CRLF lines.
        const std::string name = line.substr(value, line.find_first_of(",\r", value) - value);
        if (name != "NONE" && name != "AES-128") return true;
    }
    return false;
}

std::string MediaAddress::NotAllowed(const std::string& address) { return ErrorText(AVERROR_PROTOCOL_NOT_FOUND, address); }

}  // namespace android_side

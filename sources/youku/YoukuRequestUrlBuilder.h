// Every address through which the app talks to Youku: the open API v2 lists (videos by keyword,
// the "3D" tag list, a user's playlists, a playlist's videos) on the open-API host below "v2/",
// and two stream addresses nothing in the app asks for yet (the stream-info address and the legacy
// m3u8 playlist address with its RC4-enciphered "ep"). Hosts, the client id, the "ckey", the
// client address and the two "ep" keys come from VideoSourceSettings at each build. Every value
// is percent-encoded once by RequestUrlBuilder's one rule ("ep" and a "ckey" holding "+/=" too),
// so no value can add a parameter.
//
// The error action is carried for the requests that own the builder; no build calls it.
// Any thread once made: a builder is never changed after construction. Made on the main thread.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "core/util/RC4.h"
#include "engine/json/JSONNode.h"

namespace corvalin {

class YoukuRequestUrlBuilder {
public:
    using ErrorAction = std::function<void(const std::string&)>;

    static constexpr const char* TAG = "YoukuRequestUrlBuilder";
    static constexpr const char* PARAM_CCODE = "0508";
    static constexpr const char* PARAM_CCODE_FALLBACK = "0501";
    // Put in front of the keyword of a search for the spherical types ("panoramic video").
    static constexpr const char* PANORAMIC_PREFIX = "全景视频";
    static constexpr std::int32_t TRENDING_COUNT = 100;
    // 100-nanosecond steps from 1601-01-01 to 1970-01-01 (UTC).
    static constexpr std::int64_t FILE_TIME_EPOCH = 116444736000000000LL;

    explicit YoukuRequestUrlBuilder(ErrorAction onError) : _onError(std::move(onError)) {}

    static std::shared_ptr<YoukuRequestUrlBuilder> WithOnErrorCallback(ErrorAction onError);
    // Main thread: one shared builder without an error action, made on first use (again after an
    // engine reset).
    static std::shared_ptr<YoukuRequestUrlBuilder> defaultInstance();

    // The stream types the legacy playlist address names differently.
    static const std::map<std::string, std::string>& videoTypeMap();
    // The two "ep" ciphers, keyed with the settings' keys (8 hexadecimal characters, used as ASCII).
    static RC4 rc4Decoder();
    static RC4 rc4Encoder();

    const ErrorAction& onError() const { return _onError; }

    // "keyword" is PANORAMIC_PREFIX + keyword for types 2, 3 and 4, the keyword alone otherwise.
    std::string BuildGetVideosByKeywordRequest(const std::string& keyword, std::int32_t count, std::int32_t type) const;
    std::string BuildGetTrendingRequest() const;
    std::string BuildGetPlaylistsForUserRequest(const std::string& userId, std::int32_t count) const;
    std::string BuildGetVideosByPlaylistIdRequest(const std::string& playlistId, std::int32_t count) const;
    // "client_ts" is the current time in milliseconds since 1970.
    std::string BuildGetVideoInfoRequest(const std::string& videoId, const std::string& utid, bool fallBack) const;
    // `stream` is one stream object of a video's information: the file id is the "fileId" of the
    // last of its "segs", the type its "stream_type" (renamed through videoTypeMap). A value that
    // cannot be read is logged (TAG) and stays empty. "ts" is the current time as a Windows file
    // time.
    std::string BuildPlaylistUrl(const std::string& videoId, const std::string& sId, const std::string& token,
                                 std::int64_t ip, const engine::JSONNode& stream) const;

    // The "ep" value: the ASCII bytes of sId + "_" + fileId + "_" + token through rc4Encoder, read
    // back as ASCII (every byte above 127 as "?").
    static std::string EpValue(const std::string& sId, const std::string& fileId, const std::string& token);
    // Milliseconds since 1970 as a Windows file time.
    static std::int64_t ToFileTime(std::int64_t unixMillis) { return unixMillis * 10000 + FILE_TIME_EPOCH; }

private:
    ErrorAction _onError;
};

}  // namespace corvalin

#include "sources/youku/YoukuRequestUrlBuilder.h"

#include "core/async/AppLog.h"
#include "core/util/JSONNodeExtensions.h"
#include "core/util/NumericExtension.h"
#include "engine/kernel/Exceptions.h"
#include "sources/common/AppVideoConstants.h"
#include "sources/common/DefaultInstance.h"
#include "sources/common/RequestUrlBuilder.h"
#include "sources/common/VideoSourceSettings.h"

namespace corvalin {
namespace {

RequestUrlBuilder OpenApi(const char* resource) {
    return std::move(RequestUrlBuilder::ForBaseUrl(VideoSourceSettings::YoukuOpenApiHost + "v2/")
                         .ForResource(resource)
                         .WithParameter("client_id", VideoSourceSettings::YoukuClientId));
}

void LogReadingError(const std::exception_ptr& error) {
    AppLog::e(YoukuRequestUrlBuilder::TAG,
              "Error: " + engine::Clip(engine::Message(error)) + " \n " + engine::Clip(engine::FullText(error)));
}

}  // namespace

std::shared_ptr<YoukuRequestUrlBuilder> YoukuRequestUrlBuilder::WithOnErrorCallback(ErrorAction onError) {
    return std::make_shared<YoukuRequestUrlBuilder>(std::move(onError));
}

std::shared_ptr<YoukuRequestUrlBuilder> YoukuRequestUrlBuilder::defaultInstance() {
    return DefaultInstance<YoukuRequestUrlBuilder>([] { return WithOnErrorCallback(nullptr); });
}

const std::map<std::string, std::string>& YoukuRequestUrlBuilder::videoTypeMap() {
    static const std::map<std::string, std::string> map{{"mp4hd", "mp4"}, {"mp4hd2", "hd2"}, {"mp4hd3", "hd3"}};
    return map;
}

RC4 YoukuRequestUrlBuilder::rc4Decoder() { return RC4(VideoSourceSettings::YoukuEpDecoderKey); }
RC4 YoukuRequestUrlBuilder::rc4Encoder() { return RC4(VideoSourceSettings::YoukuEpEncoderKey); }

std::string YoukuRequestUrlBuilder::BuildGetVideosByKeywordRequest(const std::string& keyword, std::int32_t count,
                                                                   std::int32_t type) const {
    const bool panoramic = type == AppVideoConstants::TYPE_VIDEO_360 || type == AppVideoConstants::TYPE_VIDEO_180 ||
                           type == AppVideoConstants::TYPE_VIDEO_270;
    return OpenApi("searches/video/by_keyword.json")
        .WithParameter("keyword", panoramic ? PANORAMIC_PREFIX + keyword : keyword)
        .WithParameter("count", count)
        .Build();
}

std::string YoukuRequestUrlBuilder::BuildGetTrendingRequest() const {
    return OpenApi("searches/video/by_tag.json").WithParameter("tag", "3D").WithParameter("count", TRENDING_COUNT).Build();
}

std::string YoukuRequestUrlBuilder::BuildGetPlaylistsForUserRequest(const std::string& userId,
                                                                    std::int32_t count) const {
    return OpenApi("playlists/by_user.json").WithParameter("user_id", userId).WithParameter("count", count).Build();
}

std::string YoukuRequestUrlBuilder::BuildGetVideosByPlaylistIdRequest(const std::string& playlistId,
                                                                      std::int32_t count) const {
    return OpenApi("playlists/videos.json")
        .WithParameter("playlist_id", playlistId)
        .WithParameter("count", count)
        .Build();
}

std::string YoukuRequestUrlBuilder::BuildGetVideoInfoRequest(const std::string& videoId, const std::string& utid,
                                                             bool fallBack) const {
    return RequestUrlBuilder::ForBaseUrl(VideoSourceSettings::YoukuStreamInfoHost)
        .ForResource("ups/get.json")
        .WithParameter("ccode", fallBack ? PARAM_CCODE_FALLBACK : PARAM_CCODE)
        .WithParameter("ckey", VideoSourceSettings::YoukuCkey)
        .WithParameter("client_ip", VideoSourceSettings::YoukuClientIp)
        .WithParameter("utid", utid)
        .WithParameter("client_ts", TimeUtils::CurrentTimeMillis())
        .WithParameter("vid", videoId)
        .Build();
}

std::string YoukuRequestUrlBuilder::EpValue(const std::string& sId, const std::string& fileId,
                                            const std::string& token) {
    return rc4Encoder().Encode(sId + "_" + fileId + "_" + token);
}

std::string YoukuRequestUrlBuilder::BuildPlaylistUrl(const std::string& videoId, const std::string& sId,
                                                     const std::string& token, std::int64_t ip,
                                                     const engine::JSONNode& stream) const {
    std::string fileId;
    std::string type;
    try {
        if (!stream.IsObject()) throw engine::FormatException("The stream is not an object.");
        engine::JSONNode segs = stream["segs"];
        if (!segs.IsArray() || segs.Count() == 0) throw engine::FormatException("The stream has no \"segs\".");
        engine::JSONNode last = segs[segs.Count() - 1];
        if (!last.IsObject()) throw engine::FormatException("A segment is not an object.");
        fileId = JSONNodeExtensions::GetString(last, "fileId");
        type = JSONNodeExtensions::GetString(stream, "stream_type");
        if (auto renamed = videoTypeMap().find(type); renamed != videoTypeMap().end()) type = renamed->second;
    } catch (const std::exception&) {
        LogReadingError(std::current_exception());
    }
    std::string ep;
    try {
        ep = EpValue(sId, fileId, token);
    } catch (const std::exception&) {
        LogReadingError(std::current_exception());
    }
    return RequestUrlBuilder::ForBaseUrl(VideoSourceSettings::YoukuPlaylistHost)
        .ForResource("playlist/m3u8")
        .WithParameter("ctype", 12)
        .WithParameter("ev", 1)
        .WithParameter("keyframe", 0)
        .WithParameter("ep", ep)
        .WithParameter("oip", ip)
        .WithParameter("sid", sId)
        .WithParameter("token", token)
        .WithParameter("vid", videoId)
        .WithParameter("type", type)
        .WithParameter("ts", ToFileTime(TimeUtils::CurrentTimeMillis()))
        .Build();
}

}  // namespace corvalin

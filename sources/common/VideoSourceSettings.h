// Hosts, keys and content choices of the online video sources: settings, never built into the
// code. The defaults are the services' real hosts and, for keys and content, the stand-in
// services' test values (no real service accepts those keys); the desktop host points every host
// at its devservices (or at --video-base) with PointAt and takes real keys from the environment
// with TakeSecretsFromEnvironment.
// The main thread writes them before start-up; any thread (the sources' worker tasks) reads them
// afterwards, so nothing writes them while requests run.
#pragma once

#include <string>

namespace corvalin {

struct VideoSourceSettings {
    // Hosts, each with a trailing slash.
    static inline std::string YoutubeWebHost = "https://www.youtube.com/";
    static inline std::string YoutubeDataApiHost = "https://www.googleapis.com/";
    static inline std::string YoutubeImageHost = "https://i.ytimg.com/";
    static inline std::string YoukuOpenApiHost = "https://openapi.youku.com/";
    static inline std::string YoukuStreamInfoHost = "https://ups.youku.com/";
    static inline std::string YoukuPlaylistHost = "https://pl.youku.com/";
    static inline std::string FacebookWebHost = "https://m.facebook.com/";
    static inline std::string FacebookGraphHost = "https://graph.facebook.com/";

    // Secrets. Masked in every log line once MaskSecrets has run.
    static inline std::string YoutubeApiKey = "devservices-youtube-test-key-0000000000";  // 39 characters
    static inline std::string YoukuClientId = "0123456789abcdef";
    static inline std::string YoukuEpDecoderKey = "0badc0de";
    static inline std::string YoukuEpEncoderKey = "c0ffee00";
    static inline std::string YoukuCkey = std::string(256, 'A');
    static inline std::string YoukuClientIp = "192.168.1.1";

    // Content choices: the "Referer" of the video-platform requests, the channel behind each
    // YouTube playlist grid (24-character ids) and the Youku user behind the Youku playlist grids.
    static inline std::string Referer = "https://www.corvalin.com/";
    static inline std::string YoutubeChannel360 = "UCdevservices360channel0";
    static inline std::string YoutubeChannel3D = "UCdevservices3Dchannel00";
    static inline std::string YoutubeChannelEditorsChoice = "UCdevserviceseditorspick";
    static inline std::string YoukuUserId = "devservices-youku-user";

    // The path of each host below a stand-in base address (devservices' prefixes, without their
    // leading slash): PointAt(base) sets every host to base + its path.
    static constexpr const char* YOUTUBE_WEB_PATH = "youtube/";
    static constexpr const char* YOUTUBE_DATA_API_PATH = "youtube-data/";
    static constexpr const char* YOUTUBE_IMAGE_PATH = "youtube-img/";
    static constexpr const char* YOUKU_OPEN_API_PATH = "youku-api/";
    static constexpr const char* YOUKU_STREAM_INFO_PATH = "youku-ups/";
    static constexpr const char* YOUKU_PLAYLIST_PATH = "youku-pl/";
    static constexpr const char* FACEBOOK_WEB_PATH = "facebook/";
    static constexpr const char* FACEBOOK_GRAPH_PATH = "facebook-graph/";

    // `base` with a trailing slash ("http://127.0.0.1:PORT/").
    static void PointAt(const std::string& base);
    // Each secret whose variable is set and not empty replaces its default: CORVALIN_YOUTUBE_API_KEY,
    // CORVALIN_YOUKU_CLIENT_ID, CORVALIN_YOUKU_EP_DECODER_KEY, CORVALIN_YOUKU_EP_ENCODER_KEY,
    // CORVALIN_YOUKU_CKEY, CORVALIN_YOUKU_CLIENT_IP.
    static void TakeSecretsFromEnvironment();
    // Hands the current secrets to the log mask (engine::SecretMask), so no log line shows them.
    static void MaskSecrets();
};

}  // namespace corvalin

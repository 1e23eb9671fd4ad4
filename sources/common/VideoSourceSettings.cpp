/*
 * Rewrites the static source settings in place: the hosts from one base address, the keys from
 * environment variables, and the log mask from the keys. MaskSecrets passes on the values as they
 * stand when it is called, so it has to run after TakeSecretsFromEnvironment for the replaced keys
 * to be masked.
 */
#include "sources/common/VideoSourceSettings.h"

#include <cstdlib>

#include "engine/kernel/SecretMask.h"

namespace corvalin {
namespace {

void FromEnvironment(const char* name, std::string& setting) {
    const char* value = std::getenv(name);
    // getenv gives null for an unset variable, so the pointer is tested before its first character
    // is read.
    if (value && *value) setting = value;
}

}  // namespace

void VideoSourceSettings::PointAt(const std::string& base) {
    // Plain concatenation: a base ending in "8080/" gives "8080/youtube/", while one without the
    // slash would run together as "8080youtube/".
    YoutubeWebHost = base + YOUTUBE_WEB_PATH;
    YoutubeDataApiHost = base + YOUTUBE_DATA_API_PATH;
    YoutubeImageHost = base + YOUTUBE_IMAGE_PATH;
    YoukuOpenApiHost = base + YOUKU_OPEN_API_PATH;
    YoukuStreamInfoHost = base + YOUKU_STREAM_INFO_PATH;
    YoukuPlaylistHost = base + YOUKU_PLAYLIST_PATH;
    FacebookWebHost = base + FACEBOOK_WEB_PATH;
    FacebookGraphHost = base + FACEBOOK_GRAPH_PATH;
}

void VideoSourceSettings::TakeSecretsFromEnvironment() {
    FromEnvironment("CORVALIN_YOUTUBE_API_KEY", YoutubeApiKey);
    FromEnvironment("CORVALIN_YOUKU_CLIENT_ID", YoukuClientId);
    FromEnvironment("CORVALIN_YOUKU_EP_DECODER_KEY", YoukuEpDecoderKey);
    FromEnvironment("CORVALIN_YOUKU_EP_ENCODER_KEY", YoukuEpEncoderKey);
    FromEnvironment("CORVALIN_YOUKU_CKEY", YoukuCkey);
    FromEnvironment("CORVALIN_YOUKU_CLIENT_IP", YoukuClientIp);
}

void VideoSourceSettings::MaskSecrets() {
    engine::SecretMask::Set("VideoSourceSettings.YoutubeApiKey", YoutubeApiKey);
    engine::SecretMask::Set("VideoSourceSettings.YoukuClientId", YoukuClientId);
    engine::SecretMask::Set("VideoSourceSettings.YoukuEpDecoderKey", YoukuEpDecoderKey);
    engine::SecretMask::Set("VideoSourceSettings.YoukuEpEncoderKey", YoukuEpEncoderKey);
    engine::SecretMask::Set("VideoSourceSettings.YoukuCkey", YoukuCkey);
}

}  // namespace corvalin

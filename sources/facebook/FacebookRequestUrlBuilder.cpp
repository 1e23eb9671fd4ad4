#include "sources/facebook/FacebookRequestUrlBuilder.h"

#include "engine/kernel/Runtime.h"
#include "sources/common/RequestUrlBuilder.h"
#include "sources/common/VideoSourceSettings.h"

namespace corvalin {
namespace {

std::shared_ptr<FacebookRequestUrlBuilder>& SharedInstance() {
    static std::shared_ptr<FacebookRequestUrlBuilder> instance;
    static bool watching = false;
    if (!watching) {
        watching = true;
        engine::Runtime::resetting().Add([] { SharedInstance().reset(); });
    }
    return instance;
}

}  // namespace

std::shared_ptr<FacebookRequestUrlBuilder> FacebookRequestUrlBuilder::WithOnErrorCallback(ErrorAction onError) {
    return std::make_shared<FacebookRequestUrlBuilder>(std::move(onError));
}

std::shared_ptr<FacebookRequestUrlBuilder> FacebookRequestUrlBuilder::defaultInstance() {
    std::shared_ptr<FacebookRequestUrlBuilder>& instance = SharedInstance();
    if (!instance) instance = WithOnErrorCallback(nullptr);
    return instance;
}

std::string FacebookRequestUrlBuilder::BuildGetVideosRequest(const std::string& keywords) const {
    return RequestUrlBuilder::ForBaseUrl(VideoSourceSettings::FacebookWebHost)
        .ForResource("search/videos/")
        .WithParameter("m2w&q", keywords)
        .Build();
}

std::string FacebookRequestUrlBuilder::BuildGetStreamsByHtmlRequest(const std::string& videoId,
                                                                    const std::string& userId) const {
    return RequestUrlBuilder::ForBaseUrl(VideoSourceSettings::FacebookWebHost)
        .ForResource(RequestUrlBuilder::EscapeSegment(userId) + "/videos/" + RequestUrlBuilder::EscapeSegment(videoId) +
                     "/")
        .Build();
}

std::string FacebookRequestUrlBuilder::BuildGetStreamsByApiRequest(const std::string& videoId,
                                                                   const std::string& token) const {
    return RequestUrlBuilder::ForBaseUrl(VideoSourceSettings::FacebookGraphHost)
        .ForResource("v2.8/" + RequestUrlBuilder::EscapeSegment(videoId))
        .WithParameter("fields", "source")
        .WithParameter("token", token)
        .Build();
}

std::string FacebookRequestUrlBuilder::WithoutToken(const std::string& address) {
    return RequestUrlBuilder::WithoutValue(address, "token");
}

}  // namespace corvalin

/*
 * Builds the addresses for Facebook's video search, a video's page and the graph API. Each build
 * method starts from a host in VideoSourceSettings, adds a path and any parameters, and returns
 * the finished string without sending anything.
 */
#include "sources/facebook/FacebookRequestUrlBuilder.h"

#include "sources/common/DefaultInstance.h"
#include "sources/common/RequestUrlBuilder.h"
#include "sources/common/VideoSourceSettings.h"

namespace corvalin {

std::shared_ptr<FacebookRequestUrlBuilder> FacebookRequestUrlBuilder::WithOnErrorCallback(ErrorAction onError) {
    return std::make_shared<FacebookRequestUrlBuilder>(std::move(onError));
}

std::shared_ptr<FacebookRequestUrlBuilder> FacebookRequestUrlBuilder::defaultInstance() {
    // The shared instance gets a null error action, so it is tied to no caller's handler.
    return DefaultInstance<FacebookRequestUrlBuilder>([] { return WithOnErrorCallback(nullptr); });
}

std::string FacebookRequestUrlBuilder::BuildGetVideosRequest(const std::string& keywords) const {
    return RequestUrlBuilder::ForBaseUrl(VideoSourceSettings::FacebookWebHost)
        .ForResource("search/videos/")
        .WithParameter("m2w&q", keywords)
        .Build();
}

std::string FacebookRequestUrlBuilder::BuildGetStreamsByHtmlRequest(const std::string& videoId,
                                                                    const std::string& userId) const {
    // The ids are escaped one by one and the slashes added outside, so a slash within an id cannot
    // start a new path segment. Video 12 of user 7 gives "7/videos/12/".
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
    // The name must match the parameter set in BuildGetStreamsByApiRequest; if only one changed,
    // the token would stay in the address.
    return RequestUrlBuilder::WithoutValue(address, "token");
}

}  // namespace corvalin

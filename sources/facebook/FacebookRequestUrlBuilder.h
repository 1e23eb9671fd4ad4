// The addresses of the Facebook source: the web search page, a video's page on the web host and
// a video's source on the graph API (v2.8). Hosts come from VideoSourceSettings at each build;
// values go through RequestUrlBuilder's one encoding, ids in a path as single segments.
// The graph address carries the access token in its "token" pair: log or show it only through
// WithoutToken. The error action is carried for the requests that own the builder; no build calls
// it. Any thread once made: a builder is never changed after construction.
#pragma once

#include <functional>
#include <memory>
#include <string>

namespace corvalin {

class FacebookRequestUrlBuilder {
public:
    using ErrorAction = std::function<void(const std::string&)>;

    explicit FacebookRequestUrlBuilder(ErrorAction onError) : _onError(std::move(onError)) {}

    static std::shared_ptr<FacebookRequestUrlBuilder> WithOnErrorCallback(ErrorAction onError);
    // Main thread: one shared builder without an error action, made on first use (again after an
    // engine reset).
    static std::shared_ptr<FacebookRequestUrlBuilder> defaultInstance();

    const ErrorAction& onError() const { return _onError; }

    // web host + "search/videos/?m2w&q=" + the keywords.
    std::string BuildGetVideosRequest(const std::string& keywords) const;
    // web host + userId + "/videos/" + videoId + "/".
    std::string BuildGetStreamsByHtmlRequest(const std::string& videoId, const std::string& userId) const;
    // graph host + "v2.8/" + videoId + "?fields=source&token=" + the token.
    std::string BuildGetStreamsByApiRequest(const std::string& videoId, const std::string& token) const;

    // The address with the token's value left out.
    static std::string WithoutToken(const std::string& address);

private:
    ErrorAction _onError;
};

}  // namespace corvalin

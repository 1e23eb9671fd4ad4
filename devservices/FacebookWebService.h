// Facebook's web pages under /facebook/ and its graph API under /facebook-graph/, from
// data/facebook/videos.json (stream addresses are this server's /video/clips/).
//
// Web: GET search/videos/?m2w&q=WORDS, a result page naming every video whose title holds one of
// the words (letter case ignored) as an HTML-escaped "&quot;id&quot;:ID,&quot;rank&quot;:N" run,
// in fixture order; GET OWNER/videos/ID/, the video's page in its fixture form: "quality-class"
// (an FBQualityClass object of quality to address), "fallback" (one fallbackUriList entry per
// stream with its FBQualityLabel and an HTML-escaped BaseURL) or "none" (neither); 404 for a video
// the owner does not have.
// Graph: GET v2.8/ID?fields=source&token=TOKEN, {"source", "id"}; a token other than TEST_TOKEN is
// 400 with code 190 (OAuthException), an unknown video 400 with code 100. No reply repeats the token.
// Handlers run on the server's worker threads; they read the fixture afresh and share nothing.
#pragma once

#include <nlohmann/json.hpp>
#include <string>

#include "devservices/Service.h"

namespace devservices {

class FacebookWebService : public Service {
public:
    std::string prefix() const override { return "/facebook/"; }
    void Register(RouteTable& routes) override;

    // The pages, public so tests build pages of each form.
    static std::string SearchPage(const nlohmann::json& videos);
    static std::string VideoPage(const nlohmann::json& video);
};

class FacebookGraphService : public Service {
public:
    static constexpr const char* TEST_TOKEN = "devservices-facebook-graph-token";

    std::string prefix() const override { return "/facebook-graph/"; }
    void Register(RouteTable& routes) override;
};

}  // namespace devservices

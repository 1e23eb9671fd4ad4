// The Facebook source's requests: the web search page read into placeholder items (type
// "facebook", the page's id, title "test") and a video's streams, read from its web page or,
// when the page gives none, from the graph API's "source".
//
// Every request is a GET routine of BaseRequests started on the routine pump (a page as text with
// the "User-Agent" header, the graph reply as a JSON object without extra headers) and calls back
// on the main thread: OnBeforeRequest when the request is made, then OnAfterRequest with what was
// read, or OnError with the framework's routine error text (any status outside 200 to 299, no
// reply, a graph reply that is not a JSON object). Pages are read with bounded regular
// expressions: a page that would take too long to read reads as one without matches. Addresses
// are kept as read (the bridge drops those a player may not open). No log line or error text
// holds the graph token.
//
// A scene component on the Facebook bridge's object, living for the run. Main thread only.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/json/JSONNode.h"
#include "media/player/VideoStream.h"
#include "sources/common/BaseRequests.h"
#include "sources/facebook/FacebookRequestUrlBuilder.h"
#include "sources/items/RemoteVideoItemDescription.h"

namespace corvalin {

class FacebookRequests : public BaseRequests {
public:
    using Items = std::vector<std::shared_ptr<RemoteVideoItemDescription>>;
    using Streams = std::vector<std::shared_ptr<VideoStream>>;
    using ItemsAction = std::function<void(const Items&)>;
    using StreamsAction = std::function<void(const Streams&)>;

    static constexpr const char* TAG = "FacebookRequests";
    static constexpr const char* facebookUA =
        "Mozilla/5.0 (Windows NT 6.1) AppleWebKit/537.36 (KHTML, like Gecko) Chrome/41.0.2228.0 Safari/537.36";
    static constexpr const char* NO_USER_ID = "userId must not be empty or null!";
    static constexpr const char* NO_TOKEN = "token must not be empty or null!";
    static constexpr const char* GRAPH_QUALITY = "Standart";

    // BaseRequests::Init, then the URL builder with the component-wide error action.
    void Init() override;
    const std::shared_ptr<FacebookRequestUrlBuilder>& urlBuilder() const { return _urlBuilder; }

    void GetVideos(const std::string& keywords, Action OnBeforeRequest, ItemsAction OnAfterRequest, ErrorAction OnError);
    // The page's streams reversed; a page without streams asks the graph API with the token
    // (OnBeforeRequest runs again). An empty userId, or a failed page request, ends in OnError
    // without asking the graph API.
    void GetStreams(const std::string& videoId, const std::string& userId, const std::string& token,
                    Action OnBeforeRequest, StreamsAction OnAfterRequest, ErrorAction OnError);
    // An empty userId calls OnError with NO_USER_ID at once, before OnBeforeRequest.
    void GetStreamsByHtml(const std::string& videoId, const std::string& userId, Action OnBeforeRequest,
                          StreamsAction OnAfterRequest, ErrorAction OnError);
    // An empty token calls OnError with NO_TOKEN at once, before OnBeforeRequest.
    void GetStreamsByApi(const std::string& videoId, const std::string& token, Action OnBeforeRequest,
                         StreamsAction OnAfterRequest, ErrorAction OnError);

    // Readers of outside text; any thread, never throw.
    // The search page's ids in page order, each as a "facebook:" item titled "test".
    static Items ReadSearchPage(const std::string& page);
    // A video page's streams, appended in page order: the quality-class object's entries (quality
    // = the key) when it gives any, else one stream per fallback list (quality = its label
    // without the "p", "&amp;" in the address read as "&").
    static void ReadVideoPage(const std::string& page, Streams* resultingList);
    // The graph reply's "source" as one stream of quality GRAPH_QUALITY.
    static void ReadGraphReply(const engine::JSONNode& reply, Streams* resultingList);

private:
    Headers PageHeaders() const { return {{"User-Agent", std::string(facebookUA)}}; }

    std::shared_ptr<FacebookRequestUrlBuilder> _urlBuilder;
};

}  // namespace corvalin

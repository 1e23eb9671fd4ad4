// The client of the photo-sharing service's REST API: plain GET requests without headers or
// authentication, JSON replies read into the service's records, and the total item count of paged
// lists taken from the reply header "X-Total-Count".
//
// Every operation returns a promise that settles on the main thread: with the records when the
// status is 200-299 or 304 and the body reads; rejected with the status in decimal ("404") for any
// other status, with "no response" when no reply arrived, and with the reader's error for a body
// that does not read. LatestTotalCount is one value for the whole client, written by each
// successful reply that carries the header, before its records are delivered, so a continuation
// reads the count of its own reply; failed replies leave it alone. A count that is not a decimal
// integer is logged and ignored. Nothing is retried or cached here.
//
// The base address is https, or http on the loopback interface only (the stand-in services); any
// other address rejects every request before anything is sent. Certificate checks stay on.
// The client keeps its requests until they settle; dropping the client stops the unfinished ones
// and their promises never settle. Main thread only.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/async/Promise.h"
#include "engine/net/HttpRequest.h"
#include "engine/net/HttpResponse.h"

namespace corvalin {

class CommentInfo;
class PortInfo;
namespace Vimbla {
class Tag;
class UserInfo;
}  // namespace Vimbla

class VimblaApi {
public:
    static constexpr const char* TAG = "VimblaApi";
    static constexpr const char* NO_RESPONSE = "no response";
    static constexpr const char* TOTAL_COUNT_HEADER = "X-Total-Count";

    // Query keys and values in the order they are sent.
    using Parameters = std::vector<std::pair<std::string, std::string>>;
    using Ports = std::vector<std::shared_ptr<PortInfo>>;
    using Users = std::vector<std::shared_ptr<Vimbla::UserInfo>>;
    using Tags = std::vector<std::shared_ptr<Vimbla::Tag>>;
    using Comments = std::vector<std::shared_ptr<CommentInfo>>;

    // `baseAddress` ends with "/"; the setting ServiceAddresses::VimblaApiBase by default.
    VimblaApi();
    explicit VimblaApi(std::string baseAddress);
    ~VimblaApi();
    VimblaApi(const VimblaApi&) = delete;
    VimblaApi& operator=(const VimblaApi&) = delete;

    std::int32_t LatestTotalCount() const { return _latestTotalCount; }
    void SetLatestTotalCount(std::int32_t count) { _latestTotalCount = count; }
    const std::string& baseAddress() const { return _baseAddress; }

    // perPage and page go out as the caller passes them (the list window counts pages from 0); the
    // forms with a filter always send "filter", empty when the filter is.
    engine::Promise<Ports> RequestPorts(int perPage, int page, const std::string& filter);
    engine::Promise<Ports> RequestPorts(int perPage, int page);
    engine::Promise<std::shared_ptr<PortInfo>> RequestPortWithId(const std::string& portId);
    engine::Promise<Ports> RequestTours(int perPage, int page, const std::string& filter);
    engine::Promise<Ports> RequestTours(int perPage, int page);
    engine::Promise<Ports> RequestPopularPorts(int perPage, int page, const std::string& filter);
    engine::Promise<Ports> RequestPopularPorts(int perPage, int page);
    engine::Promise<Users> RequestPortLikers(const std::string& portId);
    engine::Promise<Users> RequestUsers(int perPage, int page, const std::string& filter);
    engine::Promise<Users> RequestUsers(int perPage, int page);
    engine::Promise<std::shared_ptr<Vimbla::UserInfo>> RequestUserProfile(const std::string& userId);
    engine::Promise<Users> RequestUserFollowers(const std::string& userId, int perPage, int page);
    engine::Promise<Users> RequestUserFollowingList(const std::string& userId, int perPage, int page);
    engine::Promise<Tags> RequestTags(int perPage, int page, const std::string& filter);
    engine::Promise<Tags> RequestTags(int perPage, int page);
    engine::Promise<Comments> RequestPortComments(const std::string& portId, int perPage, int page);
    engine::Promise<Comments> RequestPointComments(const std::string& pointId);
    engine::Promise<Comments> RequestPointComments(const std::string& pointId, int perPage, int page);
    engine::Promise<Comments> RequestArbitraryComments(int perPage, int page, const std::string& filter);
    engine::Promise<Comments> RequestArbitraryComments(int perPage, int page);

    // A GET of the base address + resourcePath (ids in it already encoded as path segments), with
    // the parameters as the query in their order, or no query at all without them.
    std::shared_ptr<engine::HttpRequest> CreateGetRequest(const std::string& resourcePath,
                                                          const std::optional<Parameters>& parameters) const;
    // Sends the request and settles with its reply as described above (before any reading).
    engine::Promise<engine::HttpResponse> ExecRequest(const std::shared_ptr<engine::HttpRequest>& request);

    // Whether requests may go to `address`: https, or http to a loopback host.
    static bool IsAllowedAddress(const std::string& address);
    // The count in an "X-Total-Count" value: a whole decimal 32-bit integer, nothing else.
    static std::optional<std::int32_t> ParseTotalCount(const std::string& value);

private:
    template <typename R>
    engine::Promise<std::vector<std::shared_ptr<R>>> Items(const std::string& path,
                                                           const std::optional<Parameters>& parameters);
    template <typename R>
    engine::Promise<std::shared_ptr<R>> One(const std::string& path);
    void OnCompleted(engine::HttpRequest& request, const engine::HttpResponse* response,
                     const engine::Promise<engine::HttpResponse>& promise);
    void TakeTotalCount(const engine::HttpResponse& response);

    std::string _baseAddress;
    std::int32_t _latestTotalCount = 0;
    // The requests under way, kept alive until they settle.
    std::map<const engine::HttpRequest*, std::shared_ptr<engine::HttpRequest>> _inFlight;
};

}  // namespace corvalin

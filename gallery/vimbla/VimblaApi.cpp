/*
 * Builds a GET address for each operation, sends it and passes the reply body to the record type's
 * own parser. The operations differ in path and query and funnel through two private templates,
 * Items for lists and One for a single record; both call CreateGetRequest and then ExecRequest.
 * ExecRequest puts the request in _inFlight, and OnCompleted takes it out again and settles the
 * promise. The templates are defined here and not in the header, so an operation that uses them
 * has to be written in this file.
 */
#include "gallery/vimbla/VimblaApi.h"

#include <charconv>

#include "core/async/AppLog.h"
#include "core/config/ServiceAddresses.h"
#include "core/util/LoopbackHost.h"
#include "engine/kernel/Exceptions.h"
#include "engine/kernel/MainThread.h"
#include "gallery/vimbla/CommentInfo.h"
#include "gallery/vimbla/PortInfo.h"
#include "gallery/vimbla/VimblaUserInfo.h"
#include "net/request/PercentEncoding.h"

namespace corvalin {

using engine::Promise;
using Networking::PercentEncoding;

namespace {

VimblaApi::Parameters Paging(int perPage, int page) {
    return {{"per_page", std::to_string(perPage)}, {"page", std::to_string(page)}};
}

// The filter goes last and is sent even when empty: Filtered(20, 0, "") ends up as
// per_page=20&page=0&filter= in the address.
VimblaApi::Parameters Filtered(int perPage, int page, const std::string& filter) {
    VimblaApi::Parameters parameters = Paging(perPage, page);
    parameters.emplace_back("filter", filter);
    return parameters;
}

// CreateGetRequest joins the path as it stands, so ids must pass through here first. Otherwise a
// "/" or "?" inside an id would change which resource is asked for.
std::string Segment(const std::string& id) { return PercentEncoding::Segment(id); }

}  // namespace

VimblaApi::VimblaApi() : VimblaApi(ServiceAddresses::VimblaApiBase) {}

VimblaApi::VimblaApi(std::string baseAddress) : _baseAddress(std::move(baseAddress)) {}

VimblaApi::~VimblaApi() = default;

bool VimblaApi::IsAllowedAddress(const std::string& address) {
    if (address.starts_with("https://")) return address.size() > 8;
    constexpr std::string_view HTTP = "http://";
    if (!address.starts_with(HTTP)) return false;
    const std::string rest = address.substr(HTTP.size());
    const std::string authority = rest.substr(0, rest.find_first_of("/?#"));
    if (authority.find('@') != std::string::npos) return false;
    std::string host = authority;
    if (host.starts_with("[")) {
        // An IPv6 literal has colons of its own, so it is cut after the bracket: "[::1]:8080"
        // gives "[::1]", brackets included. Without a closing bracket the whole authority goes to
        // the loopback test.
        host = host.substr(0, host.find(']') == std::string::npos ? host.size() : host.find(']') + 1);
    } else {
        host = host.substr(0, host.find(':'));
    }
    return IsLoopbackHost(host);
}

// Joins base and path without adding a slash, so the base has to bring its own. "ports" with
// per_page 20 and page 0 becomes base + "ports?per_page=20&page=0"; a parameter list that is
// present but empty adds no "?".
std::shared_ptr<engine::HttpRequest> VimblaApi::CreateGetRequest(const std::string& resourcePath,
                                                                 const std::optional<Parameters>& parameters) const {
    std::string url = _baseAddress + resourcePath;
    if (parameters) {
        bool first = true;
        for (const auto& [key, value] : *parameters) {
            url += first ? '?' : '&';
            first = false;
            PercentEncoding::AppendQueryComponent(url, key);
            url += '=';
            PercentEncoding::AppendQueryComponent(url, value);
        }
    }
    return engine::HttpRequest::Create("GET", std::move(url));
}

Promise<engine::HttpResponse> VimblaApi::ExecRequest(const std::shared_ptr<engine::HttpRequest>& request) {
    ENGINE_ASSERT_MAIN_THREAD();
    Promise<engine::HttpResponse> promise;
    // The check reads the finished address of the request, not _baseAddress, so it also covers
    // requests a caller made without CreateGetRequest.
    if (!IsAllowedAddress(request->url())) {
        promise.Reject(engine::ArgumentException(
            "The photo service's address must be https, or http on the loopback interface: " +
            engine::Clip(request->url(), 256)));
        return promise;
    }
    // The entry and the callback are both in place before Send, so OnCompleted finds them however
    // early the request completes.
    _inFlight[request.get()] = request;
    request->OnCompleted([this, promise](engine::HttpRequest& done, const engine::HttpResponse* response) {
        OnCompleted(done, response, promise);
    });
    request->Send();
    return promise;
}

void VimblaApi::OnCompleted(engine::HttpRequest& request, const engine::HttpResponse* response,
                            const Promise<engine::HttpResponse>& promise) {
    // The client keeps the request alive until this returns; it is released once settled.
    std::shared_ptr<engine::HttpRequest> keep = std::move(_inFlight[&request]);
    // Erased before the promise settles, so a continuation that starts another request never meets
    // this entry. The key stays valid meanwhile because keep still owns the request.
    _inFlight.erase(&request);
    // A null response means that no reply came at all; the stored total count is left as it was.
    if (!response) {
        promise.Reject(engine::Exception(NO_RESPONSE));
        return;
    }
    const int status = response->statusCode;
    // 304 takes the success path, so its body goes to the parser like that of a 200.
    if ((status >= 200 && status <= 299) || status == 304) {
        TakeTotalCount(*response);
        promise.Resolve(*response);
    } else {
        promise.Reject(engine::Exception(std::to_string(status)));
    }
}

// A reply without the header, or with an unreadable one, keeps the earlier count, which may then
// belong to a different list.
void VimblaApi::TakeTotalCount(const engine::HttpResponse& response) {
    std::optional<std::string> total = response.headers.Get(TOTAL_COUNT_HEADER);
    if (!total) return;
    std::optional<std::int32_t> count = ParseTotalCount(*total);
    if (!count) {
        AppLog::e(TAG, std::string(TOTAL_COUNT_HEADER) + " is no decimal count, ignored: " + engine::Clip(*total, 64));
        return;
    }
    _latestTotalCount = *count;
}

// from_chars skips no blanks and takes no plus sign, and last must reach the end of the text. So
// "12" gives 12, while "12 ", "+12" and "2147483648" (one above the 32-bit maximum) give nothing;
// "-5" does read, as -5.
std::optional<std::int32_t> VimblaApi::ParseTotalCount(const std::string& value) {
    std::int32_t count = 0;
    const char* begin = value.data();
    const char* end = begin + value.size();
    auto [last, error] = std::from_chars(begin, end, count);
    if (value.empty() || error != std::errc() || last != end) return std::nullopt;
    return count;
}

// R supplies a static ParseItems that turns the body into the list. It runs only for a reply
// ExecRequest resolved; rejections skip it.
template <typename R>
Promise<std::vector<std::shared_ptr<R>>> VimblaApi::Items(const std::string& path,
                                                          const std::optional<Parameters>& parameters) {
    return ExecRequest(CreateGetRequest(path, parameters)).Then([](const engine::HttpResponse& reply) {
        return R::ParseItems(reply.body);
    });
}

// The counterpart of Items for a single record: R::Parse reads the body, and no query is sent.
template <typename R>
Promise<std::shared_ptr<R>> VimblaApi::One(const std::string& path) {
    return ExecRequest(CreateGetRequest(path, std::nullopt)).Then([](const engine::HttpResponse& reply) {
        return R::Parse(reply.body);
    });
}

Promise<VimblaApi::Ports> VimblaApi::RequestPorts(int perPage, int page, const std::string& filter) {
    return Items<PortInfo>("ports", Filtered(perPage, page, filter));
}
Promise<VimblaApi::Ports> VimblaApi::RequestPorts(int perPage, int page) {
    return Items<PortInfo>("ports", Paging(perPage, page));
}
Promise<std::shared_ptr<PortInfo>> VimblaApi::RequestPortWithId(const std::string& portId) {
    return One<PortInfo>("ports/" + Segment(portId));
}
Promise<VimblaApi::Ports> VimblaApi::RequestTours(int perPage, int page, const std::string& filter) {
    return Items<PortInfo>("tours", Filtered(perPage, page, filter));
}
Promise<VimblaApi::Ports> VimblaApi::RequestTours(int perPage, int page) {
    return Items<PortInfo>("tours", Paging(perPage, page));
}
Promise<VimblaApi::Ports> VimblaApi::RequestPopularPorts(int perPage, int page, const std::string& filter) {
    return Items<PortInfo>("popular/ports", Filtered(perPage, page, filter));
}
Promise<VimblaApi::Ports> VimblaApi::RequestPopularPorts(int perPage, int page) {
    return Items<PortInfo>("popular/ports", Paging(perPage, page));
}
// No paging is sent, so the number of users in the reply is up to the service.
Promise<VimblaApi::Users> VimblaApi::RequestPortLikers(const std::string& portId) {
    return Items<Vimbla::UserInfo>("ports/" + Segment(portId) + "/likes", std::nullopt);
}
Promise<VimblaApi::Users> VimblaApi::RequestUsers(int perPage, int page, const std::string& filter) {
    return Items<Vimbla::UserInfo>("users", Filtered(perPage, page, filter));
}
Promise<VimblaApi::Users> VimblaApi::RequestUsers(int perPage, int page) {
    return Items<Vimbla::UserInfo>("users", Paging(perPage, page));
}
Promise<std::shared_ptr<Vimbla::UserInfo>> VimblaApi::RequestUserProfile(const std::string& userId) {
    return One<Vimbla::UserInfo>("users/" + Segment(userId));
}
// Only the id is encoded; the slashes around it are added afterwards and stay separators.
Promise<VimblaApi::Users> VimblaApi::RequestUserFollowers(const std::string& userId, int perPage, int page) {
    return Items<Vimbla::UserInfo>("users/" + Segment(userId) + "/followers", Paging(perPage, page));
}
Promise<VimblaApi::Users> VimblaApi::RequestUserFollowingList(const std::string& userId, int perPage, int page) {
    return Items<Vimbla::UserInfo>("users/" + Segment(userId) + "/follows", Paging(perPage, page));
}
Promise<VimblaApi::Tags> VimblaApi::RequestTags(int perPage, int page, const std::string& filter) {
    return Items<Vimbla::Tag>("tags", Filtered(perPage, page, filter));
}
Promise<VimblaApi::Tags> VimblaApi::RequestTags(int perPage, int page) {
    return Items<Vimbla::Tag>("tags", Paging(perPage, page));
}
Promise<VimblaApi::Comments> VimblaApi::RequestPortComments(const std::string& portId, int perPage, int page) {
    return Items<CommentInfo>("comments/port/" + Segment(portId), Paging(perPage, page));
}
// This form sends no query at all, unlike the paged one below, which asks for one page of the same
// resource.
Promise<VimblaApi::Comments> VimblaApi::RequestPointComments(const std::string& pointId) {
    return Items<CommentInfo>("comments/point/" + Segment(pointId), std::nullopt);
}
Promise<VimblaApi::Comments> VimblaApi::RequestPointComments(const std::string& pointId, int perPage, int page) {
    return Items<CommentInfo>("comments/point/" + Segment(pointId), Paging(perPage, page));
}
Promise<VimblaApi::Comments> VimblaApi::RequestArbitraryComments(int perPage, int page, const std::string& filter) {
    return Items<CommentInfo>("comments", Filtered(perPage, page, filter));
}
Promise<VimblaApi::Comments> VimblaApi::RequestArbitraryComments(int perPage, int page) {
    return Items<CommentInfo>("comments", Paging(perPage, page));
}

}  // namespace corvalin

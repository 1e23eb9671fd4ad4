// The conventions every operation of SocialApi builds its request and reads its reply by, written
// once: the paging keys, optional and always keys, ids as path segments, the page count, the
// argument checks and the one-outcome reply (parsed inside the request layer's check, the caller's
// `success` after it, a throw from that caller logged instead of becoming a second outcome).
// Main thread only, as the requests they fill.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <utility>

#include "net/request/INetworkingRequest.h"
#include "net/request/Responce.h"

namespace corvalin {

class SocialRequests {
public:
    using Failure = std::function<void(const std::string& failure)>;

    // "page" = page + 1 for page 0 or more; "per_page" for perPage above 0.
    static void AddPaging(INetworkingRequest& request, int page, int perPage);
    // Sent only when not empty.
    static void AddOptional(INetworkingRequest& request, const std::string& key, const std::string& value);
    // Sent even when empty (a GET then carries "key=").
    static void AddAlways(INetworkingRequest& request, const std::string& key, const std::string& value);
    // The id as one encoded path segment.
    static std::string Segment(const std::string& id);
    // GetPageCount(perPage), or 1 for perPage 0 or less (nothing to divide by).
    static int PageCount(const Responce& reply, int perPage);

    // False after calling `failure` (when given) with `text` for an empty value.
    static bool Require(const std::string& value, const char* text, const Failure& failure);
    // A post's answer: the reply's "success" is JSON true, or its "result" is "success" in any case.
    static bool PostSucceeded(const Responce& reply);
    // Calls `failure` when given; a throw from it is logged, as the callers' code is not ours to fail.
    static void Fail(const Failure& failure, const std::string& text);
    // Runs the caller's `success` code; a throw from it is logged and goes no further.
    static void RunCaller(const std::function<void()>& action);

    // Performs the request; on the reply, `parse(reply)` runs inside Responce::Check (its throw
    // reaches `failure`), then `deliver(result)` through RunCaller.
    template <typename Parse, typename Deliver>
    static void Perform(const std::shared_ptr<INetworkingRequest>& request, Parse parse, Deliver deliver,
                        Failure failure) {
        request->Perform([parse = std::move(parse), deliver = std::move(deliver),
                          failure = std::move(failure)](const Responce& reply) {
            std::optional<decltype(parse(reply))> result;
            reply.Check([&] { result.emplace(parse(reply)); },
                        [&failure](const std::string& text) { Fail(failure, text); });
            if (result) RunCaller([&] { deliver(*result); });
        });
    }
    // A list reply: `parse(reply)` and the page count for perPage inside the check, then
    // `success(list, pageCount)` when given.
    template <typename Parse, typename Success>
    static void PerformPaged(const std::shared_ptr<INetworkingRequest>& request, int perPage, Parse parse,
                             Success success, Failure failure) {
        Perform(
            request,
            [parse = std::move(parse), perPage](const Responce& reply) {
                return std::make_pair(parse(reply), PageCount(reply, perPage));
            },
            [success = std::move(success)](const auto& result) {
                if (success) success(result.first, result.second);
            },
            std::move(failure));
    }
    // A reply that only passes the check, then `success` (when given).
    static void PerformChecked(const std::shared_ptr<INetworkingRequest>& request, std::function<void()> success,
                               Failure failure);
};

}  // namespace corvalin

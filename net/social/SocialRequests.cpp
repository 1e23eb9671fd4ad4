/*
 * Fills requests with their parameters, rejects empty arguments and judges replies for the social
 * operations. Argument errors and failed replies both end in Fail, while parsed results reach the
 * caller's code through RunCaller; each of these logs a throw from the handler and stops it there.
 * The functions share no state, so the one order to keep is to check arguments and add parameters
 * before performing.
 */
#include "net/social/SocialRequests.h"

#include "core/async/AppLog.h"
#include "engine/kernel/Exceptions.h"
#include "net/records/RecordReader.h"
#include "net/request/PercentEncoding.h"

namespace corvalin {
namespace {

constexpr const char* TAG = "SocialApi";

}  // namespace

void SocialRequests::AddPaging(INetworkingRequest& request, int page, int perPage) {
    request.AddConditionalParameter(page >= 0, "page", std::to_string(page + 1));
    request.AddConditionalParameter(perPage > 0, "per_page", std::to_string(perPage));
}

void SocialRequests::AddOptional(INetworkingRequest& request, const std::string& key, const std::string& value) {
    request.AddOptionalParameter(key, value);
}

void SocialRequests::AddAlways(INetworkingRequest& request, const std::string& key, const std::string& value) {
    request.AddParameter(key, value);
}

std::string SocialRequests::Segment(const std::string& id) { return Networking::PercentEncoding::Segment(id); }

int SocialRequests::PageCount(const Responce& reply, int perPage) {
    return perPage > 0 ? reply.GetPageCount(perPage) : 1;
}

bool SocialRequests::PostSucceeded(const Responce& reply) {
    const engine::JSONNode& json = reply.JSON();
    // The type is tested first, so the text "true" does not count as success here.
    if (json["success"].IsBoolean() && json["success"].AsBool()) return true;
    return json["result"].IsString() && RecordReader::Lower(json["result"].Value()) == "success";
}

bool SocialRequests::Require(const std::string& value, const char* text, const Failure& failure) {
    if (!value.empty()) return true;
    // Goes through Fail, so a missing or throwing handler still ends in a plain false for the
    // caller.
    Fail(failure, text);
    return false;
}

void SocialRequests::Fail(const Failure& failure, const std::string& text) {
    if (!failure) return;
    try {
        failure(text);
    } catch (...) {
        AppLog::e(TAG, "A failure handler failed: " + engine::Clip(engine::FullText(std::current_exception())));
    }
}

void SocialRequests::RunCaller(const std::function<void()>& action) {
    try {
        action();
    } catch (...) {
        AppLog::e(TAG, "A success handler failed: " + engine::Clip(engine::FullText(std::current_exception())));
    }
}

void SocialRequests::PerformChecked(const std::shared_ptr<INetworkingRequest>& request, std::function<void()> success,
                                    Failure failure) {
    // The constant true gives Perform a result to deliver once the check has passed; after a
    // failed check there is none and `success` stays uncalled.
    Perform(
        request, [](const Responce&) { return true; },
        [success = std::move(success)](bool) {
            if (success) success();
        },
        std::move(failure));
}

}  // namespace corvalin

/*
 * Turns usage events into small JSON bodies and posts them through SocialApi on the main thread.
 * The Track methods return before building or logging anything while tracking is inactive;
 * SendToInbox itself does not look at the switch.
 */
#include "core/util/Tracking.h"

#include <nlohmann/json.hpp>

#include "core/async/AppLog.h"
#include "core/async/AsyncManager.h"
#include "core/util/Tools.h"
#include "engine/kernel/Application.h"
#include "engine/kernel/Exceptions.h"
#include "engine/kernel/MainThread.h"
#include "net/social/SocialApi.h"

namespace corvalin {
namespace {

// "type" first, then the one member, as compact text.
std::string TypedBody(const char* type, const char* key, const std::string& value) {
    // ordered_json keeps insertion order. The plain json type sorts its keys and would put
    // "request" or "schemeId" before "type".
    nlohmann::ordered_json body;
    body["type"] = type;
    body[key] = value;
    return body.dump();
}

}  // namespace

Tracking::Tracking(std::shared_ptr<SocialApi> socialApi) : _socialApi(std::move(socialApi)) {}

void Tracking::TrackZolt(Table& table) {
    if (!Active()) return;
    if (table.Contains("type")) {
        throw engine::ArgumentException("An item with the same key has already been added. Key: type");
    }
    // Written into the caller's own table and left there, so passing the same table again while
    // tracking is active throws.
    table["type"] = std::string("zolt");
    std::optional<nlohmann::json> json = Tools::ToJsonObject(&table);
    const std::string text = json ? json->dump() : std::string("{}");
    AppLog::d(TAG, "track zolt " + text);
    SendToInbox(text);
}

void Tracking::TrackYoutube(const std::string& request) {
    if (!Active()) return;
    AppLog::d(TAG, "track youtube ");
    SendToInbox(TypedBody("youtube", "request", request));
}

void Tracking::TrackVideo(const std::string& schemeId) {
    if (!Active()) return;
    AppLog::d(TAG, "track video " + schemeId);
    SendToInbox(TypedBody("video", "schemeId", schemeId));
}

void Tracking::SendToInbox(const std::string& body) {
    // The lambda holds its own copies of the pointer and the body, so a queued send does not
    // depend on this object or the caller's string still existing.
    std::shared_ptr<SocialApi> socialApi = _socialApi;
    auto send = [socialApi, body] {
        if (socialApi) socialApi->RequestInbox(body, TYPE_PREFIX + engine::Application::identifier());
    };
    if (engine::IsMainThread()) {
        send();
    } else {
        AsyncManager::ExecuteOnMainThread(send);
    }
}

}  // namespace corvalin

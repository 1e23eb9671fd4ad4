/*
 * Turns the maker's resource replies into items and runs the two list operations built on them.
 * The catalogue page is a single request whose reply goes through ParseResources straight to the
 * reporter. The composite list is a chain: wait for networking, ask the server, then ask the
 * source, then Merge. Inside that chain a null list means that one half has nothing to give and
 * the other may stand alone, while an exception ends the whole operation as Failed. The reply
 * handlers hold the reporter rather than the component, and the chain holds a reference it tests
 * before use.
 */
#include "sources/common/ServerApiBridge.h"

#include <algorithm>
#include <cctype>
#include <limits>
#include <map>

#include "core/async/AppLog.h"
#include "core/async/AsyncManager.h"
#include "core/util/JSONNodeExtensions.h"
#include "core/util/Tools.h"
#include "engine/json/JsonMapper.h"
#include "engine/kernel/Exceptions.h"
#include "sources/common/BaseRequests.h"
#include "sources/common/RequestReporter.h"
#include "social/comments/CommentModel.h"
#include "social/profile/ProfileItem.h"

namespace corvalin {
namespace {

using engine::JSONNode;
using Items = ServerApiBridge::Items;

// The outcome of a list operation: Complete with the list (which may be absent).
void Complete(const ItemsReporter& reporter, std::shared_ptr<const Items> list) {
    // Goes through Report because the reporter's own Complete takes a list by value and could not
    // pass on a null one. A callback must therefore test resultList() even when the status is
    // Complete.
    reporter.Report(RequestResult<RemoteVideoItemDescription>(RequestStatus::Complete, std::move(list)));
}

// A JSON string's text, else nothing (any other kind counts as missing).
std::optional<std::string> StringOf(const JSONNode& node) {
    if (node.IsString()) return node.Value();
    return std::nullopt;
}

// The member as an object, or an error naming it.
JSONNode RequiredObject(const JSONNode& node, const char* key) {
    JSONNode member = node[key];
    if (!member.IsObject()) throw engine::FormatException(std::string("\"") + key + "\" is not an object.");
    return member;
}

// Builds one item from one element. Missing texts become empty and missing numbers 0, but a wrong
// shape of the element, its last comment or a connection throws, and ParseResources then gives up
// the whole list.
std::shared_ptr<RemoteVideoItemDescription> ParseResource(const JSONNode& element) {
    if (!element.IsObject()) throw engine::FormatException("A resource is not an object.");
    // The whole element becomes the payload table, which is built recursively.
    if (engine::JsonNestedDeeperThan(*element.raw(), engine::JsonReader::MAX_DEPTH)) {
        throw engine::FormatException("A resource is nested too deeply.");
    }
    auto item = std::make_shared<RemoteVideoItemDescription>();
    item->icon = StringOf(element["icon"]).value_or("");
    item->title = StringOf(element["title"]).value_or("");
    // The id is handed over as an optional, without the empty-text default of the other fields:
    // Merge matches items by id, so an element without a usable one must not pass as an item.
    item->SetSchemeId(StringOf(element["_id"]));
    item->viewCount = JSONNodeExtensions::OptInt(element, "viewCount", 0);
    item->commentCount = JSONNodeExtensions::OptInt(element, "commentCount", 0);
    item->reactionCount = JSONNodeExtensions::OptInt(element, "reactionCount", 0);
    // Seconds on the wire; a stamp whose milliseconds leave the 64-bit range counts as missing.
    std::int64_t seconds = JSONNodeExtensions::OptLong(element, "created_ts", 0);
    // The range is tested before multiplying, since signed overflow is undefined. The limit is
    // 9223372036854775 seconds; 5 seconds become 5000 milliseconds.
    constexpr std::int64_t limit = std::numeric_limits<std::int64_t>::max() / 1000;
    item->created = (seconds > limit || seconds < -limit) ? 0 : seconds * 1000;
    item->description = StringOf(element["description"]).value_or("");
    item->source = StringOf(element["source"]).value_or("");
    item->payloads = std::make_shared<Table>(Tools::FromJson(element));
    JSONNode tags = element["metaTags"];
    // Without a tag array the call is skipped and the item keeps its default stereo mode.
    if (tags.IsArray()) item->stereoMode = Tools::GetVideoType(tags, item->isPanoramic, item->sphericalType);

    // Set even when no comment follows, so a parsed item has an empty list here rather than none;
    // the connections below are treated alike.
    item->comments.emplace();
    JSONNode last = element["lastComment"];
    if (!last.IsMissing() && !last.IsNull()) {
        if (!last.IsObject()) throw engine::FormatException("\"lastComment\" is not an object.");
        JSONNode user = RequiredObject(last, "user");
        JSONNode payload = RequiredObject(last, "payload");
        auto author = std::make_shared<ProfileItem>();
        author->uid = StringOf(user["_id"]).value_or("");
        author->userName = StringOf(user["username"]).value_or("");
        item->comments->push_back(
            std::make_shared<CommentModel>(std::move(author), StringOf(payload["message"]).value_or(""), ""));
    }

    item->connections.emplace();
    JSONNode connections = element["connections"];
    // A value of another kind counts as no connections, but inside an array a single element that
    // is not an object fails the item.
    if (connections.IsArray()) {
        for (const JSONNode& connection : connections.Children()) {
            if (!connection.IsObject()) throw engine::FormatException("A connection is not an object.");
            auto profile = std::make_shared<ProfileItem>();
            profile->uid = StringOf(connection["_id"]).value_or("");
            profile->userName = StringOf(connection["username"]).value_or("");
            profile->firstName = StringOf(connection["firstName"]).value_or("");
            profile->lastName = StringOf(connection["lastName"]).value_or("");
            item->connections->push_back(std::move(profile));
        }
    }
    item->totalConnectionCount = JSONNodeExtensions::OptInt(element, "totalConnectionCount", 0);
    return item;
}

// The first `max` entries, where 0 means no limit. A list shorter than `max` is returned as the
// same shared object, without a copy. The list must not be null, nor `max` negative, as it is
// added to begin().
std::shared_ptr<const Items> FirstOf(const std::shared_ptr<const Items>& list, std::int32_t max) {
    if (max == 0 || static_cast<std::int64_t>(list->size()) < max) return list;
    return std::make_shared<const Items>(list->begin(), list->begin() + max);
}

}  // namespace

void ServerApiBridge::GiveProviderPayloads(const Items& items, const std::string& tag) {
    for (const auto& item : items) {
        if (!item) continue;
        auto payloads = std::make_shared<Table>();
        (*payloads)["item"] = item->icon;
        (*payloads)["title"] = item->title;
        (*payloads)["metaTags"] = "[" + tag + "]";
        // Every item gets a table of its own, so a later change to one payload does not show in
        // another. The items are changed in place, for all who hold them.
        item->payloads = std::move(payloads);
    }
}

RequestResult<VideoStream>::List ServerApiBridge::PlayableStreams(const std::vector<VideoStream>& streams,
                                                                  const char* tag) {
    RequestResult<VideoStream>::List playable;
    for (const VideoStream& stream : streams) {
        std::string scheme = stream.Url().substr(0, stream.Url().find(':'));
        std::transform(scheme.begin(), scheme.end(), scheme.begin(), [](unsigned char c) { return std::tolower(c); });
        const bool web = stream.Url().find("://") == scheme.size() && (scheme == "http" || scheme == "https");
        if (!web) {
            AppLog::w(tag, "Dropped a stream whose address is not http(s): " + engine::Clip(stream.Url()));
            continue;
        }
        playable.push_back(std::make_shared<VideoStream>(stream));
    }
    return playable;
}

std::string ServerApiBridge::ReplyErrorText(std::int64_t code, const std::string& error) {
    return BaseRequests::RoutineErrorText(code, error);
}

std::optional<Items> ServerApiBridge::ParseResources(const JSONNode& body) {
    // The two requests in this file refuse a reply that is not an array before they call here, so
    // for them a null body is an error, not an empty list.
    if (body.IsMissing() || body.IsNull()) return Items{};
    if (!body.IsArray()) return std::nullopt;
    Items items;
    items.reserve(body.Count());
    try {
        // One try spans the loop, so the first bad element also discards the items read before it.
        for (const JSONNode& element : body.Children()) items.push_back(ParseResource(element));
    } catch (const std::exception& error) {
        AppLog::e(TAG, "Error occured: " + engine::Clip(error.what()) + " \n " +
                           engine::Clip(engine::FullText(std::current_exception())));
        return std::nullopt;
    }
    return items;
}

// With server ids a, b, a, source ids b, c and `max` 3, the server loop lists a and b and counts
// one repeat; the source's b then gives its title and icon to the listed b, and c is appended: a,
// b, c. When only one list is present it is merely cut, so its repeats and null entries stay.
std::shared_ptr<const Items> ServerApiBridge::Merge(const std::shared_ptr<const Items>& server,
                                                    const std::shared_ptr<const Items>& source, std::int32_t max) {
    if (!server && !source) return nullptr;
    if (!server) return FirstOf(source, max);
    if (!source) return FirstOf(server, max);

    auto merged = std::make_shared<Items>();
    std::map<std::string, std::shared_ptr<RemoteVideoItemDescription>> byId;
    std::size_t repeated = 0;
    for (const auto& item : *server) {
        if (static_cast<std::int64_t>(merged->size()) >= max) break;
        if (!item) continue;
        if (!byId.emplace(item->id, item).second) {
            ++repeated;
            continue;
        }
        merged->push_back(item);
    }
    if (repeated > 0) {
        AppLog::w(TAG, "dropped " + std::to_string(repeated) + " server items whose id repeats an earlier one");
    }
    for (const auto& item : *source) {
        // A full list also ends the title and icon updates: with `max` 2 and two server items, no
        // source item is looked at.
        if (static_cast<std::int64_t>(merged->size()) >= max) break;
        if (!item) continue;
        auto known = byId.find(item->id);
        if (known != byId.end()) {
            // Writes to the server's own item, which is shared, so every holder of it sees the new
            // title and icon.
            known->second->title = item->title;
            known->second->icon = item->icon;
        } else {
            merged->push_back(item);
        }
    }
    return merged;
}

void ServerApiBridge::RequestResourcesVideolist(const ResourcesVideolistRequestParams& params, ItemsCallback callback) {
    ItemsReporter reporter(TAG, std::move(callback));
    if (!_sharedNetworking) {
        AppLog::e(TAG, NO_NETWORKING);
        reporter.Failed();
        return;
    }
    // The profile picks the route and is also sent as a parameter below.
    auto request = _sharedNetworking->Get(params.profile.empty() ? "resources" : "trending");
    request->SetAuthType(AuthType::Token);
    auto text = [&request](const char* key, const std::string& value) { request->AddOptionalParameter(key, value); };
    text("profile", params.profile);
    request->AddConditionalParameter(params.perPage > 0, "per_page", params.perPage);
    // Page 0 is a real page and is sent, whereas a size or limit of 0 is left out; a negative
    // number means not given.
    request->AddConditionalParameter(params.page >= 0, "page", params.page);
    text("sort", params.sort);
    text("filter", params.filter);
    text("fields", params.fields);
    text("commentFields", params.commentFields);
    text("userFields", params.userFields);
    request->AddConditionalParameter(params.connectionLimit > 0, "connectionLimit", params.connectionLimit);
    text("reactions", params.reactions);
    request->AddConditionalParameter(params.trending >= 0, "trending", params.trending);
    text("q", params.query);

    // Reported before Perform, because the reporter drops a Loading that comes after the outcome.
    reporter.Loading();
    request->Perform([reporter](const Responce& reply) {
        if (!reply.IsSuccess()) {
            AppLog::e(TAG, ReplyErrorText(reply.Code(), reply.Error()));
            reporter.Failed();
            return;
        }
        if (!reply.JSON().IsArray()) {
            AppLog::e(TAG, "The resource list reply is not a JSON array.");
            reporter.Failed();
            return;
        }
        // An absent result has already been logged by ParseResources, so only the failure is
        // reported here.
        std::optional<Items> items = ParseResources(reply.JSON());
        if (!items) {
            reporter.Failed();
            return;
        }
        Complete(reporter, std::make_shared<const Items>(std::move(*items)));
    });
}

// Must run only once networking is present: it is used here without a test, and
// RequestCompositedVideolist waits for it first.
ServerApiBridge::ItemsPromise ServerApiBridge::RequestServerHalf(const CompositedVideolistRequestParams& params) {
    auto request = _sharedNetworking->Get("v2/resources");
    request->SetAuthType(AuthType::None);
    // With perPage 0 and count 20 the server is asked for 20; if neither is positive, no size is
    // sent. The final length is set apart from this, by the `max` given to Merge.
    std::int32_t perPage = params.perPage > 0 ? params.perPage : params.count;
    request->AddConditionalParameter(perPage > 0, "per_page", std::to_string(perPage));
    request->AddOptionalParameter("sort", params.sort);
    request->AddConditionalParameter(params.isTrending, "trending", std::string("true"));
    // The tag travels only as an addition to a filter: "f" with tag "t" is sent as
    // "f,metaTags:$in:t". Without a filter the server half is not narrowed by tag, though the
    // source half still receives it.
    if (!params.filter.empty()) {
        request->AddParameter("filter",
                              params.tag.empty() ? params.filter : params.filter + ",metaTags:$in:" + params.tag);
    }
    request->AddOptionalParameter("fields", params.fields);
    request->AddOptionalParameter("q", params.query);
    return request->PerformUnchecked().Then([](const Responce& reply) -> std::shared_ptr<const Items> {
        // A throw here rejects the promise, so the source is never asked and the operation ends as
        // Failed.
        if (!reply.IsSuccess()) throw engine::InvalidOperationException(ReplyErrorText(reply.Code(), reply.Error()));
        if (!reply.JSON().IsArray()) {
            throw engine::InvalidOperationException("The resource list reply is not a JSON array.");
        }
        std::optional<Items> items = ParseResources(reply.JSON());
        // An unreadable list becomes null instead of an error, which lets the source's results
        // stand alone.
        return items ? std::make_shared<const Items>(std::move(*items)) : nullptr;
    });
}

// Wraps the callback-style search in a promise. The callback holds a copy of the same promise that
// is returned, so its outcome settles what the caller waits on.
ServerApiBridge::ItemsPromise ServerApiBridge::RequestSourceHalf(const CompositedVideolistRequestParams& params) {
    ItemsPromise half;
    try {
        GetVideoByProvider(params.query, params.perPage > 0 ? params.perPage : 100, params.type, params.tag,
                           [half](const RequestResult<RemoteVideoItemDescription>& result) {
                               // Loading is no outcome, and a report after the promise is settled
                               // must not settle it again.
                               if (result.status() == RequestStatus::Loading || !half.IsPending()) return;
                               // A failed search counts as null, so the server's list is still
                               // delivered.
                               half.Resolve(result.status() == RequestStatus::Complete ? result.resultList() : nullptr);
                           });
    } catch (...) {
        // A source that throws, for example because it does not support the search, fails the
        // whole operation. If the callback has already given a result, that result stands and the
        // exception is dropped.
        if (half.IsPending()) half.Reject(std::current_exception());
    }
    return half;
}

void ServerApiBridge::RequestCompositedVideolist(const CompositedVideolistRequestParams& params,
                                                 ItemsCallback callback) {
    engine::Ref<ServerApiBridge> self(this);
    ItemsReporter reporter(TAG, std::move(callback));
    AsyncManager::WaitUntil(std::function<bool()>([self] {
        // Destruction ends the wait too; otherwise the caller would never get an outcome.
        return !self || self->_sharedNetworking != nullptr;
    })).Done([self, params, reporter]() {
        if (!self) {
            reporter.Failed();
            return;
        }
        // At least 1 in every case, so the "no limit" meaning of 0 in FirstOf does not arise. The
        // default of 100 matches the count asked of the source.
        std::int32_t max = params.perPage >= 1 ? params.perPage : 100;
        reporter.Loading();
        self->RequestServerHalf(params)
            .Then([self, params](const std::shared_ptr<const Items>& server) {
                // The bridge may be destroyed while the server request runs; throwing leads to the
                // error handler below, which reports Failed.
                if (!self) throw engine::ObjectDisposedException("The source bridge was destroyed.");
                // The next step waits for this inner promise. The server list is carried along in
                // the pair because a step receives only one value.
                return self->RequestSourceHalf(params).Then(
                    [server](const std::shared_ptr<const Items>& source) { return std::make_pair(server, source); });
            })
            .Then([max](const std::pair<std::shared_ptr<const Items>, std::shared_ptr<const Items>>& halves) {
                return Merge(halves.first, halves.second, max);
            })
            .Done(
                [reporter](const std::shared_ptr<const Items>& merged) { Complete(reporter, merged); },
                [reporter](const std::exception_ptr& error) {
                    // Errors from every step of the chain arrive here, so this is the one place
                    // that logs and reports them.
                    AppLog::e(TAG, engine::Clip(engine::Message(error)));
                    reporter.Failed();
                });
    });
}

}  // namespace corvalin

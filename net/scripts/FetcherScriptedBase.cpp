/*
 * Runs a subclass's named scripts and turns their JSON results into streams or video items. Both
 * forms fetch the script on the calling thread, execute it, pass the outcome through ResultText
 * and parse the text with the same two record readers. They differ in the parameters: the blocking
 * form hands over JSON values, the promise form ready-made JSON text. An operation whose script
 * name is empty fails before the store is asked.
 */
#include "net/scripts/FetcherScriptedBase.h"

#include "core/async/AsyncManager.h"
#include "engine/json/JsonMapper.h"
#include "engine/kernel/Exceptions.h"
#include "net/scripts/DynamicScriptEngine.h"
#include "net/scripts/DynamicScriptEngineException.h"
#include "net/scripts/JSEngineWrapper.h"
#include "net/scripts/TaskFailure.h"

namespace corvalin {
namespace {

constexpr const char* NO_LIST = "RequestVideoList is not supported by this Fetcher";
constexpr const char* NO_SEARCH = "SearchVideo is not supported by this Fetcher";

// A text as a JSON string; bytes that are not UTF-8 become replacement characters.
std::string JsonString(const std::string& text) {
    // The default error handler of dump() would throw on a stray byte; with replace, the call goes
    // ahead with the altered text.
    return nlohmann::json(text).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

struct StreamListRecord {
    FetcherScriptedBase::Streams videoItems;
    static void DescribeJson(engine::JsonProperties<StreamListRecord>& p) {
        p.Name("StreamList").Custom("videoItems", [](const nlohmann::json& v, StreamListRecord& list, engine::JsonReader&) {
            // A null member leaves the list absent, which callers can tell from an empty one.
            if (v.is_null()) return list.videoItems.reset();
            list.videoItems = VideoStream::ParseList(v.dump());
        });
    }
};

struct RemoteVideoListRecord {
    FetcherScriptedBase::Items remoteVideoItems;
    static void DescribeJson(engine::JsonProperties<RemoteVideoListRecord>& p) {
        p.Name("RemoteVideoList")
            .Custom("remoteVideoItems", [](const nlohmann::json& v, RemoteVideoListRecord& list, engine::JsonReader& r) {
                if (v.is_null()) return list.remoteVideoItems.reset();
                if (!v.is_array()) engine::detail::ThrowWrongKind("an array", v);
                engine::JsonReader::Level level(r);
                // Engages the list before the loop, so [] yields a present, empty list and not an
                // absent one.
                list.remoteVideoItems.emplace();
                for (const nlohmann::json& element : v) {
                    // Null elements are dropped without a trace, so [null, {...}] gives one item
                    // and positions may shift; any other element that is not an object fails the
                    // whole list.
                    if (element.is_null()) continue;
                    if (!element.is_object()) engine::detail::ThrowWrongKind("an object", element);
                    auto item = std::make_shared<RemoteVideoItemDescription>();
                    item->FillByName(element);
                    list.remoteVideoItems->push_back(std::move(item));
                }
            });
    }
};

}  // namespace

FetcherScriptedBase::StreamList FetcherScriptedBase::StreamList::Parse(std::string_view json) {
    return {std::move(engine::JsonMapper::Parse<StreamListRecord>(json)->videoItems)};
}

FetcherScriptedBase::RemoteVideoList FetcherScriptedBase::RemoteVideoList::Parse(std::string_view json) {
    return {std::move(engine::JsonMapper::Parse<RemoteVideoListRecord>(json)->remoteVideoItems)};
}

std::string FetcherScriptedBase::ResultText(const std::shared_ptr<ScriptExecResult>& result) {
    // The failure type is tested first. A null result passes both casts as null and ends in the
    // "no result" exception, so nothing here dereferences it.
    if (auto* error = dynamic_cast<const ErrorExecResult*>(result.get())) {
        throw DynamicScriptEngineException::ForFailedScript(error->FailedCommand(), error->ErrorMessage());
    }
    auto* success = dynamic_cast<const SuccessExecResult*>(result.get());
    if (!success) throw DynamicScriptEngineException("The script gave no result");
    return success->ResultContextJSON();
}

std::string FetcherScriptedBase::Run(const std::string& scriptName, const ScriptParameters& parameters) {
    ScriptCommand script = _scriptLoader->GetScriptForSource(scriptName);
    return ResultText(_scriptEngine->Exec(script, parameters));
}

engine::Promise<std::string> FetcherScriptedBase::RunAsync(const std::string& scriptName, JsonPairs pairs) {
    // Done before the task is queued, so an unknown script name throws straight from this call and
    // does not reject the promise.
    ScriptCommand script = _scriptLoader->GetScriptForSource(scriptName);
    // The task captures this copy and not `this`, so the engine stays alive even if the fetcher is
    // destroyed while the script runs.
    std::shared_ptr<IDynamicScriptEngine> scriptEngine = _scriptEngine;
    return AsyncManager::ExecuteOnAnotherThread([scriptEngine, script, pairs = std::move(pairs)] {
               // Leased inside the task, so the interpreter is held only while the script runs.
               // The parameter object is declared after it and is therefore released first.
               std::unique_ptr<JSEngineWrapper> lease = JSEngineWrapper::Acquire();
               engine::ScriptHeap::Object params =
                   DynamicScriptEngine::GetParamsFromHumanWrittenJson(lease->Wrapped(), pairs);
               return scriptEngine->Exec(lease->Wrapped(), script, params);
           })
        .Then([](const std::shared_ptr<ScriptExecResult>& result) { return ResultText(result); })
        .Catch([](const std::exception_ptr& failure) -> std::string { std::rethrow_exception(TaskFailure(failure)); });
}

FetcherScriptedBase::Streams FetcherScriptedBase::GetStreamsByVideoId(const std::string& id) {
    // A result of {"videoItems": []} gives an empty list, {} gives no list, and text that is not
    // such a record throws from Parse.
    return StreamList::Parse(Run(StreamsScriptName(), {{"videoId", id}})).videoItems;
}

FetcherScriptedBase::Items FetcherScriptedBase::RequestVideoList(int skip, int limit) {
    // Checked ahead of Run, which would otherwise look up a script with an empty name.
    if (ListScriptName().empty()) throw DynamicScriptEngineException(NO_LIST);
    return RemoteVideoList::Parse(Run(ListScriptName(), {{"skip", skip}, {"limit", limit}})).remoteVideoItems;
}

FetcherScriptedBase::Items FetcherScriptedBase::SearchVideo(const std::string& query, int skip, int limit) {
    if (SearchScriptName().empty()) throw DynamicScriptEngineException(NO_SEARCH);
    return RemoteVideoList::Parse(Run(SearchScriptName(), {{"query", query}, {"skip", skip}, {"limit", limit}}))
        .remoteVideoItems;
}

engine::Promise<FetcherScriptedBase::Streams> FetcherScriptedBase::GetStreamsByVideoIdAsync(const std::string& id) {
    // The pairs hold JSON text, so the id must be quoted: a bare 123 would reach the script as a
    // number, and a bare abc would not parse. The result is parsed after RunAsync's Catch, so a
    // malformed record rejects the promise without passing through TaskFailure.
    return RunAsync(StreamsScriptName(), {{"videoId", JsonString(id)}}).Then([](const std::string& json) {
        return StreamList::Parse(json).videoItems;
    });
}

engine::Promise<FetcherScriptedBase::Items> FetcherScriptedBase::RequestVideoListAsync(int skip, int limit) {
    // Rejects where the blocking form throws, so a caller of the promise form handles an
    // unsupported operation in its failure callback.
    if (ListScriptName().empty()) return engine::Promise<Items>::Rejected(std::make_exception_ptr(DynamicScriptEngineException(NO_LIST)));
    // Decimal digits are already valid JSON numbers, so they need no quoting: skip 20 is passed as
    // the text 20.
    return RunAsync(ListScriptName(), {{"skip", std::to_string(skip)}, {"limit", std::to_string(limit)}})
        .Then([](const std::string& json) { return RemoteVideoList::Parse(json).remoteVideoItems; });
}

engine::Promise<FetcherScriptedBase::Items> FetcherScriptedBase::SearchVideoAsync(const std::string& query, int skip,
                                                                                  int limit) {
    if (SearchScriptName().empty()) {
        return engine::Promise<Items>::Rejected(std::make_exception_ptr(DynamicScriptEngineException(NO_SEARCH)));
    }
    // Only the query is quoted and escaped: for say "hi" the pair holds "say \"hi\"", which the
    // interpreter's JSON parser turns back into the typed text.
    return RunAsync(SearchScriptName(), {{"query", JsonString(query)},
                                         {"skip", std::to_string(skip)},
                                         {"limit", std::to_string(limit)}})
        .Then([](const std::string& json) { return RemoteVideoList::Parse(json).remoteVideoItems; });
}

}  // namespace corvalin

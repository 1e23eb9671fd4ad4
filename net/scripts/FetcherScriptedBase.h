// Base of the video sources' fetchers whose work the fetcher scripts do: a subclass names its
// scripts; the base takes them from the store, runs them with fixed parameter objects and reads
// their results into streams or video items. Each operation has a blocking form, for callers on a
// worker task (several at once), and a promise form, started on the main thread, that runs the
// script on a pool task and settles on the main thread.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/async/Promise.h"
#include "media/player/VideoStream.h"
#include "net/scripts/IDynamicScriptEngine.h"
#include "net/scripts/IRemoteScriptLoader.h"
#include "sources/items/RemoteVideoItemDescription.h"

namespace corvalin {

class FetcherScriptedBase {
public:
    // A script's list; nothing when its result has no array member.
    using Streams = std::optional<std::vector<VideoStream>>;
    using Items = std::optional<std::vector<std::shared_ptr<RemoteVideoItemDescription>>>;

    // {"videoItems": [stream, ...]}, member names in any letter case.
    struct StreamList {
        Streams videoItems;
        static StreamList Parse(std::string_view json);
    };
    // {"remoteVideoItems": [item, ...]}, each item filled by RemoteVideoItemDescription's names.
    struct RemoteVideoList {
        Items remoteVideoItems;
        static RemoteVideoList Parse(std::string_view json);
    };

    FetcherScriptedBase(std::shared_ptr<IDynamicScriptEngine> scriptEngine,
                        std::shared_ptr<IRemoteScriptLoader> scriptLoader)
        : _scriptEngine(std::move(scriptEngine)), _scriptLoader(std::move(scriptLoader)) {}
    virtual ~FetcherScriptedBase() = default;

    virtual std::string StreamsScriptName() const = 0;
    // "" means the fetcher cannot search (or list).
    virtual std::string SearchScriptName() const { return ""; }
    virtual std::string ListScriptName() const { return ""; }

    // Blocking forms. Throw the store's engine::KeyNotFoundException, DynamicScriptEngineException
    // ("SOURCE: ERROR") for a failed script, engine::FormatException for a result that is not the
    // record (JSON null included).
    Streams GetStreamsByVideoId(const std::string& id);
    // Throw DynamicScriptEngineException "... is not supported by this Fetcher" at once without a
    // script of their own.
    Items RequestVideoList(int skip, int limit);
    Items SearchVideo(const std::string& query, int skip, int limit);

    // Promise forms: main thread. The store's failure is raised before any task starts; the
    // unsupported operations give a promise rejected at once; everything else settles the promise.
    engine::Promise<Streams> GetStreamsByVideoIdAsync(const std::string& id);
    engine::Promise<Items> RequestVideoListAsync(int skip, int limit);
    engine::Promise<Items> SearchVideoAsync(const std::string& query, int skip, int limit);

private:
    using JsonPairs = std::vector<std::pair<std::string, std::string>>;
    // Runs the script on the calling task; its result's JSON text, or the failure thrown.
    std::string Run(const std::string& scriptName, const ScriptParameters& parameters);
    // Runs the script on a pool task with the parameter object of `pairs`; the JSON text.
    engine::Promise<std::string> RunAsync(const std::string& scriptName, JsonPairs pairs);
    static std::string ResultText(const std::shared_ptr<ScriptExecResult>& result);

    std::shared_ptr<IDynamicScriptEngine> _scriptEngine;
    std::shared_ptr<IRemoteScriptLoader> _scriptLoader;
};

}  // namespace corvalin

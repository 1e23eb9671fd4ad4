// The script store: the built-in scripts (resource "DynamicScripts") with the set of the static
// content host merged over them. The host's file is downloaded once and kept as "fetchers.json"
// in the data folder; later starts merge the cached file and send nothing.
//
// What it downloads is checked before it is used or cached: https only (http only on a loopback
// host), at most ScriptSettings::maxScriptsFileBytes, and the scripts file format (one JSON object,
// every value a text). The cache is written atomically; a cache that does not read as the format
// is deleted and fetched again in the same load, so a half-written file is never run.
//
// Thread: built and read on the main thread; LoadFromRemote's work runs on a worker task (start-up
// waits for it, so nothing reads the table meanwhile) and a reset after a failure on the main
// thread. GetScriptForSource may be called from worker tasks once the load has finished.
#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/async/Promise.h"
#include "net/fetch/IFetcher.h"
#include "net/scripts/IRemoteScriptLoader.h"

namespace corvalin {

class RemoteScriptLoader : public IRemoteScriptLoader {
public:
    static constexpr const char* TAG = "RemoteScriptLoader";
    static constexpr const char* RESOURCE_NAME = "DynamicScripts";
    static constexpr const char* CACHE_FILE_NAME = "fetchers.json";
    static constexpr const char* REMOTE_PATH = "apps/dynamic-scripts/fetchers.json";
    static constexpr const char* ENTRY_FUNCTION = "execute";

    using ScriptTable = std::map<std::string, std::string>;
    // Where the table's scripts came from last: the built-in set alone, or merged with the cache or
    // a download.
    enum class Origin { BuiltIn, Cache, Download };

    // Reads the built-in scripts (a resource that is missing or not in the format gives none, with
    // an error logged).
    explicit RemoteScriptLoader(std::shared_ptr<IFetcher> fetcher);

    ScriptCommand GetScriptForSource(const std::string& id) const override;

    // Merges the cached file, or downloads and caches the host's; resolves when done, whatever the
    // outcome (failures are logged and leave the built-in scripts alone). Main thread.
    engine::Promise<> LoadFromRemote();

    // True once a LoadFromRemote has settled (main thread).
    bool loaded() const { return _state->loaded; }
    std::size_t Count() const { return _state->table.size(); }
    Origin origin() const { return _state->origin; }
    static const char* OriginName(Origin origin);

    // The scripts of a scripts file, or nothing with the reason in *error (the format only; the
    // size cap is the load's).
    static std::optional<ScriptTable> ParseScriptsFile(std::string_view text, std::string* error);
    // Whether the scripts file may be fetched from `url`: https, or http to a loopback host.
    static bool IsAllowedAddress(const std::string& url);

private:
    struct State {
        std::shared_ptr<IFetcher> fetcher;
        std::string dataPath;  // taken on the main thread at construction
        std::string remoteUrl;
        ScriptTable table;
        Origin origin = Origin::BuiltIn;
        bool loaded = false;  // main thread
    };
    static ScriptTable BuiltIns();
    // The load itself, on the worker task; throws "Error on loading remote file: ..." on failure.
    static void Load(State& state);
    static bool TryMerge(State& state, const std::string& text, Origin origin);

    std::shared_ptr<State> _state;
};

}  // namespace corvalin

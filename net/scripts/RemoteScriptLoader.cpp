/*
 * Builds a table of script sources by id from the bundled set, then lays newer scripts over it,
 * taken from a cached file or else from the network. The work sits in a shared State that the
 * loader and its worker task both hold. Load throws on failure; LoadFromRemote turns that into a
 * log line and a fresh built-in table, so its promise still settles. The table has no lock, so
 * reads must wait until that promise has settled.
 */
#include "net/scripts/RemoteScriptLoader.h"

#include <arpa/inet.h>

#include <algorithm>
#include <cctype>
#include <filesystem>

#include "core/async/AppLog.h"
#include "core/async/AsyncManager.h"
#include "core/config/ServiceAddresses.h"
#include "engine/io/File.h"
#include "engine/json/JSONNode.h"
#include "engine/kernel/Application.h"
#include "engine/kernel/Exceptions.h"
#include "engine/kernel/Resources.h"
#include "net/scripts/ScriptSettings.h"
#include "net/scripts/TaskFailure.h"

namespace corvalin {

RemoteScriptLoader::RemoteScriptLoader(std::shared_ptr<IFetcher> fetcher) : _state(std::make_shared<State>()) {
    _state->fetcher = std::move(fetcher);
    _state->dataPath = engine::Application::persistentDataPath();
    _state->remoteUrl = ServiceAddresses::StaticContentBase + REMOTE_PATH;
    _state->table = BuiltIns();
}

RemoteScriptLoader::ScriptTable RemoteScriptLoader::BuiltIns() {
    std::optional<std::string> text = engine::Resources::LoadText(RESOURCE_NAME);
    std::string error = "the resource is missing";
    std::optional<ScriptTable> table = text ? ParseScriptsFile(*text, &error) : std::nullopt;
    // An unreadable resource gives an empty table rather than a throw, so the loader can still be
    // built and filled by a later load.
    if (!table) {
        AppLog::e(TAG, std::string("Cannot read the built-in scripts: ") + error);
        return {};
    }
    return *table;
}

ScriptCommand RemoteScriptLoader::GetScriptForSource(const std::string& id) const {
    auto found = _state->table.find(id);
    if (found == _state->table.end()) {
        throw engine::KeyNotFoundException("The given key '" + engine::Clip(id) + "' was not present in the dictionary.");
    }
    return ScriptCommand(found->second, std::string(ENTRY_FUNCTION));
}

const char* RemoteScriptLoader::OriginName(Origin origin) {
    switch (origin) {
        case Origin::Cache: return "cache";
        case Origin::Download: return "download";
        case Origin::BuiltIn: break;
    }
    return "built-in";
}

std::optional<RemoteScriptLoader::ScriptTable> RemoteScriptLoader::ParseScriptsFile(std::string_view text,
                                                                                     std::string* error) {
    auto fail = [error](std::string reason) -> std::optional<ScriptTable> {
        if (error) *error = std::move(reason);
        return std::nullopt;
    };
    std::string parseError;
    std::optional<nlohmann::json> root = engine::JSONNode::ParseValue(text, &parseError, 2);
    if (!root) return fail(engine::Clip(parseError));
    if (!root->is_object()) return fail("the file is not one JSON object");
    // Filled apart from the store, so a bad value halfway through drops the whole file and not
    // just its entry.
    ScriptTable table;
    for (auto it = root->begin(); it != root->end(); ++it) {
        if (!it.value().is_string()) return fail("the value of \"" + engine::Clip(it.key(), 256) + "\" is not a text");
        table[it.key()] = it.value().get<std::string>();
    }
    return table;
}

bool RemoteScriptLoader::IsAllowedAddress(const std::string& url) {
    auto startsWith = [&url](std::string_view prefix) {
        return url.size() >= prefix.size() &&
               std::equal(prefix.begin(), prefix.end(), url.begin(),
                          [](char a, char b) { return a == std::tolower(static_cast<unsigned char>(b)); });
    };
    if (startsWith("https://")) return true;
    if (!startsWith("http://")) return false;
    std::string rest = url.substr(7);
    std::string host = rest.substr(0, rest.find_first_of("/?#"));
    // Refused since the real host follows the '@': "localhost:80@other" cut at its colon would
    // pass as localhost.
    if (host.find('@') != std::string::npos) return false;
    // The bracketed form is five characters long; only the end or a port's colon may follow.
    if (host.rfind("[::1]", 0) == 0) return host.size() == 5 || host[5] == ':';
    host = host.substr(0, host.find(':'));
    std::transform(host.begin(), host.end(), host.begin(), [](unsigned char c) { return std::tolower(c); });
    in_addr address{};
    // inet_pton takes only a full dotted address; its top byte must be 127, the loopback range.
    return host == "localhost" ||
           (inet_pton(AF_INET, host.c_str(), &address) == 1 && (ntohl(address.s_addr) >> 24) == 127);
}

// Nothing in the state changes unless the whole text passes the size cap and the format.
bool RemoteScriptLoader::TryMerge(State& state, const std::string& text, Origin origin) {
    std::string error;
    std::size_t cap = ScriptSettings::Current().maxScriptsFileBytes;
    std::optional<ScriptTable> scripts;
    if (text.size() > cap) {
        error = "the file is larger than " + std::to_string(cap) + " bytes";
    } else {
        scripts = ParseScriptsFile(text, &error);
    }
    if (!scripts) {
        AppLog::e(TAG, "Cannot parse remote file content: " + error);
        return false;
    }
    // An id held already gets the new source, a new id is added, and ids the file lacks keep
    // theirs.
    for (auto& [id, source] : *scripts) state.table[id] = std::move(source);
    state.origin = origin;
    return true;
}

void RemoteScriptLoader::Load(State& state) {
    try {
        std::string cache = (std::filesystem::path(state.dataPath) / CACHE_FILE_NAME).string();
        if (engine::File::Exists(cache)) {
            if (TryMerge(state, engine::File::ReadAllText(cache), Origin::Cache)) return;
            // Not the format (cut short, or changed on disk): fetched again below, never run.
            engine::File::Delete(cache);
        }
        // Checked after the cache, so a usable cached file is merged whatever the address is.
        if (!IsAllowedAddress(state.remoteUrl)) {
            throw engine::InvalidOperationException("the scripts host must be reached over https");
        }
        FetchResponse response = state.fetcher->Fetch(FetchRequest(std::string("GET"), state.remoteUrl));
        // Such a status is no exception: the table stays as it was and nothing is cached, so the
        // next start asks again.
        if (response.ResponseStatus() >= 300) return;
        // Only a merged text is cached. If the write fails, the exception makes LoadFromRemote put
        // the built-in table back, dropping the merge too.
        if (TryMerge(state, response.ResponseText(), Origin::Download)) {
            engine::File::WriteAllText(cache, response.ResponseText());
        }
    } catch (const std::exception&) {
        throw engine::Exception("Error on loading remote file: " + engine::Message(std::current_exception()));
    }
}

engine::Promise<> RemoteScriptLoader::LoadFromRemote() {
    // The task holds the state itself, not the loader, so destroying the loader early leaves the
    // task valid memory.
    std::shared_ptr<State> state = _state;
    return AsyncManager::ExecuteOnAnotherThread([state] { Load(*state); })
        .Catch([state](const std::exception_ptr& failure) {
            AppLog::e(TAG, engine::Message(TaskFailure(failure)));
            state->table = BuiltIns();
            state->origin = Origin::BuiltIn;
        })
        .Finally([state] { state->loaded = true; });
}

}  // namespace corvalin

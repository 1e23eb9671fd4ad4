// A script store for the source tests: the fetcher scripts devservices serves (with its /video/
// address filled in), by exact key, which a test may replace or take out; counts the lookups.
// Filled on the main thread before use; read from any thread.
#pragma once

#include <atomic>
#include <map>
#include <string>

#include <nlohmann/json.hpp>

#include "devservices/DevServer.h"
#include "devservices/VideoService.h"
#include "engine/kernel/Exceptions.h"
#include "net/scripts/IRemoteScriptLoader.h"

namespace corvalin::testing {

class ServedScriptLoader : public IRemoteScriptLoader {
public:
    ScriptCommand GetScriptForSource(const std::string& id) const override {
        ++lookups;
        auto found = scripts.find(id);
        if (found == scripts.end()) throw engine::KeyNotFoundException("no " + id);
        return ScriptCommand(found->second, std::string("execute"));
    }
    // Every script of the served file; false when the fixture is missing.
    bool LoadServed(devservices::DevServer& server) {
        auto served = server.fixtures().Read("static/apps/dynamic-scripts/fetchers.json");
        if (!served) return false;
        auto table = nlohmann::json::parse(devservices::VideoService::WithVideoBase(*served, server.videoBaseUrl()));
        for (auto it = table.begin(); it != table.end(); ++it) scripts[it.key()] = it.value();
        return true;
    }

    std::map<std::string, std::string> scripts;
    mutable std::atomic<int> lookups{0};
};

}  // namespace corvalin::testing

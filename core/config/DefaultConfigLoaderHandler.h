// The app's implementation of the Java interface com.corvalin.firebase.IDefaultConfigLoaderHandler:
// holds the Firebase parameter defaults read from the resource "config_defaults" (XML, the Remote
// Config defaults layout) and, when Java asks, posts one FirebaseEvent per default on the main thread.
// Threads: built on the main thread; Java calls NeedLoadDefaultConfig on a Java thread.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "engine/java/JavaProxy.h"

namespace corvalin {

class DefaultConfigLoaderHandler : public engine::java::JavaProxy {
public:
    static constexpr const char* INTERFACE = "com.corvalin.firebase.IDefaultConfigLoaderHandler";
    static constexpr const char* TAG = "DefaultConfigLoaderHandler";
    static constexpr const char* RESOURCE = "config_defaults";

    struct ConfigEntry {
        std::string Key;
        std::string Value;
    };

    // Reads the resource; a failure stops the reading (logged), keeping the entries read before it.
    DefaultConfigLoaderHandler();
    // For tests: reads the given XML text instead of the resource.
    explicit DefaultConfigLoaderHandler(const std::string& xmlText);

    // Any thread: queues the posting of every default, in reading order, as one main-thread action.
    void NeedLoadDefaultConfig();

    const std::vector<std::pair<std::string, std::string>>& defaultConfig() const { return _defaultConfig; }

private:
    void Read(const std::string* xmlText);

    std::vector<std::pair<std::string, std::string>> _defaultConfig;  // in reading order
};

}  // namespace corvalin

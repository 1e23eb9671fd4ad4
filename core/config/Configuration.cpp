/*
 * Supplies the app's settings and client header values, with remote settings held as one JSON
 * tree. The tree starts as an empty object, so getters hand out their defaults until a load
 * succeeds. Init checks the platform and then starts the load on another thread, which takes the
 * tree from the cache file or, if there is none, downloads it and writes the cache. Load errors
 * end in the log and leave the tree as it was.
 */
#include "core/config/Configuration.h"

#include <filesystem>
#include <fstream>
#include <iterator>

#include "core/async/AppLog.h"
#include "core/async/AsyncManager.h"
#include "core/config/ServiceAddresses.h"
#include "core/util/JSONNodeExtensions.h"
#include "engine/io/File.h"
#include "engine/kernel/Application.h"
#include "engine/kernel/Exceptions.h"
#include "ui/input/GooglevrSpecificOrigin.h"

namespace corvalin {
namespace fs = std::filesystem;

// --- PlatformConfiguration ---

std::shared_ptr<IOrigin> GooglevrPlatformConfiguration::PlatformInputOrigin() {
    return std::make_shared<GooglevrSpecificOrigin>();
}

// The parts are joined as they stand, so any slash between them must be in the constants
// themselves.
std::string PlatformConfiguration::RemoteConfigurationFile() const {
    return ServiceAddresses::StaticContentBase + ServiceAddresses::ConfigurationFolder + REMOTE_CONFIGURATION_FILE_NAME;
}

// --- RemoteConfiguration ---

RemoteConfiguration::RemoteConfiguration(std::shared_ptr<IFetcher> fetcher,
                                         std::shared_ptr<IPlatformConfigurationInternal> platformConfiguration)
    : _fetcher(std::move(fetcher)),
      _platformConfiguration(std::move(platformConfiguration)),
      _json(std::make_shared<const engine::JSONNode>(engine::JSONNode::NewObject())) {
    // Taken on the main thread, before a worker task needs it.
    _dataPath = engine::Application::persistentDataPath();
}

bool RemoteConfiguration::Bool(const char* key, bool defaultValue) const {
    return JSONNodeExtensions::OptBool(*Current(), key, defaultValue);
}

int RemoteConfiguration::ZoltPageLimit() const { return JSONNodeExtensions::OptInt(*Current(), "zolt_page_limit", 10000); }

std::string RemoteConfiguration::PromoVideoId() const {
    return JSONNodeExtensions::OptString(*Current(), "promo_video_id", DEFAULT_PROMO_VIDEO_ID);
}

// The task captures this object bare, so it must outlive the load. LoadNow catches its own errors,
// so a failed download does not reject the promise.
engine::Promise<> RemoteConfiguration::Load() {
    return AsyncManager::ExecuteOnAnotherThread([this] { LoadNow(); });
}

void RemoteConfiguration::LoadNow() {
    fs::path cache = fs::path(_dataPath) / CACHE_FILE_NAME;
    try {
        std::error_code ec;
        // With an error code the check does not throw: a path that cannot be examined counts as no
        // cache and leads to the download.
        if (fs::exists(cache, ec)) {
            std::ifstream in(cache, std::ios::binary);
            std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
            auto parsed = engine::JSONNode::TryParse(text);
            if (!parsed) {
                // A broken cache would block every later download: drop it and keep the defaults.
                fs::remove(cache, ec);
                throw engine::FormatException("the cached remote configuration is not JSON; it was deleted");
            }
            // The tree is complete before one atomic store publishes it, so an atomic reader gets
            // the old tree or the new one, never a partial one.
            std::atomic_store(&_json, std::shared_ptr<const engine::JSONNode>(
                                          std::make_shared<const engine::JSONNode>(std::move(*parsed))));
            // A cache that parses ends the load here, so the server is not asked again while that
            // file exists.
            return;
        }
        FetchResponse response = _fetcher->Fetch(FetchRequest("GET", _platformConfiguration->RemoteConfigurationFile()));
        int status = response.ResponseStatus();
        // Only 200 to 299 passes: a 304 or 404 throws here, before the tree or the cache is
        // touched.
        if (status >= 300 || status < 200) {
            throw engine::Exception("Request returned error: [" + std::to_string(status) + "] " +
                                    engine::Clip(response.ResponseText()));
        }
        // Parsed before it is cached: a body that is not JSON is never written.
        engine::JSONNode parsed = engine::JSONNode::Parse(response.ResponseText());
        // Stored ahead of the file write, because a throw from the write jumps to the catch and
        // would skip this step.
        std::atomic_store(&_json, std::shared_ptr<const engine::JSONNode>(
                                      std::make_shared<const engine::JSONNode>(std::move(parsed))));
        // Whole or not at all: a failed write (a full disk) leaves no cache and no temporary file,
        // is logged below, and this run keeps the values just downloaded.
        engine::File::WriteAllText(cache.string(), response.ResponseText());
    } catch (...) {
        AppLog::e(TAG, "Error on loading remote configuration file: " + engine::FullText(std::current_exception()));
    }
}

// --- Configuration ---

Configuration::Configuration(std::shared_ptr<IFetcher> fetcher)
    : _platformConfiguration(std::make_shared<PlatformConfiguration>()) {
    _remoteConfiguration = std::make_shared<RemoteConfiguration>(std::move(fetcher), _platformConfiguration);
}

// The platform check runs first on the caller's thread; if it throws, no load is started.
engine::Promise<> Configuration::Init() {
    _platformConfiguration->PlatformInitializationCheck();
    return _remoteConfiguration->Load();
}

// Built on the first call and kept. The returned reference points into this object and is valid
// only as long as it lives.
const std::string& Configuration::ClientPlatformHeader() {
    if (!_clientPlatformHeader) {
        _clientPlatformHeader = std::string(CLIENT_KIND_PREFIX) + _platformConfiguration->PlatformName() + "/" +
                                engine::Application::identifier();
    }
    return *_clientPlatformHeader;
}

std::string Configuration::ClientVersionNameHeader() const { return engine::Application::version(); }

}  // namespace corvalin

/*
 * Keeps the app's details and a quit request in static state, where later calls read them.
 */
#include "engine/kernel/Application.h"

namespace engine {

std::string Application::temporaryCachePath() {
    // A data path of "/data/app" gives "/data/app/cache".
    return _dataPath.empty() ? std::string("cache") : _dataPath + "/cache";
}

void Application::SetInfo(std::string identifier, std::string version, std::string platform) {
    _identifier = std::move(identifier);
    _version = std::move(version);
    _platform = std::move(platform);
}

void Application::Quit() { _quitRequested = true; }

}  // namespace engine

// What the platform tells about the running application: its data folder, identifier and version,
// quit and low-memory notices. The host sets the information before start-up. Main thread only.
#pragma once

#include <string>

#include "engine/kernel/Event.h"

namespace engine {

class Application {
public:
    // The folder where the app keeps its files across launches (made by the host).
    static const std::string& persistentDataPath() { return _dataPath; }
    static void SetPersistentDataPath(std::string path) { _dataPath = std::move(path); }
    // A temporary folder for caches (the data folder's "cache" subfolder unless set).
    static std::string temporaryCachePath();

    static const std::string& identifier() { return _identifier; }
    static const std::string& version() { return _version; }
    static const std::string& platform() { return _platform; }
    static void SetInfo(std::string identifier, std::string version, std::string platform = "Android");

    // Asks the engine to quit: after the current frame, every component gets OnApplicationQuit and
    // `quitting` is raised; then the host's loop ends.
    static void Quit();
    static bool quitRequested() { return _quitRequested; }
    static bool isQuitting() { return _isQuitting; }

    static Event<>& quitting() { return _quitting; }
    static Event<>& lowMemory() { return _lowMemory; }

private:
    friend class Runtime;
    static inline std::string _dataPath;
    static inline std::string _identifier = "com.corvalin.vr";
    static inline std::string _version = "1.0.0";
    static inline std::string _platform = "Android";
    static inline bool _quitRequested = false;
    static inline bool _isQuitting = false;
    static inline Event<> _quitting;
    static inline Event<> _lowMemory;
};

}  // namespace engine

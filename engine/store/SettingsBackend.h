// The open store behind the StoredSettings and SecretStore faces: the database and the secrets'
// cipher, swapped together by Open and Close. Any thread; callers take a snapshot of both, so a
// swap never pulls the database from under a running call.
#pragma once

#include <memory>
#include <mutex>
#include <set>
#include <string>

#include "engine/store/SecretCipher.h"
#include "engine/store/SettingsDatabase.h"

namespace engine {

class SettingsBackend {
public:
    struct Snapshot {
        std::shared_ptr<SettingsDatabase> database;
        std::shared_ptr<SecretCipher> cipher;
        // Secrets that did not open when the file was opened (said once then, not on each read).
        std::shared_ptr<const std::set<std::string>> unreadableAtOpen;
    };

    static SettingsBackend& Instance();

    Snapshot Get();
    // Opens the key file (engine::IOException when it cannot be used) and the database; a
    // database file that is damaged is moved aside as "<file>.damaged-<UTC time>", with a warning
    // in the engine's log, and a new one is started in its place.
    void OpenFile(const std::string& databasePath, const std::string& keyFilePath);
    void UseMemory();
    bool fileBacked();

private:
    void UseMemoryLocked();

    std::mutex _lock;
    Snapshot _current;
    bool _fileBacked = false;
};

}  // namespace engine

// The open store behind the StoredSettings and SecretStore faces: the database and the secrets'
// cipher, swapped together by Open and Close. Any thread; callers take a snapshot of both, so a
// swap never pulls the database from under a running call.
#pragma once

#include <memory>
#include <mutex>
#include <string>

#include "engine/store/SecretCipher.h"
#include "engine/store/SettingsDatabase.h"

namespace engine {

class SettingsBackend {
public:
    struct Snapshot {
        std::shared_ptr<SettingsDatabase> database;
        std::shared_ptr<SecretCipher> cipher;
    };

    static SettingsBackend& Instance();

    Snapshot Get();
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

#include "engine/store/SettingsBackend.h"

namespace engine {

SettingsBackend& SettingsBackend::Instance() {
    static SettingsBackend* backend = new SettingsBackend();  // never destroyed: used until exit
    return *backend;
}

SettingsBackend::Snapshot SettingsBackend::Get() {
    std::lock_guard<std::mutex> guard(_lock);
    if (!_current.database) UseMemoryLocked();
    return _current;
}

void SettingsBackend::OpenFile(const std::string& databasePath, const std::string& keyFilePath) {
    Snapshot next;
    next.cipher = std::make_shared<SecretCipher>(SecretCipher::LoadOrCreateKeyFile(keyFilePath));
    next.database = std::make_shared<SettingsDatabase>(databasePath);
    std::lock_guard<std::mutex> guard(_lock);
    _current = std::move(next);
    _fileBacked = true;
}

void SettingsBackend::UseMemory() {
    std::lock_guard<std::mutex> guard(_lock);
    UseMemoryLocked();
}

void SettingsBackend::UseMemoryLocked() {
    _current.database = std::make_shared<SettingsDatabase>(":memory:");
    _current.cipher = std::make_shared<SecretCipher>(SecretCipher::RandomKey());
    _fileBacked = false;
}

bool SettingsBackend::fileBacked() {
    std::lock_guard<std::mutex> guard(_lock);
    return _fileBacked;
}

}  // namespace engine

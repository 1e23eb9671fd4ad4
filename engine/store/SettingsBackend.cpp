#include "engine/store/SettingsBackend.h"

#include <sys/stat.h>

#include <cstdio>
#include <ctime>

#include "engine/kernel/Debug.h"

namespace engine {
namespace {

using Table = SettingsDatabase::Table;

bool PathExists(const std::string& path) {
    struct stat info {};
    return ::lstat(path.c_str(), &info) == 0;
}

// "<path>.damaged-20261227T171500Z", with "-2", "-3", ... when a file of that name exists already,
// so that a second damaged file moved aside in the same second never replaces the first.
std::string DamagedName(const std::string& path) {
    std::time_t now = std::time(nullptr);
    std::tm utc{};
    gmtime_r(&now, &utc);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y%m%dT%H%M%SZ", &utc);
    std::string base = path + ".damaged-" + stamp;
    std::string name = base;
    for (int n = 2; PathExists(name) || PathExists(name + "-wal"); ++n) name = base + "-" + std::to_string(n);
    return name;
}

// Moves the database with its write-ahead log (which holds its latest writes) under the new name,
// where SQLite would find them together; the shared-memory index is rebuilt from the log, so it
// is dropped. Nothing is deleted. Throws engine::IOException when the file cannot be moved.
std::string MoveAside(const std::string& path) {
    std::string aside = DamagedName(path);
    if (std::rename(path.c_str(), aside.c_str()) != 0) {
        throw IOException("Stored settings: the damaged file '" + path + "' could not be moved aside");
    }
    if (PathExists(path + "-wal")) std::rename((path + "-wal").c_str(), (aside + "-wal").c_str());
    std::remove((path + "-shm").c_str());
    return aside;
}

std::shared_ptr<SettingsDatabase> OpenOrReplace(const std::string& path) {
    try {
        return std::make_shared<SettingsDatabase>(path);
    } catch (const SettingsDatabase::Damaged& damaged) {
        std::string aside = MoveAside(path);
        Debug::LogWarning("The stored settings '" + path + "' are damaged (" + damaged.Message() +
                          "); the file was kept as '" + aside + "' and new settings were started.");
        return std::make_shared<SettingsDatabase>(path);
    }
}

// Secrets sealed under another key (the key file was lost or replaced) can never be opened with
// this one: said once here, by the store as a whole, rather than once per read. The values stay,
// should the old key come back.
std::set<std::string> UnreadableSecrets(SettingsDatabase& database, const SecretCipher& cipher) {
    std::set<std::string> unreadable;
    for (const std::string& key : database.Keys(Table::Secrets)) {
        auto stored = database.Find(Table::Secrets, key);
        const auto* sealed = stored ? std::get_if<std::string>(&*stored) : nullptr;
        if (!sealed || !cipher.Open(*sealed, key)) unreadable.insert(key);
    }
    if (!unreadable.empty()) {
        Debug::LogWarning("stored secrets could not be opened with this key; the device account signs in again");
    }
    return unreadable;
}

}  // namespace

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
    next.database = OpenOrReplace(databasePath);
    next.unreadableAtOpen =
        std::make_shared<const std::set<std::string>>(UnreadableSecrets(*next.database, *next.cipher));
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
    _current.unreadableAtOpen = std::make_shared<const std::set<std::string>>();
    _fileBacked = false;
}

bool SettingsBackend::fileBacked() {
    std::lock_guard<std::mutex> guard(_lock);
    return _fileBacked;
}

}  // namespace engine

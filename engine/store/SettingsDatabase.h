// The SQLite file behind StoredSettings and SecretStore: plain values by key in one table, sealed
// secrets in another. WAL journal with full syncs, so each write is atomic and durable when the
// call returns. Every statement binds its values; no key or value ever becomes SQL text.
// A file this class creates is readable by the user alone (0600; SQLite gives its journal files the
// same mode). Any thread: calls are serialised by the database's own lock.
#pragma once

#include <sqlite3.h>

#include <cstdint>
#include <mutex>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "engine/kernel/Exceptions.h"

namespace engine {

class SettingsDatabase {
public:
    using Value = std::variant<std::int64_t, double, std::string>;

    // Thrown when the file is not an SQLite database or fails its integrity check: its contents
    // cannot be trusted, and the caller decides what becomes of the file.
    class Damaged : public IOException {
    public:
        using IOException::IOException;
    };

    // ":memory:" keeps everything in memory. Throws Damaged (see above), or engine::IOException
    // when the file cannot be opened or set up at all (a folder in its place, no write access).
    explicit SettingsDatabase(const std::string& path);
    ~SettingsDatabase();
    SettingsDatabase(const SettingsDatabase&) = delete;
    SettingsDatabase& operator=(const SettingsDatabase&) = delete;

    enum class Table { Settings, Secrets };

    // Writes throw engine::IOException when they fail.
    void Put(Table table, const std::string& key, const Value& value);
    bool Remove(Table table, const std::string& key);
    void Clear(Table table);
    // Nothing for a missing key, and also when the read fails (a page damaged after the file was
    // opened): that is logged as an error in the engine's log, by key name, and never thrown.
    std::optional<Value> Find(Table table, const std::string& key);
    // The keys of the table; empty, with a logged error, when the read fails.
    std::vector<std::string> Keys(Table table);

private:
    struct Statement;
    void Setup(const std::string& path);
    void Execute(const char* sql);
    [[noreturn]] void Fail(const std::string& what);

    sqlite3* _db = nullptr;
    std::mutex _lock;
};

}  // namespace engine

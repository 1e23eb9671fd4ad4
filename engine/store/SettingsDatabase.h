// The SQLite file behind StoredSettings and SecretStore: plain values by key in one table, sealed
// secrets in another. WAL journal with full syncs, so each write is atomic and durable when the
// call returns. Every statement binds its values; no key or value ever becomes SQL text.
// Any thread: calls are serialised by the database's own lock.
#pragma once

#include <sqlite3.h>

#include <cstdint>
#include <mutex>
#include <optional>
#include <string>
#include <variant>

namespace engine {

class SettingsDatabase {
public:
    using Value = std::variant<std::int64_t, double, std::string>;

    // ":memory:" keeps everything in memory. Throws engine::IOException when the file cannot be
    // opened or set up.
    explicit SettingsDatabase(const std::string& path);
    ~SettingsDatabase();
    SettingsDatabase(const SettingsDatabase&) = delete;
    SettingsDatabase& operator=(const SettingsDatabase&) = delete;

    enum class Table { Settings, Secrets };

    void Put(Table table, const std::string& key, const Value& value);
    std::optional<Value> Find(Table table, const std::string& key);
    bool Remove(Table table, const std::string& key);
    void Clear(Table table);

private:
    struct Statement;
    void Execute(const char* sql);
    [[noreturn]] void Fail(const std::string& what);

    sqlite3* _db = nullptr;
    std::mutex _lock;
};

}  // namespace engine

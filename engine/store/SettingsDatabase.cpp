#include "engine/store/SettingsDatabase.h"

#include "engine/kernel/Exceptions.h"

namespace engine {

// A prepared statement that finalises itself.
struct SettingsDatabase::Statement {
    sqlite3_stmt* handle = nullptr;
    Statement(SettingsDatabase& db, const char* sql) {
        if (sqlite3_prepare_v2(db._db, sql, -1, &handle, nullptr) != SQLITE_OK) db.Fail("prepare");
    }
    ~Statement() { sqlite3_finalize(handle); }
    void BindText(int index, const std::string& text) {
        sqlite3_bind_text(handle, index, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
    }
};

namespace {
const char* TableName(SettingsDatabase::Table table) {
    return table == SettingsDatabase::Table::Settings ? "settings" : "secrets";
}
}  // namespace

SettingsDatabase::SettingsDatabase(const std::string& path) {
    int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_FULLMUTEX;
    if (sqlite3_open_v2(path.c_str(), &_db, flags, nullptr) != SQLITE_OK) Fail("open");
    sqlite3_busy_timeout(_db, 5000);
    if (path != ":memory:") {
        Execute("PRAGMA journal_mode=WAL");
        Execute("PRAGMA synchronous=FULL");
    }
    // No declared type on `value`: SQLite keeps each value's own kind (integer, real, text).
    Execute("CREATE TABLE IF NOT EXISTS settings (key TEXT PRIMARY KEY NOT NULL, value)");
    Execute("CREATE TABLE IF NOT EXISTS secrets (key TEXT PRIMARY KEY NOT NULL, value)");
}

SettingsDatabase::~SettingsDatabase() { sqlite3_close_v2(_db); }

void SettingsDatabase::Fail(const std::string& what) {
    std::string message = _db ? sqlite3_errmsg(_db) : "out of memory";
    throw IOException("Stored settings: " + what + " failed: " + message);
}

void SettingsDatabase::Execute(const char* sql) {
    char* error = nullptr;
    if (sqlite3_exec(_db, sql, nullptr, nullptr, &error) != SQLITE_OK) {
        std::string message = error ? error : "unknown error";
        sqlite3_free(error);
        throw IOException("Stored settings: " + message);
    }
}

void SettingsDatabase::Put(Table table, const std::string& key, const Value& value) {
    std::lock_guard<std::mutex> guard(_lock);
    // The table name comes from the enum above, never from a caller.
    std::string sql = std::string("INSERT INTO ") + TableName(table) +
                      " (key, value) VALUES (?1, ?2) ON CONFLICT(key) DO UPDATE SET value = excluded.value";
    Statement statement(*this, sql.c_str());
    statement.BindText(1, key);
    if (const auto* number = std::get_if<std::int64_t>(&value)) {
        sqlite3_bind_int64(statement.handle, 2, *number);
    } else if (const auto* real = std::get_if<double>(&value)) {
        sqlite3_bind_double(statement.handle, 2, *real);
    } else {
        const auto& text = std::get<std::string>(value);
        if (table == Table::Secrets) {
            sqlite3_bind_blob(statement.handle, 2, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
        } else {
            statement.BindText(2, text);
        }
    }
    if (sqlite3_step(statement.handle) != SQLITE_DONE) Fail("write");
}

std::optional<SettingsDatabase::Value> SettingsDatabase::Find(Table table, const std::string& key) {
    std::lock_guard<std::mutex> guard(_lock);
    std::string sql = std::string("SELECT value FROM ") + TableName(table) + " WHERE key = ?1";
    Statement statement(*this, sql.c_str());
    statement.BindText(1, key);
    int step = sqlite3_step(statement.handle);
    if (step == SQLITE_DONE) return std::nullopt;
    if (step != SQLITE_ROW) Fail("read");
    switch (sqlite3_column_type(statement.handle, 0)) {
        case SQLITE_INTEGER: return Value(static_cast<std::int64_t>(sqlite3_column_int64(statement.handle, 0)));
        case SQLITE_FLOAT: return Value(sqlite3_column_double(statement.handle, 0));
        case SQLITE_NULL: return Value(std::string());
        default: {
            const void* data = sqlite3_column_blob(statement.handle, 0);
            int size = sqlite3_column_bytes(statement.handle, 0);
            return Value(std::string(static_cast<const char*>(data), data ? static_cast<std::size_t>(size) : 0));
        }
    }
}

bool SettingsDatabase::Remove(Table table, const std::string& key) {
    std::lock_guard<std::mutex> guard(_lock);
    std::string sql = std::string("DELETE FROM ") + TableName(table) + " WHERE key = ?1";
    Statement statement(*this, sql.c_str());
    statement.BindText(1, key);
    if (sqlite3_step(statement.handle) != SQLITE_DONE) Fail("delete");
    return sqlite3_changes(_db) > 0;
}

void SettingsDatabase::Clear(Table table) {
    std::lock_guard<std::mutex> guard(_lock);
    std::string sql = std::string("DELETE FROM ") + TableName(table);
    Statement statement(*this, sql.c_str());
    if (sqlite3_step(statement.handle) != SQLITE_DONE) Fail("delete");
}

}  // namespace engine

/*
 * Keeps two key-value tables behind one SQLite connection. Construction creates the file, opens
 * it, sets the journal mode, creates the tables and checks the pages, in that order; a failure on
 * the way closes the connection and is rethrown. Afterwards each public operation takes the lock,
 * prepares a statement and steps it, so the error that Fail reads belongs to that operation.
 * Failed writes throw, while failed reads are logged and give an empty result.
 */
#include "engine/store/SettingsDatabase.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "engine/kernel/Debug.h"

namespace engine {

// A prepared statement that finalises itself.
struct SettingsDatabase::Statement {
    sqlite3_stmt* handle = nullptr;
    Statement(SettingsDatabase& db, const char* sql) {
        // When this throws, the destructor does not run, but SQLite leaves the handle null after a
        // failed prepare, so nothing leaks.
        if (sqlite3_prepare_v2(db._db, sql, -1, &handle, nullptr) != SQLITE_OK) db.Fail("prepare");
    }
    // The public operations declare their statement after the lock guard, so it is finalised
    // before the lock is released.
    ~Statement() { sqlite3_finalize(handle); }
    void BindText(int index, const std::string& text) {
        // SQLITE_TRANSIENT makes SQLite copy the bytes, so the text need not outlive this call.
        // Parameter indexes start at 1, matching ?1 in the SQL.
        sqlite3_bind_text(handle, index, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
    }
};

namespace {

const char* TableName(SettingsDatabase::Table table) {
    return table == SettingsDatabase::Table::Settings ? "settings" : "secrets";
}

// SQLite reports a file that is not a database, or one whose pages do not hold together, with
// these codes; everything else (no access, a full disk, a folder in the way) is not the file's fault.
bool IsDamage(int code) {
    // The low byte of an extended code is its primary code: SQLITE_CORRUPT_INDEX is 779, and 779 &
    // 0xff gives 11, which is SQLITE_CORRUPT.
    int primary = code & 0xff;
    return primary == SQLITE_CORRUPT || primary == SQLITE_NOTADB;
}

// SQLite would create a missing file with the process's default mode (world-readable); creating it
// first, empty, makes it the user's alone. An empty file is a valid empty database.
void CreatePrivateFile(const std::string& path) {
    // O_EXCL lets this succeed only for a new file; an existing one is neither opened nor changed
    // here.
    int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd >= 0) {
        ::close(fd);
        return;
    }
    if (errno != EEXIST) {
        throw IOException("Stored settings: could not create '" + path + "': " + std::strerror(errno));
    }
    // The path exists already. stat follows links, so a link to a regular file passes, while a
    // folder or a device is refused before SQLite gets the path.
    struct stat info {};
    if (::stat(path.c_str(), &info) == 0 && !S_ISREG(info.st_mode)) {
        throw IOException("Stored settings: '" + path + "' is not a file");
    }
}

// Turns column 0 of the current row into the variant by the kind SQLite stored, so the statement
// must have just returned SQLITE_ROW. Text and blobs share the default branch and both come back
// as a string.
SettingsDatabase::Value ColumnValue(sqlite3_stmt* statement) {
    switch (sqlite3_column_type(statement, 0)) {
        case SQLITE_INTEGER: return static_cast<std::int64_t>(sqlite3_column_int64(statement, 0));
        case SQLITE_FLOAT: return sqlite3_column_double(statement, 0);
        case SQLITE_NULL: return std::string();
        default: {
            // The pointer belongs to the statement and lasts only until its next step or finalise,
            // so the bytes are copied into the string. A zero-length blob gives a null pointer,
            // for which the length is set to 0.
            const void* data = sqlite3_column_blob(statement, 0);
            int size = sqlite3_column_bytes(statement, 0);
            return std::string(static_cast<const char*>(data), data ? static_cast<std::size_t>(size) : 0);
        }
    }
}

}  // namespace

SettingsDatabase::SettingsDatabase(const std::string& path) {
    try {
        Setup(path);
    } catch (...) {
        // The destructor does not run for a constructor that throws.
        sqlite3_close_v2(_db);
        _db = nullptr;
        throw;
    }
}

// Called from the constructor alone, before another thread can reach the object, so it runs
// without the lock.
void SettingsDatabase::Setup(const std::string& path) {
    const bool inMemory = path == ":memory:";
    if (!inMemory) CreatePrivateFile(path);
    int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_FULLMUTEX;
    // SQLite normally hands back a connection even when opening fails; Fail reads its message, and
    // the constructor's handler closes it.
    if (sqlite3_open_v2(path.c_str(), &_db, flags, nullptr) != SQLITE_OK) Fail("open");
    // SQLite falls back to reading only when the file cannot be written; every later write would fail.
    if (sqlite3_db_readonly(_db, "main") == 1) throw IOException("Stored settings: '" + path + "' cannot be written");
    sqlite3_extended_result_codes(_db, 1);
    // A call that meets another connection's lock retries for up to 5000 milliseconds before it
    // fails as busy.
    sqlite3_busy_timeout(_db, 5000);
    if (!inMemory) {
        // SQLite opens files lazily, so content that is not a database usually shows up at this
        // first statement, where Execute turns it into Damaged.
        Execute("PRAGMA journal_mode=WAL");
        Execute("PRAGMA synchronous=FULL");
    }
    // No declared type on `value`: SQLite keeps each value's own kind (integer, real, text).
    Execute("CREATE TABLE IF NOT EXISTS settings (key TEXT PRIMARY KEY NOT NULL, value)");
    Execute("CREATE TABLE IF NOT EXISTS secrets (key TEXT PRIMARY KEY NOT NULL, value)");
    if (inMemory) return;
    // A file cut short or with damaged pages may still open; the check reads every page once.
    Statement check(*this, "PRAGMA quick_check(1)");
    // The argument 1 stops the check at the first problem, so the first row holds either "ok" or a
    // description of that problem.
    int step = sqlite3_step(check.handle);
    if (step != SQLITE_ROW) Fail("integrity check");
    const auto* result = reinterpret_cast<const char*>(sqlite3_column_text(check.handle, 0));
    std::string verdict = result ? result : "";
    if (verdict != "ok") throw Damaged("Stored settings: integrity check failed: " + verdict);
}

SettingsDatabase::~SettingsDatabase() { sqlite3_close_v2(_db); }

// Call this straight after the failing SQLite call and before another one on the connection,
// because it reads the connection's latest error. A null connection means SQLite could not
// allocate one.
void SettingsDatabase::Fail(const std::string& what) {
    std::string message = _db ? sqlite3_errmsg(_db) : "out of memory";
    std::string text = "Stored settings: " + what + " failed: " + message;
    if (_db && IsDamage(sqlite3_extended_errcode(_db))) throw Damaged(text);
    throw IOException(text);
}

void SettingsDatabase::Execute(const char* sql) {
    char* error = nullptr;
    int code = sqlite3_exec(_db, sql, nullptr, nullptr, &error);
    if (code != SQLITE_OK) {
        // SQLite allocated the error text, so it is copied into the message and then freed ahead
        // of both throws; freeing null does nothing.
        std::string message = "Stored settings: " + std::string(error ? error : sqlite3_errstr(code));
        sqlite3_free(error);
        if (IsDamage(code)) throw Damaged(message);
        throw IOException(message);
    }
}

void SettingsDatabase::Put(Table table, const std::string& key, const Value& value) {
    std::lock_guard<std::mutex> guard(_lock);
    // The table name comes from the enum above, never from a caller.
    std::string sql = std::string("INSERT INTO ") + TableName(table) +
                      " (key, value) VALUES (?1, ?2) ON CONFLICT(key) DO UPDATE SET value = excluded.value";
    // The key is the primary key, so a second Put under it replaces the value, and its kind too,
    // in the same row.
    Statement statement(*this, sql.c_str());
    statement.BindText(1, key);
    if (const auto* number = std::get_if<std::int64_t>(&value)) {
        sqlite3_bind_int64(statement.handle, 2, *number);
    } else if (const auto* real = std::get_if<double>(&value)) {
        sqlite3_bind_double(statement.handle, 2, *real);
    } else {
        const auto& text = std::get<std::string>(value);
        if (table == Table::Secrets) {
            // Sealed values are arbitrary bytes rather than text, so they are bound as a blob;
            // ColumnValue returns them as a string again.
            sqlite3_bind_blob(statement.handle, 2, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
        } else {
            statement.BindText(2, text);
        }
    }
    if (sqlite3_step(statement.handle) != SQLITE_DONE) Fail("write");
}

std::optional<SettingsDatabase::Value> SettingsDatabase::Find(Table table, const std::string& key) {
    std::lock_guard<std::mutex> guard(_lock);
    try {
        std::string sql = std::string("SELECT value FROM ") + TableName(table) + " WHERE key = ?1";
        Statement statement(*this, sql.c_str());
        statement.BindText(1, key);
        int step = sqlite3_step(statement.handle);
        // The primary key allows one row at most, so a single step decides: done at once means the
        // key is missing.
        if (step == SQLITE_DONE) return std::nullopt;
        if (step != SQLITE_ROW) Fail("read");
        return ColumnValue(statement.handle);
    } catch (const IOException& e) {
        // Damaged derives from IOException, so damage met while reading also ends here and not
        // with the caller.
        Debug::LogError(e.Message() + " (key '" + key + "'); the default is used.");
        return std::nullopt;
    }
}

std::vector<std::string> SettingsDatabase::Keys(Table table) {
    std::lock_guard<std::mutex> guard(_lock);
    std::vector<std::string> keys;
    try {
        std::string sql = std::string("SELECT key FROM ") + TableName(table) + " ORDER BY key";
        Statement statement(*this, sql.c_str());
        int step;
        while ((step = sqlite3_step(statement.handle)) == SQLITE_ROW) {
            const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement.handle, 0));
            // Taking the length from SQLite keeps a key whole even if it contains a zero byte.
            keys.emplace_back(text ? text : "", static_cast<std::size_t>(sqlite3_column_bytes(statement.handle, 0)));
        }
        if (step != SQLITE_DONE) Fail("read");
    } catch (const IOException& e) {
        Debug::LogError(e.Message() + " (the keys of " + TableName(table) + ")");
        // Drops the keys gathered before the failure, so a caller gets the full list or an empty
        // one.
        keys.clear();
    }
    return keys;
}

bool SettingsDatabase::Remove(Table table, const std::string& key) {
    std::lock_guard<std::mutex> guard(_lock);
    std::string sql = std::string("DELETE FROM ") + TableName(table) + " WHERE key = ?1";
    Statement statement(*this, sql.c_str());
    statement.BindText(1, key);
    if (sqlite3_step(statement.handle) != SQLITE_DONE) Fail("delete");
    // Read while the lock is still held, so the count is that of this delete: 1 if the key was
    // there, 0 if not.
    return sqlite3_changes(_db) > 0;
}

void SettingsDatabase::Clear(Table table) {
    std::lock_guard<std::mutex> guard(_lock);
    std::string sql = std::string("DELETE FROM ") + TableName(table);
    Statement statement(*this, sql.c_str());
    if (sqlite3_step(statement.handle) != SQLITE_DONE) Fail("delete");
}

}  // namespace engine

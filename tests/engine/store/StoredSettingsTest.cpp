/*
 * Exercises the settings store and the secret store against a real SQLite file and key file in a
 * temporary folder. Both stores are static and share one open and close, so the fixture opens them
 * before each test and closes them after it. Tests write values, reopen to force a read from disk,
 * and in some cases alter the database or the key file in between. A last test, without the
 * fixture, covers the state before any open.
 */
#include "engine/store/StoredSettings.h"

#include <gtest/gtest.h>

#include <sqlite3.h>
#include <sys/stat.h>

#include <algorithm>
#include <fstream>
#include <vector>

#include "engine/io/Directory.h"
#include "engine/io/File.h"
#include "engine/io/Path.h"
#include "engine/kernel/Debug.h"
#include "engine/store/SecretStore.h"
#include "tests/support/NetTestSupport.h"

using engine::SecretStore;
using engine::StoredSettings;

namespace {

class StoredSettingsTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The database gets a folder apart from the key file, so AllDatabaseBytes reads what
        // SQLite keeps and not the key.
        dataDir = Path("data");
        keyFile = Path("keys/settings.key");
        engine::Directory::CreateDirectory(dataDir);
        Open();
    }
    void TearDown() override {
        StoredSettings::Close();
        // A test's sink captures a local vector by reference; left in place, it would be called by
        // later tests after that vector is gone.
        engine::Debug::SetSink({});
    }
    void Open() { StoredSettings::Open(Database(), keyFile); }
    // Acts as a restart within one process: values read afterwards have to come from the files at
    // the same two paths.
    void Reopen() {
        StoredSettings::Close();
        Open();
    }
    std::string Path(const std::string& name) const { return engine::Path::Combine(folder.path(), name); }
    std::string Database() const { return engine::Path::Combine(dataDir, "settings.db"); }
    // Every byte SQLite keeps for the database: the file and its write-ahead log.
    std::string AllDatabaseBytes() const {
        std::string bytes;
        for (const auto& file : engine::Directory::GetFiles(dataDir)) bytes += engine::File::ReadAllText(file);
        return bytes;
    }
    // Damages one secret behind the store's back. The store is closed first and opened last,
    // because the damage is noticed on opening.
    void ChangeSealedByte(const std::string& key) {
        StoredSettings::Close();
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open(Database().c_str(), &db), SQLITE_OK);
        sqlite3_stmt* statement = nullptr;
        sqlite3_prepare_v2(db, "UPDATE secrets SET value = ?1 WHERE key = ?2", -1, &statement, nullptr);
        sqlite3_stmt* read = nullptr;
        sqlite3_prepare_v2(db, "SELECT value FROM secrets WHERE key = ?1", -1, &read, nullptr);
        sqlite3_bind_text(read, 1, key.c_str(), -1, SQLITE_TRANSIENT);
        ASSERT_EQ(sqlite3_step(read), SQLITE_ROW);
        // The blob is copied out before the statement is finalized, since SQLite frees the column
        // memory with it.
        std::string sealed(static_cast<const char*>(sqlite3_column_blob(read, 0)),
                           static_cast<std::size_t>(sqlite3_column_bytes(read, 0)));
        sqlite3_finalize(read);
        // Flips the lowest bit of the middle byte and keeps the length, so the value differs by a
        // single bit and is not merely cut short.
        sealed[sealed.size() / 2] ^= 0x01;
        sqlite3_bind_blob(statement, 1, sealed.data(), static_cast<int>(sealed.size()), SQLITE_TRANSIENT);
        sqlite3_bind_text(statement, 2, key.c_str(), -1, SQLITE_TRANSIENT);
        ASSERT_EQ(sqlite3_step(statement), SQLITE_DONE);
        sqlite3_finalize(statement);
        sqlite3_close(db);
        Open();
    }

    testsupport::TempFolder folder;
    std::string dataDir;
    std::string keyFile;
};

TEST_F(StoredSettingsTest, ValuesSurviveARestartWithTheirKinds) {
    std::string longText(200000, 'x');
    StoredSettings::SetString("ExternalVRApplicationsWindow.PROPERTY_CACHE_TIME", "1700000000000");
    StoredSettings::SetInt("CommentsButtonState", 1);
    StoredSettings::SetFloat("volume", 0.25f);
    StoredSettings::SetString("long", longText);
    StoredSettings::SetString("unicode", "Привет, 世界 🎧");
    // The key contains SQL; it comes back as an ordinary key below only if it is stored as data
    // and not run as part of a statement.
    StoredSettings::SetString("'; DROP TABLE settings; --", "quoted");
    Reopen();

    EXPECT_TRUE(StoredSettings::isOpen());
    EXPECT_EQ(StoredSettings::GetString("ExternalVRApplicationsWindow.PROPERTY_CACHE_TIME"), "1700000000000");
    EXPECT_EQ(StoredSettings::GetInt("CommentsButtonState"), 1);
    EXPECT_FLOAT_EQ(StoredSettings::GetFloat("volume"), 0.25f);
    EXPECT_EQ(StoredSettings::GetString("long"), longText);
    EXPECT_EQ(StoredSettings::GetString("unicode"), "Привет, 世界 🎧");
    EXPECT_EQ(StoredSettings::GetString("'; DROP TABLE settings; --"), "quoted");
    // Another kind, or no value, reads as the default.
    EXPECT_EQ(StoredSettings::GetInt("unicode", -7), -7);
    EXPECT_EQ(StoredSettings::GetString("CommentsButtonState", "none"), "none");
    EXPECT_EQ(StoredSettings::GetString("missing", "dflt"), "dflt");
    EXPECT_TRUE(StoredSettings::HasKey("CommentsButtonState"));

    StoredSettings::DeleteKey("CommentsButtonState");
    // "volume" held the float 0.25; a write of another kind takes over, and the integer 3 is what
    // survives the restart.
    StoredSettings::SetInt("volume", 3);
    Reopen();
    EXPECT_FALSE(StoredSettings::HasKey("CommentsButtonState"));
    EXPECT_EQ(StoredSettings::GetInt("volume"), 3);
}

TEST_F(StoredSettingsTest, SecretsAreSealedOnDiskAndReadableThroughTheStore) {
    const std::string token = "tok-3f9a7c1e5b2d48a6";
    const std::string credentials = "cred-8e1d2c3b4a596877";
    SecretStore::SetString("TokenProd", token);
    SecretStore::SetString("CorvalinCredentialsProd", credentials);
    // The store is still open, so recent writes may sit in the log and not yet in the main file.
    // The token is searched for again after the reopen, when the bytes may have moved.
    EXPECT_EQ(AllDatabaseBytes().find(token), std::string::npos);
    EXPECT_EQ(AllDatabaseBytes().find(credentials), std::string::npos);

    Reopen();
    EXPECT_EQ(AllDatabaseBytes().find(token), std::string::npos);
    EXPECT_EQ(SecretStore::GetString("TokenProd"), token);
    EXPECT_EQ(SecretStore::GetString("CorvalinCredentialsProd"), credentials);
    EXPECT_FALSE(StoredSettings::HasKey("TokenProd")) << "secrets are not plain settings";

    struct stat info {};
    ASSERT_EQ(::stat(keyFile.c_str(), &info), 0);
    // The mask drops the file type and leaves the permissions: a regular file's 0100600 becomes
    // 0600, read and write for the owner alone.
    EXPECT_EQ(info.st_mode & 0777, 0600u);
    SecretStore::DeleteKey("TokenProd");
    EXPECT_FALSE(SecretStore::HasKey("TokenProd"));
}

TEST_F(StoredSettingsTest, ATamperedOrForeignSecretReadsAsAbsent) {
    std::vector<std::string> warnings;
    // Set before the damage, because the warning counted below is raised by the reopen inside
    // ChangeSealedByte.
    engine::Debug::SetSink([&](engine::LogType, const std::string& line) { warnings.push_back(line); });
    SecretStore::SetString("TokenProd", "tok-secret-value");
    SecretStore::SetString("facebook_token", "fb-secret-value");
    ChangeSealedByte("TokenProd");
    EXPECT_FALSE(SecretStore::HasKey("TokenProd"));
    EXPECT_EQ(SecretStore::GetString("TokenProd", "none"), "none");
    // Secrets are sealed one by one: a damaged value does not take its neighbours with it.
    EXPECT_EQ(SecretStore::GetString("facebook_token"), "fb-secret-value");
    // Found when the store opened and said once then, not again on each read.
    EXPECT_EQ(std::count(warnings.begin(), warnings.end(),
                         "stored secrets could not be opened with this key; the device account signs in again"),
              1)
        << ::testing::PrintToString(warnings);
    // Both secrets contain "secret-value", so one search shows that no logged line repeats either
    // of them.
    for (const auto& line : warnings) EXPECT_EQ(line.find("secret-value"), std::string::npos);

    // A new key file (the old one lost): the sealed values no longer open.
    StoredSettings::Close();
    engine::File::Delete(keyFile);
    Open();
    // This secret was untouched and readable a moment ago, so the changed key alone makes it
    // absent.
    EXPECT_FALSE(SecretStore::HasKey("facebook_token"));
}

TEST_F(StoredSettingsTest, AKeyFileOthersCanReadIsNarrowed) {
    StoredSettings::Close();
    // 0644 adds read access for the group and others; the next Open has to take it away again.
    ASSERT_EQ(::chmod(keyFile.c_str(), 0644), 0);
    engine::Debug::SetSink([](engine::LogType, const std::string&) {});
    Open();
    struct stat info {};
    ASSERT_EQ(::stat(keyFile.c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0600u);
}

TEST_F(StoredSettingsTest, PagesDamagedWhileOpenAreLoggedReadErrorsThatGiveTheDefault) {
    // 300 values of 200 bytes are 60000 bytes, far more than one 4096-byte page, so the rows
    // spread over many pages that the noise can hit.
    for (int i = 0; i < 300; ++i) StoredSettings::SetString("key" + std::to_string(i), std::string(200, 'v'));
    StoredSettings::SetInt("count", 7);
    Reopen();  // folded into the file and checked whole
    // Proves the value is readable before the damage, so the default returned later is due to the
    // noise.
    ASSERT_EQ(StoredSettings::GetInt("count"), 7);
    std::vector<std::string> lines;
    engine::Debug::SetSink([&](engine::LogType, const std::string& line) { lines.push_back(line); });
    {
        // Everything after the first page (the header and the schema) turns to noise.
        std::fstream file(Database(), std::ios::in | std::ios::out | std::ios::binary);
        file.seekp(4096);
        std::string noise(64 * 1024, '\x5a');
        file.write(noise.data(), static_cast<std::streamsize>(noise.size()));
    }
    // Another connection's write (the header only) makes the store drop the pages it has cached.
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(Database().c_str(), &other), SQLITE_OK);
    // The user version is kept in the header on the first page, which the noise left alone, so
    // this write succeeds on a damaged file.
    ASSERT_EQ(sqlite3_exec(other, "PRAGMA user_version = 1", nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close(other);
    EXPECT_EQ(StoredSettings::GetInt("count", -1), -1);
    EXPECT_EQ(StoredSettings::GetString("key3", "default"), "default");
    EXPECT_FALSE(StoredSettings::HasKey("key5"));
    // Checked before lines[0] is used. That first line names 'count' because it is the first key
    // read after the damage.
    ASSERT_FALSE(lines.empty());
    EXPECT_NE(lines[0].find("database disk image is malformed (key 'count'); the default is used."), std::string::npos)
        << lines[0];
}

TEST(StoredSettingsMemoryTest, BeforeOpenValuesLiveInMemoryOnly) {
    // The store is static, so an earlier test in the same process could have left it open.
    StoredSettings::Close();
    EXPECT_FALSE(StoredSettings::isOpen());
    StoredSettings::SetString("k", "v");
    SecretStore::SetString("TokenProd", "t");
    EXPECT_EQ(StoredSettings::GetString("k"), "v");
    EXPECT_EQ(SecretStore::GetString("TokenProd"), "t");
    // Closing also drops values held in memory, although no file was ever opened for them here.
    StoredSettings::Close();
    EXPECT_FALSE(StoredSettings::HasKey("k"));
}

}  // namespace

// The engine's stored-settings store: string, integer and float values by key, kept across
// launches in an SQLite file in the data folder. Each write is atomic and durable when it returns,
// so Save() has nothing left to do. Keys and values may be any UTF-8 text of any length.
// A value has one kind: reading it as another kind gives the default (as does a missing key).
// Until the host opens the file, values live in memory only (fresh for each process), which is
// what tests of code that only reads and writes settings need.
// Any thread: calls are serialised; Open and Close belong to start-up and shutdown.
// Secrets never go here: they go through SecretStore.
#pragma once

#include <cstdint>
#include <string>

namespace engine {

class StoredSettings {
public:
    // Opens (creating when missing) the database file and the secrets' key file, which must lie
    // outside the database. Replaces whatever store was open. Throws engine::IOException.
    static void Open(const std::string& databasePath, const std::string& keyFilePath);
    // Closes the file; the store goes back to a fresh in-memory one.
    static void Close();
    static bool isOpen();

    static void SetString(const std::string& key, const std::string& value);
    static std::string GetString(const std::string& key, const std::string& defaultValue = "");
    static void SetInt(const std::string& key, int value);
    static int GetInt(const std::string& key, int defaultValue = 0);
    static void SetFloat(const std::string& key, float value);
    static float GetFloat(const std::string& key, float defaultValue = 0.0f);
    static bool HasKey(const std::string& key);
    static void DeleteKey(const std::string& key);
    // Removes every plain value (secrets stay).
    static void DeleteAll();
    static void Save() {}
};

}  // namespace engine

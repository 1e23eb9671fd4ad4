// Secrets (the session token, the device account's credentials, provider tokens) kept beside the
// stored settings, sealed with AES-256-GCM under the key file given to StoredSettings::Open (on
// Android the key would live in the platform's key store). Values never reach the database, a log
// line or an error text in the clear. A stored value that does not open (changed in the file,
// sealed under another key) reads as absent and is logged as such, by key name only.
// Any thread, like StoredSettings.
#pragma once

#include <string>

namespace engine {

class SecretStore {
public:
    static void SetString(const std::string& key, const std::string& value);
    static std::string GetString(const std::string& key, const std::string& defaultValue = "");
    // True when a value is stored under the key and opens.
    static bool HasKey(const std::string& key);
    static void DeleteKey(const std::string& key);
};

}  // namespace engine

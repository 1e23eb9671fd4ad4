// AES-256-GCM sealing of secret values under a key kept in its own file, outside the settings
// database. A sealed value is: version byte 1, a random 12-byte nonce, the cipher text, the 16-byte
// tag; the setting's key name is bound in as associated data, so a value copied under another name
// does not open. Any thread (no shared state besides the key bytes, fixed after construction).
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>

namespace engine {

class SecretCipher {
public:
    static constexpr std::size_t KEY_SIZE = 32;
    using Key = std::array<std::uint8_t, KEY_SIZE>;

    explicit SecretCipher(const Key& key) : _key(key) {}

    // A fresh random key (for a store that lives in memory only).
    static Key RandomKey();
    // Reads the key file, or creates it with a new random key when it does not exist. The file is
    // created with mode 0600 (its missing folders with 0700); an existing regular file that
    // others may read is narrowed to 0600 with a warning. Throws engine::IOException when the
    // file cannot be read or written, is not a regular file (a folder is never chmod'ed) or does
    // not hold exactly one key.
    static Key LoadOrCreateKeyFile(const std::string& path);

    std::string Seal(const std::string& plain, const std::string& name) const;
    // The plain text, or nothing when the value was changed, sealed under another key or name, or
    // is not a sealed value at all.
    std::optional<std::string> Open(const std::string& sealed, const std::string& name) const;

private:
    Key _key;
};

}  // namespace engine

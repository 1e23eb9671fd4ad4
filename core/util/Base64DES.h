// DES-CBC text encryption to Base64 under a password, with the key and IV from OpenSSL's
// EVP_BytesToKey (MD5, no salt, one iteration), the form `openssl enc -des-cbc -md md5 -nosalt`
// writes. DES comes from OpenSSL's legacy provider, loaded into a library context of our own so the
// process's default context stays as it is. Nothing in the app keeps a secret with it: secrets stay
// in the stored settings' sealed store. Any thread: no state beyond the provider context, which is
// made once.
#pragma once

#include <array>
#include <cstdint>
#include <string>

namespace corvalin {

class Base64DES {
public:
    struct KeyAndIV {
        std::array<std::uint8_t, 8> key{};
        std::array<std::uint8_t, 8> iv{};
    };

    // Standard Base64 (with "=" padding) of the encrypted UTF-8 text. An empty text throws
    // engine::ArgumentNullException naming "inStr".
    static std::string Encrypt(const std::string& inStr, const std::string& password);
    // The decrypted text as UTF-8; a byte-order mark at the start (UTF-8, UTF-16 or UTF-32) selects
    // the encoding and is dropped. Text that is not Base64 throws engine::FormatException; a wrong
    // password (the padding does not check) or a cut ciphertext throws engine::Exception.
    static std::string Decrypt(const std::string& inStr, const std::string& password);

    // Key = bytes 0-7 and IV = bytes 8-15 of MD5(UTF-8 password).
    static KeyAndIV DeriveKeyAndIV(const std::string& password);
};

}  // namespace corvalin

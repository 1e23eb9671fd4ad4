/*
 * Seals texts with AES-256-GCM and gets the key from a private file, made on first use. A sealed
 * text is a version byte, a nonce, the ciphertext and a tag; Seal writes that layout and Open
 * reads it back, so the two must change together. The name is authenticated but not stored, so
 * Open needs the same name and key that Seal had. A text that does not verify gives nothing, while
 * key file and generator failures throw.
 */
#include "engine/store/SecretCipher.h"

#include <fcntl.h>
#include <openssl/evp.h>
#include <openssl/rand.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <memory>

#include "engine/io/Directory.h"
#include "engine/io/Path.h"
#include "engine/kernel/Debug.h"
#include "engine/kernel/Exceptions.h"

namespace engine {
namespace {

// Open refuses any other value, so raising this makes texts already sealed unreadable unless Open
// learns both.
constexpr std::uint8_t VERSION = 1;
// OpenSSL's default nonce length for GCM; another length would have to be set on the context in
// both Seal and Open.
constexpr std::size_t NONCE_SIZE = 12;
constexpr std::size_t TAG_SIZE = 16;

using CipherContext = std::unique_ptr<EVP_CIPHER_CTX, decltype(&EVP_CIPHER_CTX_free)>;

CipherContext NewContext() {
    CipherContext context(EVP_CIPHER_CTX_new(), &EVP_CIPHER_CTX_free);
    if (!context) throw InvalidOperationException("Cannot create a cipher context.");
    return context;
}

const unsigned char* Bytes(const std::string& text) { return reinterpret_cast<const unsigned char*>(text.data()); }

[[noreturn]] void ThrowKeyFile(const std::string& what, const std::string& path) {
    throw IOException(what + " '" + path + "': " + std::strerror(errno));
}

// Works on the open descriptor, so the checks and the read concern one file even if the path is
// replaced meanwhile. The caller closes it.
SecretCipher::Key ReadKey(int fd, const std::string& path) {
    struct stat info {};
    if (::fstat(fd, &info) != 0) ThrowKeyFile("Could not read the key file", path);
    // Checked before anything else touches it: a folder (or a device) at the key path is never
    // read, and never has its mode changed.
    if (!S_ISREG(info.st_mode)) throw IOException("The key file '" + path + "' is not a regular file.");
    if (info.st_size != static_cast<off_t>(SecretCipher::KEY_SIZE)) {
        throw IOException("The key file '" + path + "' does not hold one key (" + std::to_string(info.st_size) +
                          " bytes, not " + std::to_string(SecretCipher::KEY_SIZE) + ").");
    }
    // The mask covers group and others: 0640 leaves 040 and enters, 0600 leaves 0.
    if ((info.st_mode & 077) != 0) {
        Debug::LogWarning("The key file '" + path + "' was readable by others; its mode is set to 0600.");
        ::fchmod(fd, 0600);
    }
    SecretCipher::Key key{};
    std::uint8_t extra = 0;
    ssize_t got = ::read(fd, key.data(), key.size());
    // The second read must find the end of the file, which catches one that grew after the size
    // check.
    if (got != static_cast<ssize_t>(key.size()) || ::read(fd, &extra, 1) != 0) {
        throw IOException("The key file '" + path + "' does not hold one key.");
    }
    return key;
}

}  // namespace

SecretCipher::Key SecretCipher::RandomKey() {
    Key key{};
    if (RAND_bytes(key.data(), static_cast<int>(key.size())) != 1) {
        throw InvalidOperationException("The random generator failed.");
    }
    return key;
}

SecretCipher::Key SecretCipher::LoadOrCreateKeyFile(const std::string& path) {
    std::string folder = Path::GetDirectoryName(path);
    if (!folder.empty()) Directory::CreatePrivateDirectory(folder);
    // O_EXCL lets only one creator succeed and never overwrites an existing key; losing the race
    // gives EEXIST and leads to the reading path below.
    int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd >= 0) {
        Key key = RandomKey();
        // The key is handed out only after it is flushed, since texts sealed with a lost key could
        // never be opened.
        bool ok = ::write(fd, key.data(), key.size()) == static_cast<ssize_t>(key.size()) && ::fsync(fd) == 0;
        ::close(fd);
        // A partial file left behind would be found by the next call and refused for its size.
        if (!ok) {
            ::unlink(path.c_str());
            ThrowKeyFile("Could not write the key file", path);
        }
        return key;
    }
    if (errno != EEXIST) ThrowKeyFile("Could not create the key file", path);
    // Non-blocking: a pipe put at the key path must not hang the open; regular files do not care.
    fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK);
    if (fd < 0) ThrowKeyFile("Could not open the key file", path);
    // ReadKey throws on a bad file, and the descriptor has no owner that would close it.
    try {
        Key key = ReadKey(fd, path);
        ::close(fd);
        return key;
    } catch (...) {
        ::close(fd);
        throw;
    }
}

std::string SecretCipher::Seal(const std::string& plain, const std::string& name) const {
    unsigned char nonce[NONCE_SIZE];
    // Drawn anew for each call, because GCM breaks down when a nonce repeats under one key.
    // Sealing the same text twice therefore gives different results.
    if (RAND_bytes(nonce, sizeof nonce) != 1) throw InvalidOperationException("The random generator failed.");
    CipherContext context = NewContext();
    // GCM ciphertext is as long as its text: 5 bytes seal to 1 + 12 + 5 + 16 = 34.
    std::string sealed(1 + NONCE_SIZE + plain.size() + TAG_SIZE, '\0');
    auto* out = reinterpret_cast<unsigned char*>(sealed.data());
    out[0] = VERSION;
    std::memcpy(out + 1, nonce, NONCE_SIZE);
    int length = 0;
    // The order matters: the name goes in first, with a null output marking it as authenticated
    // data, and the tag exists only after the final step.
    bool ok = EVP_EncryptInit_ex(context.get(), EVP_aes_256_gcm(), nullptr, _key.data(), nonce) == 1 &&
              EVP_EncryptUpdate(context.get(), nullptr, &length, Bytes(name), static_cast<int>(name.size())) == 1 &&
              EVP_EncryptUpdate(context.get(), out + 1 + NONCE_SIZE, &length, Bytes(plain),
                                static_cast<int>(plain.size())) == 1 &&
              EVP_EncryptFinal_ex(context.get(), out + 1 + NONCE_SIZE + length, &length) == 1 &&
              EVP_CIPHER_CTX_ctrl(context.get(), EVP_CTRL_GCM_GET_TAG, TAG_SIZE,
                                  out + 1 + NONCE_SIZE + plain.size()) == 1;
    if (!ok) throw InvalidOperationException("Sealing a secret failed.");
    return sealed;
}

std::optional<std::string> SecretCipher::Open(const std::string& sealed, const std::string& name) const {
    // The shortest valid input is 29 bytes, an empty text sealed; anything shorter would make the
    // subtraction below wrap around.
    if (sealed.size() < 1 + NONCE_SIZE + TAG_SIZE || static_cast<std::uint8_t>(sealed[0]) != VERSION) {
        return std::nullopt;
    }
    const auto* in = Bytes(sealed);
    std::size_t textSize = sealed.size() - 1 - NONCE_SIZE - TAG_SIZE;
    std::string plain(textSize, '\0');
    auto* out = reinterpret_cast<unsigned char*>(plain.data());
    unsigned char tag[TAG_SIZE];
    std::memcpy(tag, in + 1 + NONCE_SIZE + textSize, TAG_SIZE);
    CipherContext context = NewContext();
    int length = 0;
    // The final step compares the tag, so it must be set before then. Until that succeeds, the
    // decrypted bytes are unverified.
    bool ok = EVP_DecryptInit_ex(context.get(), EVP_aes_256_gcm(), nullptr, _key.data(), in + 1) == 1 &&
              EVP_DecryptUpdate(context.get(), nullptr, &length, Bytes(name), static_cast<int>(name.size())) == 1 &&
              EVP_DecryptUpdate(context.get(), out, &length, in + 1 + NONCE_SIZE, static_cast<int>(textSize)) == 1 &&
              EVP_CIPHER_CTX_ctrl(context.get(), EVP_CTRL_GCM_SET_TAG, TAG_SIZE, tag) == 1 &&
              EVP_DecryptFinal_ex(context.get(), out + length, &length) == 1;
    // A wrong key, another name and an altered byte all end here alike, and the decrypted bytes
    // are dropped.
    if (!ok) return std::nullopt;
    return plain;
}

}  // namespace engine

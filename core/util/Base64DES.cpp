/*
 * Turns text into Base64 ciphertext and back. Encrypting derives key and IV from the password,
 * runs DES-CBC and encodes the bytes; decrypting decodes the Base64, runs the same cipher routine
 * the other way and converts the plain bytes to UTF-8. Both directions derive the key afresh on
 * each call and share only the library context. A step that fails throws, so no partial result
 * reaches the caller.
 */
#include "core/util/Base64DES.h"

#include <openssl/evp.h>
#include <openssl/provider.h>

#include <algorithm>
#include <initializer_list>
#include <memory>
#include <vector>

#include "engine/kernel/Exceptions.h"
#include "engine/text/Utf8.h"

namespace corvalin {
namespace {

constexpr char ALPHABET[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

// The library context with the legacy provider (DES) and the default one (MD5, and what the legacy
// provider leans on). Made on first use, kept to the end of the run.
OSSL_LIB_CTX* LegacyContext() {
    // The language runs this initialiser once even when several threads arrive together. If it
    // throws, the static stays unset and the next call tries again.
    static OSSL_LIB_CTX* context = [] {
        OSSL_LIB_CTX* made = OSSL_LIB_CTX_new();
        if (!made || !OSSL_PROVIDER_load(made, "legacy") || !OSSL_PROVIDER_load(made, "default")) {
            throw engine::Exception("OpenSSL's legacy provider (DES) is not available");
        }
        return made;
    }();
    return context;
}

// Two overloads let one deleter serve both handle types, and the handles are freed on the throwing
// paths too.
struct CipherDeleter {
    void operator()(EVP_CIPHER* cipher) const { EVP_CIPHER_free(cipher); }
    void operator()(EVP_CIPHER_CTX* context) const { EVP_CIPHER_CTX_free(context); }
};

std::vector<std::uint8_t> RunDes(const std::vector<std::uint8_t>& input, const std::string& password, bool encrypt) {
    // Fetched from the private context because the default provider has no single DES.
    std::unique_ptr<EVP_CIPHER, CipherDeleter> cipher(EVP_CIPHER_fetch(LegacyContext(), "DES-CBC", nullptr));
    std::unique_ptr<EVP_CIPHER_CTX, CipherDeleter> context(EVP_CIPHER_CTX_new());
    if (!cipher || !context) throw engine::Exception("DES-CBC is not available");
    const Base64DES::KeyAndIV derived = Base64DES::DeriveKeyAndIV(password);
    if (EVP_CipherInit_ex2(context.get(), cipher.get(), derived.key.data(), derived.iv.data(), encrypt ? 1 : 0,
                           nullptr) != 1) {
        throw engine::Exception("DES-CBC could not be set up");
    }
    // Padding adds 1 to 8 bytes, so the output can outgrow the input: 16 bytes of text become 24.
    std::vector<std::uint8_t> output(input.size() + 16);
    int written = 0;
    int last = 0;
    // The final call writes behind what the update wrote. When encrypting it emits the padded last
    // block; when decrypting it checks the padding and strips it.
    if (EVP_CipherUpdate(context.get(), output.data(), &written, input.data(), static_cast<int>(input.size())) != 1 ||
        EVP_CipherFinal_ex(context.get(), output.data() + written, &last) != 1) {
        throw engine::Exception(encrypt ? "DES-CBC encryption failed" : "Padding is invalid and cannot be removed.");
    }
    // Cuts the spare room off. Encrypting 5 bytes gives written = 0 and last = 8, so 8 bytes
    // remain.
    output.resize(static_cast<std::size_t>(written + last));
    return output;
}

std::string ToBase64(const std::vector<std::uint8_t>& bytes) {
    std::string out;
    // Rounds up to whole groups of three: 8 bytes need 12 characters.
    out.reserve((bytes.size() + 2) / 3 * 4);
    for (std::size_t i = 0; i < bytes.size(); i += 3) {
        const std::size_t n = std::min<std::size_t>(3, bytes.size() - i);
        // Bytes absent from a short last group stay as zero bits. The single byte 0x4D gives
        // sextets 19 and 16, written "TQ==".
        std::uint32_t block = static_cast<std::uint32_t>(bytes[i]) << 16;
        if (n > 1) block |= static_cast<std::uint32_t>(bytes[i + 1]) << 8;
        if (n > 2) block |= bytes[i + 2];
        out += ALPHABET[(block >> 18) & 63];
        out += ALPHABET[(block >> 12) & 63];
        out += n > 1 ? ALPHABET[(block >> 6) & 63] : '=';
        out += n > 2 ? ALPHABET[block & 63] : '=';
    }
    return out;
}

// The inverse of ALPHABET. Everything else gives -1, including "=", whitespace and line breaks, so
// the decoder rejects those outside the trailing padding.
int SextetOf(char c) {
    if (c >= 'A' && c <= 'Z') return c - 'A';
    if (c >= 'a' && c <= 'z') return c - 'a' + 26;
    if (c >= '0' && c <= '9') return c - '0' + 52;
    if (c == '+') return 62;
    if (c == '/') return 63;
    return -1;
}

std::vector<std::uint8_t> FromBase64(const std::string& text) {
    const engine::FormatException invalid(
        "The input is not a valid Base-64 string as it contains a non-base 64 character, more than two padding "
        "characters, or an illegal character among the padding characters.");
    // Besides rejecting cut text, this ensures that a non-empty text has at least four characters,
    // which the look at the second last one below relies on.
    if (text.size() % 4 != 0) throw invalid;
    std::size_t padding = 0;
    if (!text.empty() && text.back() == '=') padding = text[text.size() - 2] == '=' ? 2 : 1;
    std::vector<std::uint8_t> out;
    out.reserve(text.size() / 4 * 3);
    for (std::size_t i = 0; i < text.size(); i += 4) {
        std::uint32_t block = 0;
        for (std::size_t k = 0; k < 4; ++k) {
            // Only the last one or two positions count as padding; in "TQ==" these are positions 2
            // and 3, and they add zero bits.
            const bool padded = i + k >= text.size() - padding;
            const int sextet = padded ? (text[i + k] == '=' ? 0 : -1) : SextetOf(text[i + k]);
            if (sextet < 0) throw invalid;
            block = (block << 6) | static_cast<std::uint32_t>(sextet);
        }
        out.push_back(static_cast<std::uint8_t>(block >> 16));
        out.push_back(static_cast<std::uint8_t>(block >> 8));
        out.push_back(static_cast<std::uint8_t>(block));
    }
    // Each "=" produced one zero byte too many: "TQ==" decodes to 4D 00 00 and keeps only 4D.
    out.resize(out.size() - padding);
    return out;
}

// Code units of width `unit` bytes (2 or 4), little or big endian, from `offset` on, to UTF-8.
std::string WideToUtf8(const std::vector<std::uint8_t>& bytes, std::size_t offset, int unit, bool bigEndian) {
    std::u32string scalars;
    auto read = [&](std::size_t at) {
        std::uint32_t value = 0;
        for (int b = 0; b < unit; ++b) {
            // Takes the most significant byte first in either order: little-endian 41 00 is read
            // from index 1 down to 0 and gives 0x0041.
            const std::uint32_t byte = bytes[at + static_cast<std::size_t>(bigEndian ? b : unit - 1 - b)];
            value = (value << 8) | byte;
        }
        return value;
    };
    const std::size_t step = static_cast<std::size_t>(unit);
    for (std::size_t at = offset; at + step <= bytes.size(); at += step) {
        std::uint32_t value = read(at);
        // A high surrogate joins the low one after it: D83D DE00 becomes 0x10000 + 0xF400 + 0x200
        // = 0x1F600. A surrogate without its partner is passed on unchanged.
        if (unit == 2 && value >= 0xD800 && value < 0xDC00 && at + 2 * step <= bytes.size()) {
            const std::uint32_t low = read(at + step);
            if (low >= 0xDC00 && low < 0xE000) {
                value = 0x10000 + ((value - 0xD800) << 10) + (low - 0xDC00);
                // Steps over the low half; the loop's own increment then passes the high half.
                at += step;
            }
        }
        scalars.push_back(static_cast<char32_t>(value));
    }
    // Leftover bytes too few for a whole unit become one replacement character instead of
    // vanishing.
    if ((bytes.size() - offset) % step != 0) scalars.push_back(engine::text::REPLACEMENT_CHARACTER);
    return engine::text::EncodeUtf8(scalars);
}

bool StartsWith(const std::vector<std::uint8_t>& bytes, std::initializer_list<std::uint8_t> prefix) {
    return bytes.size() >= prefix.size() && std::equal(prefix.begin(), prefix.end(), bytes.begin());
}

std::string ReadText(const std::vector<std::uint8_t>& bytes) {
    // Must come before the UTF-16 test, because the little-endian UTF-32 mark also begins with FF
    // FE and would be taken for UTF-16.
    if (StartsWith(bytes, {0xFF, 0xFE, 0x00, 0x00})) return WideToUtf8(bytes, 4, 4, false);
    if (StartsWith(bytes, {0x00, 0x00, 0xFE, 0xFF})) return WideToUtf8(bytes, 4, 4, true);
    if (StartsWith(bytes, {0xFF, 0xFE})) return WideToUtf8(bytes, 2, 2, false);
    if (StartsWith(bytes, {0xFE, 0xFF})) return WideToUtf8(bytes, 2, 2, true);
    // With no mark at all the bytes are read as UTF-8 from the start.
    const std::size_t offset = StartsWith(bytes, {0xEF, 0xBB, 0xBF}) ? 3 : 0;
    const std::string_view utf8(reinterpret_cast<const char*>(bytes.data()) + offset, bytes.size() - offset);
    return engine::text::EncodeUtf8(engine::text::DecodeUtf8(utf8));
}

}  // namespace

Base64DES::KeyAndIV Base64DES::DeriveKeyAndIV(const std::string& password) {
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    // The length check guards the two copies below, which read exactly 16 bytes of the digest.
    if (EVP_Digest(password.data(), password.size(), digest, &length, EVP_md5(), nullptr) != 1 || length != 16) {
        throw engine::Exception("MD5 is not available");
    }
    KeyAndIV derived;
    std::copy(digest, digest + 8, derived.key.begin());
    std::copy(digest + 8, digest + 16, derived.iv.begin());
    return derived;
}

std::string Base64DES::Encrypt(const std::string& inStr, const std::string& password) {
    // A std::string cannot be null, so the empty string takes the null argument's place.
    if (inStr.empty()) throw engine::ArgumentNullException("Value cannot be null.\nParameter name: inStr");
    // The bytes are encrypted as they stand and no byte-order mark is added. A text that itself
    // begins with one loses it when decrypted.
    return ToBase64(RunDes(std::vector<std::uint8_t>(inStr.begin(), inStr.end()), password, true));
}

std::string Base64DES::Decrypt(const std::string& inStr, const std::string& password) {
    return ReadText(RunDes(FromBase64(inStr), password, false));
}

}  // namespace corvalin

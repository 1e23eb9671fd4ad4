/*
 * The constructor shuffles the table S from the key, and Encode runs the generator on a copy of S,
 * XORing its output into the data in place. The text form wraps this between AsciiBytes and a
 * conversion back to ASCII.
 */
#include "core/util/RC4.h"

#include <utility>

#include "engine/kernel/Exceptions.h"
#include "engine/text/Utf8.h"

namespace corvalin {

RC4::RC4(std::span<const std::uint8_t> key) {
    if (key.empty() || key.size() > 256) throw engine::ArgumentException("Incorrect key");
    for (int i = 0; i < 256; ++i) S[static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(i);
    std::uint8_t j = 0;
    for (std::size_t i = 0; i < 256; ++i) {
        // j relies on wrapping modulo 256, and a short key is repeated by the modulo, which the
        // check above keeps from dividing by zero.
        j = static_cast<std::uint8_t>(j + S[i] + key[i % key.size()]);
        std::swap(S[i], S[j]);
    }
}

// The temporary byte vector lives until the delegated constructor returns, so the span stays
// valid; S keeps no reference to it.
RC4::RC4(const std::string& keyStr) : RC4(std::span<const std::uint8_t>(AsciiBytes(keyStr))) {}

void RC4::Encode(std::span<std::uint8_t> data) const {
    std::array<std::uint8_t, 256> w = S;
    std::uint8_t i = 0;
    std::uint8_t j = 0;
    for (std::uint8_t& d : data) {
        i = static_cast<std::uint8_t>(i + 1);
        j = static_cast<std::uint8_t>(j + w[i]);
        std::swap(w[i], w[j]);
        // The sum is computed as int and can reach 510, so the cast back to eight bits keeps the
        // index inside the table.
        d ^= w[static_cast<std::uint8_t>(w[i] + w[j])];
    }
}

std::string RC4::Encode(const std::string& data) const {
    std::vector<std::uint8_t> bytes = AsciiBytes(data);
    Encode(std::span<std::uint8_t>(bytes));
    std::string result(bytes.size(), '?');
    for (std::size_t k = 0; k < bytes.size(); ++k) {
        if (bytes[k] < 0x80) result[k] = static_cast<char>(bytes[k]);
    }
    return result;
}

std::vector<std::uint8_t> RC4::AsciiBytes(const std::string& text) {
    std::vector<std::uint8_t> bytes;
    bytes.reserve(text.size());
    for (char32_t c : engine::text::DecodeUtf8(text)) bytes.push_back(c < 0x80 ? static_cast<std::uint8_t>(c) : '?');
    return bytes;
}

}  // namespace corvalin

// The RC4 stream cipher over bytes, with ASCII text forms. The Youku source builds a parameter of
// its playlist address with it; it guards no secret. The keyed state is fixed at construction and
// every call starts from it again, so one object gives every call the same keystream and decoding is
// encoding. Any thread: Encode works on its own copy of the state.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace corvalin {

class RC4 {
public:
    // The key is 1 to 256 bytes; otherwise throws engine::ArgumentException "Incorrect key".
    explicit RC4(std::span<const std::uint8_t> key);
    // The key is the text's ASCII bytes (each character outside ASCII counts as "?").
    explicit RC4(const std::string& keyStr);

    // In place.
    void Encode(std::span<std::uint8_t> data) const;
    void Decode(std::span<std::uint8_t> data) const { Encode(data); }
    void Encode(std::vector<std::uint8_t>& data) const { Encode(std::span<std::uint8_t>(data)); }
    void Decode(std::vector<std::uint8_t>& data) const { Encode(std::span<std::uint8_t>(data)); }

    // The text's ASCII bytes through the cipher, read back as ASCII: every result byte of 0x80 or
    // more becomes "?", so decoding the result does not always give the text back.
    std::string Encode(const std::string& data) const;
    std::string Decode(const std::string& data) const { return Encode(data); }

    // UTF-8 text as ASCII bytes: one byte per character, "?" for each character outside ASCII.
    static std::vector<std::uint8_t> AsciiBytes(const std::string& text);

private:
    std::array<std::uint8_t, 256> S{};
};

}  // namespace corvalin

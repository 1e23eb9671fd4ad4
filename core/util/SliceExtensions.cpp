/*
 * Appends bytes or texts to the end of a caller's string and hands the same string back; the
 * string-returning forms run these appenders on a fresh one, so both ways give equal text.
 */
#include "core/util/SliceExtensions.h"

namespace corvalin {

std::string& SliceExtensions::AppendSlice(std::string& builder, const ArraySlice<std::uint8_t>& bytes) {
    builder.reserve(builder.size() + static_cast<std::size_t>(bytes.Length()));
    for (std::uint8_t byte : bytes) {
        if (byte < 0x80) {
            builder.push_back(static_cast<char>(byte));
        } else {
            // The top two bits go into the first byte and the low six into the second: 0xE9
            // becomes 0xC3 0xA9.
            builder.push_back(static_cast<char>(0xC0 | (byte >> 6)));
            builder.push_back(static_cast<char>(0x80 | (byte & 0x3F)));
        }
    }
    return builder;
}

std::string& SliceExtensions::AppendSlice(std::string& builder, const ArraySlice<std::string>& texts,
                                          const std::string& separator) {
    bool first = true;
    for (const std::string& text : texts) {
        // The flag decides, not the builder's length, since the builder may already hold earlier
        // text.
        if (!first) builder += separator;
        builder += text;
        first = false;
    }
    return builder;
}

std::string SliceExtensions::AsString(const ArraySlice<std::uint8_t>& bytes) {
    std::string text;
    return AppendSlice(text, bytes);
}

std::string SliceExtensions::Join(const ArraySlice<std::string>& texts, const std::string& separator) {
    std::string text;
    return AppendSlice(text, texts, separator);
}

}  // namespace corvalin

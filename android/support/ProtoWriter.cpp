/*
 * Appends fields to one byte buffer as a tag followed by the value, in the order of the calls.
 */
#include "android/support/ProtoWriter.h"

namespace android_side {

// Seven bits a byte, lowest first, with the top bit set while more follow: 300 becomes AC 02.
void ProtoWriter::Varint(std::uint64_t value) {
    while (value >= 0x80) {
        _bytes.push_back(static_cast<std::uint8_t>(value | 0x80));
        value >>= 7;
    }
    _bytes.push_back(static_cast<std::uint8_t>(value));
}

// The wire type fills the low three bits: field 2 with type 2 gives 0x12.
void ProtoWriter::Tag(int field, int wireType) {
    Varint((static_cast<std::uint64_t>(field) << 3) | static_cast<std::uint64_t>(wireType));
}

ProtoWriter& ProtoWriter::Int64(int field, std::int64_t value) {
    if (value == 0) return *this;
    Tag(field, 0);
    Varint(static_cast<std::uint64_t>(value));
    return *this;
}

ProtoWriter& ProtoWriter::Int32(int field, std::int32_t value) {
    // Negative int32 values are sign-extended to ten bytes on the wire.
    return Int64(field, static_cast<std::int64_t>(value));
}

ProtoWriter& ProtoWriter::Bool(int field, bool value) {
    if (!value) return *this;
    Tag(field, 0);
    Varint(1);
    return *this;
}

ProtoWriter& ProtoWriter::String(int field, std::string_view value) {
    if (value.empty()) return *this;
    Tag(field, 2);
    Varint(value.size());
    _bytes.insert(_bytes.end(), value.begin(), value.end());
    return *this;
}

// No check for empty here: an empty entry still writes its tag and a zero length, so repeated
// entries keep their count.
ProtoWriter& ProtoWriter::Message(int field, const std::vector<std::uint8_t>& encoded) {
    Tag(field, 2);
    Varint(encoded.size());
    _bytes.insert(_bytes.end(), encoded.begin(), encoded.end());
    return *this;
}

}  // namespace android_side

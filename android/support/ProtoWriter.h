// Writes proto3 wire format by field number, for the messages the Java side hands to the app as
// bytes. Scalar and string fields equal to their default are not written, as proto3 requires;
// sub-messages and repeated entries are written whenever they are added.
// Threads: a plain value; one writer per message.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

namespace android_side {

class ProtoWriter {
public:
    ProtoWriter& Int64(int field, std::int64_t value);
    ProtoWriter& Int32(int field, std::int32_t value);
    ProtoWriter& Enum(int field, std::int32_t value) { return Int32(field, value); }
    ProtoWriter& Bool(int field, bool value);
    ProtoWriter& String(int field, std::string_view value);
    // A present sub-message (also when it is empty) or one entry of a repeated message field.
    ProtoWriter& Message(int field, const std::vector<std::uint8_t>& encoded);

    const std::vector<std::uint8_t>& Bytes() const { return _bytes; }

private:
    void Tag(int field, int wireType);
    void Varint(std::uint64_t value);

    std::vector<std::uint8_t> _bytes;
};

}  // namespace android_side

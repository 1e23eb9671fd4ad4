#include "proto/AndroidMessages.h"

#include <google/protobuf/unknown_field_set.h>

#include <functional>

#include "engine/java/JavaValue.h"

namespace corvalin::proto {

namespace {

using google::protobuf::Descriptor;
using google::protobuf::FieldDescriptor;
using google::protobuf::Message;
using google::protobuf::Reflection;

// The runtime files a known field that arrives with another wire type among the unknown fields; the
// Java side never writes one, so such bytes are not this message.
bool HoldsMistypedKnownField(const Message& message) {
    const Descriptor* descriptor = message.GetDescriptor();
    const Reflection* reflection = message.GetReflection();
    const google::protobuf::UnknownFieldSet& unknown = reflection->GetUnknownFields(message);
    for (int i = 0; i < unknown.field_count(); ++i) {
        if (descriptor->FindFieldByNumber(unknown.field(i).number()) != nullptr) return true;
    }
    std::vector<const FieldDescriptor*> fields;
    reflection->ListFields(message, &fields);
    for (const FieldDescriptor* field : fields) {
        if (field->cpp_type() != FieldDescriptor::CPPTYPE_MESSAGE) continue;
        if (field->is_repeated()) {
            for (int i = 0, n = reflection->FieldSize(message, field); i < n; ++i) {
                if (HoldsMistypedKnownField(reflection->GetRepeatedMessage(message, field, i))) return true;
            }
        } else if (HoldsMistypedKnownField(reflection->GetMessage(message, field))) {
            return true;
        }
    }
    return false;
}

}  // namespace

void ParseAsRead(Message& message, std::span<const std::uint8_t> bytes) {
    message.Clear();
    if (bytes.size() > static_cast<std::size_t>(INT32_MAX)) {
        throw InvalidProtocolBufferException("The message is too large to parse.");
    }
    if (!message.ParseFromArray(bytes.data(), static_cast<int>(bytes.size()))) {
        message.Clear();
        throw InvalidProtocolBufferException("Protocol message is invalid: " + message.GetTypeName());
    }
}

void ParseInto(Message& message, std::span<const std::uint8_t> bytes) {
    ParseAsRead(message, bytes);
    if (HoldsMistypedKnownField(message)) {
        message.Clear();
        throw InvalidProtocolBufferException("Protocol message contained a field with a wrong wire type: " +
                                             message.GetTypeName());
    }
}

void ParseJavaInto(Message& message, const engine::java::JavaValue& bytes) {
    if (bytes.IsNull()) throw engine::ArgumentNullException("Value cannot be null. (Parameter 'data')");
    const Bytes data = bytes.AsBytes();
    ParseInto(message, std::span<const std::uint8_t>(data));
}

Bytes Serialize(const Message& message) {
    Bytes bytes(message.ByteSizeLong());
    if (!bytes.empty()) message.SerializeWithCachedSizesToArray(bytes.data());
    return bytes;
}

bool Equals(const Message& a, const Message& b) {
    // These messages have no maps, so their bytes are canonical: known fields in number order, then the
    // unknown ones as they came. Equal bytes are equal fields, unknown fields included.
    return a.GetDescriptor() == b.GetDescriptor() && Serialize(a) == Serialize(b);
}

std::size_t Hash(const Message& message) {
    const Bytes bytes = Serialize(message);
    return std::hash<std::string_view>{}(
        std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
}

}  // namespace corvalin::proto

/*
 * Reads, merges and prints messages; both reading paths end in DropUndeclaredFields. ParseInto
 * replaces the message through the shared runtime parse, while MergeFrom drives the stream itself
 * because that parse would first clear what the message holds.
 */
#include "proto/MessagingMessages.h"

#include <google/protobuf/io/coded_stream.h>
#include <google/protobuf/util/json_util.h>

namespace corvalin::messaging {

// A known field with another wire type counts as unknown here, so it is dropped, not rejected as
// in proto::ParseInto.
void ParseInto(google::protobuf::Message& message, std::span<const std::uint8_t> bytes) {
    proto::ParseAsRead(message, bytes);
    DropUndeclaredFields(message);
}

void MergeFrom(google::protobuf::Message& message, std::span<const std::uint8_t> bytes) {
    if (bytes.size() > static_cast<std::size_t>(INT32_MAX)) {
        throw InvalidProtocolBufferException("The message is too large to parse.");
    }
    google::protobuf::io::CodedInputStream input(bytes.data(), static_cast<int>(bytes.size()));
    // ConsumedEntireMessage also rejects input whose reading stopped at a stray end-group tag.
    const bool read = message.MergeFromCodedStream(&input) && input.ConsumedEntireMessage();
    // Runs before the throw, so even a partly merged message keeps no undeclared fields.
    DropUndeclaredFields(message);
    if (!read) throw InvalidProtocolBufferException("Protocol message is invalid: " + message.GetTypeName());
}

void DropUndeclaredFields(google::protobuf::Message& message) {
    message.DiscardUnknownFields();  // recursive: every nested message too
}

std::string ToDiagnosticString(const google::protobuf::Message& message) {
    std::string text;
    google::protobuf::util::JsonPrintOptions options;
    options.preserve_proto_field_names = false;  // JSON names; this schema's equal the field names
    if (!google::protobuf::util::MessageToJsonString(message, &text, options).ok()) {
        return "{ \"@error\": \"the message has no JSON form\" }";
    }
    return text;
}

}  // namespace corvalin::messaging

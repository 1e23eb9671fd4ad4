// The messaging service's messages (package corvalin.messaging: rooms, the room event stream, raw
// in-room payloads, user identity, the health check) and the operations the app uses on them beyond
// the generated classes. Unlike the Java side's records, a message never keeps what its schema does
// not declare: every parse here drops undeclared fields, nested messages included, so a message
// written again holds only its schema's fields. A message that came through a runtime parse the app
// does not drive (the gRPC runtime reading a call's messages) goes through DropUndeclaredFields as it
// is taken over.
// Threads: messages are plain values; parse wherever the caller runs (the room subscriber parses on
// its own thread and hands the message to the main thread).
#pragma once

#include <cstdint>
#include <span>
#include <string>

#include "proto/AndroidMessages.h"
#include "proto/events.pb.h"
#include "proto/health.pb.h"
#include "proto/raw_event.pb.h"
#include "proto/room_info.pb.h"
#include "proto/rooms_list.pb.h"
#include "proto/user_info.pb.h"

namespace corvalin::messaging {

// Replaces `message` with the one `bytes` encode; 0 bytes give all defaults. Throws
// InvalidProtocolBufferException (truncated data, a broken length) and leaves the message empty.
void ParseInto(google::protobuf::Message& message, std::span<const std::uint8_t> bytes);

template <class Message>
Message Parse(std::span<const std::uint8_t> bytes) {
    Message message;
    ParseInto(message, bytes);
    return message;
}

// Reads `bytes` over what `message` holds: scalars read replace, message fields merge, repeated
// fields append, a oneof member read replaces the held case. On a throw the message may hold part of
// the bytes.
void MergeFrom(google::protobuf::Message& message, std::span<const std::uint8_t> bytes);

void DropUndeclaredFields(google::protobuf::Message& message);

// The message in the proto3 JSON form (fields under their JSON names, defaults left out, 64-bit
// numbers as strings, enums by name), for log lines and test failures.
std::string ToDiagnosticString(const google::protobuf::Message& message);

using proto::Bytes;
using proto::Equals;
using proto::Hash;
using proto::Serialize;

}  // namespace corvalin::messaging

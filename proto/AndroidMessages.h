// The Java side's records (installed applications, photo buckets and images, local videos and the
// projection verdict) under their schema names, and the one way bytes from the Java side become one of them.
// Threads: messages are plain values; parse wherever the caller runs (the gallery bridge on a worker
// task, the rest on the main thread).
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "engine/kernel/Exceptions.h"
#include "proto/AndroidMessagesFwd.h"
#include "proto/external_applications.pb.h"
#include "proto/local-video.pb.h"
#include "proto/photo-gallery.pb.h"

namespace engine::java {
class JavaValue;
}

namespace corvalin {

// Bytes that are not a valid encoding of the expected message: truncated data, a broken length, or a
// known field sent with another wire type. Nothing of the message is kept.
class InvalidProtocolBufferException : public engine::IOException {
public:
    using engine::IOException::IOException;
    std::string TypeName() const override { return "Google.Protobuf.InvalidProtocolBufferException"; }
};

namespace proto {

using Bytes = std::vector<std::uint8_t>;

// Replaces `message` with the one `bytes` encode; 0 bytes give all defaults. Fields of unknown numbers
// stay with the message and are written out again. Throws InvalidProtocolBufferException.
void ParseInto(google::protobuf::Message& message, std::span<const std::uint8_t> bytes);

// Replaces `message` with what the runtime reads from `bytes`: fields of unknown numbers, and known
// ones sent with another wire type, are kept aside as unknown fields. Truncated data or a broken
// length throws InvalidProtocolBufferException and leaves the message empty.
void ParseAsRead(google::protobuf::Message& message, std::span<const std::uint8_t> bytes);

template <class Message>
Message Parse(std::span<const std::uint8_t> bytes) {
    Message message;
    ParseInto(message, bytes);
    return message;
}

// A byte array handed over by the Java side: null is an engine::ArgumentNullException.
void ParseJavaInto(google::protobuf::Message& message, const engine::java::JavaValue& bytes);

template <class Message>
Message ParseJava(const engine::java::JavaValue& bytes) {
    Message message;
    ParseJavaInto(message, bytes);
    return message;
}

Bytes Serialize(const google::protobuf::Message& message);

// Field-wise equality, unknown fields included, and a hash that agrees with it.
bool Equals(const google::protobuf::Message& a, const google::protobuf::Message& b);
std::size_t Hash(const google::protobuf::Message& message);

}  // namespace proto
}  // namespace corvalin

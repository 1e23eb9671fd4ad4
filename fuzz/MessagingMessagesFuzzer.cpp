// Bytes from the messaging service as any of its messages: a parse either fails or gives a message
// that holds no undeclared field and whose bytes, written and read again, are the same message; its
// diagnostic text can always be made.
#include "fuzz/FuzzSupport.h"
#include "proto/MessagingMessages.h"

namespace {

namespace msg = corvalin::messaging;

template <class Message>
void RoundTrip(std::span<const std::uint8_t> bytes) {
    Message message;
    try {
        msg::ParseInto(message, bytes);
    } catch (const corvalin::InvalidProtocolBufferException&) {
        fuzzsupport::FuzzCheck(msg::Serialize(message).empty(), "a refused parse leaves nothing");
        return;
    }
    const msg::Bytes written = msg::Serialize(message);
    Message asRead;
    corvalin::proto::ParseAsRead(asRead, written);
    fuzzsupport::FuzzCheck(asRead.GetReflection()->GetUnknownFields(asRead).empty(),
                           "a parsed message keeps no undeclared field");
    fuzzsupport::FuzzCheck(msg::Equals(message, msg::Parse<Message>(written)), "a written message reads back the same");
    (void)msg::ToDiagnosticString(message);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const auto bytes = fuzzsupport::Bytes(data, size);
    RoundTrip<msg::RoomEvent>(bytes);
    RoundTrip<msg::RawMessage>(bytes);
    RoundTrip<msg::GetRoomInfoResponse>(bytes);
    RoundTrip<msg::GetRoomsListResponse>(bytes);
    RoundTrip<msg::HealthCheckResponse>(bytes);
    return 0;
}

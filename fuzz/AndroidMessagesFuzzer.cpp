// Bytes handed over by the Java side as any of its messages: a parse either fails whole or
// gives a message whose bytes, written and read again, are the same message (unknown fields kept).
#include "fuzz/FuzzSupport.h"
#include "proto/AndroidMessages.h"

namespace {

template <class Message>
void RoundTrip(std::span<const std::uint8_t> bytes) {
    Message message;
    try {
        corvalin::proto::ParseInto(message, bytes);
    } catch (const corvalin::InvalidProtocolBufferException&) {
        fuzzsupport::FuzzCheck(corvalin::proto::Serialize(message).empty(), "a refused parse leaves nothing");
        return;
    }
    const corvalin::proto::Bytes written = corvalin::proto::Serialize(message);
    const Message again = corvalin::proto::Parse<Message>(written);
    fuzzsupport::FuzzCheck(corvalin::proto::Equals(message, again), "a written message reads back the same");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const auto bytes = fuzzsupport::Bytes(data, size);
    RoundTrip<corvalin::AppItemList>(bytes);
    RoundTrip<corvalin::AppItem>(bytes);
    RoundTrip<corvalin::BucketInfoDataList>(bytes);
    RoundTrip<corvalin::ImageInfoDataList>(bytes);
    RoundTrip<corvalin::ImageInfoData>(bytes);
    RoundTrip<corvalin::LocalVideoFileDataList>(bytes);
    RoundTrip<corvalin::LocalVideoFileData>(bytes);
    RoundTrip<corvalin::RecognizerResult>(bytes);
    return 0;
}

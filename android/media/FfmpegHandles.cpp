/*
 * Builds an opened FFmpeg decoder context from a stream's parameters, giving null at the first
 * step that fails.
 */
#include "android/media/FfmpegHandles.h"

namespace android_side::ffmpeg {

Codec OpenDecoder(const AVStream& stream) {
    const AVCodec* decoder = avcodec_find_decoder(stream.codecpar->codec_id);
    if (!decoder) return nullptr;
    Codec codec(avcodec_alloc_context3(decoder));
    if (!codec || avcodec_parameters_to_context(codec.get(), stream.codecpar) < 0) return nullptr;
    codec->thread_count = 1;
    // Tells the decoder in which unit the packets' timestamps count.
    codec->pkt_timebase = stream.time_base;
    if (avcodec_open2(codec.get(), decoder, nullptr) < 0) return nullptr;
    return codec;
}

}  // namespace android_side::ffmpeg

/*
 * Reads a local video's duration, title and a small RGBA thumbnail through FFmpeg. Read opens the
 * file and its stream information, then PictureAtOneSecond seeks, decodes up to the wanted frame
 * and hands it to Scale. Failing to open or analyse the file gives no result at all, while a
 * failed thumbnail only leaves that field empty. The FFmpeg objects made here are held by
 * unique_ptrs whose deleters call the matching free function, so early returns release them.
 */
#include "android/support/VideoProbe.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/dict.h>
#include <libavutil/imgutils.h>
#include <libswscale/swscale.h>
}

#include <memory>

namespace android_side {

namespace {

struct FormatCloser {
    void operator()(AVFormatContext* context) const { avformat_close_input(&context); }
};
struct CodecFreer {
    void operator()(AVCodecContext* context) const { avcodec_free_context(&context); }
};
struct FrameFreer {
    void operator()(AVFrame* frame) const { av_frame_free(&frame); }
};
struct PacketFreer {
    void operator()(AVPacket* packet) const { av_packet_free(&packet); }
};
struct ScalerFreer {
    void operator()(SwsContext* context) const { sws_freeContext(context); }
};

using Format = std::unique_ptr<AVFormatContext, FormatCloser>;
using Codec = std::unique_ptr<AVCodecContext, CodecFreer>;
using Frame = std::unique_ptr<AVFrame, FrameFreer>;
using Packet = std::unique_ptr<AVPacket, PacketFreer>;

constexpr double THUMBNAIL_AT_SECONDS = 1.0;

std::optional<RgbaImage> Scale(const AVFrame& frame) {
    if (frame.width <= 0 || frame.height <= 0 ||
        static_cast<std::int64_t>(frame.width) * frame.height > VideoProbe::MAX_PICTURE_PIXELS) {
        return std::nullopt;
    }
    RgbaImage image;
    image.width = VideoProbe::THUMBNAIL_WIDTH;
    // Keeps the aspect ratio, rounded to the nearest row and at least 1: for a width of 320, a
    // 1280 x 720 frame gives (720 x 320 + 640) / 1280 = 180 rows.
    image.height = static_cast<std::int32_t>(
        std::max<std::int64_t>(1, (static_cast<std::int64_t>(frame.height) * image.width + frame.width / 2) / frame.width));
    std::unique_ptr<SwsContext, ScalerFreer> scaler(
        sws_getContext(frame.width, frame.height, static_cast<AVPixelFormat>(frame.format), image.width, image.height,
                       AV_PIX_FMT_RGBA, SWS_BILINEAR, nullptr, nullptr, nullptr));
    if (!scaler) return std::nullopt;
    image.pixels.resize(static_cast<std::size_t>(image.width) * image.height * 4);
    std::uint8_t* planes[4] = {image.pixels.data(), nullptr, nullptr, nullptr};
    int strides[4] = {image.width * 4, 0, 0, 0};
    if (sws_scale(scaler.get(), frame.data, frame.linesize, 0, frame.height, planes, strides) != image.height) {
        return std::nullopt;
    }
    return image;
}

// The picture shown at 1 s: the first decoded frame at or after it, else the last one decoded.
std::optional<RgbaImage> PictureAtOneSecond(AVFormatContext& format) {
    const int index = av_find_best_stream(&format, AVMEDIA_TYPE_VIDEO, -1, -1, nullptr, 0);
    if (index < 0) return std::nullopt;
    AVStream* stream = format.streams[index];
    const AVCodec* decoder = avcodec_find_decoder(stream->codecpar->codec_id);
    if (!decoder) return std::nullopt;
    Codec codec(avcodec_alloc_context3(decoder));
    if (!codec || avcodec_parameters_to_context(codec.get(), stream->codecpar) < 0 ||
        avcodec_open2(codec.get(), decoder, nullptr) < 0) {
        return std::nullopt;
    }
    const double timeBase = av_q2d(stream->time_base);
    if (timeBase > 0) {
        // The seek target is in stream ticks: with a time base of 1/90000, 1 s is tick 90000.
        const auto target = static_cast<std::int64_t>(THUMBNAIL_AT_SECONDS / timeBase);
        // Asks for a key frame at or before the target, since decoding has to start from one. The
        // result is ignored: without a seek, frames are simply read from the current position.
        av_seek_frame(&format, index, target, AVSEEK_FLAG_BACKWARD);
    }
    Frame frame(av_frame_alloc());
    Frame last(av_frame_alloc());
    Packet packet(av_packet_alloc());
    if (!frame || !last || !packet) return std::nullopt;
    bool haveLast = false;
    auto takeFrames = [&]() -> bool {  // true once a frame at or after 1 s is in `last`
        while (avcodec_receive_frame(codec.get(), frame.get()) == 0) {
            // av_frame_move_ref does not release its destination, so the previous picture has to
            // be unreferenced first.
            av_frame_unref(last.get());
            av_frame_move_ref(last.get(), frame.get());
            haveLast = true;
            const std::int64_t pts = last->best_effort_timestamp;
            // A frame without a usable time is taken at once, as nothing could tell when 1 s is
            // reached; the 1 ms of slack accepts a time such as 0.9995 s.
            if (pts == AV_NOPTS_VALUE || timeBase <= 0 || pts * timeBase >= THUMBNAIL_AT_SECONDS - 1e-3) return true;
        }
        return false;
    };
    bool found = false;
    while (!found && av_read_frame(&format, packet.get()) >= 0) {
        if (packet->stream_index == index && avcodec_send_packet(codec.get(), packet.get()) >= 0) found = takeFrames();
        av_packet_unref(packet.get());
    }
    if (!found) {
        // A null packet puts the decoder in draining mode, which hands out frames it still held
        // back; a clip shorter than 1 s ends here with its last frame.
        avcodec_send_packet(codec.get(), nullptr);
        takeFrames();
    }
    return haveLast ? Scale(*last) : std::nullopt;
}

}  // namespace

std::optional<VideoProbe> VideoProbe::Read(const std::string& path) {
    av_log_set_level(AV_LOG_QUIET);
    AVFormatContext* raw = nullptr;
    if (avformat_open_input(&raw, path.c_str(), nullptr, nullptr) < 0) return std::nullopt;
    // Owned only from here: avformat_open_input frees the context itself when it fails.
    Format format(raw);
    if (avformat_find_stream_info(format.get(), nullptr) < 0) return std::nullopt;
    VideoProbe probe;
    // The container's duration is in microseconds, so 2500000 gives 2500 ms.
    if (format->duration != AV_NOPTS_VALUE && format->duration > 0) probe.durationMs = format->duration / 1000;
    if (const AVDictionaryEntry* title = av_dict_get(format->metadata, "title", nullptr, 0)) probe.title = title->value;
    probe.thumbnail = PictureAtOneSecond(*format);
    return probe;
}

}  // namespace android_side

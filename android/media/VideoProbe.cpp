/*
 * Opens a file through OpenFile, then either reads its declared layout or gathers length, title
 * and thumbnail. For the thumbnail the open file goes to PictureAtOneSecond, which seeks, decodes
 * and passes a single frame to Scale. Each step answers null on failure, and Read keeps the length
 * and title when only the picture fails.
 */
#include "android/media/VideoProbe.h"

extern "C" {
#include <libavutil/dict.h>
#include <libavutil/spherical.h>
#include <libavutil/stereo3d.h>
}

#include <cmath>
#include <memory>

#include "android/media/FfmpegHandles.h"
#include "android/media/MediaAddress.h"

namespace android_side {

namespace {

using namespace ffmpeg;

constexpr double THUMBNAIL_AT_SECONDS = 1.0;

std::optional<RgbaImage> Scale(const AVFrame& frame) {
    // Tested before the division by width and before swscale sees the frame; the 64-bit product
    // cannot overflow for two ints.
    if (frame.width <= 0 || frame.height <= 0 ||
        static_cast<std::int64_t>(frame.width) * frame.height > VideoProbe::MAX_PICTURE_PIXELS) {
        return std::nullopt;
    }
    RgbaImage image;
    image.width = VideoProbe::THUMBNAIL_WIDTH;
    // Keeps the aspect ratio, rounded to nearest: 1000 x 333 gives (333 * 320 + 500) / 1000 = 107.
    // A strip of 8000 x 10 would round to 0, so the height is at least 1.
    image.height = static_cast<std::int32_t>(
        std::max<std::int64_t>(1, (static_cast<std::int64_t>(frame.height) * image.width + frame.width / 2) / frame.width));
    Scaler scaler(
        sws_getContext(frame.width, frame.height, static_cast<AVPixelFormat>(frame.format), image.width, image.height,
                       AV_PIX_FMT_RGBA, SWS_BILINEAR, nullptr, nullptr, nullptr));
    if (!scaler) return std::nullopt;
    image.pixels.resize(static_cast<std::size_t>(image.width) * image.height * 4);
    std::uint8_t* planes[4] = {image.pixels.data(), nullptr, nullptr, nullptr};
    int strides[4] = {image.width * 4, 0, 0, 0};
    // swscale returns the rows it wrote; fewer than asked would leave part of the picture blank,
    // so it is dropped.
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
    // This is the size the stream declares, tested before a decoder is opened; Scale tests the
    // size of the decoded frame itself.
    if (stream->codecpar->width > MAX_PICTURE_SIDE || stream->codecpar->height > MAX_PICTURE_SIDE) return std::nullopt;
    Codec codec = OpenDecoder(*stream);
    if (!codec) return std::nullopt;
    const double timeBase = av_q2d(stream->time_base);
    if (timeBase > 0) {
        // Seeking counts in the stream's own ticks: a time base of 1/1000 makes the target 1000.
        // BACKWARD lands on a key frame at or before it, from which decoding can start. A failed
        // seek is ignored, and decoding goes on from where the file stands.
        const auto target = static_cast<std::int64_t>(THUMBNAIL_AT_SECONDS / timeBase);
        av_seek_frame(&format, index, target, AVSEEK_FLAG_BACKWARD);
    }
    Frame frame(av_frame_alloc());
    Frame last(av_frame_alloc());
    Packet packet(av_packet_alloc());
    if (!frame || !last || !packet) return std::nullopt;
    bool haveLast = false;
    auto takeFrames = [&]() -> bool {  // true once a frame at or after 1 s is in `last`
        while (avcodec_receive_frame(codec.get(), frame.get()) == 0) {
            // av_frame_move_ref overwrites its target without freeing it, so the older picture
            // must be let go first.
            av_frame_unref(last.get());
            av_frame_move_ref(last.get(), frame.get());
            haveLast = true;
            const std::int64_t pts = last->best_effort_timestamp;
            // A frame that cannot be placed in time is taken at once. The 1 ms of slack absorbs
            // rounding: tick 89999 at 1/90000 is 0.99999 s and counts as 1 s.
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
        // The null packet drains the decoder, which may hold back frames for reordering; a short
        // clip could otherwise lose its last pictures.
        avcodec_send_packet(codec.get(), nullptr);
        takeFrames();
    }
    return haveLast ? Scale(*last) : std::nullopt;
}

// The file opened and its streams found, with the file protocol alone.
Format OpenFile(const std::string& path) {
    av_log_set_level(AV_LOG_QUIET);
    AVFormatContext* raw = nullptr;
    AVDictionary* options = nullptr;
    av_dict_set(&options, "protocol_whitelist", MediaAddress::FILE_PROTOCOLS, 0);
    const int opened = avformat_open_input(&raw, MediaAddress::FileAddress(path).c_str(), nullptr, &options);
    // FFmpeg leaves unused options in the dictionary, so it is freed whether or not the file
    // opened. A failed open has already freed the context.
    av_dict_free(&options);
    if (opened < 0) return nullptr;
    Format format(raw);
    if (avformat_find_stream_info(format.get(), nullptr) < 0) return nullptr;
    return format;
}

// Nearest of the three coverages a spherical picture's horizontal bounds leave.
RecognizerResult::SphericalMode Coverage(const AVSphericalMapping& mapping) {
    if (mapping.projection != AV_SPHERICAL_EQUIRECTANGULAR_TILE) return RecognizerResult::ST360;
    // The bounds are fractions of the full width in units of 1/2^32. Left and right of 2^30 each
    // cut away half, leaving 180 degrees; 2^29 each leave 270. A tie goes to the wider coverage,
    // so 225 reads as 270.
    const double cut = (static_cast<double>(mapping.bound_left) + mapping.bound_right) / 4294967296.0;
    const double degrees = 360.0 * (1.0 - cut);
    if (std::abs(degrees - 180.0) < std::abs(degrees - 270.0)) return RecognizerResult::ST180;
    return std::abs(degrees - 270.0) < std::abs(degrees - 360.0) ? RecognizerResult::ST270 : RecognizerResult::ST360;
}

}  // namespace

std::optional<VideoProbe::Layout> VideoProbe::ReadLayout(const std::string& path) {
    Format format = OpenFile(path);
    if (!format) return std::nullopt;
    Layout layout;
    const int index = av_find_best_stream(format.get(), AVMEDIA_TYPE_VIDEO, -1, -1, nullptr, 0);
    // A file without a video track gives an empty layout, keeping null for files that did not
    // open.
    if (index < 0) return layout;
    AVStream* stream = format->streams[index];
    if (const auto* stereo = reinterpret_cast<const AVStereo3D*>(
            av_stream_get_side_data(stream, AV_PKT_DATA_STEREO3D, nullptr))) {
        switch (stereo->type) {
            case AV_STEREO3D_TOPBOTTOM: layout.stereoMode = RecognizerResult::VERTICAL; break;
            case AV_STEREO3D_SIDEBYSIDE:
            case AV_STEREO3D_SIDEBYSIDE_QUINCUNX: layout.stereoMode = RecognizerResult::HORIZONTAL; break;
            case AV_STEREO3D_2D: layout.stereoMode = RecognizerResult::MONO; break;
            default: break;
        }
    }
    if (const auto* spherical = reinterpret_cast<const AVSphericalMapping*>(
            av_stream_get_side_data(stream, AV_PKT_DATA_SPHERICAL, nullptr))) {
        layout.sphericalMode = Coverage(*spherical);
    }
    return layout;
}

std::optional<VideoProbe> VideoProbe::Read(const std::string& path) {
    Format format = OpenFile(path);
    if (!format) return std::nullopt;
    VideoProbe probe;
    // FFmpeg counts the container's duration in microseconds: 1500000 becomes 1500 ms.
    if (format->duration != AV_NOPTS_VALUE && format->duration > 0) probe.durationMs = format->duration / 1000;
    if (const AVDictionaryEntry* title = av_dict_get(format->metadata, "title", nullptr, 0)) probe.title = title->value;
    probe.thumbnail = PictureAtOneSecond(*format);
    return probe;
}

}  // namespace android_side

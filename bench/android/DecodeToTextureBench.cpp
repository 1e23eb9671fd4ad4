// The Java side's decoding module end to end: the 10 s 1280 x 720 clip of scripts/make-clips
// decoded by MediaDecoder and every picture shown (scaled to RGBA by swscale and posted to a
// texture-pool surface), the media clock moved one picture at a time as fast as the pictures come.
// The iteration time is the module's; "vs_bare" is its ratio to a bare libavformat + libavcodec +
// sws_scale loop over the same clip to the same RGBA size, measured in the same loop (goal: 1.2 or
// less). One warm-up round of both runs before the timed ones.
#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "android/external_texture/ExternalTexturesPoolWrapperObject.h"
#include "android/media/FfmpegHandles.h"
#include "android/media/MediaAddress.h"
#include "android/media/MediaDecoder.h"
#include "bench/BenchClips.h"

namespace {

using namespace android_side;
using Clock = std::chrono::steady_clock;

const std::string& Clip() {
    static const std::string clip = benchsupport::ClipsDir() + "/long720.mp4";
    return clip;
}

// Seconds the module takes from opening the clip to its end; the number of pictures shown.
double ThroughTheModule(ExternalTexturesPoolWrapperObject& pool, int& shown) {
    std::shared_ptr<ExternalTexturesPoolWrapperObject::Surface> surface;
    MediaDecoder::Source source;
    source.video = MediaAddress::FileAddress(Clip());
    source.protocols = MediaAddress::FILE_PROTOCOLS;
    MediaDecoder::Events events;
    events.surfaceFor = [&](int width, int height) { return surface = pool.CreateSurface(width, height); };
    const auto start = Clock::now();
    MediaDecoder decoder(source, events);
    while (!decoder.Prepared()) std::this_thread::yield();
    shown = 1;
    std::int64_t position = decoder.Position();
    while (!decoder.Ended()) {
        decoder.Advance(40);  // one picture of the 25 per second
        const std::int64_t now = decoder.Position();
        if (now != position) ++shown;
        position = now;
        if (decoder.Buffering()) std::this_thread::yield();
    }
    const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
    pool.ReleaseSurface(surface);
    return seconds;
}

// Seconds a plain decode and scale of every picture of the clip takes.
double BareLoop() {
    using namespace ffmpeg;
    const auto start = Clock::now();
    AVFormatContext* raw = nullptr;
    if (avformat_open_input(&raw, Clip().c_str(), nullptr, nullptr) < 0) return 0;
    Format format(raw);
    avformat_find_stream_info(format.get(), nullptr);
    const int index = av_find_best_stream(format.get(), AVMEDIA_TYPE_VIDEO, -1, -1, nullptr, 0);
    Codec codec = OpenDecoder(*format->streams[index]);
    Frame frame(av_frame_alloc());
    Packet packet(av_packet_alloc());
    Scaler scaler;
    std::vector<std::uint8_t> rgba;
    auto take = [&] {
        while (avcodec_receive_frame(codec.get(), frame.get()) == 0) {
            scaler.reset(sws_getCachedContext(scaler.release(), frame->width, frame->height,
                                              static_cast<AVPixelFormat>(frame->format), frame->width, frame->height,
                                              AV_PIX_FMT_RGBA, SWS_BILINEAR, nullptr, nullptr, nullptr));
            rgba.resize(static_cast<std::size_t>(frame->width) * frame->height * 4);
            std::uint8_t* planes[4] = {rgba.data(), nullptr, nullptr, nullptr};
            int strides[4] = {frame->width * 4, 0, 0, 0};
            sws_scale(scaler.get(), frame->data, frame->linesize, 0, frame->height, planes, strides);
            benchmark::DoNotOptimize(rgba.data());
        }
    };
    while (av_read_frame(format.get(), packet.get()) >= 0) {
        if (packet->stream_index == index && avcodec_send_packet(codec.get(), packet.get()) >= 0) take();
        av_packet_unref(packet.get());
    }
    avcodec_send_packet(codec.get(), nullptr);
    take();
    return std::chrono::duration<double>(Clock::now() - start).count();
}

void BM_DecodeToTexture(benchmark::State& state) {
    ExternalTexturesPoolWrapperObject pool;
    int shown = 0;
    ThroughTheModule(pool, shown);
    BareLoop();
    double moduleSeconds = 0;
    double bareSeconds = 0;
    for (auto _ : state) {
        const double seconds = ThroughTheModule(pool, shown);
        bareSeconds += BareLoop();
        moduleSeconds += seconds;
        state.SetIterationTime(seconds);
    }
    state.counters["vs_bare"] = bareSeconds > 0 ? moduleSeconds / bareSeconds : 0;
    state.counters["pictures"] = shown;
}

}  // namespace

BENCHMARK(BM_DecodeToTexture)->UseManualTime()->Unit(benchmark::kMillisecond)->MinTime(3.0);

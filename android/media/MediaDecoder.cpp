/*
 * Reads one or two addresses, each on its own thread, into shared queues of pictures and sound
 * lengths that the caller's clock uses up. An Input opens its address, then waits for room, reads
 * a packet, decodes it and queues the result under the state's lock. Progress decides under that
 * lock whether the start or a seek is complete, and Run acts on it after the lock is released.
 * Advance moves the position and shows the newest picture due. Seek empties the queues and raises
 * a generation number, by which the threads drop results of the old position.
 */
#include "android/media/MediaDecoder.h"

extern "C" {
#include <libavutil/channel_layout.h>
#include <libavutil/opt.h>
}

#include <algorithm>
#include <atomic>
#include <chrono>
#include <deque>
#include <limits>
#include <optional>
#include <thread>
#include <vector>

#include "android/media/FfmpegHandles.h"
#include "android/media/MediaAddress.h"

namespace android_side {

namespace {

// Decoded pictures are large, so few are held: at 25 pictures a second, 8 of them cover 320 ms.
constexpr std::size_t MAX_PICTURES = 8;
// An address with both tracks keeps reading while its sound is short, up to this many pictures.
constexpr std::size_t HARD_MAX_PICTURES = 48;
// Two seconds of sound, counted in samples per channel.
constexpr std::int64_t MAX_AUDIO_SAMPLES = 2 * MediaDecoder::SINK_RATE;
// The step back doubles from 1000 ms up to this value, so one seek goes back at most five times:
// 1000, 2000, 4000, 8000, 16000.
constexpr std::int64_t MAX_SEEK_BACKOFF_MS = 16000;
constexpr std::size_t MAX_PLAYLIST_BYTES = 1 << 20;

// The steady clock does not jump when the system time is changed, so deadlines built on it hold.
std::int64_t NowNs() {
    return std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

bool EndsWithNoCase(std::string text, const std::string& suffix) {
    text = text.substr(0, text.find_first_of("?#"));
    if (text.size() < suffix.size()) return false;
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
    return text.compare(text.size() - suffix.size(), suffix.size(), suffix) == 0;
}

struct Picture {
    ffmpeg::Frame frame;
    std::int64_t ptsMs = 0;
    std::int64_t endMs = 0;
};

// Sound is kept only as a start time and a sample count: it drives the clock, and the samples
// themselves are not queued.
struct AudioChunk {
    std::int64_t startMs = 0;
    std::int64_t samples = 0;
};

}  // namespace

// Shared by the caller and the input threads. Each Input holds a shared_ptr to it, so it stays
// alive for a thread that Stop had to detach.
struct MediaDecoder::State {
    Source source;
    Events events;
    // Set by Stop or by the first failure and never cleared. It is atomic because Interrupt and
    // the decode loops read it without the lock.
    std::atomic<bool> abort{false};

    // Guards the queues, flags and clock fields below, up to userSeek. It is not recursive, so
    // events and the locking getters must be called without it.
    mutable std::mutex lock;
    std::condition_variable changed;
    int inputsTotal = 0;
    int inputsOpen = 0;
    bool hasVideo = false;
    bool hasAudio = false;
    std::deque<Picture> pictures;
    std::deque<AudioChunk> audio;
    // Equals the sum of the samples in the audio chunks; every change to that queue must change
    // this too.
    std::int64_t audioBuffered = 0;
    bool videoEof = false;
    bool audioEof = false;
    std::int64_t videoEnd = 0;  // end time of the last picture decoded
    std::int64_t audioEnd = 0;
    std::int64_t position = 0;
    std::int64_t length = 0;
    bool prepared = false;
    // Ready and failed exclude each other: whichever comes first sets this, and later failures are
    // not sent.
    bool reported = false;  // ready or failed sent
    bool ended = false;
    bool starved = false;
    bool playWhenReady = true;
    // Counts over the whole life of the decoder; unlike clockSamples, a seek does not reset it.
    std::int64_t consumed = 0;
    std::int64_t clockBase = 0;        // position where the sample count of the clock began
    std::int64_t clockSamples = 0;     // samples consumed since clockBase
    std::int64_t sampleRemainder = 0;  // ms x rate not yet a whole sample
    // Raised by each Seek. An Input compares it with its own copy to learn of a new seek and to
    // recognise results that are out of date.
    std::uint64_t seekGen = 0;
    std::int64_t seekTarget = 0;
    bool seeking = false;
    // Tells a seek asked for by the caller, which is answered with the seeked event, from the
    // start offset, which is not.
    bool userSeek = false;

    // Separate from the main lock, so scaling a large picture does not hold up the queues and the
    // getters.
    std::mutex presentLock;
    std::shared_ptr<Surface> surface;
    ffmpeg::Scaler scaler;
    std::vector<std::uint8_t> rgba;

    std::vector<std::thread> threads;
    std::once_flag stopped;

    // Under `lock`: what has to happen outside it once a picture or samples came.
    struct Step {
        ffmpeg::Frame show;
        bool ready = false;
        bool seeked = false;
        std::optional<std::string> failure;
    };

    // Video is over once its last picture is decoded, though some may still be queued; sound is
    // over only when its samples are used up too. Advance therefore also checks that the picture
    // queue is empty.
    bool AllEof() const { return (!hasVideo || videoEof) && (!hasAudio || (audioEof && audioBuffered == 0)); }

    // Needs the lock held. It changes the flags at once but leaves the outside work to the
    // returned Step, which the caller gives to Run after unlocking.
    Step Progress(const std::string& address) {
        Step step;
        // Reported without being prepared means the start has failed; nothing may follow.
        if (reported && !prepared) return step;
        // hasVideo and hasAudio are final only when every address is open. Before that, an address
        // with sound alone could count as ready without its picture.
        if (inputsOpen < inputsTotal) return step;
        const bool pictureThere = !hasVideo || !pictures.empty();
        // A sound track that ended without leaving samples counts as there; otherwise the start or
        // a seek near the end would wait forever.
        const bool soundThere = !hasAudio || audioBuffered > 0 || audioEof;
        if (!prepared) {
            if (hasVideo && pictures.empty() && videoEof) {
                step.failure = "No picture: " + MediaAddress::Shown(address);
                return step;
            }
            if (!pictureThere || !soundThere) return step;
            prepared = true;
            reported = true;
            step.ready = true;
            step.seeked = seeking && userSeek;
            seeking = false;
            // The clone is a new reference to the same picture data. The queue keeps its own entry
            // for Advance, while the first picture already shows when playback is paused.
            if (hasVideo) step.show.reset(av_frame_clone(pictures.front().frame.get()));
            return step;
        }
        // Seek emptied the queues, so whatever is in them now belongs to the new position. A
        // target behind the last picture leaves none, and then the end of the video completes the
        // seek.
        if (seeking && (pictureThere || (hasVideo && videoEof)) && soundThere) {
            seeking = false;
            step.seeked = userSeek;
            if (!pictures.empty()) step.show.reset(av_frame_clone(pictures.front().frame.get()));
        }
        return step;
    }

    void Present(const AVFrame& frame) {
        std::lock_guard guard(presentLock);
        // The surface is made once, from the first picture's size; later pictures of another size
        // are scaled to it. If none was given, the next picture asks again.
        if (!surface) {
            if (!events.surfaceFor) return;
            surface = events.surfaceFor(frame.width, frame.height);
            if (!surface) return;
        }
        const int width = surface->Width();
        const int height = surface->Height();
        // The call takes over the old context and returns either the same one or a replacement for
        // changed sizes or formats. Ownership is released first so that the old one is not freed
        // twice.
        scaler.reset(sws_getCachedContext(scaler.release(), frame.width, frame.height,
                                          static_cast<AVPixelFormat>(frame.format), width, height, AV_PIX_FMT_RGBA,
                                          SWS_BILINEAR, nullptr, nullptr, nullptr));
        if (!scaler) return;
        rgba.resize(static_cast<std::size_t>(width) * height * 4);
        // The pool keeps the bottom row first: write the rows upwards.
        std::uint8_t* planes[4] = {rgba.data() + static_cast<std::size_t>(height - 1) * width * 4, nullptr, nullptr,
                                   nullptr};
        // The negative stride steps back one row at a time: with a 4 x 3 picture, source row 0
        // goes to byte 32, row 1 to 16 and row 2 to 0.
        int strides[4] = {-width * 4, 0, 0, 0};
        sws_scale(scaler.get(), frame.data, frame.linesize, 0, frame.height, planes, strides);
        surface->Post(rgba);
    }

    // Must run without the lock: Length takes it, and the handlers may call the getters. The
    // picture is posted before ready or seeked is sent, so a handler finds it in place.
    void Run(Step step) {
        if (step.failure) {
            Fail(*step.failure);
            return;
        }
        if (step.show) Present(*step.show);
        if (step.ready && events.ready) events.ready(Length());
        if (step.seeked && events.seeked) events.seeked();
    }

    // Only the first outcome counts: after ready or an earlier failure this returns without
    // touching abort, so a late error does not stop the other address.
    void Fail(const std::string& text) {
        {
            std::lock_guard guard(lock);
            if (reported) return;
            reported = true;
        }
        abort = true;
        changed.notify_all();
        if (events.failed) events.failed(text);
    }

    std::int64_t Length() const {
        std::lock_guard guard(lock);
        // The length may still grow while a second address opens, so it reads as 0 until the start
        // is complete.
        return prepared ? length : 0;
    }

    bool Prepared() const {
        std::lock_guard guard(lock);
        return prepared;
    }
};

// One address: its format context, decoders and thread.
class MediaDecoder::Input {
public:
    Input(std::shared_ptr<State> state, std::string address, bool video, bool audio, bool videoRequired)
        : _state(std::move(state)),
          _address(std::move(address)),
          _wantVideo(video),
          _wantAudio(audio),
          _videoRequired(videoRequired) {}

    void Run() {
        if (!Open()) return;
        Loop();
    }

private:
    // FFmpeg polls this during blocking calls, and 1 makes the call give up. Only a passed
    // deadline sets _timedOut, so TextOf can tell a time-out from other errors.
    static int Interrupt(void* opaque) {
        auto* self = static_cast<Input*>(opaque);
        if (self->_state->abort.load()) return 1;
        if (NowNs() > self->_deadline.load()) {
            self->_timedOut = true;
            return 1;
        }
        return 0;
    }

    // Starts a new time limit for the FFmpeg calls that follow, so it must come before them: 5000
    // ms puts the deadline 5,000,000,000 ns ahead.
    void Arm(int ms) {
        _timedOut = false;
        _deadline = NowNs() + static_cast<std::int64_t>(ms) * 1000000;
    }

    std::string TextOf(int error) const {
        return MediaAddress::ErrorText(_timedOut ? AVERROR_EXIT : error, _address);
    }

    // Each open needs the whitelist again. The caller frees the dictionary, because an open leaves
    // the entries it did not use in it.
    AVDictionary* Options() const {
        AVDictionary* options = nullptr;
        av_dict_set(&options, "protocol_whitelist", _state->source.protocols.c_str(), 0);
        return options;
    }

    // Reads an HLS playlist first, only to refuse key systems that FFmpeg cannot play.
    bool CheckPlaylist() {
        AVIOInterruptCB interrupt{&Interrupt, this};
        AVIOContext* io = nullptr;
        AVDictionary* options = Options();
        const int opened = avio_open2(&io, _address.c_str(), AVIO_FLAG_READ, &interrupt, &options);
        av_dict_free(&options);
        if (opened < 0) {
            _state->Fail(TextOf(opened));
            return false;
        }
        std::string text;
        unsigned char buffer[4096];
        int got = 0;
        // Stops at 1 MiB, so an endless answer cannot fill the memory. The last block may go past
        // that by less than 4096 bytes.
        while (text.size() < MAX_PLAYLIST_BYTES && (got = avio_read(io, buffer, sizeof buffer)) > 0) {
            text.append(reinterpret_cast<const char*>(buffer), static_cast<std::size_t>(got));
        }
        avio_closep(&io);
        if (got < 0 && got != AVERROR_EOF) {
            _state->Fail(TextOf(got));
            return false;
        }
        if (MediaAddress::PlaylistNeedsDrm(text)) {
            _state->Fail("DRM not supported: " + MediaAddress::Shown(_address));
            return false;
        }
        return true;
    }

    bool Open() {
        const Source& source = _state->source;
        // One deadline covers the whole opening: the playlist check, the open itself and the
        // stream probe.
        Arm(source.connectTimeoutMs + source.readTimeoutMs);
        if (EndsWithNoCase(_address, ".m3u8") && !CheckPlaylist()) return false;
        AVFormatContext* raw = avformat_alloc_context();
        if (!raw) return Failed("Out of memory: " + MediaAddress::Shown(_address));
        raw->interrupt_callback = {&Interrupt, this};
        AVDictionary* options = Options();
        const int opened = avformat_open_input(&raw, _address.c_str(), nullptr, &options);
        av_dict_free(&options);
        if (opened < 0) return Failed(TextOf(opened));
        // A failed open has already freed the context, so the handle takes it only after success.
        _format.reset(raw);
        const int found = avformat_find_stream_info(_format.get(), nullptr);
        if (found < 0) return Failed(TextOf(found));
        // FFmpeg counts this in microseconds. Streams often start above zero, and MsOf subtracts
        // this value so that positions begin at 0.
        _startMs = _format->start_time == AV_NOPTS_VALUE ? 0 : _format->start_time / 1000;
        if (_wantVideo) _videoIndex = av_find_best_stream(_format.get(), AVMEDIA_TYPE_VIDEO, -1, -1, nullptr, 0);
        if (_wantAudio) _audioIndex = av_find_best_stream(_format.get(), AVMEDIA_TYPE_AUDIO, -1, -1, nullptr, 0);
        // A single address may have a picture or sound alone. With a separate sound address, the
        // first must have a picture; the sound address has no video index, so a missing sound
        // track fails here.
        if (_videoIndex < 0 && (_videoRequired || _audioIndex < 0)) {
            return Failed((_wantVideo ? "No picture: " : "No sound: ") + MediaAddress::Shown(_address));
        }
        for (int index : {_videoIndex, _audioIndex}) {
            if (index >= 0 && av_stream_get_side_data(_format->streams[index], AV_PKT_DATA_ENCRYPTION_INIT_INFO, nullptr)) {
                return Failed("DRM not supported: " + MediaAddress::Shown(_address));
            }
        }
        if (_videoIndex >= 0) {
            const AVCodecParameters& picture = *_format->streams[_videoIndex]->codecpar;
            // Refuses a bad size before a decoder is opened for it. TakePictures checks again,
            // since a stream can change its size midway.
            if (picture.width < 1 || picture.height < 1 || picture.width > ffmpeg::MAX_PICTURE_SIDE ||
                picture.height > ffmpeg::MAX_PICTURE_SIDE) {
                return Failed("Picture size " + std::to_string(picture.width) + "x" + std::to_string(picture.height) +
                              " not supported: " + MediaAddress::Shown(_address));
            }
            _video = ffmpeg::OpenDecoder(*_format->streams[_videoIndex]);
            if (!_video) return Failed("No decoder for the picture: " + MediaAddress::Shown(_address));
            const AVRational rate = _format->streams[_videoIndex]->avg_frame_rate;
            // Length of one picture in whole milliseconds: 30000/1001 per second gives 33, 25/1
            // gives 40. It is at least 1, so that guessed times still move on, and 40 when the
            // rate is unknown.
            _frameMs = rate.num > 0 && rate.den > 0 ? std::max<std::int64_t>(1, av_rescale(1000, rate.den, rate.num)) : 40;
        }
        if (_audioIndex >= 0 && !OpenAudio()) return false;
        std::int64_t lengthMs = _format->duration == AV_NOPTS_VALUE ? 0 : std::max<std::int64_t>(0, _format->duration / 1000);
        // Published only after every check has passed, because inputsOpen lets Progress rely on
        // hasVideo and hasAudio. With two addresses the longer one gives the length.
        std::lock_guard guard(_state->lock);
        _state->inputsOpen += 1;
        _state->hasVideo = _state->hasVideo || _videoIndex >= 0;
        _state->hasAudio = _state->hasAudio || _audioIndex >= 0;
        _state->length = std::max(_state->length, lengthMs);
        return true;
    }

    bool OpenAudio() {
        _audio = ffmpeg::OpenDecoder(*_format->streams[_audioIndex]);
        if (!_audio) return Failed("No decoder for the sound: " + MediaAddress::Shown(_address));
        SwrContext* raw = nullptr;
        AVChannelLayout stereo = AV_CHANNEL_LAYOUT_STEREO;
        // Whatever the source has, the output is interleaved 16-bit stereo at SINK_RATE, so one
        // sample of both channels takes 4 bytes.
        if (swr_alloc_set_opts2(&raw, &stereo, AV_SAMPLE_FMT_S16, SINK_RATE, &_audio->ch_layout, _audio->sample_fmt,
                                _audio->sample_rate, 0, nullptr) < 0 ||
            swr_init(raw) < 0) {
            swr_free(&raw);
            return Failed("Sound format not supported: " + MediaAddress::Shown(_address));
        }
        _resampler.reset(raw);
        return true;
    }

    bool Failed(const std::string& text) {
        _state->Fail(text);
        return false;
    }

    // Needs the lock held. An absent track counts as full, so the other one decides. With 8
    // pictures but less than two seconds of sound, reading goes on until the sound suffices or 48
    // pictures are queued.
    bool Full() const {
        const bool videoFull = _videoIndex < 0 || _state->pictures.size() >= MAX_PICTURES;
        const bool audioFull = _audioIndex < 0 || _state->audioBuffered >= MAX_AUDIO_SAMPLES;
        return (videoFull && audioFull) || (_videoIndex >= 0 && _state->pictures.size() >= HARD_MAX_PICTURES);
    }

    bool MyEof() const {
        return (_videoIndex < 0 || _state->videoEof) && (_audioIndex < 0 || _state->audioEof);
    }

    void Loop() {
        ffmpeg::Packet packet(av_packet_alloc());
        if (!packet) return;
        while (!_state->abort) {
            {
                std::unique_lock guard(_state->lock);
                // At the end of the stream the thread waits here instead of finishing, so a later
                // Seek can restart it. A seek also wakes it when the queues are full.
                _state->changed.wait(guard, [&] {
                    return _state->abort || _state->seekGen != _gen || (!MyEof() && !Full());
                });
                if (_state->abort) return;
                // The thread's copy starts at 0, so a start offset, which sets seekGen to 1, is
                // handled as a seek before the first read. Several quick seeks collapse into the
                // latest one.
                if (_state->seekGen != _gen) {
                    _gen = _state->seekGen;
                    _target = _state->seekTarget;
                    _backoffMs = 0;
                    _seekPending = true;
                }
            }
            if (_seekPending) SeekTo();
            Arm(_state->source.readTimeoutMs);
            const int read = av_read_frame(_format.get(), packet.get());
            // Some inputs report another error at their end; if the byte stream has run out and no
            // time-out was hit, that is taken as the end too.
            if (read == AVERROR_EOF || (read < 0 && !_timedOut && _format->pb && avio_feof(_format->pb))) {
                Drain();
                continue;
            }
            if (read < 0) {
                if (_state->abort) return;
                if (!_state->Prepared()) {
                    _state->Fail(TextOf(read));
                    return;
                }
                Drain();  // a failure after the start ends the stream where it broke
                continue;
            }
            if (packet->stream_index == _videoIndex) {
                // A packet the decoder rejects is skipped, and playback goes on with the next one.
                if (avcodec_send_packet(_video.get(), packet.get()) >= 0) TakePictures();
            } else if (packet->stream_index == _audioIndex) {
                if (avcodec_send_packet(_audio.get(), packet.get()) >= 0) TakeSound();
            }
            // The packet is reused for each read, so its data has to be released here.
            av_packet_unref(packet.get());
        }
    }

    void SeekTo() {
        _seekPending = false;
        _firstAfterSeek = true;
        // The start of the stream bounds the step back: a target of 1500 with a step of 2000 seeks
        // to 0.
        const std::int64_t from = std::max<std::int64_t>(0, _target - _backoffMs);
        Arm(_state->source.connectTimeoutMs + _state->source.readTimeoutMs);
        const std::int64_t start = _format->start_time == AV_NOPTS_VALUE ? 0 : _format->start_time;
        // Stream -1 means microseconds on the container's own time line, so its start time is
        // added back. The flag asks for a key frame at or before the target, from which decoding
        // can begin.
        av_seek_frame(_format.get(), -1, from * 1000 + start, AVSEEK_FLAG_BACKWARD);
        // Drops what the decoders kept from the old position. It also lets them take packets again
        // after Drain has ended them.
        if (_video) avcodec_flush_buffers(_video.get());
        if (_audio) avcodec_flush_buffers(_audio.get());
        // Pictures without a timestamp are counted on from here.
        _lastPts = from;
    }

    // The end of the address: what the decoders still hold, then the end marks.
    void Drain() {
        // A null packet makes the decoder hand out the pictures it was still holding back for
        // reordering.
        if (_video && avcodec_send_packet(_video.get(), nullptr) >= 0) TakePictures();
        if (_audio && avcodec_send_packet(_audio.get(), nullptr) >= 0) TakeSound();
        State::Step step;
        {
            std::lock_guard guard(_state->lock);
            // Seek has just cleared the end marks; setting them for the old position would end the
            // new one at once.
            if (_state->seekGen != _gen) return;
            if (_videoIndex >= 0) _state->videoEof = true;
            if (_audioIndex >= 0) _state->audioEof = true;
            step = _state->Progress(_address);
        }
        _state->changed.notify_all();
        _state->Run(std::move(step));
    }

    std::int64_t MsOf(std::int64_t pts, AVRational base) const {
        return av_rescale_q(pts, base, AVRational{1, 1000}) - _startMs;
    }

    void TakePictures() {
        ffmpeg::Frame frame(av_frame_alloc());
        if (!frame) return;
        const AVRational base = _format->streams[_videoIndex]->time_base;
        while (!_state->abort && avcodec_receive_frame(_video.get(), frame.get()) == 0) {
            // Without a timestamp the picture is placed one picture length after the last one: 80
            // follows 40 at 25 per second.
            const std::int64_t pts = frame->best_effort_timestamp == AV_NOPTS_VALUE
                                         ? _lastPts + _frameMs
                                         : MsOf(frame->best_effort_timestamp, base);
            _lastPts = pts;
            if (frame->width < 1 || frame->height < 1 || frame->width > ffmpeg::MAX_PICTURE_SIDE ||
                frame->height > ffmpeg::MAX_PICTURE_SIDE) {
                av_frame_unref(frame.get());
                continue;
            }
            if (_firstAfterSeek) {
                _firstAfterSeek = false;
                // The demuxer may land on a key frame after the target: go back further and decode up.
                if (pts > _target + _frameMs / 2 && _target - _backoffMs > 0 && _backoffMs < MAX_SEEK_BACKOFF_MS) {
                    _backoffMs = _backoffMs == 0 ? 1000 : _backoffMs * 2;
                    av_frame_unref(frame.get());
                    SeekTo();
                    return;
                }
            }
            // Decodes up to the target without showing the way there. With 40 ms pictures and a
            // target of 1000, the one at 960 ends at 1000 and is dropped; the one at 980 covers
            // the target and is kept.
            if (pts + _frameMs <= _target) {
                av_frame_unref(frame.get());
                continue;
            }
            Picture picture;
            picture.ptsMs = pts;
            picture.endMs = pts + _frameMs;
            picture.frame = std::move(frame);
            // The queue now owns the old frame, so decoding needs a new one.
            frame.reset(av_frame_alloc());
            if (!frame) return;
            State::Step step;
            {
                std::lock_guard guard(_state->lock);
                // A seek came while this was decoding. The picture is dropped, and Loop starts the
                // seek on its next turn.
                if (_state->seekGen != _gen) return;
                _state->videoEnd = std::max(_state->videoEnd, picture.endMs);
                _state->pictures.push_back(std::move(picture));
                step = _state->Progress(_address);
            }
            _state->Run(std::move(step));
        }
    }

    void TakeSound() {
        ffmpeg::Frame frame(av_frame_alloc());
        if (!frame) return;
        const AVRational base = _format->streams[_audioIndex]->time_base;
        while (!_state->abort && avcodec_receive_frame(_audio.get(), frame.get()) == 0) {
            // An upper bound that includes samples the resampler still holds from earlier frames.
            const int room = swr_get_out_samples(_resampler.get(), frame->nb_samples);
            if (room <= 0) continue;
            _sink.resize(static_cast<std::size_t>(room) * 4);
            std::uint8_t* out[1] = {_sink.data()};
            const int got = swr_convert(_resampler.get(), out, room, const_cast<const std::uint8_t**>(frame->extended_data),
                                        frame->nb_samples);
            const std::int64_t start = frame->best_effort_timestamp == AV_NOPTS_VALUE
                                           ? _audioNext
                                           : MsOf(frame->best_effort_timestamp, base);
            av_frame_unref(frame.get());
            if (got <= 0) continue;
            AudioChunk chunk{start, got};
            // Serves as the start of the next frame if that one has no timestamp.
            _audioNext = start + got * 1000 / SINK_RATE;
            if (_audioNext <= _target) continue;
            if (chunk.startMs < _target) {
                // Cuts off the part before the target. At a rate of 48000, 1024 samples from 990
                // with a target of 1000 lose 480 and leave 544 starting at 1000. The check above
                // ensures that some remain.
                chunk.samples -= (_target - chunk.startMs) * SINK_RATE / 1000;
                chunk.startMs = _target;
            }
            State::Step step;
            {
                std::lock_guard guard(_state->lock);
                if (_state->seekGen != _gen) return;
                _state->audio.push_back(chunk);
                _state->audioBuffered += chunk.samples;
                _state->audioEnd = std::max(_state->audioEnd, _audioNext);
                step = _state->Progress(_address);
            }
            _state->Run(std::move(step));
        }
    }

    std::shared_ptr<State> _state;
    const std::string _address;
    const bool _wantVideo;
    const bool _wantAudio;
    const bool _videoRequired;
    std::atomic<std::int64_t> _deadline{0};
    std::atomic<bool> _timedOut{false};
    ffmpeg::Format _format;
    ffmpeg::Codec _video;
    ffmpeg::Codec _audio;
    ffmpeg::Resampler _resampler;
    std::vector<std::uint8_t> _sink;  // the null sink's scratch: what it plays is dropped
    int _videoIndex = -1;
    int _audioIndex = -1;
    std::int64_t _startMs = 0;
    std::int64_t _frameMs = 40;
    std::int64_t _lastPts = 0;
    std::int64_t _audioNext = 0;
    std::uint64_t _gen = 0;
    std::int64_t _target = 0;
    std::int64_t _backoffMs = 0;
    bool _seekPending = false;
    bool _firstAfterSeek = false;
};

MediaDecoder::MediaDecoder(Source source, Events events) : _state(std::make_shared<State>()) {
    State& state = *_state;
    state.source = std::move(source);
    state.events = std::move(events);
    state.playWhenReady = state.source.playWhenReady;
    const std::int64_t start = std::max<std::int64_t>(0, state.source.startMs);
    // Position, clock and track ends start together, so the clock cannot run ahead before the
    // first picture is decoded.
    state.position = state.clockBase = state.videoEnd = state.audioEnd = start;
    // A start offset is a seek made before opening. userSeek stays false, so only ready is sent
    // for it.
    if (start > 0) {
        state.seekGen = 1;
        state.seekTarget = start;
        state.seeking = true;
    }
    std::vector<std::unique_ptr<Input>> inputs;
    const bool composite = !state.source.audio.empty();
    // A separate sound address takes the sound away from the first one, which then reads the
    // picture alone and must have one.
    inputs.push_back(std::make_unique<Input>(_state, state.source.video, true, !composite, composite));
    if (composite) inputs.push_back(std::make_unique<Input>(_state, state.source.audio, false, true, false));
    // Set before any thread starts: Progress compares it with the number of open addresses.
    state.inputsTotal = static_cast<int>(inputs.size());
    for (auto& input : inputs) {
        state.threads.emplace_back([input = std::move(input)] { input->Run(); });
    }
}

MediaDecoder::~MediaDecoder() { Stop(); }

void MediaDecoder::Stop() {
    std::call_once(_state->stopped, [this] {
        _state->abort = true;
        _state->changed.notify_all();
        for (std::thread& thread : _state->threads) {
            // An event handler on a decoder thread may call Stop, and a thread cannot join itself.
            // It is detached instead and ends by itself, holding the state through its Input.
            if (thread.get_id() == std::this_thread::get_id()) {
                thread.detach();
            } else if (thread.joinable()) {
                thread.join();
            }
        }
    });
}

void MediaDecoder::Advance(std::int64_t ms) {
    State& s = *_state;
    ffmpeg::Frame show;
    {
        std::lock_guard guard(s.lock);
        if (!s.prepared || !s.playWhenReady || s.ended || ms <= 0) return;
        // The clock stands still until the new position has data, and Buffering reports it.
        if (s.seeking) {
            s.starved = true;
            return;
        }
        // The clock may not pass the end of the last decoded picture; once the video has ended
        // there is no such limit.
        const std::int64_t videoLimit =
            s.hasVideo && !s.videoEof ? s.videoEnd : std::numeric_limits<std::int64_t>::max();
        std::int64_t next = s.position;
        bool starved = false;
        if (s.hasAudio && !(s.audioEof && s.audioBuffered == 0)) {
            // Carries the part of a sample that is left over. At a rate of 44100, 16 ms gives 705
            // samples and a remainder of 600; the next 16 ms give 706 and 200, so nothing drifts.
            const std::int64_t scaled = ms * SINK_RATE + s.sampleRemainder;
            std::int64_t want = scaled / 1000;
            s.sampleRemainder = scaled % 1000;
            if (videoLimit != std::numeric_limits<std::int64_t>::max()) {
                want = std::min(want, std::max<std::int64_t>(0, (videoLimit - s.position) * SINK_RATE / 1000));
            }
            std::int64_t take = std::min(want, s.audioBuffered);
            // Too few samples mean starving, except when the track has ended and these were its
            // last ones.
            starved = take < scaled / 1000 && !(s.audioEof && take == s.audioBuffered);
            s.audioBuffered -= take;
            s.consumed += take;
            s.clockSamples += take;
            while (take > 0 && !s.audio.empty()) {
                AudioChunk& chunk = s.audio.front();
                const std::int64_t used = std::min(take, chunk.samples);
                chunk.samples -= used;
                chunk.startMs += used * 1000 / SINK_RATE;
                take -= used;
                if (chunk.samples == 0) s.audio.pop_front();
            }
            // Computed from the total since clockBase rather than added up call by call, so
            // rounding errors do not pile up.
            next = s.clockBase + s.clockSamples * 1000 / SINK_RATE;
        } else {
            next = s.position + ms;
            if (next > videoLimit) {
                next = videoLimit;
                starved = true;
            }
            // Without sound the time passed moves the clock. The base follows it, so a return to
            // the sample count goes on from here.
            s.clockBase = next;
            s.clockSamples = 0;
        }
        // Without a known length, the later of the two track ends is the end. With one, the clock
        // runs on to it even when the tracks finish earlier.
        const std::int64_t end = s.length > 0 ? s.length : std::max(s.videoEnd, s.audioEnd);
        if (s.length > 0) next = std::min(next, s.length);
        if (s.AllEof()) next = std::min(next, end);
        // Rounding or a short track may give an earlier time; only Seek moves the position back.
        s.position = std::max(s.position, next);
        s.starved = starved;
        // Skips to the newest picture due: with pictures at 0, 40 and 80 and a position of 90,
        // only the one at 80 is shown and the others are freed.
        while (!s.pictures.empty() && s.pictures.front().ptsMs <= s.position) {
            show = std::move(s.pictures.front().frame);
            s.pictures.pop_front();
        }
        if (s.AllEof() && s.pictures.empty() && s.position >= end) {
            s.ended = true;
            s.position = end;
        }
    }
    // Used samples and pictures have made room, so waiting inputs may read again.
    s.changed.notify_all();
    if (show) s.Present(*show);
}

void MediaDecoder::SetPlaying(bool playing) {
    // No thread is woken: reading depends on room in the queues, not on playing, so they fill
    // while paused too.
    std::lock_guard guard(_state->lock);
    _state->playWhenReady = playing;
    if (!playing) _state->starved = false;
}

void MediaDecoder::Seek(std::int64_t ms) {
    State& s = *_state;
    {
        std::lock_guard guard(s.lock);
        ms = std::max<std::int64_t>(0, ms);
        // Before the start is complete the length is not yet known, so only the lower bound
        // applies.
        if (s.prepared && s.length > 0) ms = std::min(ms, s.length);
        // The position shows the target at once. The track ends are set back with it, or the clock
        // could run on to pictures that were thrown away.
        s.position = s.clockBase = s.videoEnd = s.audioEnd = ms;
        s.clockSamples = 0;
        s.seekTarget = ms;
        // Raised under the same lock that empties the queues, so no thread can add an old result
        // afterwards.
        s.seekGen += 1;
        s.seeking = true;
        s.userSeek = true;
        s.ended = false;
        s.starved = false;
        s.pictures.clear();
        s.audio.clear();
        s.audioBuffered = 0;
        // Clearing the end marks lets inputs that had reached their end read again.
        s.videoEof = false;
        s.audioEof = false;
    }
    s.changed.notify_all();
}

bool MediaDecoder::Playing() const {
    std::lock_guard guard(_state->lock);
    return _state->prepared && _state->playWhenReady && !_state->ended;
}

bool MediaDecoder::Prepared() const {
    std::lock_guard guard(_state->lock);
    return _state->prepared;
}

bool MediaDecoder::Ended() const {
    std::lock_guard guard(_state->lock);
    return _state->ended;
}

bool MediaDecoder::Buffering() const {
    std::lock_guard guard(_state->lock);
    // False while paused, before the start is complete and after the end, even if data is missing.
    return _state->prepared && _state->playWhenReady && !_state->ended && (_state->starved || _state->seeking);
}

std::int64_t MediaDecoder::Position() const {
    std::lock_guard guard(_state->lock);
    return _state->position;
}

std::int64_t MediaDecoder::Length() const { return _state->Length(); }

std::int64_t MediaDecoder::ConsumedSamples() const {
    std::lock_guard guard(_state->lock);
    return _state->consumed;
}

}  // namespace android_side

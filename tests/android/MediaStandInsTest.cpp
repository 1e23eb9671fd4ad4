// Stand-ins of the media side: photo gallery from a folder of fixture files, local-video search and
// type detection, the native-ads plug-in, and the video back ends with their texture pool.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "android/Device.h"
#include "android/exoplayer/ExoPlayerBridge.h"
#include "android/external_texture/ExternalTexturesPoolWrapperObject.h"
#include "android/local_video/LocalVideoTypeDetectionHandler.h"
#include "android/local_video/wrappers/VlcPlayerWrapperObject.h"
#include "android/media/VideoProbe.h"
#include "android/support/ImageCodec.h"
#include "devservices/DevServer.h"
#include "engine/java/JavaException.h"
#include "engine/java/JavaObject.h"
#include "engine/render/TextureNames.h"
#include "tests/android/StandInTestSupport.h"
#include "tests/support/TestVideos.h"

namespace android_side {
namespace {

namespace fs = std::filesystem;
using engine::java::JavaObject;
using testing::RecordingProxy;
using Bytes = std::vector<std::uint8_t>;

// Recording proxy whose callbacks are chosen by each test. The helpers register a handler under a
// Java method name and note every call as text, so a test can compare the whole sequence of calls.
class Recorder : public RecordingProxy {
public:
    explicit Recorder(std::string interfaceName) : RecordingProxy(std::move(interfaceName)) {}
    using JavaProxy::On;  // the tests set their recorders up before handing them to Java
    using RecordingProxy::Record;
    // The handler takes its own copy of the method name, because it runs long after this helper
    // has returned.
    void WithText(const std::string& method) {
        On(method, [this, method](std::string text) { Record(method + " " + text); });
    }
    void WithFlag(const std::string& method) {
        On(method, [this, method](bool flag) { Record(method + (flag ? " true" : " false")); });
    }
    void Plain(const std::string& method) {
        On(method, [this, method] { Record(method); });
    }
    // Only the method name goes into the call list; the payload is kept apart in data_, where
    // Data(i) finds the i-th payload over all methods registered this way.
    void WithBytes(const std::string& method) {
        On(method, [this, method](Bytes data) {
            Record(method);
            std::lock_guard guard(dataLock);
            data_.push_back(std::move(data));
        });
    }
    // Returns a copy made under the lock, so the caller can go on reading while further payloads
    // arrive. An index with no payload yet throws std::out_of_range.
    Bytes Data(std::size_t i) {
        std::lock_guard guard(dataLock);
        return data_.at(i);
    }
    // Guards data_, which the callback thread fills while the test thread reads it.
    std::mutex dataLock;
    std::vector<Bytes> data_;
};

// The length-delimited fields of a message as (tag byte, payload); varints are skipped.
std::vector<std::pair<std::uint8_t, Bytes>> Fields(const Bytes& message) {
    std::vector<std::pair<std::uint8_t, Bytes>> fields;
    // Reads a base-128 number, lowest seven bits first, and moves i past it. The bytes 0x80 0x01
    // give 0 + (1 << 7) = 128. It also stops at the end of the message.
    auto varint = [&](std::size_t& i) {
        std::uint64_t value = 0;
        for (int shift = 0; i < message.size(); shift += 7) {
            std::uint8_t b = message[i++];
            value |= std::uint64_t(b & 0x7F) << shift;
            if (!(b & 0x80)) break;
        }
        return value;
    };
    for (std::size_t i = 0; i < message.size();) {
        std::uint8_t tag = message[i++];
        // The low three bits of a tag are the wire type and 0 means varint. Every other type is
        // read as length plus payload, so this serves only messages made of these two kinds, with
        // field numbers up to 15 that fit a one-byte tag.
        if ((tag & 7) == 0) {
            varint(i);
            continue;
        }
        std::size_t length = varint(i);
        fields.emplace_back(tag, Bytes(message.begin() + i, message.begin() + i + length));
        i += length;
    }
    return fields;
}

// In a list message each entry is one length-delimited field at the top level, so counting those
// fields counts the entries. Fields nested inside an entry are not counted.
std::size_t Entries(const Bytes& list) { return Fields(list).size(); }

bool Contains(const Bytes& bytes, const std::string& text) {
    return std::search(bytes.begin(), bytes.end(), text.begin(), text.end()) != bytes.end();
}

class MediaStandInsTest : public ::testing::Test {
protected:
    // The process id in the folder name keeps test processes that run at the same time out of each
    // other's files. The main thread is marked here because the tests later check that callbacks
    // came on another one.
    void SetUp() override {
        engine::MarkMainThread();
        root = fs::temp_directory_path() / ("media-standins-" + std::to_string(::getpid()));
        fs::create_directories(root);
    }
    void TearDown() override { fs::remove_all(root); }

    // Fills the picture with four bytes per pixel, all 50. The assertion leaves only this helper
    // when it fails; the calling test records the failure and carries on.
    void WritePicture(const fs::path& path, int width, int height) {
        fs::create_directories(path.parent_path());
        ASSERT_TRUE(WritePng(path.string(), {width, height, Bytes(width * height * 4, 50)}));
    }

    fs::path root;
    Device device;
};

TEST_F(MediaStandInsTest, GalleryBucketsComeFromTheFoldersOfPictures) {
    WritePicture(root / "Camera" / "a.png", 4, 2);
    WritePicture(root / "Camera" / "b.png", 2, 2);
    WritePicture(root / "Panoramas" / "pano.png", 8, 4);
    // The empty folder and the text file are decoys: neither may add to the 2 buckets and 3 images
    // expected below.
    fs::create_directories(root / "Empty");
    std::ofstream(root / "Camera" / "notes.txt") << "not a picture";
    device.Gallery().SetPicturesFolder(root.string());

    auto handler = std::make_shared<Recorder>(LocalImageGallery::kHandlerInterface);
    handler->Plain("onImagesReceived");
    handler->WithText("onError");
    JavaObject gallery(LocalImageGallery::kClassName, handler);
    gallery.Call("requestImages");
    ASSERT_TRUE(handler->WaitForCalls(1));
    EXPECT_TRUE(handler->AllOffMainThread());

    Bytes buckets = gallery.Call<Bytes>("getBucketBytes");
    Bytes images = gallery.Call<Bytes>("getImageBytes");
    EXPECT_EQ(Entries(buckets), 2u);  // the empty folder is no bucket
    EXPECT_EQ(Entries(images), 3u);
    EXPECT_TRUE(Contains(buckets, "Panoramas"));
    // The first image: rid 1, bucket 1, its path, title "a", 4 x 2.
    std::string path = fs::absolute(root / "Camera" / "a.png").string();
    // Expected start of the entry: field 1 is 1, field 2 is 1, then field 3 with the path. The
    // path length is written as a single byte, which holds for paths shorter than 128 bytes.
    Bytes first{0x08, 0x01, 0x10, 0x01, 0x1A, static_cast<std::uint8_t>(path.size())};
    first.insert(first.end(), path.begin(), path.end());
    EXPECT_TRUE(std::search(images.begin(), images.end(), first.begin(), first.end()) != images.end());
    // The bytes after the path: field 4 is the title "a" with length 1, field 5 the width 4 and
    // field 6 the height 2. Finding them as one run also proves their order.
    EXPECT_TRUE(Contains(images, std::string{0x22, 0x01, 'a', 0x28, 0x04, 0x30, 0x02}));
}

TEST_F(MediaStandInsTest, GalleryWithoutFolderReportsAnError) {
    device.Gallery().SetPicturesFolder((root / "missing").string());
    auto handler = std::make_shared<Recorder>(LocalImageGallery::kHandlerInterface);
    handler->Plain("onImagesReceived");
    handler->WithText("onError");
    JavaObject gallery(LocalImageGallery::kClassName, handler);
    gallery.Call("requestImages");
    ASSERT_TRUE(handler->WaitForCalls(1));
    // rfind with position 0 can match only at the start, so this is a prefix test; whatever
    // follows the prefix is left open.
    EXPECT_EQ(handler->Calls().at(0).rfind("onError no pictures folder", 0), 0u) << handler->Calls().at(0);
    // After an error there is no image list, which reaches the caller as null and not as an empty
    // array.
    EXPECT_EQ(gallery.Call<std::optional<Bytes>>("getImageBytes"), std::nullopt);
}

TEST_F(MediaStandInsTest, VideoSearchListsFilesThenProbesTheirMetadataAndThumbnails) {
    ASSERT_TRUE(testsupport::MakeClip((root / "Movies" / "Trips" / "trip_360.mp4").string(), 2.0, 640, 360, "Alps"));
    // The capital extension checks that the file type is matched without regard to case. The clip
    // has no title tag, so its name must serve as the title later.
    ASSERT_TRUE(testsupport::MakeClip((root / "Movies" / "clip.MKV").string(), 0.5, 160, 120));
    std::ofstream(root / "Movies" / "broken.mp4") << "not a video";
    std::ofstream(root / "Movies" / "readme.txt") << "x";
    device.Videos().SetVideosFolder((root / "Movies").string());

    auto listener = std::make_shared<Recorder>(LocalVideoSearchHandler::kListenerInterface);
    listener->WithBytes("onGetDataFolder");
    listener->WithBytes("onUpdateFilesInfo");
    JavaObject search(LocalVideoSearchHandler::kClassName, listener);
    search.Call("findLocalVideosRequestEvent", (root / "thumbnails").string());
    ASSERT_TRUE(listener->WaitForCalls(1));
    const auto found = corvalin::proto::Parse<LocalVideoFileDataList>(listener->Data(0));
    // In byte order 'T' (0x54) sorts before 'b' (0x62) and 'c' (0x63). The broken file is listed
    // because only its name counts at this stage; readme.txt is left out.
    ASSERT_EQ(found.list_size(), 3);  // by path, byte order: "Trips/" before "broken.mp4"
    EXPECT_EQ(found.list(0).folder(), fs::absolute(root / "Movies" / "Trips").string());
    EXPECT_EQ(found.list(1).path(), fs::absolute(root / "Movies" / "broken.mp4").string());
    for (const auto& file : found.list()) EXPECT_FALSE(file.has_metadata()) << "metadata before it was asked for";

    search.Call("requestMetadata");
    // The wait counts calls since the listener was made, so 2 means the folder list plus this one
    // update.
    ASSERT_TRUE(listener->WaitForCalls(2));
    EXPECT_TRUE(listener->AllOffMainThread());
    const auto updated = corvalin::proto::Parse<LocalVideoFileDataList>(listener->Data(1));
    ASSERT_EQ(updated.list_size(), 3);
    // Thumbnails are 320 wide and keep the shape of the picture: 320 * 360 / 640 = 180 and 320 *
    // 120 / 160 = 240, so the small clip is enlarged. Durations may be off by 100 ms, since
    // encoded clips seldom end exactly on time; the broken file must report exactly 0.
    const struct {
        const char* title;
        std::int64_t minMs, maxMs;
        int thumbnailHeight;  // 0: no thumbnail
    } expected[] = {{"Alps", 1900, 2100, 180}, {"broken", 0, 0, 0}, {"clip", 400, 600, 240}};
    for (int i = 0; i < 3; ++i) {
        const auto& metadata = updated.list(i).metadata();
        SCOPED_TRACE(metadata.title());
        EXPECT_EQ(metadata.title(), expected[i].title);  // the title tag, else the file name
        EXPECT_GE(metadata.duration(), expected[i].minMs);
        EXPECT_LE(metadata.duration(), expected[i].maxMs);
        if (expected[i].thumbnailHeight == 0) {
            EXPECT_EQ(metadata.pathtotumbnail(), "");
            continue;
        }
        // The thumbnails go to the folder that was handed over with the search request.
        EXPECT_EQ(fs::path(metadata.pathtotumbnail()).parent_path(), root / "thumbnails");
        const std::optional<ImageSize> size = ReadImageSize(metadata.pathtotumbnail());
        ASSERT_TRUE(size);
        EXPECT_EQ(size->width, 320);
        EXPECT_EQ(size->height, expected[i].thumbnailHeight);
    }
    EXPECT_EQ(listener->Calls(), (std::vector<std::string>{"onGetDataFolder", "onUpdateFilesInfo"}));
}

TEST_F(MediaStandInsTest, TheProbesPictureIsTheOneShownAtOneSecond) {
    // FFmpeg's test pattern moves and counts, so a picture taken at the wrong time differs.
    const std::string clip = (root / "long.mp4").string();
    ASSERT_TRUE(testsupport::MakeClip(clip, 3.0, 640, 480));
    const std::optional<VideoProbe> probe = VideoProbe::Read(clip);
    ASSERT_TRUE(probe && probe->thumbnail);
    EXPECT_EQ(probe->thumbnail->width, 320);
    EXPECT_EQ(probe->thumbnail->height, 240);
    EXPECT_EQ(probe->title, "");
    // Mean absolute difference per colour channel between the probe's thumbnail and a frame
    // extracted at the given time, from 0 for equal pictures up to 255. A reference that is
    // missing or of another size gives 255, so it cannot pass as a match.
    auto difference = [&](double seconds) {
        const std::string png = (root / ("at" + std::to_string(seconds) + ".png")).string();
        EXPECT_TRUE(testsupport::ExtractFramePng(clip, seconds, 320, png));
        std::ifstream in(png, std::ios::binary);
        const Bytes encoded((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        const std::optional<RgbaImage> reference = DecodeRgba(encoded, 1 << 20, false, nullptr);
        if (!reference || reference->pixels.size() != probe->thumbnail->pixels.size()) return 255.0;
        double sum = 0;
        for (std::size_t i = 0; i < reference->pixels.size(); ++i) {
            sum += std::abs(int(reference->pixels[i]) - int(probe->thumbnail->pixels[i]));
        }
        return sum / static_cast<double>(reference->pixels.size());
    };
    // A small difference is allowed because the two pictures are made in separate ways. The check
    // at two seconds shows that the measure does tell frames of this clip apart.
    EXPECT_LT(difference(1.0), 4.0);
    EXPECT_GT(difference(2.0), 8.0);
    EXPECT_FALSE(VideoProbe::Read((root / "missing.mp4").string()));
}

// The sphericalMode is 0 both for a flat film and for a 360 one, so only isPanoramic tells them
// apart. Tags count as whole words between separators such as '_', '-', a space or the dot:
// "dive_360" matches but "t360x" does not. A stereo tag alone, as in "movie_3dh", does not make a
// film panoramic.
TEST_F(MediaStandInsTest, TypeDetectionReadsTheTagsOfTheFileName) {
    struct Case {
        const char* name;
        struct {
            int stereoMode;
            bool isPanoramic;
            int sphericalMode;
        } verdict;
    } cases[] = {{"/v/holiday.mp4", {0, false, 0}},       {"/v/dive_360.mp4", {0, true, 0}},
                 {"/v/stage-180-SBS.mp4", {2, true, 2}},  {"/v/cave 270 TB.mkv", {1, true, 1}},
                 {"/v/movie_3dh.mp4", {2, false, 0}},      {"/v/t360x.mp4", {0, false, 0}}};
    for (const Case& c : cases) {
        RecognizerResult v = LocalVideoTypeDetectionHandler::VerdictForName(c.name);
        EXPECT_EQ(v.stereomode(), c.verdict.stereoMode) << c.name;
        EXPECT_EQ(v.ispanoramic(), c.verdict.isPanoramic) << c.name;
        EXPECT_EQ(v.sphericalmode(), c.verdict.sphericalMode) << c.name;
    }
    const std::string clip = (root / "stage-180-SBS.mp4").string();
    ASSERT_TRUE(testsupport::MakeClip(clip, 0.5, 64, 32));
    auto listener = std::make_shared<Recorder>(LocalVideoTypeDetectionHandler::kListenerInterface);
    listener->Plain("onResult");
    JavaObject detector(LocalVideoTypeDetectionHandler::kClassName);
    // Before the first recognize call there is no result, and that is null rather than an empty
    // array, which would read as a valid flat mono verdict.
    EXPECT_EQ(detector.Call<std::optional<Bytes>>("getResultArray"), std::nullopt);
    detector.Call("recognize", clip, listener);
    ASSERT_TRUE(listener->WaitForCalls(1));
    // The verdict for "180-SBS" as a message: field 1, stereo mode, is 2; field 2, panoramic, is
    // 1; field 3, spherical mode, is 2.
    EXPECT_EQ(detector.Call<Bytes>("getResultArray"), (Bytes{0x08, 0x02, 0x10, 0x01, 0x18, 0x02}));
}

TEST_F(MediaStandInsTest, TypeDetectionLetsTheFilesOwnLayoutWinAndRefusesFilesItCannotOpen) {
    // The name says side by side; the file itself says top and bottom.
    const std::string tagged = (root / "stage_sbs.mkv").string();
    // Sets the stereo tag on the first video stream, so the layout is stored in the file and
    // contradicts the "sbs" in its name.
    ASSERT_TRUE(testsupport::MakeClip(tagged, 0.5, 64, 32, "", {"-metadata:s:v:0", "stereo_mode=top_bottom"}));
    std::string failure;
    const std::optional<RecognizerResult> verdict = LocalVideoTypeDetectionHandler::VerdictForFile(tagged, &failure);
    ASSERT_TRUE(verdict) << failure;
    EXPECT_EQ(verdict->stereomode(), RecognizerResult::VERTICAL);
    EXPECT_FALSE(verdict->ispanoramic());

    std::ofstream(root / "notes.mp4") << "not a video";
    const std::string missing = (root / "gone.mp4").string();
    // Both failures carry the path followed by a reason in brackets, so a file that does not exist
    // can be told from one that is there but holds no video.
    for (const auto& [path, text] : {std::pair{missing, missing + " (No such file or directory)"},
                                     std::pair{(root / "notes.mp4").string(),
                                               (root / "notes.mp4").string() + " (not a video file)"}}) {
        auto listener = std::make_shared<Recorder>(LocalVideoTypeDetectionHandler::kListenerInterface);
        listener->Plain("onResult");
        JavaObject detector(LocalVideoTypeDetectionHandler::kClassName);
        detector.Call("recognize", path, listener);
        // A failed recognition also ends in onResult. The error itself appears only when the
        // result is fetched, as the Java exception caught below.
        ASSERT_TRUE(listener->WaitForCalls(1));
        try {
            detector.Call<std::optional<Bytes>>("getResultArray");
            ADD_FAILURE() << "no exception for " << path;
        } catch (const engine::java::JavaException& error) {
            EXPECT_EQ(error.JavaClassName(), "java.io.FileNotFoundException");
            EXPECT_EQ(error.JavaMessage(), text);
        }
    }
}

TEST_F(MediaStandInsTest, AdvertPluginInitialisesThenServesOrFails) {
    auto listener = std::make_shared<Recorder>(MoPubNativeAdPlugin::kListenerInterface);
    // The handlers below hold references to these two locals. They are declared before the
    // plug-in, so they are destroyed after it.
    std::mutex lock;
    std::vector<std::string> loaded;
    listener->On("onInitializationFinished", [&](std::string unit, std::int32_t level) {
        std::lock_guard guard(lock);
        loaded.push_back("init " + unit + " " + std::to_string(level));
    });
    listener->On("onNativeLoad", [&](std::string, std::string json) {
        std::lock_guard guard(lock);
        // The "init" entry already fills slot 0, so the size less one is the index of this advert:
        // the first load sees size 1 and expects adIndex 0, the second sees 2 and expects 1. A
        // mismatch puts the whole JSON into the list, where the final comparison shows it.
        loaded.push_back(json.find("\"adIndex\":" + std::to_string(loaded.size() - 1)) != std::string::npos
                             ? "load" : "load without index " + json);
    });
    listener->On("onNativeFail", [&](std::string, std::string code) {
        std::lock_guard guard(lock);
        loaded.push_back("fail " + code);
    });
    listener->On("onNativeImpression", [&](std::string) {});
    // Answering with id + 1 makes the id visible in the data: the Bytes{1} expected at the end
    // means that the last id asked for was 0.
    listener->On("getEventData", [](std::int32_t id) { return Bytes{static_cast<std::uint8_t>(id + 1)}; });

    JavaObject plugin(MoPubNativeAdPlugin::kClassName, "unit-1", listener, 20);
    plugin.Call("requestNativeAd");
    plugin.Call("requestNativeAd");
    // Set after two requests and for one request only, so the list must read load, load, fail.
    device.Adverts().FailNextRequests(1);
    plugin.Call("requestNativeAd");
    plugin.Call("onImpressionAd", 1);
    // WaitIdle is called on the C++ object behind the Java handle. It has to come before the lock
    // is taken, because handlers still running need that lock to finish.
    dynamic_cast<MoPubNativeAdPlugin*>(plugin.Instance().get())->WaitIdle();
    std::lock_guard guard(lock);
    EXPECT_EQ(loaded, (std::vector<std::string>{"init unit-1 20", "load", "load", "fail NETWORK_NO_FILL"}));
    EXPECT_EQ(device.Adverts().Reports(), std::vector<std::string>{"impression 1"});
    EXPECT_EQ(device.Adverts().LastEventData(), Bytes{1});
}

// Listener for a video surface. It keeps the id of the latest texture announced, and "recycle"
// leaves that id in place so a test can still ask what became of the texture.
class TextureListener : public RecordingProxy {
public:
    TextureListener() : RecordingProxy(ExternalTexturesPoolWrapperObject::kListenerInterface) {
        On("ready", [this](std::int32_t id) {
            // The id is stored before the call is recorded, so a test that waits for the call
            // count then reads the id that belongs to it.
            textureId = id;
            Record("ready");
        });
        On("recycle", [this] { Record("recycle"); });
    }
    std::atomic<std::int32_t> textureId{0};
};

TEST_F(MediaStandInsTest, StreamingBackEndAnnouncesItsSurfaceThenPlaysAndGivesItUp) {
    devservices::DevServer::Options options;
    options.clipsDir = testsupport::Clips();
    devservices::DevServer server(options);
    server.Start();
    JavaObject pool(ExternalTexturesPoolWrapperObject::kClassName);
    auto texture = std::make_shared<TextureListener>();
    auto events = std::make_shared<Recorder>(ExoPlayerBridge::kListenerInterface);
    for (const char* m : {"onSurfaceSet", "onPlayerReady", "onVideoPrepared", "onRepeatModeSetOff"}) events->Plain(m);
    // Captures a plain pointer, because the proxy stores this handler: a shared_ptr to itself
    // would form a cycle and the recorder would never be freed. Three characters of the number are
    // enough, as "1.000000" becomes "1.0".
    events->On("onPlaybackParametersChanged", [e = events.get()](float speed, float pitch, bool skip) {
        e->Record("speed " + std::to_string(speed).substr(0, 3) + " pitch " + std::to_string(pitch).substr(0, 3) +
                  (skip ? " skip" : ""));
    });
    events->WithFlag("onLoadingChanged");
    events->WithText("onError");

    JavaObject player(ExoPlayerBridge::kClassName, pool, texture, events);
    // Creating the player is enough to get a first surface; nothing has been played yet.
    ASSERT_TRUE(events->WaitForCalls(1));
    ASSERT_TRUE(texture->WaitForCalls(1));
    EXPECT_GT(texture->textureId.load(), 0);
    player.Call("playHLS", server.clipsBaseUrl() + "hls360/index.m3u8", 0, 0);  // the picture's own size
    // Seven calls in total: onSurfaceSet from the creation and six from starting the stream, in
    // the order compared below.
    ASSERT_TRUE(events->WaitForCalls(7));
    EXPECT_EQ(events->Calls(),
              (std::vector<std::string>{"onSurfaceSet", "onLoadingChanged true", "speed 1.0 pitch 1.0",
                                        "onRepeatModeSetOff", "onVideoPrepared", "onPlayerReady",
                                        "onLoadingChanged false"}));
    ASSERT_TRUE(texture->WaitForCalls(2));  // a surface of the picture's size
    const std::int32_t surface = texture->textureId.load();
    EXPECT_EQ(engine::TextureNames::Read(surface)->width, 640);
    EXPECT_TRUE(player.Call<bool>("getIsPlaying"));
    EXPECT_EQ(player.Call<std::int64_t>("getVideoLength"), 4000);
    // Playback time moves here through Advance, so the condition has to push it forward on each
    // try and not merely wait.
    ASSERT_TRUE(testing::WaitFor([&] {
        device.Media().Advance(20);
        return player.Call<std::int64_t>("getCurrentTime") >= 400;
    }));

    // The refused address brings the total to 10 calls, and the tenth, at index 9, must be the
    // error. The stream that was playing does not go on after it.
    player.Call("playHLS", std::string("ftp://127.0.0.1/v.m3u8"), 640, 360);
    ASSERT_TRUE(events->WaitForCalls(10));
    EXPECT_EQ(events->Calls().at(9), "onError Address not allowed: ftp://127.0.0.1/v.m3u8");
    EXPECT_FALSE(player.Call<bool>("getIsPlaying"));
    player.Call("destroyExoPlayer");
    ASSERT_TRUE(texture->WaitForCalls(3));
    // Changing to the larger surface announced only a second "ready"; the single "recycle" belongs
    // to the destruction of the player.
    EXPECT_EQ(texture->Calls(), (std::vector<std::string>{"ready", "ready", "recycle"}));
    EXPECT_TRUE(texture->AllOffMainThread());
    // The texture is checked after a render call on the pool, not straight after the recycle
    // message, which by itself does not show that the name is gone.
    pool.Call("render");
    EXPECT_FALSE(engine::TextureNames::Exists(surface));
}

TEST_F(MediaStandInsTest, LocalFileBackEndPlaysFilesAtThePicturesSize) {
    const std::string clip = testsupport::Clips() + "/clip.mp4";
    JavaObject pool(ExternalTexturesPoolWrapperObject::kClassName);
    auto texture = std::make_shared<TextureListener>();
    JavaObject player(VlcPlayerWrapperObject::kClassName, pool, texture);
    auto& vlc = dynamic_cast<VlcPlayerWrapperObject&>(*player.Instance());
    player.Call("playCurrentFile", (root / "missing.mp4").string(), false);
    // This back end has no event listener here, so the test polls the C++ object until the attempt
    // to open the file is over. A missing file settles too, with nothing playing and a duration of
    // 0.
    ASSERT_TRUE(testing::WaitFor([&] { return vlc.Settled(); }));
    EXPECT_FALSE(player.Call<bool>("playing"));
    EXPECT_EQ(player.Call<std::int64_t>("duration"), 0);

    player.Call("playCurrentFile", clip, false);
    ASSERT_TRUE(testing::WaitFor([&] { return vlc.Settled(); }));
    EXPECT_TRUE(player.Call<bool>("playing"));
    EXPECT_EQ(player.Call<std::int64_t>("duration"), 4000);
    // The first call came with the surface made for the new player, the second with one of the
    // picture's size, whose height of 360 is checked next.
    ASSERT_TRUE(texture->WaitForCalls(2));
    EXPECT_EQ(engine::TextureNames::Read(texture->textureId.load())->height, 360);
    ASSERT_TRUE(testing::WaitFor([&] {
        device.Media().Advance(20);
        return player.Call<std::int64_t>("position") >= 250;
    }));
    player.Call("pause");
    const std::int64_t paused = player.Call<std::int64_t>("position");
    // Media time moves on by 250 while the player is paused, so an unchanged position shows that
    // the pause holds and not just that no time went by.
    device.Media().Advance(250);
    EXPECT_EQ(player.Call<std::int64_t>("position"), paused);
    player.Call("release");
    ASSERT_TRUE(texture->WaitForCalls(3));
    EXPECT_TRUE(texture->AllOffMainThread());
}

}  // namespace
}  // namespace android_side

/*
 * Tests the local photo gallery from parsing alone to the whole path through Java. Parsing is
 * checked directly on serialized lists. The fixture's tests send a request to the Java side, let
 * the gallery pull the bucket and image lists over separate frames, and then see the parsed result
 * or a failure reach the listeners. The Java side is played by the device's gallery, by a small
 * host object with a repeated rid, or by a runtime without the plugin. Pictures whose sizes are
 * read from file names are tested at the end.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "engine/java/DesktopJavaRuntime.h"
#include "engine/java/HostObject.h"
#include "engine/kernel/Application.h"
#include "engine/kernel/Exceptions.h"
#include "engine/kernel/GameObject.h"
#include "engine/kernel/MainThread.h"
#include "gallery/photo/LocalImageGallery.h"
#include "gallery/photo/LocalImageTestDirectories.h"
#include "proto/AndroidMessages.h"
#include "tests/gallery/GallerySupport.h"

using namespace corvalin;
using namespace gallerytest;
using Bytes = std::vector<std::uint8_t>;

namespace {

// Buckets are written in the order given, which matters because the parsed folders keep that
// order.
Bytes Buckets(const std::vector<std::pair<std::int64_t, std::string>>& buckets) {
    BucketInfoDataList list;
    for (const auto& [rid, name] : buckets) {
        BucketInfoData* bucket = list.add_list();
        bucket->set_rid(rid);
        bucket->set_name(name);
    }
    return proto::Serialize(list);
}

Bytes Images(const std::vector<std::pair<std::int64_t, std::string>>& images) {
    ImageInfoDataList list;
    for (const auto& [bucket, title] : images) {
        ImageInfoData* image = list.add_list();
        // The size is read after the image was added, so the first rid is 1.
        image->set_rid(list.list_size());
        image->set_bucketrowid(bucket);
        image->set_title(title);
    }
    return proto::Serialize(list);
}

std::vector<std::string> Titles(const ArraySlice<ImageInfoData>& slice) {
    std::vector<std::string> titles;
    for (const ImageInfoData& image : slice) titles.push_back(image.title());
    return titles;
}

TEST(LocalImageGalleryParse, GroupsAndOrdersTheLists) {
    ImageGalleryData data =
        LocalImageGallery::ParseBytes(Buckets({{7, "B"}, {3, "A"}}), Images({{5, "a"}, {3, "b"}, {5, "c"}, {3, "d"}}));
    // Folders keep the order they came in, while the image keys are sorted by bucket. Inside a
    // bucket the images keep their incoming order. The two need not match: bucket 5 has images but
    // no folder, and folder 7 has no images.
    EXPECT_EQ(data.folders->Keys(), (std::vector<std::int64_t>{7, 3}));
    EXPECT_EQ((*data.folders)[3].name(), "A");
    EXPECT_EQ(data.images->Keys(), (std::vector<std::int64_t>{3, 5}));
    EXPECT_EQ(Titles((*data.images)[3]), (std::vector<std::string>{"b", "d"}));
    EXPECT_EQ(Titles((*data.images)[5]), (std::vector<std::string>{"a", "c"}));
    // Both slices view one shared array: nothing of a bucket is copied.
    EXPECT_EQ((*data.images)[3].BackingArray(), (*data.images)[5].BackingArray());

    // Empty bytes are a valid empty list and give empty maps; a missing list is a different case
    // and throws.
    ImageGalleryData empty = LocalImageGallery::ParseBytes(Bytes{}, Bytes{});
    EXPECT_EQ(empty.folders->Count(), 0u);
    EXPECT_TRUE(empty.images->Keys().empty());
}

TEST(LocalImageGalleryParse, RefusesBrokenInput) {
    const Bytes images = Images({{7, "a"}});
    // Each kind of bad input has its own exception type: a repeated bucket rid, a missing list,
    // and bytes that cannot be parsed.
    EXPECT_THROW(LocalImageGallery::ParseBytes(Buckets({{7, "B"}, {7, "again"}}), images), engine::ArgumentException);
    EXPECT_THROW(LocalImageGallery::ParseBytes(std::nullopt, images), engine::ArgumentNullException);
    EXPECT_THROW(LocalImageGallery::ParseBytes(Bytes{0x0A, 0x05, 0x08}, images), InvalidProtocolBufferException);
}

// Answers at once, on the caller's thread, with two buckets of one rid.
class RepeatedRidGallery : public engine::java::HostObject {
public:
    explicit RepeatedRidGallery(engine::java::JavaObject handler)
        : HostObject(LocalImageGallery::PLUGIN_CLASS), _handler(std::move(handler)) {}
    // The answer arrives before this call returns, so the gallery must cope with a callback inside
    // its own request.
    void RequestImages() { _handler.Call("onImagesReceived"); }
    // Both buckets carry rid 4, which the parser refuses as a repeated key.
    Bytes GetBucketBytes() { return Buckets({{4, "A"}, {4, "B"}}); }
    Bytes GetImageBytes() { return Images({{4, "a"}}); }

private:
    engine::java::JavaObject _handler;
};

class LocalImageGalleryTest : public GalleryTest {
protected:
    void SetUp() override {
        GalleryTest::SetUp();
        engine::GameObject* object = engine::GameObject::Create("LocalImageGallery");
        // The executor is created first because the gallery is given it when it is added.
        executor = object->AddComponent<ThreadedExecutor>();
        gallery = object->AddComponent<LocalImageGallery>(executor);
        gallery->OnImageInfoReceived.Add([this](FoldersPtr folders, ImagesPtr images) {
            // Listeners must be called on the main thread, even though parsing goes through the
            // executor.
            EXPECT_TRUE(engine::IsMainThread());
            ++deliveries;
            deliveredFrame = engine::Time::frameCount();
            // The parameters have the same names as the fixture's members, so this-> is needed to
            // reach the members.
            this->folders = std::move(folders);
            this->images = std::move(images);
        });
        gallery->OnImageInfoFailed.Add([this](std::string text) { failures.push_back(std::move(text)); });
    }

    ThreadedExecutor* executor = nullptr;
    LocalImageGallery* gallery = nullptr;
    int deliveries = 0;
    int deliveredFrame = -1;
    FoldersPtr folders;
    ImagesPtr images;
    std::vector<std::string> failures;
};

TEST_F(LocalImageGalleryTest, PullsOneListAFrameThenParsesAndDeliversOnce) {
    WriteJpeg(root / "pictures" / "Camera" / "a.jpg", 640, 480);
    WriteJpeg(root / "pictures" / "Camera" / "b.jpg", 300, 600);
    WriteJpeg(root / "pictures" / "Panoramas" / "pano.jpg", 1000, 500);
    device.Gallery().SetPicturesFolder((root / "pictures").string());

    gallery->RequestImages();
    gallery->RequestImages();
    gallery->RequestImages();
    // Waiting here, before any frame has run, lets all three answers come in together; they must
    // still lead to a single pull and a single delivery.
    device.Gallery().WaitIdle();
    EXPECT_EQ(device.Gallery().Requests(), 3);
    // Three requests reach the device, but they share one Java object.
    EXPECT_EQ(recorder->Calls("new " + std::string(LocalImageGallery::PLUGIN_CLASS)).size(), 1u);

    ASSERT_TRUE(TickUntil([&] { return deliveries > 0; }));
    const auto buckets = recorder->Calls("getBucketBytes");
    const auto pictures = recorder->Calls("getImageBytes");
    ASSERT_EQ(buckets.size(), 1u);
    ASSERT_EQ(pictures.size(), 1u);
    // The lists are pulled one per frame to spread the work, images right after buckets. Parsing
    // starts once both are there, so delivery comes at least one frame later still.
    EXPECT_EQ(pictures[0].frame, buckets[0].frame + 1);
    EXPECT_GE(deliveredFrame, pictures[0].frame + 1);

    ASSERT_EQ(folders->Keys().size(), 2u);
    EXPECT_EQ((*folders)[folders->Keys()[0]].name(), "Camera");
    const ArraySlice<ImageInfoData>& camera = (*images)[folders->Keys()[0]];
    ASSERT_EQ(camera.Length(), 2);
    EXPECT_EQ(camera[1].width(), 300);
    EXPECT_EQ(camera[1].height(), 600);
    // The thumbnail is a real small picture of its own, 256 pixels on the longer side.
    EXPECT_NE(camera[1].thumbnailurl(), camera[1].datapath());
    std::optional<android_side::ImageSize> thumbnail = android_side::ReadImageSize(camera[1].thumbnailurl());
    ASSERT_TRUE(thumbnail);
    // b.jpg is 300 x 600; scaling its longer side to 256 gives 300 * 256 / 600 = 128 for the
    // width.
    EXPECT_EQ(thumbnail->width, 128);
    EXPECT_EQ(thumbnail->height, 256);

    // Delivered data stays: nothing more is asked or pulled.
    gallery->RequestImages();
    // A few frames give an unwanted pull or delivery time to show up before the counts are
    // compared.
    Frames(5);
    EXPECT_EQ(device.Gallery().Requests(), 3);
    EXPECT_EQ(recorder->Calls("getBucketBytes").size(), 1u);
    EXPECT_EQ(deliveries, 1);
}

TEST_F(LocalImageGalleryTest, AFailedAnswerReachesTheListenersAndMayBeAskedAgain) {
    // A Java gallery whose buckets repeat a rid.
    auto runtime = engine::java::DesktopJavaRuntime::Create();
    // This runtime is set up before the first request, so the gallery's Java calls go to the
    // repeating gallery and not to the device.
    runtime->Register(LocalImageGallery::PLUGIN_CLASS)
        .Constructor([](engine::java::JavaObject handler) { return std::make_shared<RepeatedRidGallery>(handler); })
        .Method("requestImages", &RepeatedRidGallery::RequestImages)
        .Method("getBucketBytes", &RepeatedRidGallery::GetBucketBytes)
        .Method("getImageBytes", &RepeatedRidGallery::GetImageBytes);
    // The fixture's recorder is replaced too, so the later counts cover this runtime only.
    // TearDown still restores the runtime saved in SetUp.
    recorder = std::make_shared<RecordingRuntime>(runtime);
    engine::java::JavaRuntime::Install(recorder);

    gallery->RequestImages();
    ASSERT_TRUE(TickUntil([&] { return !failures.empty(); }));
    EXPECT_EQ(deliveries, 0);
    const auto debug = DebugLines();
    // The executor logs its own debug line, while the listeners receive the text of the exception,
    // here about the repeated key.
    EXPECT_NE(std::find(debug.begin(), debug.end(), "ThreadedExecutor: Fail :("), debug.end());
    EXPECT_NE(failures[0].find("same key"), std::string::npos) << failures[0];

    gallery->RequestImages();
    // After a failure a new request goes through to Java again, unlike after a delivery, when
    // further requests are ignored.
    EXPECT_EQ(recorder->Calls("requestImages").size(), 2u);
}

TEST_F(LocalImageGalleryTest, WithoutTheJavaGalleryItLogsAndFailsThePull) {
    // No class is registered with this runtime, so the plugin cannot be created.
    auto runtime = std::make_shared<RecordingRuntime>(engine::java::DesktopJavaRuntime::Create());
    engine::java::JavaRuntime::Install(runtime);
    gallery->RequestImages();
    const auto logged = Errors();
    EXPECT_NE(std::find(logged.begin(), logged.end(), "LocalImageGallery: LocalImageGalleryPlugin is null!"),
              logged.end());
    // The gallery counts as initialized even so; the flag does not tell whether the plugin was
    // found.
    EXPECT_TRUE(gallery->initialized());
}

TEST_F(GalleryTest, TestDirectoriesReadNamesForTheirSizes) {
    engine::Application::SetPersistentDataPath(root.string());
    fs::create_directories(root / "Panoramas");
    // The content is no real picture: sizes come from the file name alone, in the form
    // title_width_height.
    std::ofstream(root / "Panoramas" / "pano_4096_2048.jpg") << "x";
    // This file is not listed as a picture of its own; it becomes the thumbnail of the picture
    // with the same title.
    std::ofstream(root / "Panoramas" / "pano_thumbnail.jpg") << "x";
    // Only the last two parts are numbers, so the title keeps its own underscores.
    std::ofstream(root / "Panoramas" / "my_big_pano_8000_4000.png") << "x";
    std::ofstream(root / "Panoramas" / "notes.txt") << "x";
    std::vector<ImageInfoData> pictures = LocalImageTestDirectories::getPictures();
    ASSERT_EQ(pictures.size(), 2u);
    // Sorting by title makes the checks below independent of the order in which the folder is
    // listed.
    std::sort(pictures.begin(), pictures.end(), [](const auto& a, const auto& b) { return a.title() < b.title(); });
    EXPECT_EQ(pictures[0].title(), "my_big_pano");
    EXPECT_EQ(pictures[0].width(), 8000);
    EXPECT_EQ(pictures[1].title(), "pano");
    EXPECT_EQ(pictures[1].width(), 4096);
    EXPECT_EQ(pictures[1].height(), 2048);
    // The picture's bucket id is the key under which getDirectories lists its folder, which is
    // checked below.
    EXPECT_EQ(pictures[1].bucketrowid(), 1543);
    EXPECT_TRUE(pictures[1].thumbnailurl().ends_with("/pano_thumbnail.jpg")) << pictures[1].thumbnailurl();
    EXPECT_EQ((*LocalImageTestDirectories::getDirectories())[1543].name(), "Panoramic");

    // The name has no numbers where the size belongs. One such file makes the whole call throw
    // instead of being skipped.
    std::ofstream(root / "Panoramas" / "broken_name.jpg") << "x";
    EXPECT_THROW(LocalImageTestDirectories::getPictures(), engine::FormatException);
}

}  // namespace

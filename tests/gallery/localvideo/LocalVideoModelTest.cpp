// The local video item's title rules and projection, the file holder's event, and the search
// listener's hand-over from Java threads to the main thread.
#include <gtest/gtest.h>

#include <thread>

#include "core/async/AsyncManager.h"
#include "engine/kernel/GameObject.h"
#include "engine/kernel/MainThread.h"
#include "gallery/localvideo/LocalVideoFileInfo.h"
#include "gallery/localvideo/LocalVideoItemDescription.h"
#include "gallery/localvideo/LocalVideosSearchResultListener.h"
#include "gallery/localvideo/RecognizerResultExtensions.h"
#include "tests/support/EngineFixture.h"

namespace corvalin {
namespace {

using Bytes = ILocalVideo::Bytes;

// Only the path is set, so has_metadata() stays false until something calls mutable_metadata().
LocalVideoFileData File(const std::string& path) {
    LocalVideoFileData file;
    file.set_path(path);
    return file;
}

TEST(LocalVideoItemDescriptionTest, TitleAndDurationComeFromMetadataElseFromThePath) {
    // What decides is whether the message has metadata, not whether its title is filled. Without
    // metadata the title is what follows the last slash: nothing for a path that ends in one, the
    // whole path where there is none.
    const struct {
        const char* path;
        bool metadata;
        const char* metadataTitle;
        const char* title;
        std::int64_t duration;
    } cases[] = {
        {"/sdcard/Movies/trip.mp4", false, "", "trip.mp4", 0},
        {"/sdcard/Movies/trip.mp4", true, "", "", 4200},  // an empty metadata title stays empty
        {"/sdcard/Movies/trip.mp4", true, "Trip", "Trip", 4200},
        {"/sdcard/Movies/", false, "", "", 0},
        {"trip.mp4", false, "", "trip.mp4", 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        LocalVideoFileData data = File(c.path);
        if (c.metadata) {
            // mutable_metadata() creates the submessage, so metadata counts as present even in the
            // row whose title is empty.
            data.mutable_metadata()->set_title(c.metadataTitle);
            data.mutable_metadata()->set_duration(4200);
        }
        LocalVideoItemDescription item(data);
        EXPECT_EQ(item.title, c.title);
        EXPECT_EQ(item.duration, c.duration);
        EXPECT_EQ(item.path, c.path);
        EXPECT_EQ(item.width, 0);
        EXPECT_EQ(item.videoWatchType(), VideoWatchType::Local);
    }
    LocalVideoItemDescription a(File("/v.mp4")), b(File("/v.mp4"));
    EXPECT_TRUE(a.Equals(&a));
    EXPECT_FALSE(a.Equals(&b));  // the same path is not the same item
}

TEST(LocalVideoItemDescriptionTest, TheVerdictOverwritesAllThreeProjectionFields) {
    const struct {
        const char* what;
        int stereo;
        bool panoramic;
        int sphere;
        StereoVideoType stereoType;
        SphericalType sphereType;
    } cases[] = {
        {"horizontal 180", RecognizerResult::HORIZONTAL, true, RecognizerResult::ST180,
         StereoVideoType::HorizontalStereo, SphericalType::ST180},
        {"vertical 270", RecognizerResult::VERTICAL, true, RecognizerResult::ST270, StereoVideoType::VerticalStereo,
         SphericalType::ST270},
        {"numbers outside the lists", 7, true, 7, StereoVideoType::Mono, SphericalType::ST360},
        {"all defaults", 0, false, 0, StereoVideoType::Mono, SphericalType::ST360},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        LocalVideoItemDescription item(File("/v.mp4"));
        // The fields start away from their defaults, so a conversion that skipped default values
        // would be caught. In the last row all three must change, to Mono, false and ST360,
        // although the verdict holds only zeros.
        item.stereoMode = StereoVideoType::VerticalStereo;
        item.isPanoramic = !c.panoramic;
        item.sphericalType = SphericalType::ST270;
        RecognizerResult verdict;
        // The cast lets 7 into the message although neither list has an entry for it. The
        // conversion must then give Mono and ST360, as it does for 0.
        verdict.set_stereomode(static_cast<RecognizerResult::StereoMode>(c.stereo));
        verdict.set_ispanoramic(c.panoramic);
        verdict.set_sphericalmode(static_cast<RecognizerResult::SphericalMode>(c.sphere));
        RecognizerResultExtensions::AddRecognizerResult(item, verdict);
        EXPECT_EQ(item.stereoMode, c.stereoType);
        EXPECT_EQ(item.isPanoramic, c.panoramic);
        EXPECT_EQ(item.sphericalType, c.sphereType);
    }
}

TEST(LocalVideoFileInfoTest, UpdateDataReplacesTheMessageAndRaisesTheEventAssigningDoesNot) {
    LocalVideoFileInfo holder(File("/a.mp4"));
    holder.UpdateData(File("/b.mp4"));  // no subscribers: only the message changes
    EXPECT_EQ(holder.FileData.path(), "/b.mp4");
    int raised = 0;
    holder.OnUpdateFileData.Add([&] { ++raised; });
    // FileData is a public field, so a plain assignment changes the message without telling
    // anyone. A change that subscribers should follow has to go through UpdateData.
    holder.FileData = File("/c.mp4");
    EXPECT_EQ(raised, 0);
    holder.UpdateData(File("/d.mp4"));
    EXPECT_EQ(raised, 1);
    EXPECT_EQ(holder.FileData.path(), "/d.mp4");
}

// Both a component, so that it can be destroyed with its game object, and the interface that the
// listener calls. Each call is kept as text that tells null from empty: "load 3", "update null",
// "update 0".
class Receiver : public engine::Component, public ILocalVideo {
public:
    void OnLoadData(const std::optional<Bytes>& data) override { Record("load", data); }
    void OnUpdateData(const std::optional<Bytes>& data) override { Record("update", data); }
    void Record(const std::string& what, const std::optional<Bytes>& data) {
        calls.push_back(what + (data ? " " + std::to_string(data->size()) : " null"));
        // Once one call has come on another thread this stays false, so a single check at the end
        // covers them all.
        onMainThread = onMainThread && engine::IsMainThread();
    }
    std::vector<std::string> calls;
    bool onMainThread = true;
};

class LocalVideosSearchResultListenerTest : public testing::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        AsyncManager::Create();
    }
    // Calls the listener as Java does: by name, on a thread of its own.
    static void CallFromJava(engine::java::JavaProxy& proxy, const char* method, engine::java::JavaValue value) {
        // The thread uses value and proxy by reference, which is sound because it is joined before
        // this function returns. The join also fixes the order: one call has been handed over
        // before the next begins.
        std::thread java([&] {
            const engine::java::JavaValue args[] = {value};
            proxy.Invoke(method, args, engine::java::JavaType::Void, nullptr);
        });
        java.join();
    }
};

TEST_F(LocalVideosSearchResultListenerTest, JavaCallsReachTheReceiverOnTheMainThreadInOrderWithTheirBytes) {
    auto* receiver = engine::GameObject::Create("window")->AddComponent<Receiver>();
    LocalVideosSearchResultListener listener(receiver);
    CallFromJava(listener, "onGetDataFolder", engine::java::JavaValue(Bytes{1, 2, 3}));
    // Null and an empty array are different messages and must arrive as such, the first without a
    // value and the second with a size of 0.
    CallFromJava(listener, "onUpdateFilesInfo", engine::java::JavaValue(nullptr));
    CallFromJava(listener, "onUpdateFilesInfo", engine::java::JavaValue(Bytes{}));
    EXPECT_TRUE(receiver->calls.empty());  // nothing runs on the Java threads
    // One frame is enough for all three waiting calls, and they run in the order in which they
    // were made.
    Frames(1);
    EXPECT_EQ(receiver->calls, (std::vector<std::string>{"load 3", "update null", "update 0"}));
    EXPECT_TRUE(receiver->onMainThread);

    // A window destroyed before its queued call runs gets nothing.
    CallFromJava(listener, "onUpdateFilesInfo", engine::java::JavaValue(Bytes{9}));
    // The receiver must not be read from here on, so no expectation follows. The check is that the
    // frame gets through with the call still queued.
    engine::Object::DestroyImmediate(receiver->gameObject());
    Frames(1);
}

}  // namespace
}  // namespace corvalin

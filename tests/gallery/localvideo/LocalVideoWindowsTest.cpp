// The local video folders and files windows over a scripted search handler: grouping, paging,
// waiting page loads, metadata updates through the shared holders, recycled tiles, bad bytes, and
// playing a file.
#include <gtest/gtest.h>

#include <filesystem>
#include <thread>

#include "android/Device.h"
#include "android/support/ImageCodec.h"
#include "core/async/AsyncManager.h"
#include "core/di/Container.h"
#include "engine/java/DesktopJavaRuntime.h"
#include "engine/java/HostObject.h"
#include "engine/java/JavaObject.h"
#include "engine/kernel/Application.h"
#include "engine/kernel/GameObject.h"
#include "gallery/localvideo/LocalVideoFileInfo.h"
#include "gallery/localvideo/LocalVideoFilesWindow.h"
#include "gallery/localvideo/LocalVideoFoldersWindow.h"
#include "gallery/localvideo/LocalVideoItemDescription.h"
#include "gallery/localvideo/LocalVideoPanel.h"
#include "gallery/localvideo/LocalVideoScenes.h"
#include "gallery/localvideo/LocalVideosSearchResultListener.h"
#include "media/player/VideoPlayerComponent.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/TestVideos.h"
#include "ui/l10n/LocalisationProvider.h"
#include "ui/navigation/Navigation.h"
#include "ui/scenes/BottomButtonsBuilder.h"
#include "ui/scenes/WindowRoot.h"

namespace corvalin {
namespace {

namespace fs = std::filesystem;
using engine::java::JavaObject;

// The Java search handler as a script: it records the calls and hands the test its listener.
class ScriptedSearch : public engine::java::HostObject {
public:
    // The base is given the same class name that InstallScriptedSearch registers. The listener is
    // kept so that SendBytes can answer the search whenever a test chooses.
    explicit ScriptedSearch(JavaObject listener)
        : HostObject(LocalVideosSearchResultListener::SEARCH_HANDLER_CLASS), listener(std::move(listener)) {}
    // The folder is recorded with the call, so a test can check where the window wants its
    // thumbnails.
    void Find(std::string thumbnails) { calls.push_back("find " + thumbnails); }
    void RequestMetadata() { calls.push_back("requestMetadata"); }
    JavaObject listener;
    std::vector<std::string> calls;
};

// Fixed answers for the services that the windows take from the container. The null origin matches
// HasPlatformSpecificOrigin returning false.
class Platform : public IPlatformConfiguration {
public:
    bool MicrophoneAvailable() const override { return true; }
    void ShowExitApplicationDialog() override {}
    std::shared_ptr<IOrigin> PlatformInputOrigin() override { return nullptr; }
    bool HasPlatformSpecificOrigin() const override { return false; }
    bool BookmarksAvailable() const override { return true; }
};

// One row of a scripted search result. The title decides whether the file has metadata at all:
// without it, List leaves out the duration and the thumbnail too.
struct Video {
    std::string folder;
    std::string path;
    std::optional<std::string> title = std::nullopt;  // with metadata when set
    std::int64_t duration = 0;
    std::string thumbnail = "";
};

// Builds the message that the search would send. Files keep the given order and duplicates stay,
// since the tests check both.
LocalVideoFileDataList List(const std::vector<Video>& videos) {
    LocalVideoFileDataList list;
    for (const Video& v : videos) {
        LocalVideoFileData* file = list.add_list();
        file->set_folder(v.folder);
        file->set_path(v.path);
        // Leaving before mutable_metadata() is called keeps has_metadata() false, which is how a
        // file looks before its metadata arrives.
        if (!v.title) continue;
        file->mutable_metadata()->set_title(*v.title);
        file->mutable_metadata()->set_duration(v.duration);
        file->mutable_metadata()->set_pathtotumbnail(v.thumbnail);
    }
    return list;
}

class LocalVideoWindowsTest : public testing::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        AsyncManager::Create();
        // The process id keeps test processes that run at the same time out of each other's
        // folders.
        dataDir = fs::temp_directory_path() / ("local-video-windows-" + std::to_string(::getpid()));
        fs::create_directories(dataDir);
        // Set before any window is opened, because the thumbnails folder that is passed to the
        // search lies below this path.
        engine::Application::SetPersistentDataPath(dataDir.string());
        // Chooses the Java side: the device with its own threads, or the script that answers only
        // when the test sends something. It has to be in place before the windows start a search.
        if (realDevice) {
            device = std::make_unique<android_side::Device>();
        } else {
            InstallScriptedSearch();
        }
        engine::GameObject::Create("Localisation")
            ->AddComponent<LocalisationProvider>(LocalisationTable::LoadResource(), "en", "en");
        BottomButtons* buttons = BuildBottomButtons();
        // The empty deleter leaves the buttons' lifetime to others: the container's pointer never
        // deletes them.
        Container::RegisterInstance<BottomButtons>(std::shared_ptr<BottomButtons>(buttons, [](BottomButtons*) {}));
        Container::RegisterInstance<IPlatformConfiguration>(std::make_shared<Platform>());
        navigation = std::make_shared<Navigation>();
        // Registered before the window root is built, so that windows can find the navigator in
        // the container from the start.
        Container::RegisterInstance<Navigation>(navigation);
        navigation->Init(BuildWindowRoot());
    }
    void InstallScriptedSearch() {
        // The constructor runs whenever the code under test creates a search handler. Thus the
        // length of searches is the number of searches started, and index 0 is the first.
        runtime->Register(LocalVideosSearchResultListener::SEARCH_HANDLER_CLASS)
            .Constructor([this](JavaObject listener) {
                auto made = std::make_shared<ScriptedSearch>(listener);
                searches.push_back(made);
                return made;
            })
            .Method("findLocalVideosRequestEvent", &ScriptedSearch::Find)
            .Method("requestMetadata", &ScriptedSearch::RequestMetadata);
        // Install returns the runtime that was active before. TearDown puts it back, so the script
        // does not reach into the next test.
        previous = engine::java::JavaRuntime::Install(runtime);
    }
    void TearDown() override {
        // The fixture's own reference goes first, ahead of the engine and the Java side.
        navigation.reset();
        if (device) {
            // The windows' Java objects go with the scene, before the stand-ins' threads stop.
            engine::Runtime::Reset();
            device.reset();
        } else {
            engine::java::JavaRuntime::Install(previous);
        }
        EngineTest::TearDown();
        // Comes last, when the engine has been torn down and no window is left that could use a
        // file in the folder.
        fs::remove_all(dataDir);
    }

    LocalVideoFoldersWindow& Folders() { return *navigation->LocalVideoFoldersWindowField; }
    LocalVideoFilesWindow& Files() { return *navigation->LocalVideoFilesWindowField; }
    // Java calls the listener on a thread of its own; the frame after, the window has it.
    void SendBytes(const char* method, const std::optional<ILocalVideo::Bytes>& bytes, std::size_t search = 0) {
        // at() throws if no search has been started yet, so a window or panel must have begun one
        // before anything is sent.
        JavaObject listener = searches.at(search)->listener;
        std::thread java([&] {
            // Without a value the listener gets a Java null, which is not the same as an empty
            // array.
            if (bytes) {
                listener.Call(method, *bytes);
            } else {
                listener.Call(method, engine::java::JavaValue(nullptr));
            }
        });
        java.join();
        Frames(1);
    }
    void Send(const char* method, const std::vector<Video>& videos) { SendBytes(method, proto::Serialize(List(videos))); }
    // Longer than a page change's 1 s out and 1 s in.
    static void Settle() { Frames(150); }

    template <typename Window>
    static std::vector<std::string> Names(Window& window) {
        // Only the page on show is read, so a test turns the page to see the rest.
        std::vector<std::string> names;
        for (const auto& item : window.currentActiveItems()) names.push_back(item->Name());
        return names;
    }
    std::string WritePicture(const std::string& name) {
        const std::string path = (dataDir / name).string();
        // A picture of 4 x 2 pixels at four bytes each, 32 bytes in all. The width of 4 is what
        // tells it from the default texture later.
        EXPECT_TRUE(android_side::WritePng(path, {4, 2, std::vector<std::uint8_t>(4 * 2 * 4, 200)}));
        return path;
    }

    // Must be set before SetUp runs. A derived fixture does so in its constructor.
    bool realDevice = false;
    std::unique_ptr<android_side::Device> device;
    fs::path dataDir;
    std::shared_ptr<engine::java::DesktopJavaRuntime> runtime = engine::java::DesktopJavaRuntime::Create();
    std::shared_ptr<engine::java::JavaRuntime> previous;
    std::vector<std::shared_ptr<ScriptedSearch>> searches;
    std::shared_ptr<Navigation> navigation;
};

TEST_F(LocalVideoWindowsTest, FoldersShowInFirstSeenOrderOnceTheSearchAnswersAndMetadataIsAskedForAfter) {
    navigation->OpenLocalVideoFoldersWindow();
    ASSERT_EQ(searches.size(), 1u);
    EXPECT_EQ(searches[0]->calls, (std::vector<std::string>{"find " + dataDir.string() + "/thumbnails"}));
    engine::GameObject* label = Folders().gameObject()->transform()->Find("SearchVideoText")->gameObject();
    EXPECT_TRUE(label->activeSelf());
    Settle();
    EXPECT_TRUE(Folders().currentActiveItems().empty());  // the page waits, with no time-out

    // a/b comes first and third. It keeps its first place and collects both files, so the folders
    // are a/b with two files and a/c with one.
    Send("onGetDataFolder", {{"a/b", "a/b/1.mp4"}, {"a/c", "a/c/1.mp4"}, {"a/b", "a/b/2.mp4"}});
    EXPECT_FALSE(label->activeSelf());
    // The metadata request follows the list. Until now the search had been asked for files only.
    EXPECT_EQ(searches[0]->calls.back(), "requestMetadata");
    EXPECT_EQ(Folders().folderNames(), (std::vector<std::string>{"a/b", "a/c"}));
    EXPECT_EQ(Folders().Folder("a/b").size(), 2u);
    Settle();
    // Tiles show the last part of the folder, while the window still finds its groups by the full
    // path.
    EXPECT_EQ(Names(Folders()), (std::vector<std::string>{"b", "c"}));
    EXPECT_EQ(Folders().currentActiveItems()[0]->Count(), "2 videos");
    EXPECT_EQ(Folders().currentActiveItems()[1]->Count(), "1 videos");

    // Opening it again searches no more.
    navigation->Back();
    navigation->OpenLocalVideoFoldersWindow();
    EXPECT_EQ(searches.size(), 1u);
    EXPECT_FALSE(label->activeSelf());
}

TEST_F(LocalVideoWindowsTest, OnlyTheLastPageLoadBeforeTheResultCompletes) {
    // Makes the protected page load public and inherits the constructors, so the test can overlap
    // two loads without going through the pager.
    struct Exposed : LocalVideoFoldersWindow {
        using LocalVideoFoldersWindow::LocalVideoFoldersWindow;
        using LocalVideoFoldersWindow::LoadPage;
    };
    LocalVideoFoldersWindow::SceneValues values;
    values.itemTemplate = BuildLocalVideosFolderItem(nullptr);
    values.itemTemplate->gameObject()->SetActive(false);
    // No window is opened through the navigator here, so the search that Send answers below is the
    // one this instance started.
    auto* window = engine::GameObject::Create("Exposed")->AddComponent<Exposed>(values);
    std::vector<std::string> done;
    window->LoadPage(0, [&] { done.push_back("first"); }, [&](const std::string&) { done.push_back("first failed"); });
    // The second load takes the place of the first while both wait for the list. The first is
    // dropped silently: neither its success nor its failure callback runs.
    window->LoadPage(0, [&] { done.push_back("second"); }, [&](const std::string&) { done.push_back("second failed"); });
    EXPECT_TRUE(done.empty());
    Send("onGetDataFolder", {{"a", "a/1.mp4"}});
    EXPECT_EQ(done, (std::vector<std::string>{"second"}));
    // The list is there now, so the callback runs inside the call and no frame is needed. The
    // failure callback may be null because this load succeeds.
    window->LoadPage(0, [&] { done.push_back("after"); }, nullptr);
    EXPECT_EQ(done.back(), "after");  // at once once loaded
}

TEST_F(LocalVideoWindowsTest, TenFoldersMakeTwoPagesAndFolderNamesAreTheirLastPart) {
    std::vector<Video> videos;
    // Each folder ends in a slash, so the names on the tiles also show that a trailing slash is
    // ignored.
    for (int i = 0; i < 10; ++i) videos.push_back({"DCIM/f" + std::to_string(i) + "/", "DCIM/f/" + std::to_string(i)});
    navigation->OpenLocalVideoFoldersWindow();
    Send("onGetDataFolder", videos);
    Settle();
    // Nine tiles fit on a page, so the tenth folder, f9, stands alone on the second.
    EXPECT_EQ(Folders().TotalPages(), 2);
    EXPECT_EQ(Folders().currentActiveItems().size(), 9u);
    EXPECT_EQ(Names(Folders()).front(), "f0");
    Folders().pages()->NextPage();
    Settle();
    EXPECT_EQ(Names(Folders()), (std::vector<std::string>{"f9"}));

    // A trailing slash is dropped before the last part is taken. A path without a slash is its own
    // name, and an empty path gives an empty name.
    const struct {
        const char* path;
        const char* name;
    } names[] = {{"DCIM/Camera/", "Camera"}, {"/sdcard/Movies/trips", "trips"}, {"Camera", "Camera"}, {"", ""}};
    for (const auto& c : names) EXPECT_EQ(LocalVideoFoldersWindow::FolderName(c.path), c.name) << c.path;
}

TEST_F(LocalVideoWindowsTest, MetadataUpdatesReachEveryHolderOfThePathAndTheOpenFilesWindow) {
    navigation->OpenLocalVideoFoldersWindow();
    // The path a/b/1.mp4 is listed twice on purpose. It gives two holders, and one update has to
    // reach both.
    Send("onGetDataFolder", {{"a/b", "a/b/1.mp4"}, {"a/b", "a/b/1.mp4"}, {"a/b", "a/b/2.mp4"}, {"a/c", "a/c/1.mp4"}});
    Settle();
    Folders().currentActiveItems()[0]->vrButton()->InvokeClick();
    Settle();
    ASSERT_EQ(Files().files().size(), 3u);
    // The pointers are compared, not the contents. Because both windows share the holders, an
    // update made by the folders window shows in the files window without the list being passed
    // again.
    EXPECT_EQ(Files().files()[0], Folders().Folder("a/b")[0]);  // the same holders
    EXPECT_EQ(Files().folderName(), "b");
    EXPECT_EQ(Names(Files()), (std::vector<std::string>{"1.mp4", "1.mp4", "2.mp4"}));
    // There is no metadata yet, so the tile shows no time at all instead of 00:00.
    EXPECT_EQ(Files().currentActiveItems()[0]->Duration(), "");

    const std::string picture = WritePicture("thumb 1#?.png");
    // Folder and path must both match. The first two entries each miss on one of them and are
    // ignored without stopping the third.
    Send("onUpdateFilesInfo", {{"x/y", "a/b/1.mp4", "Lost", 1000},          // unknown folder
                               {"a/b", "a/b/9.mp4", "Lost", 1000},          // unknown path
                               {"a/b", "a/b/1.mp4", "One", 65000, picture}});
    for (const auto& holder : Folders().Folder("a/b")) {
        // True for the two holders of 1.mp4 and false for 2.mp4.
        EXPECT_EQ(holder->FileData.has_metadata(), holder->FileData.path() == "a/b/1.mp4");
    }
    EXPECT_FALSE(Folders().Folder("a/c")[0]->FileData.has_metadata());
    // The thumbnail is loaded over frames, so the tile needs a few before its texture can be
    // checked.
    Frames(10);
    EXPECT_EQ(Names(Files()), (std::vector<std::string>{"One", "One", "2.mp4"}));
    LocalVideosFileItem& first = *Files().currentActiveItems()[0];
    // 65000 ms are 65 s, shown as one minute and five seconds.
    EXPECT_EQ(first.Duration(), "01:05");
    // The thumbnail's name holds a space, "#" and "?": its address is percent-encoded, so it loads.
    ASSERT_TRUE(first.thumbnail()->texture());
    EXPECT_NE(first.thumbnail()->texture(), first.defaultTexture());
    EXPECT_EQ(first.thumbnail()->texture()->width(), 4);

    // An update that cannot be read leaves the tiles as they were. A first list that cannot be
    // read fails the page instead.
    SendBytes("onUpdateFilesInfo", ILocalVideo::Bytes{0x0A, 0x09});  // dropped
    EXPECT_EQ(Names(Files()), (std::vector<std::string>{"One", "One", "2.mp4"}));
}

TEST_F(LocalVideoWindowsTest, ARecycledFileTileNeverShowsItsLastFile) {
    // A tile without a window, so that the test itself decides when it is attached and detached.
    LocalVideosFileItem* item = BuildLocalVideosFileItem(nullptr);
    const std::string picture = WritePicture("slow.png");
    // list(0) refers into a temporary list, so the message has to be copied here before that list
    // is gone.
    LocalVideoFileData withPicture = List({{"a", "a/slow.mp4", "Slow", 3000, picture}}).list(0);
    auto slow = std::make_shared<LocalVideoFileInfo>(withPicture);
    auto next = std::make_shared<LocalVideoFileInfo>(List({{"a", "a/next.mp4"}}).list(0));
    item->Attach(slow);
    EXPECT_EQ(item->Name(), "Slow");
    item->Deattach();  // before the thumbnail's load has had a frame
    // The new file has no thumbnail of its own. If the pending load of the old one were still
    // delivered, nothing would cover it up.
    item->Attach(next);
    Frames(10);
    EXPECT_EQ(item->thumbnail()->texture(), item->defaultTexture());
    EXPECT_EQ(item->Name(), "next.mp4");
    EXPECT_EQ(item->Duration(), "");
    // The old holder still exists and raises its event. The tile must have unsubscribed when it
    // was detached, or it would turn back into "Slow".
    slow->UpdateData(withPicture);  // the old file's updates no longer reach the tile
    Frames(10);
    EXPECT_EQ(item->Name(), "next.mp4");
    EXPECT_EQ(item->thumbnail()->texture(), item->defaultTexture());
}

TEST_F(LocalVideoWindowsTest, AResultThatDoesNotParseFailsThePageWithItsErrorAndIsLogged) {
    std::vector<std::string> errors;
    // Only the tags of error entries are kept, which tells who logged without tying the test to
    // the wording.
    AppLog::SetListener([&](AppLogLevel level, const std::string& tag, const std::string&) {
        if (level == AppLogLevel::Error) errors.push_back(tag);
    });
    navigation->OpenLocalVideoFoldersWindow();
    SendBytes("onGetDataFolder", ILocalVideo::Bytes{0x0A, 0x05, 0x0A});
    // Removed before the test ends, because the listener refers to the local errors vector.
    AppLog::SetListener(nullptr);
    EXPECT_EQ(errors, (std::vector<std::string>{"LocalVideoFoldersWindow"}));
    // A list that could not be read does not count as loaded, so the window holds no folders from
    // it.
    EXPECT_FALSE(Folders().loaded());
    engine::GameObject* error = Folders().gameObject()->transform()->Find("Error")->gameObject();
    EXPECT_TRUE(error->activeSelf());
    // Looks for a part of the parser's message, which is enough to show that the cause itself
    // reached the page.
    EXPECT_NE(error->GetComponent<engine::ui::Text>()->text().find("Protocol message"), std::string::npos);
    EXPECT_EQ(searches[0]->calls.size(), 1u);  // no metadata for a list it could not read
}

TEST_F(LocalVideoWindowsTest, AFileClickPlaysItAndAnotherFolderStartsOnTheFirstPage) {
    std::vector<Video> videos;
    // Twelve files make a full page of nine and a second page of three.
    for (int i = 0; i < 12; ++i) videos.push_back({"a/big", "a/big/" + std::to_string(i) + ".mp4"});
    videos.push_back({"a/small", "a/small/only.mp4", "Only", 2000});
    navigation->OpenLocalVideoFoldersWindow();
    Send("onGetDataFolder", videos);
    Settle();
    Folders().currentActiveItems()[0]->vrButton()->InvokeClick();
    Settle();
    Files().pages()->NextPage();  // the dots' arrow
    Settle();
    // The files stay in the order received. Sorted by name, 10.mp4 would come before 9.mp4.
    EXPECT_EQ(Names(Files()), (std::vector<std::string>{"9.mp4", "10.mp4", "11.mp4"}));
    navigation->Back();
    Folders().currentActiveItems()[0]->vrButton()->InvokeClick();  // the same folder keeps its page
    Settle();
    EXPECT_EQ(Files().CurrentPage(), 1);
    navigation->Back();
    // The files window is the same object for every folder, so it has to reset its page when the
    // folder changes. Page 1 would not exist for a folder with one file.
    Folders().currentActiveItems()[1]->vrButton()->InvokeClick();
    Settle();
    EXPECT_EQ(Files().CurrentPage(), 0);
    ASSERT_EQ(Names(Files()), (std::vector<std::string>{"Only"}));

    Files().currentActiveItems()[0]->vrButton()->InvokeClick();
    auto* player = navigation->VideoPlayerWindowField.get();
    // The player holds the description by a more general type. The cast shows that it was given a
    // local video, whose path can then be checked.
    auto item = std::dynamic_pointer_cast<LocalVideoItemDescription>(player->description());
    ASSERT_TRUE(item);
    EXPECT_EQ(item->path, "a/small/only.mp4");
    EXPECT_EQ(item->title, "Only");
    EXPECT_EQ(item->duration, 2000);
}

TEST_F(LocalVideoWindowsTest, TheOlderPanelKeepsTheReceivedOrderAndUpdatesTheFirstHolderOfAPath) {
    LocalVideoPanel::SceneValues values;
    values.itemTemplate = BuildLocalVideosFileItem(nullptr);
    // The template serves only to make tiles from, so it is switched off and does not show as one
    // itself.
    values.itemTemplate->gameObject()->SetActive(false);
    auto* panel = engine::GameObject::Create("LocalVideoPanel")->AddComponent<LocalVideoPanel>(values);
    ASSERT_EQ(searches.size(), 1u);  // its own search, from its first activation
    // The panel does not group: b, a, b stays as three entries, with the repeated path kept twice.
    Send("onGetDataFolder", {{"b", "b/2.mp4"}, {"a", "a/1.mp4"}, {"b", "b/2.mp4"}});
    ASSERT_TRUE(panel->loaded());
    ASSERT_EQ(panel->files().size(), 3u);
    EXPECT_EQ(panel->files()[1]->FileData.path(), "a/1.mp4");
    EXPECT_EQ(searches[0]->calls.back(), "requestMetadata");
    // No file was received in this folder, so the match can only come from the path. The update
    // stops at the first holder, index 0, whereas the folders window updates every holder of the
    // path in the named folder.
    Send("onUpdateFilesInfo", {{"elsewhere", "b/2.mp4", "Two", 2000}});
    EXPECT_TRUE(panel->files()[0]->FileData.has_metadata());  // the folder is not looked at
    EXPECT_FALSE(panel->files()[2]->FileData.has_metadata());
}

class LocalVideoSearchEndToEndTest : public LocalVideoWindowsTest {
protected:
    // The constructor runs before SetUp, which reads the flag to choose the Java side.
    LocalVideoSearchEndToEndTest() { realDevice = true; }
    // Turns frames while the stand-in's thread works, until `done` or about 20 s.
    static bool FramesUntil(const std::function<bool()>& done) {
        // The sleep gives the other threads real time to work, which turning frames alone would
        // not. The condition is tried once more after the loop, so a success in the last turn
        // still counts.
        for (int i = 0; i < 2000 && !done(); ++i) {
            Frames(1);
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        return done();
    }
};

TEST_F(LocalVideoSearchEndToEndTest, ClipsOnThePhoneShowByFolderWithTheirProbedMetadataAndPlay) {
    const fs::path movies = dataDir / "Movies";
    // Only this clip is given a title. The other two show what the device reports for a file
    // without one.
    ASSERT_TRUE(testsupport::MakeClip((movies / "a" / "b" / "1.mp4").string(), 2.0, 640, 360, "First"));
    ASSERT_TRUE(testsupport::MakeClip((movies / "a" / "c" / "2.mp4").string(), 1.0, 320, 240));
    ASSERT_TRUE(testsupport::MakeClip((movies / "a" / "b" / "3.mp4").string(), 1.0, 320, 240));
    // Set after the clips are written and before the window opens, so the search finds all of
    // them.
    device->Videos().SetVideosFolder(movies.string());

    navigation->OpenLocalVideoFoldersWindow();
    ASSERT_TRUE(FramesUntil([&] { return Folders().loaded(); }));
    const std::string b = (movies / "a" / "b").string();
    EXPECT_EQ(Folders().folderNames(), (std::vector<std::string>{b, (movies / "a" / "c").string()}));
    // The list and the metadata arrive separately, so a loaded window may still lack titles and
    // thumbnails.
    ASSERT_TRUE(FramesUntil([&] { return Folders().Folder(b)[1]->FileData.has_metadata(); }));
    Settle();
    EXPECT_EQ(Names(Folders()), (std::vector<std::string>{"b", "c"}));
    EXPECT_EQ(Folders().currentActiveItems()[0]->Count(), "2 videos");

    Folders().currentActiveItems()[0]->vrButton()->InvokeClick();
    Settle();
    // Without metadata the second tile would read 3.mp4. The name without its extension is the
    // title that came with the probed metadata.
    EXPECT_EQ(Names(Files()), (std::vector<std::string>{"First", "3"}));
    LocalVideosFileItem& first = *Files().currentActiveItems()[0];
    EXPECT_EQ(first.Duration(), "00:02");
    // The default texture is shown until the thumbnail has loaded, so a texture being present
    // proves nothing. It has to be a different one.
    ASSERT_TRUE(FramesUntil([&] { return first.thumbnail()->texture() != first.defaultTexture(); }));
    // The clip is 640 x 360 and its thumbnail 320 x 180, half of each side, so the proportions are
    // kept.
    EXPECT_EQ(first.thumbnail()->texture()->width(), 320);
    EXPECT_EQ(first.thumbnail()->texture()->height(), 180);
    // The picture was written to the thumbnails folder below the persistent data path, the one the
    // window names when it starts the search.
    EXPECT_EQ(fs::path(Folders().Folder(b)[0]->FileData.metadata().pathtotumbnail()).parent_path(),
              dataDir / "thumbnails");

    first.vrButton()->InvokeClick();
    auto item = std::dynamic_pointer_cast<LocalVideoItemDescription>(navigation->VideoPlayerWindowField->description());
    ASSERT_TRUE(item);
    EXPECT_EQ(item->path, (movies / "a" / "b" / "1.mp4").string());
    EXPECT_EQ(item->title, "First");
}

}  // namespace
}  // namespace corvalin

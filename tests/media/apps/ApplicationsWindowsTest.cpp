// The two applications windows on the phone's stand-in and the maker's API stand-in: the cached
// server list of VR packages, the pages, the icons, launching, adding, and the manager's results,
// also late or broken ones from a manager the test scripts.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <thread>

#include "android/external_applications/PhoneApplications.h"
#include "android/support/ImageCodec.h"
#include "core/async/AsyncManager.h"
#include "core/config/IPlatformConfiguration.h"
#include "core/di/Container.h"
#include "engine/java/DesktopJavaRuntime.h"
#include "engine/io/File.h"
#include "engine/java/HostObject.h"
#include "engine/kernel/Application.h"
#include "engine/kernel/Clock.h"
#include "engine/kernel/GameObject.h"
#include "engine/render/Texture2D.h"
#include "engine/store/StoredSettings.h"
#include "media/apps/ExternalApplicationsWindow.h"
#include "media/apps/ExternalVRApplicationsWindow.h"
#include "net/social/SocialApi.h"
#include "tests/net/ApiTestFixture.h"
#include "ui/l10n/LocalisationProvider.h"
#include "ui/navigation/Navigation.h"
#include "ui/scenes/BottomButtonsBuilder.h"
#include "ui/scenes/WindowRoot.h"
#include "ui/widgets/BottomButtonType.h"

namespace corvalin {
namespace {

namespace fs = std::filesystem;
using engine::java::JavaObject;
using Names = std::vector<std::string>;

// In milliseconds. The clock stands still at this value, so a stored download time can be compared
// exactly and an age can be set to the millisecond.
constexpr std::int64_t NOW = 1'800'000'000'000;
constexpr const char* IDS_PATH = "/api/googleplay/ids";
// In the order of the titles, as the window lists them; that is why an added "Calculator" is
// expected in front.
const Names VR_TITLES{"Cosmos Drift", "Deep Dive", "Echo Peaks", "Orbit Racer", "Sky Lanterns", "VR Cinema"};

class NoPlatform : public IPlatformConfiguration {
public:
    bool MicrophoneAvailable() const override { return false; }
    void ShowExitApplicationDialog() override {}
    // Null goes together with HasPlatformSpecificOrigin answering false; change the two as a pair.
    std::shared_ptr<IOrigin> PlatformInputOrigin() override { return nullptr; }
    bool HasPlatformSpecificOrigin() const override { return false; }
    bool BookmarksAvailable() const override { return true; }
};

class ApplicationsWindowsTest : public testing::ApiTest {
protected:
    void SetUp() override {
        ApiTest::SetUp();
        engine::Clock::SetSource([] { return NOW; });
        AsyncManager::Create();
        // The process id and the test's name keep test processes that run at the same time out of
        // each other's files.
        dataDir = fs::temp_directory_path() /
                  ("apps-windows-" + std::to_string(::getpid()) + "-" +
                   ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // A process id can come round again, so files left by an earlier run that did not finish
        // are cleared first.
        fs::remove_all(dataDir);
        fs::create_directories(dataDir);
        engine::Application::SetPersistentDataPath(dataDir.string());
        android_side::PhoneApplications::Install(device.Applications(), (dataDir / "files").string());
        engine::GameObject::Create("Localisation")
            ->AddComponent<LocalisationProvider>(LocalisationTable::LoadResource(), "en", "en");
        BottomButtons* buttons = BuildBottomButtons();
        // The deleter does nothing: the buttons were built as part of the engine's objects, and
        // the container must not delete them a second time.
        Container::RegisterInstance<BottomButtons>(std::shared_ptr<BottomButtons>(buttons, [](BottomButtons*) {}));
        Container::RegisterInstance<IPlatformConfiguration>(std::make_shared<NoPlatform>());
        Container::RegisterInstance<SocialApi>(std::make_shared<SocialApi>(manager));
        // The login makes requests of its own, so they are cleared afterwards and a test counts
        // only what its windows ask for.
        ASSERT_TRUE(Settle(manager->Login()));
        server().ClearRequests();
        navigation = std::make_shared<Navigation>();
        Container::RegisterInstance<Navigation>(navigation);
        navigation->Init(BuildWindowRoot());
        navigation->OpenMainWindow();
    }
    // The navigation is let go before the engine is torn down, and the fixed clock is removed so
    // that it does not reach other tests. The directory goes last, once nothing of the app is left
    // to use it.
    void TearDown() override {
        navigation.reset();
        engine::Clock::SetSource(nullptr);
        ApiTest::TearDown();
        fs::remove_all(dataDir);
    }

    ExternalVRApplicationsWindow& VR() { return *navigation->ExternalVRApplicationsWindowField; }
    ExternalApplicationsWindow& All() { return *navigation->ExternalApplicationsWindowField; }

    // Until the window has its list and has shown the page (1 s in, with room to spare).
    static void ShowList(ApplicationsListWindow& window) {
        // The list is null until the current request's result has been read. Waiting for it first
        // means that the fixed number of frames starts with the list, however long the download
        // took.
        ASSERT_TRUE(TickUntil([&] { return window.applications() != nullptr; }));
        Frames(80);
        ASSERT_EQ(window.CurrentState(), PaginatedMenuBase::Ready);
    }
    static Names Titles(ApplicationsListWindow& window) {
        Names titles;
        for (const auto& item : window.currentActiveItems()) titles.push_back(item->Title());
        return titles;
    }
    // Searches only the page on show, so turn to the right page first. It must return a reference
    // and cannot use ASSERT, so an unknown title throws, which the test framework reports as a
    // failure.
    static AppItemView& Entry(ApplicationsListWindow& window, const std::string& title) {
        for (const auto& item : window.currentActiveItems()) {
            if (item->Title() == title) return *item;
        }
        throw std::runtime_error("no entry " + title);
    }
    static std::size_t IdsRequests() {
        const auto requests = server().requests();
        return static_cast<std::size_t>(std::count_if(requests.begin(), requests.end(),
                                                      [](const auto& r) { return r.path == IDS_PATH; }));
    }
    bool Logged(const std::string& part) const {
        for (const std::string& line : AllLogText()) {
            if (line.find(part) != std::string::npos) return true;
        }
        return false;
    }
    // Takes the raw text and not a number, so that a test can also store what does not parse.
    static void StoreCacheTime(const std::string& value) {
        engine::StoredSettings::SetString(ExternalVRApplicationsWindow::CACHE_TIME_TAG, value);
    }

    fs::path dataDir;
    std::shared_ptr<Navigation> navigation;
};

TEST_F(ApplicationsWindowsTest, TheVrWindowShowsTheServersVrApplicationsWithTheirIconsAndLaunchesOne) {
    navigation->OpenExternalVRApplicationsWindow();
    EXPECT_TRUE(VR().searchingText()->activeSelf());
    ShowList(VR());
    EXPECT_EQ(Titles(VR()), VR_TITLES);
    EXPECT_EQ(VR().TotalPages(), 1);
    EXPECT_FALSE(VR().searchingText()->activeSelf());
    EXPECT_EQ(engine::StoredSettings::GetString(ExternalVRApplicationsWindow::CACHE_TIME_TAG), std::to_string(NOW));
    // Icons are loaded after the list is shown. all_of is true for no items at all, so this wait
    // means something only because the titles were checked above.
    ASSERT_TRUE(TickUntil([&] {
        return std::all_of(VR().currentActiveItems().begin(), VR().currentActiveItems().end(),
                           [](const auto& item) { return item->iconImage()->texture() != nullptr; });
    }));
    for (const auto& item : VR().currentActiveItems()) {
        // Decodes the icon file a second time, apart from the window, to have something to compare
        // the uploaded texture with.
        auto fixture = android_side::DecodeRgba(engine::File::ReadAllBytes(item->IconPath()), 1 << 20, true, nullptr);
        ASSERT_TRUE(fixture) << item->IconPath();
        auto* texture = dynamic_cast<engine::Texture2D*>(item->iconImage()->texture().get());
        ASSERT_NE(texture, nullptr);
        EXPECT_EQ(texture->width(), fixture->width);
        const auto uploaded = texture->uploadedData();
        ASSERT_GE(uploaded.size(), 4u);
        // Compares the first pixel, which is four bytes of RGBA.
        EXPECT_TRUE(std::equal(uploaded.begin(), uploaded.begin() + 4, fixture->pixels.begin())) << item->Title();
    }
    Entry(VR(), "Deep Dive").InvokeClick();
    EXPECT_EQ(device.Applications().Opened(), Names{"com.example.deepdive"});
}

TEST_F(ApplicationsWindowsTest, AddingFromTheAllApplicationsWindowShowsInTheVrWindowAfterBack) {
    navigation->OpenExternalVRApplicationsWindow();
    ShowList(VR());
    ASSERT_NE(VR().bottomPanel(), nullptr);
    ASSERT_EQ(VR().bottomPanel()->items().size(), 2u);
    EXPECT_EQ(VR().bottomPanel()->items()[1]->shownButton()->Type, BottomButtonType::Add);
    // Taken before the click, since the VR window forgets its manager when it is hidden. Holding
    // the Java object lets the test check that the very same one is passed on.
    const JavaObject vrManager = VR().applicationManager()->Inner();

    // Item 1 is the Add button. The click hides this window and opens the one with all
    // applications, which takes over the Java manager instead of making another.
    VR().bottomPanel()->items()[1]->InvokeClick();
    EXPECT_EQ(VR().applicationManager(), nullptr);  // hidden: dismissed and forgotten
    EXPECT_EQ(device.Applications().Dismissed(), 1);
    ASSERT_NE(All().applicationManager(), nullptr);
    EXPECT_TRUE(All().applicationManager()->Inner() == vrManager);
    ShowList(All());
    // With 8 entries on a page and a single one on the third, the phone has 8 + 8 + 1 = 17
    // applications.
    EXPECT_EQ(All().TotalPages(), 3);
    EXPECT_EQ(Titles(All()).size(), 8u);
    AppItemView& calculator = Entry(All(), "Calculator");
    EXPECT_FALSE(calculator.Added());
    // The applications of the server's list count as added without the user's doing.
    EXPECT_TRUE(Entry(All(), "Cosmos Drift").Added());
    calculator.InvokeClick();
    EXPECT_TRUE(calculator.Added());
    // Only the user's own choice is stored here; the server's applications are not copied into
    // this list.
    EXPECT_EQ(device.Applications().UserList(), Names{"com.android.calculator"});
    All().OnPageChanged(2);
    // The list is already there while a page turns, so ShowList's first condition would hold at
    // once. A fixed wait covers the turn.
    Frames(150);
    EXPECT_EQ(Titles(All()), Names{"VR Cinema"});

    navigation->Back();
    ShowList(VR());
    Names expected = VR_TITLES;
    expected.insert(expected.begin(), "Calculator");
    EXPECT_EQ(Titles(VR()), expected);

    // Opening it again waits for the new manager's own result.
    VR().AddApplications();
    EXPECT_EQ(All().applications(), nullptr);
    // No list yet counts as one page, whereas a list without entries has none.
    EXPECT_EQ(All().TotalPages(), 1);
    ShowList(All());
    EXPECT_EQ(All().CurrentPage(), 0);  // a new list starts on its first page
    EXPECT_TRUE(Entry(All(), "Calculator").Added());
}

TEST_F(ApplicationsWindowsTest, TheServerListIsDownloadedOnlyWhenTheStoredTimeIsOverADayOld) {
    // The limit itself is still valid: an age equal to CACHE_VALIDITY_TIME does not download, and
    // one millisecond more does. Text that is not a number counts as old. NOW minus INT64_MIN does
    // not fit in 64 bits, so that row checks that such a stamp counts as old as well.
    struct Case {
        const char* name;
        // No value means that the key is deleted, which is not the same as storing an empty text.
        std::optional<std::string> stored;
        bool downloads;
    } cases[] = {
        {"exactly a day old", std::to_string(NOW - ExternalVRApplicationsWindow::CACHE_VALIDITY_TIME), false},
        {"a day and a millisecond old", std::to_string(NOW - ExternalVRApplicationsWindow::CACHE_VALIDITY_TIME - 1), true},
        {"not a number", std::string("yesterday"), true},
        {"the smallest number", std::to_string(INT64_MIN), true},
        {"never downloaded", std::nullopt, true},
    };
    // The order of the cases matters. The first one must not download, so that the phone still has
    // no list; the second downloads it, and the later cases rely on it being there.
    bool first = true;
    for (const Case& c : cases) {
        if (c.stored) {
            StoreCacheTime(*c.stored);
        } else {
            engine::StoredSettings::DeleteKey(ExternalVRApplicationsWindow::CACHE_TIME_TAG);
        }
        server().ClearRequests();
        navigation->OpenExternalVRApplicationsWindow();
        ShowList(VR());
        EXPECT_EQ(IdsRequests(), c.downloads ? 1u : 0u) << c.name;
        // A download replaces the stored time with NOW, and a showing without one leaves it
        // untouched. A case that does not download must have a stored value, because it is read
        // here without a check.
        EXPECT_EQ(engine::StoredSettings::GetString(ExternalVRApplicationsWindow::CACHE_TIME_TAG),
                  c.downloads ? std::to_string(NOW) : *c.stored)
            << c.name;
        if (first) {
            // The phone has never been given the list: nothing to show, and no pages.
            EXPECT_TRUE(VR().currentActiveItems().empty());
            EXPECT_EQ(VR().TotalPages(), 0);
            first = false;
        } else {
            EXPECT_EQ(Titles(VR()), VR_TITLES) << c.name;
        }
        navigation->Back();
    }
}

TEST_F(ApplicationsWindowsTest, AFailedDownloadKeepsTheStoredTimeAndShowsNoEntries) {
    // Far older than a day, so a download is tried, and easy to recognise afterwards as unchanged.
    StoreCacheTime("5");
    // The failure answers the first request only: the second showing below gets the server's own
    // list although nothing is cleared.
    server().ScriptReply("GET", IDS_PATH, {500, {}, "down", "text/plain", 0, false, 1});
    navigation->OpenExternalVRApplicationsWindow();
    // ShowList cannot be used here, as the list never arrives. The log line marks the end of the
    // attempt, and the frames after it give a wrong display time to appear.
    ASSERT_TRUE(TickUntil([&] { return Logged("the VR packages could not be downloaded"); }));
    Frames(80);
    EXPECT_EQ(VR().applicationManager(), nullptr);  // no Java request
    EXPECT_TRUE(VR().searchingText()->activeSelf());
    EXPECT_TRUE(VR().currentActiveItems().empty());
    EXPECT_EQ(engine::StoredSettings::GetString(ExternalVRApplicationsWindow::CACHE_TIME_TAG), "5");

    // The next showing tries again.
    navigation->Back();
    navigation->OpenExternalVRApplicationsWindow();
    ShowList(VR());
    EXPECT_EQ(Titles(VR()), VR_TITLES);
}

TEST_F(ApplicationsWindowsTest, ALaunchTheJavaSideRefusesIsLoggedAndChangesNothing) {
    navigation->OpenExternalVRApplicationsWindow();
    ShowList(VR());
    // Called again for its return value, the list of installed applications, which is then changed
    // and set on the phone. The window keeps the list it has already read, so it still shows the
    // removed entry.
    auto installed = android_side::PhoneApplications::Install(device.Applications(), (dataDir / "files").string());
    // The index depends on the order in which Install lists the applications; adjust it when that
    // order changes.
    installed.erase(installed.begin() + 5);  // Cosmos Drift is removed meanwhile
    device.Applications().SetInstalled(installed);
    // The refusal on the Java side must end in the log and not as an exception out of the click.
    EXPECT_NO_THROW(Entry(VR(), "Cosmos Drift").InvokeClick());
    EXPECT_TRUE(device.Applications().Opened().empty());
    EXPECT_TRUE(Logged("could not launch com.example.cosmosdrift"));
    EXPECT_EQ(Titles(VR()), VR_TITLES);
    EXPECT_EQ(VR().CurrentState(), PaginatedMenuBase::Ready);
}

// A manager whose answers the test gives: it keeps each listener and returns the bytes set last.
class ScriptedManager : public engine::java::HostObject {
public:
    ScriptedManager() : HostObject(ApplicationManagerWrapperObject::JAVA_CLASS) {}
    // Both kinds of request add to one list in the order of their calls, so the number given to
    // Answer counts across the two.
    void RequestVR(std::optional<std::vector<std::string>>, JavaObject listener) { listeners.push_back(listener); }
    void RequestAll(JavaObject listener) { listeners.push_back(listener); }
    // Both result methods return these bytes, whichever request is answered; no value stands for
    // no result.
    std::optional<std::vector<std::uint8_t>> Result() { return bytes; }
    // Leaves the listeners in place, so a test can still answer a request that was dismissed.
    void Dismiss() {}

    // The manager's thread calls the listener of request `n`.
    void Answer(std::size_t n) {
        // at() throws when there was no such request. The thread gets its own copy of the handle,
        // and the join means that the call has been made on return, but the window handles it only
        // in a later frame.
        JavaObject listener = listeners.at(n);
        std::thread([listener] { listener.Call("onResult"); }).join();
    }

    std::vector<JavaObject> listeners;
    std::optional<std::vector<std::uint8_t>> bytes;
};

class ScriptedManagerTest : public ApplicationsWindowsTest {
protected:
    void SetUp() override {
        // The base set-up needs the phone's own runtime for its applications, so the scripted one
        // is installed only after it. Windows opened from then on get the scripted manager.
        ApplicationsWindowsTest::SetUp();
        runtime->Register(ApplicationManagerWrapperObject::JAVA_CLASS)
            .Constructor([this] {
                // Keeps the newest manager the app has created; the pointer is null until a window
                // or the test makes one.
                scripted = std::make_shared<ScriptedManager>();
                return scripted;
            })
            .Method("requestVRApplications", &ScriptedManager::RequestVR)
            .Method("requestApplications", &ScriptedManager::RequestAll)
            .Method("getResultArrayVRApplications", &ScriptedManager::Result)
            .Method("getResultArrayApplications", &ScriptedManager::Result)
            .Method("dismiss", &ScriptedManager::Dismiss);
        previous = engine::java::JavaRuntime::Install(runtime);
        StoreCacheTime(std::to_string(NOW));  // no download
    }
    void TearDown() override {
        // Whatever may hold a scripted Java object goes first: the navigation, the engine's
        // objects and then the manager. Only after that is the phone's runtime put back, which the
        // base class expects for its own tear-down.
        navigation.reset();
        engine::Runtime::Reset();
        scripted.reset();
        engine::java::JavaRuntime::Install(previous);
        ApplicationsWindowsTest::TearDown();
    }

    std::shared_ptr<engine::java::DesktopJavaRuntime> runtime = engine::java::DesktopJavaRuntime::Create();
    std::shared_ptr<engine::java::JavaRuntime> previous;
    std::shared_ptr<ScriptedManager> scripted;
};

TEST_F(ScriptedManagerTest, BytesThatDoNotParseEndTheShowing) {
    navigation->OpenExternalVRApplicationsWindow();
    // With a fresh stored time there is no download to wait for, so the manager exists as soon as
    // the window opens.
    ASSERT_NE(scripted, nullptr);
    scripted->bytes = std::vector<std::uint8_t>{0x0A, 0x05, 0x0A};  // an entry cut short
    scripted->Answer(0);
    Frames(80);
    // A result that cannot be read leaves the window as it was before the answer: no list, one
    // page and the searching text still on.
    EXPECT_EQ(VR().applications(), nullptr);
    EXPECT_EQ(VR().TotalPages(), 1);
    EXPECT_TRUE(VR().searchingText()->activeSelf());
    EXPECT_TRUE(VR().currentActiveItems().empty());
    EXPECT_TRUE(Logged("the applications could not be read"));
}

TEST_F(ScriptedManagerTest, AnEarlierRequestsResultIsNeverReadAsTheCurrentOne) {
    // Made by the test and passed to both showings, so one scripted manager collects both
    // listeners.
    JavaObject java(ApplicationManagerWrapperObject::JAVA_CLASS);
    All().ShowAllApplications(java);
    // Ends the first request without an answer, which leaves its listener able to call later.
    All().Hide();
    All().ShowAllApplications(java);
    ASSERT_EQ(scripted->listeners.size(), 2u);
    AppItemList list;
    list.add_list()->set_title("Maps");
    // The bytes are good and set before either answer, so reading them on the first one would
    // succeed. Only the listener that calls tells an old request from the current one.
    scripted->bytes = proto::Serialize(list);
    scripted->Answer(0);
    // Gives the queued answer its frames; the list must still be null after them, not just before.
    Frames(3);
    EXPECT_EQ(All().applications(), nullptr);
    // The same bytes are accepted now, because this listener belongs to the second showing.
    scripted->Answer(1);
    Frames(3);
    ASSERT_NE(All().applications(), nullptr);
    EXPECT_EQ(All().applications()->list(0).title(), "Maps");
}

}  // namespace
}  // namespace corvalin

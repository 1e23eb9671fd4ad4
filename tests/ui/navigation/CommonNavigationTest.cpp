/*
 * Drives CommonNavigation through a small subclass and checks the order of its calls as well as
 * the state it ends in. Windows, environments, event listeners and the fake exit dialog all write
 * to g_journal, which puts their entries in one sequence. SetUp builds six windows and three
 * environments as inactive children of one root, and MakeNavigation runs Init on that root and
 * clears the journal. A test that changes the tree does so before Init reads it, then opens
 * windows by name and compares the journal, the stack and the active objects.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/di/Container.h"
#include "core/events/ApplicationQuit.h"
#include "core/events/CloseTextInputEvent.h"
#include "core/events/EventPipe.h"
#include "engine/input/Input.h"
#include "engine/kernel/Exceptions.h"
#include "engine/kernel/GameObject.h"
#include "engine/render/AssetRegistry.h"
#include "engine/render/Texture2D.h"
#include "tests/support/EngineFixture.h"
#include "ui/input/AppInput.h"
#include "ui/input/GooglevrSpecificOrigin.h"
#include "ui/navigation/CommonNavigation.h"
#include "ui/navigation/IBackHandler.h"
#include "ui/navigation/IModalContainedWindow.h"

using namespace corvalin;
using engine::GameObject;

namespace {

// One journal for all objects, since the tests are about the order between them, such as one
// window's Hide before another's Show. Being global, it is emptied in SetUp.
std::vector<std::string> g_journal;

void Note(const std::string& entry) { g_journal.push_back(entry); }

// A window that writes every call the navigator makes into the journal.
class RecordingWindow : public engine::Component, public IWindow {
public:
    explicit RecordingWindow(EnvironmentType environment) : environment(environment) {}
    void Show() override { Note(gameObject()->name() + ".Show"); }
    void Hide() override { Note(gameObject()->name() + ".Hide"); }
    void Close() override { Note(gameObject()->name() + ".Close"); }
    EnvironmentType Environment() override { return environment; }
    EnvironmentType environment;
};

// A window holding a modal that Back closes first.
class ModalHoldingWindow : public RecordingWindow, public IModalContainedWindow {
public:
    ModalHoldingWindow() : RecordingWindow(EnvironmentType::Skybox) {}
    // The result steers Back: true means a modal was closed and the window stays, false lets Back
    // go on and pop the window. Closing clears modalOpen, so a second Back gets through.
    bool TryCloseModalWindows() override {
        if (!modalOpen) return false;
        modalOpen = false;
        Note(gameObject()->name() + ".CloseModal");
        return true;
    }
    bool modalOpen = false;
};

// Writes OnBack as an entry of its own, so the journal shows its place between Hide and Close. It
// is also the one window of the fixture that needs the video environment.
class BackHandlingWindow : public RecordingWindow, public IBackHandler {
public:
    BackHandlingWindow() : RecordingWindow(EnvironmentType::VideoEnvironment) {}
    void OnBack() override { Note(gameObject()->name() + ".OnBack"); }
};

// An environment whose object's activation shows in the journal.
class RecordingEnvironment : public engine::Component, public IEnvironment {
public:
    // The enumeration is written with its namespace because the member function EnvironmentType
    // hides its name inside this class.
    explicit RecordingEnvironment(corvalin::EnvironmentType type) : type(type) {}
    corvalin::EnvironmentType EnvironmentType() const override { return type; }
    void OnEnable() override { Note(gameObject()->name() + ".On"); }
    void OnDisable() override { Note(gameObject()->name() + ".Off"); }
    corvalin::EnvironmentType type;
};

class TestNavigation : public CommonNavigation {
public:
    // The open operation of the concrete navigator, with the window's own step in the journal.
    void Open(const std::string& name) {
        IWindow* window = Windows().at(name);
        // In the journal, this step gives the Hide of the old top window; AfterOpenWindow gives
        // the environment switch and then the Show. The window's own Open stands between the two.
        BeforeOpenWindow(window);
        Note(name + ".Open");
        AfterOpenWindow(window);
    }
    // Tells a completed Init, which leaves 1, from one that threw on the way and leaves 0.
    int initWindowsRuns = 0;

protected:
    void InitWindows() override { ++initWindowsRuns; }
};

class FakePlatformConfiguration : public IPlatformConfiguration {
public:
    bool MicrophoneAvailable() const override { return true; }
    void ShowExitApplicationDialog() override { Note("ExitDialog"); }
    // No platform origin is offered, and HasPlatformSpecificOrigin agrees with that. The tests use
    // this class for its exit dialog.
    std::shared_ptr<IOrigin> PlatformInputOrigin() override { return nullptr; }
    bool HasPlatformSpecificOrigin() const override { return false; }
    bool BookmarksAvailable() const override { return true; }
};

// Registered for exactly as long as it lives, so a listener declared in a test cannot leave a
// dangling pointer in the pipe. It notes the arrival of an event and ignores its content.
template <typename T>
class Listener : public IEventHandler<T> {
public:
    explicit Listener(std::string entry) : _entry(std::move(entry)) { EventPipe::Register<T>(this); }
    ~Listener() override { EventPipe::Unregister<T>(this); }
    void OnEvent(T) override { Note(_entry); }

private:
    std::string _entry;
};

class CommonNavigationTest : public corvalin::testing::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // The container and RoutingOverride are shared by the whole process. Both are reset before
        // and after each test, so a registered configuration or an odd override does not reach the
        // next one.
        Container::ResetForTests();
        CommonNavigation::RoutingOverride = RoutingOverrideValue::None;
        g_journal.clear();
        root = GameObject::Create("Windows");
        // The order of these calls fixes the child indexes: windows take 0 to 5 and environments 6
        // to 8. A test below picks a child by index, so a window added here would shift it.
        AddWindow<RecordingWindow>("Main", EnvironmentType::Skybox);
        AddWindow<RecordingWindow>("List", EnvironmentType::Skybox);
        AddWindow<RecordingWindow>("Browser", EnvironmentType::Skybox);
        AddWindow<RecordingWindow>("Photo", EnvironmentType::PhotoViewer);
        modal = AddWindow<ModalHoldingWindow>("Holder");
        AddWindow<BackHandlingWindow>("Player");
        AddEnvironment("Sky", EnvironmentType::Skybox);
        AddEnvironment("Spheres", EnvironmentType::VideoEnvironment);
        AddEnvironment("Viewer", EnvironmentType::PhotoViewer);
    }
    void TearDown() override {
        // Released first, while the container and the engine objects it was given are still there.
        navigation.reset();
        Container::ResetForTests();
        CommonNavigation::RoutingOverride = RoutingOverrideValue::None;
        EngineTest::TearDown();
    }

    template <typename TWindow, typename... Args>
    TWindow* AddWindow(const std::string& name, Args... args) {
        GameObject* object = GameObject::Create(name, root->transform());
        object->SetActive(false);
        return object->AddComponent<TWindow>(args...);
    }
    void AddEnvironment(const std::string& name, EnvironmentType type) {
        GameObject* object = GameObject::Create(name, root->transform());
        // Switched off before the component is added, so OnEnable does not run and the environment
        // starts without a journal entry.
        object->SetActive(false);
        object->AddComponent<RecordingEnvironment>(type);
    }
    void MakeNavigation() {
        navigation = std::make_shared<TestNavigation>();
        navigation->Init(root);
        g_journal.clear();
    }
    // Opens each window in turn and forgets the journal of it.
    void OpenAll(const std::vector<std::string>& names) {
        for (const auto& name : names) navigation->Open(name);
        g_journal.clear();
    }
    // Reads the object's own switch, taking the first child with that name. An unknown name is
    // recorded as a failure, but ADD_FAILURE does not stop the test, so a value still has to be
    // returned.
    bool Active(const std::string& name) const {
        for (std::size_t i = 0; i < root->childCount(); ++i) {
            if (root->GetChild(i)->name() == name) return root->GetChild(i)->activeSelf();
        }
        ADD_FAILURE() << "no object " << name;
        return false;
    }
    // Names of the open windows from the bottom up; the last entry is the window on top. A window
    // pushed twice is listed twice.
    std::vector<std::string> Stack() const {
        std::vector<std::string> names;
        for (IWindow* window : navigation->OpenedWindows()) names.push_back(navigation->NameOf(window));
        return names;
    }

    GameObject* root = nullptr;
    ModalHoldingWindow* modal = nullptr;
    std::shared_ptr<TestNavigation> navigation;
};

using Journal = std::vector<std::string>;

TEST_F(CommonNavigationTest, InitRegistersWindowsByNameAndEnvironmentsByTypeAndActivatesNothing) {
    MakeNavigation();
    // Six although the root has nine children: the three environments are kept apart from the
    // windows.
    EXPECT_EQ(navigation->Windows().size(), 6u);
    EXPECT_EQ(navigation->initWindowsRuns, 1);
    EXPECT_EQ(navigation->CurrentEnvironment(), nullptr);
    EXPECT_TRUE(g_journal.empty());
    EXPECT_FALSE(Active("Main"));
    EXPECT_FALSE(Active("Sky"));
}

TEST_F(CommonNavigationTest, ATwiceRegisteredNameStopsInitBeforeTheLaterWindowsAndInitWindows) {
    AddWindow<RecordingWindow>("Main", EnvironmentType::Skybox);  // after the six above
    GameObject::Create("Later", root->transform())->AddComponent<RecordingWindow>(EnvironmentType::Skybox);
    // Init is called directly because it is expected to throw. It goes through the children in
    // order, so the six windows are registered, the second "Main" stops it, and "Later" is not
    // reached.
    navigation = std::make_shared<TestNavigation>();
    EXPECT_THROW(navigation->Init(root), engine::ArgumentException);
    EXPECT_EQ(navigation->Windows().size(), 6u);
    EXPECT_EQ(navigation->Windows().count("Later"), 0u);
    EXPECT_EQ(navigation->initWindowsRuns, 0);
}

TEST_F(CommonNavigationTest, OpeningHidesTheTopPushesOpensAndSwitchesTheEnvironmentOnlyWhenItsTypeChanges) {
    MakeNavigation();
    navigation->Open("Main");
    // With an empty stack there is nothing to hide. No environment was active before either, so
    // the skybox is switched on, and that happens before the window is shown.
    EXPECT_EQ(g_journal, (Journal{"Main.Open", "Sky.On", "Main.Show"}));

    g_journal.clear();
    navigation->Open("List");  // same environment type: the skybox is left alone
    EXPECT_EQ(g_journal, (Journal{"Main.Hide", "List.Open", "List.Show"}));

    g_journal.clear();
    navigation->Open("Photo");
    // The old environment goes off before the new one comes on, and both happen before Show, so
    // the window appears in its own surroundings.
    EXPECT_EQ(g_journal, (Journal{"List.Hide", "Photo.Open", "Sky.Off", "Viewer.On", "Photo.Show"}));

    EXPECT_EQ(Stack(), (Journal{"Main", "List", "Photo"}));
    // Besides getting the Hide call, a covered window has its object deactivated.
    EXPECT_FALSE(Active("Main"));
    EXPECT_FALSE(Active("List"));
    EXPECT_TRUE(Active("Photo"));
    EXPECT_FALSE(Active("Sky"));
    EXPECT_TRUE(Active("Viewer"));
}

TEST_F(CommonNavigationTest, EachPushReleasesUnreferencedAssetsButReopeningTheTopDoesNot) {
    MakeNavigation();
    navigation->Open("Main");
    navigation->Open("List");
    Frames(1);  // the release started by the last push
    g_journal.clear();

    engine::Texture2D::Create(4, 4);  // held by nothing but the registry
    navigation->Open("List");         // the window on top: open and show again, nothing else
    // Gives a release the frame it would need, so the texture still being there proves that none
    // was started.
    Frames(1);
    EXPECT_EQ(engine::AssetRegistry::count(), 1u);
    EXPECT_EQ(g_journal, (Journal{"List.Open", "List.Show"}));
    EXPECT_EQ(Stack(), (Journal{"Main", "List"}));
    EXPECT_TRUE(Active("List"));

    navigation->Open("Browser");
    Frames(1);
    // The push of "Browser" did start one, and the texture that survived the reopening is gone.
    EXPECT_EQ(engine::AssetRegistry::count(), 0u);
}

TEST_F(CommonNavigationTest, AWindowDeeperInTheStackIsPushedAgainAndBackWalksDownWithoutReopening) {
    MakeNavigation();
    OpenAll({"Main", "List", "Browser", "List"});
    EXPECT_EQ(Stack(), (Journal{"Main", "List", "Browser", "List"}));

    navigation->Back();
    navigation->Back();
    // The first Back takes off the upper "List" and closes it, although the same window is still
    // further down. The second takes off "Browser" and shows that lower "List" again. No Open
    // entry appears, because a revealed window is just shown, and no environment entry, because
    // all of them use the skybox.
    EXPECT_EQ(g_journal, (Journal{"List.Hide", "List.Close", "Browser.Show", "Browser.Hide", "Browser.Close",
                                  "List.Show"}));
    navigation->Back();
    EXPECT_EQ(Stack(), (Journal{"Main"}));
    EXPECT_TRUE(Active("Main"));
    EXPECT_FALSE(Active("List"));
    EXPECT_FALSE(Active("Browser"));
}

TEST_F(CommonNavigationTest, BackClosesTheTopWindowsModalOnlyAndThenPopsWithTheTextInputClosed) {
    MakeNavigation();
    Listener<CloseTextInputEvent> textInput("CloseTextInput");
    OpenAll({"Main", "Holder"});
    modal->modalOpen = true;

    navigation->Back();
    // No CloseTextInput here: closing the modal ends this Back before it touches the text input or
    // the stack.
    EXPECT_EQ(g_journal, (Journal{"Holder.CloseModal"}));
    EXPECT_EQ(Stack(), (Journal{"Main", "Holder"}));
    EXPECT_TRUE(Active("Holder"));

    g_journal.clear();
    navigation->Back();
    // The text input is closed before the window is hidden, so the event comes ahead of the other
    // entries.
    EXPECT_EQ(g_journal, (Journal{"CloseTextInput", "Holder.Hide", "Holder.Close", "Main.Show"}));
}

TEST_F(CommonNavigationTest, BackFromThePlayerHidesTellsClosesThenSwitchesToTheSkyboxBeforeShowingTheList) {
    MakeNavigation();
    // "Player" needs the video environment and "List" the skybox, so going back has to switch as
    // well as pop.
    OpenAll({"Main", "List", "Player"});
    EXPECT_TRUE(Active("Spheres"));

    navigation->Back();
    EXPECT_EQ(g_journal,
              (Journal{"Player.Hide", "Player.OnBack", "Player.Close", "Spheres.Off", "Sky.On", "List.Show"}));
    EXPECT_FALSE(Active("Player"));
    EXPECT_TRUE(Active("List"));
    EXPECT_EQ(navigation->CurrentEnvironment()->EnvironmentType(), EnvironmentType::Skybox);
}

TEST_F(CommonNavigationTest, BackOnTheLastWindowAsksForTheExitDialogAndNeverPopsIt) {
    // The dialog is asked for through the registered configuration; without this line Back on the
    // last window would leave no trace.
    Container::RegisterInstance<IPlatformConfiguration>(std::make_shared<FakePlatformConfiguration>());
    MakeNavigation();
    navigation->Back();  // nothing open: nothing happens
    EXPECT_TRUE(g_journal.empty());

    OpenAll({"Player"});  // a launch intent's single window
    navigation->Back();
    navigation->Back();
    // One dialog for each Back: an earlier request is not remembered, and the window stays open
    // and active through both.
    EXPECT_EQ(g_journal, (Journal{"ExitDialog", "ExitDialog"}));
    EXPECT_EQ(Stack(), (Journal{"Player"}));
    EXPECT_TRUE(Active("Player"));
}

TEST_F(CommonNavigationTest, WithoutAConfigurationBackOnTheLastWindowDoesNothing) {
    // The container was reset in SetUp, so no configuration is registered. Back then keeps the
    // last window and raises no error.
    MakeNavigation();
    OpenAll({"Main"});
    navigation->Back();
    EXPECT_TRUE(g_journal.empty());
    EXPECT_EQ(Stack(), (Journal{"Main"}));
}

TEST_F(CommonNavigationTest, ARoutingOverrideOutsideTheEnumerationIsAnArgumentOutOfRangeError) {
    MakeNavigation();
    OpenAll({"Main", "List"});
    CommonNavigation::RoutingOverride = static_cast<RoutingOverrideValue>(7);
    EXPECT_THROW(navigation->Back(), engine::ArgumentOutOfRangeException);
    // The exception comes before anything is popped, so the stack is as it was.
    EXPECT_EQ(Stack(), (Journal{"Main", "List"}));
}

TEST_F(CommonNavigationTest, AWindowWhoseEnvironmentIsMissingFailsBeforeTheNavigatorChangesAnything) {
    // Has to happen before Init collects the environments. Windows hold the indexes 0 to 5, "Sky"
    // 6 and "Spheres" 7, which makes 8 the viewer.
    engine::Object::DestroyImmediate(root->GetChild(8));  // "Viewer", the photo viewer's environment
    MakeNavigation();
    OpenAll({"Main", "List"});
    // The missing environment is noticed before the top window is hidden. Found later, it would
    // leave "List" hidden with nothing shown in its place.
    EXPECT_THROW(navigation->Open("Photo"), engine::KeyNotFoundException);
    EXPECT_EQ(g_journal, Journal{});  // no Hide, Open or Show of either window
    EXPECT_EQ(Stack(), (Journal{"Main", "List"}));
    EXPECT_TRUE(Active("List"));
    EXPECT_FALSE(Active("Photo"));
    EXPECT_TRUE(Active("Sky"));
    EXPECT_EQ(navigation->CurrentEnvironment()->EnvironmentType(), EnvironmentType::Skybox);
    navigation->Back();  // the navigator still works from where it was
    EXPECT_EQ(Stack(), (Journal{"Main"}));
    EXPECT_TRUE(Active("Main"));
}

TEST_F(CommonNavigationTest, CloseApplicationPostsApplicationQuitWhateverTheStackHolds) {
    MakeNavigation();
    Listener<ApplicationQuit> quit("ApplicationQuit");
    navigation->CloseApplication();  // nothing open
    EXPECT_EQ(g_journal, (Journal{"ApplicationQuit"}));
    OpenAll({"Main", "Holder"});
    modal->modalOpen = true;
    // Unlike Back, this neither closes the open modal nor pops a window: it posts the event and
    // leaves the rest alone. OpenAll emptied the journal, so the single entry belongs to this
    // call.
    navigation->CloseApplication();
    EXPECT_EQ(g_journal, (Journal{"ApplicationQuit"}));
    EXPECT_EQ(Stack(), (Journal{"Main", "Holder"}));
    EXPECT_TRUE(modal->modalOpen);
}

TEST_F(CommonNavigationTest, TheAndroidBackKeyReachesTheNavigatorAsTheCloseButtonAndPostsApplicationQuit) {
    MakeNavigation();
    OpenAll({"Main", "List"});
    Listener<ApplicationQuit> quit("ApplicationQuit");
    AppInput input;
    GooglevrSpecificOrigin platformOrigin;
    input.RegisterOrigin(&platformOrigin);
    // The path under test: the platform origin supplies the key, AppInput passes it on in
    // Interact, and the navigator receives it as an observer.
    input.RegisterObserver(navigation.get());
    GameObject* head = GameObject::Create("Head");

    engine::Input::PressBack();
    Frames(1);
    input.Interact(*head->transform(), false);
    EXPECT_EQ(g_journal, (Journal{"ApplicationQuit"}));
    EXPECT_EQ(Stack(), (Journal{"Main", "List"}));  // the key does not go back
    // The origin is declared after the input and so destroyed before it. Taking both registrations
    // out first keeps the input from holding a pointer to an object that is gone.
    input.UnregisterObserver(navigation.get());
    input.UnregisterOrigin(&platformOrigin);
}

TEST_F(CommonNavigationTest, ShowExitVrIsAlreadyResolved) {
    MakeNavigation();
    bool resolved = false;
    navigation->ShowExitVr().Then([&] { resolved = true; });
    // Checked without advancing a frame: the callback has to run inside Then itself.
    EXPECT_TRUE(resolved);
}

}  // namespace

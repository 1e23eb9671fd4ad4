#include "core/startup/Initialization.h"

#include <gtest/gtest.h>

#include <map>
#include <mutex>
#include <set>
#include <string>
#include <vector>

#include "core/async/AppLog.h"
#include "core/startup/IInitializationProgressView.h"
#include "core/startup/InitializationProgress.h"
#include "core/startup/SceneLoader.h"
#include "engine/kernel/Exceptions.h"
#include "engine/kernel/GameObject.h"
#include "engine/kernel/SceneManager.h"
#include "tests/support/EngineFixture.h"

namespace corvalin {
namespace {

using engine::Promise;

// Records each service link by name; links named in `fail` throw (or reject, for waits), waits named
// in `hold` stay pending until the test resolves them.
class RecordingLinks : public IInitializationServiceLinks {
public:
    std::vector<std::string> calls;
    std::set<std::string> fail;
    std::set<std::string> hold;
    std::map<std::string, Promise<>> held;
    std::string offlineError;

    void CreateAndroidInitialization() override { Do("CreateAndroidInitialization"); }
    void StartRemoteConfigurationObserver() override { Do("StartRemoteConfigurationObserver"); }
    void CreateGlobalInstances() override { Do("CreateGlobalInstances"); }
    void RegisterGlobalInstances() override { Do("RegisterGlobalInstances"); }
    Promise<> PrepareSkybox() override { return Wait("PrepareSkybox"); }
    void DetectLanguageAndHandOverThumbnails() override { Do("DetectLanguageAndHandOverThumbnails"); }
    void StartConnectivityChecker() override { Do("StartConnectivityChecker"); }
    void SetupLowMemoryCleanup() override { Do("SetupLowMemoryCleanup"); }
    Promise<> LoadFetcherScripts() override { return Wait("LoadFetcherScripts"); }
    Promise<> Login() override { return Wait("Login"); }
    Promise<> WaitForRemoteSwitches() override { return Wait("WaitForRemoteSwitches"); }
    // Keeps the message alone, without the exception type, so a failed login is stored as "Login
    // failed".
    void WorkOffline(const std::exception_ptr& error) override {
        Do("WorkOffline");
        offlineError = engine::Message(error);
    }
    Promise<> InitMoPubNative() override { return Wait("InitMoPubNative"); }
    Promise<> ReadRemoteConfiguration() override { return Wait("ReadRemoteConfiguration"); }
    void AttachMainScene() override { Do("AttachMainScene"); }
    void RegisterMainSceneInstances() override { Do("RegisterMainSceneInstances"); }
    void StartMainScene() override { Do("StartMainScene"); }
    Promise<> LinkProvider() override { return Wait("LinkProvider"); }
    Promise<> Finish() override { return Wait("Finish"); }
    void NotifyIfWorkOffline() override { Do("NotifyIfWorkOffline"); }
    void OnInitializeFinish() override { Do("OnInitializeFinish"); }
    void CheckOffer(const std::string& offerId) override { Do("CheckOffer " + offerId); }

private:
    // The name is recorded before the throw, so a failing link still appears in calls. The failure
    // tests rely on finding it there.
    void Do(const std::string& name) {
        calls.push_back(name);
        if (fail.count(name)) throw engine::InvalidOperationException(name + " failed");
    }
    // Asynchronous links report failure through a rejected promise and do not throw. A name in
    // both sets is rejected, since fail is looked at first. Other waits come back already
    // resolved, which lets the chain run on without a frame passing.
    Promise<> Wait(const std::string& name) {
        calls.push_back(name);
        if (fail.count(name)) return Promise<>::Rejected(engine::IOException(name + " failed"));
        // Stored and returned at once: the chain waits on the returned promise and the test later
        // resolves the stored one, so the two must share their state.
        if (hold.count(name)) return held[name] = Promise<>();
        return Promise<>::Resolved();
    }
};

// The calls of a run without failures, in order. WorkOffline is absent because it belongs to the
// failure path, where it comes directly before InitMoPubNative.
const std::vector<std::string> ALL_LINKS = {
    "CreateAndroidInitialization", "StartRemoteConfigurationObserver", "CreateGlobalInstances",
    "RegisterGlobalInstances", "PrepareSkybox", "DetectLanguageAndHandOverThumbnails", "StartConnectivityChecker",
    "SetupLowMemoryCleanup", "LoadFetcherScripts", "Login", "WaitForRemoteSwitches", "InitMoPubNative",
    "ReadRemoteConfiguration", "AttachMainScene", "RegisterMainSceneInstances", "StartMainScene", "LinkProvider",
    "Finish", "NotifyIfWorkOffline", "OnInitializeFinish", "CheckOffer corvalin-welcome",
    "CheckOffer corvalin-confirm-facebook"};

// Builds the texts the view should have received: {9, 18} gives "Loading...: 9%" and "Loading...:
// 18%".
std::vector<std::string> Percentages(std::initializer_list<int> values) {
    std::vector<std::string> texts;
    for (int v : values) texts.push_back("Loading...: " + std::to_string(v) + "%");
    return texts;
}

class RecordingProgressView : public IInitializationProgressView {
public:
    std::vector<std::string> texts;
    std::shared_ptr<InitializationProgress> Presenter() override {
        // Made on first use and then kept, so all callers share one presenter. It gets a plain
        // pointer to this view, which therefore has to outlive it.
        if (!_presenter) _presenter = std::make_shared<InitializationProgress>(this);
        return _presenter;
    }
    void SetText(const std::string& text) override { texts.push_back(text); }
    void HideLogo() override {}
    float LogoShowDuration() const override { return 0.0f; }

private:
    std::shared_ptr<InitializationProgress> _presenter;
};

// Has no cameras and no skybox list to offer. That is enough here because the recorded links do no
// real work with them.
class NoPlatformView : public IInitializationPlatformView {
public:
    engine::Camera* LeftEyeCamera() const override { return nullptr; }
    engine::Camera* RightEyeCamera() const override { return nullptr; }
    void MoveCameraTo(engine::Vector3) override {}
    std::shared_ptr<const corvalin::StandartSkyboxList> StandartSkyboxList() const override { return nullptr; }
};

// The main scene's view in these tests: reports itself to the test's presenter on its first enable.
class ReportingMainView : public engine::Component, public IInitializationMainView {
public:
    // Static because the scene builder adds the component without arguments. The fixture sets it
    // and clears it again, so a view enabled outside a test has no presenter to report to.
    static inline Initialization* target = nullptr;
    void OnEnable() override {
        if (IsFirstEnable() && target) target->MainViewReady(this);
    }
    engine::Vector3 CameraPosition() const override { return {}; }
    engine::Transform* NavigationRoot() const override { return nullptr; }
    corvalin::BottomButtons* BottomButtons() const override { return nullptr; }
    void NetworkingWarning(bool) override {}
    void EnableRecenter() override {}
};

class InitializationTest : public testing::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        progress.texts.clear();
        errors.clear();
        // The builder runs when the scene loads, not here, so a test can still change
        // mainViewActive between SetUp and the load.
        engine::SceneManager::RegisterSceneBuilder("Scenes/Main", [this](engine::Scene&) {
            engine::GameObject* view = engine::GameObject::Create("InitializationMain");
            // Set before the component is added: on an inactive object the component is not
            // enabled, and so does not report itself until a test activates the object.
            view->SetActive(mainViewActive);
            view->AddComponent<ReportingMainView>();
        });
        AppLog::SetListener([this](AppLogLevel level, const std::string& tag, const std::string& message) {
            // Guards the list in case messages are logged from more than one thread.
            std::lock_guard<std::mutex> guard(_lock);
            if (level == AppLogLevel::Error) errors.push_back(tag + ": " + message);
        });
        // The presenter owns the links; the fixture keeps a plain pointer that is valid only as
        // long as that presenter. The factory runs during construction, which is why tests can set
        // links->fail between SetUp and Init.
        initialization = std::make_shared<Initialization>(&platform, progress.Presenter(), [this](Initialization&) {
            auto made = std::make_unique<RecordingLinks>();
            links = made.get();
            return made;
        });
        ReportingMainView::target = initialization.get();
    }
    void TearDown() override {
        AppLog::SetListener(nullptr);
        ReportingMainView::target = nullptr;
        EngineTest::TearDown();
        // The builder from SetUp captures this fixture, so it is replaced by an empty one before
        // the fixture is gone.
        engine::SceneManager::RegisterSceneBuilder("Scenes/Main", [](engine::Scene&) {});
    }

    // Declared ahead of the presenter that uses them, so view and platform are destroyed after it.
    RecordingProgressView progress;
    NoPlatformView platform;
    std::shared_ptr<Initialization> initialization;
    RecordingLinks* links = nullptr;
    bool mainViewActive = true;
    std::vector<std::string> errors;

private:
    std::mutex _lock;
};

TEST_F(InitializationTest, ChainRunsEveryLinkInOrderWithTheLoadingTextUpToAHundred) {
    initialization->Init();
    // Up to the fetcher scripts, the login and the remote switches, all inside the opening frame.
    EXPECT_EQ(progress.texts, Percentages({9, 18, 27, 36, 45}));
    // The call has been made, but its step's 54% is not shown yet: that needs the main scene,
    // which loads in the next frame.
    EXPECT_EQ(links->calls.back(), "InitMoPubNative");
    EXPECT_FALSE(initialization->MainViewAvailable());

    Frames(1);  // the main scene loads, reports itself, and the rest runs in that frame
    EXPECT_TRUE(initialization->MainViewAvailable());
    EXPECT_EQ(progress.texts, Percentages({9, 18, 27, 36, 45, 54, 63, 72, 81, 90, 100}));
    EXPECT_EQ(links->calls, ALL_LINKS);
    ASSERT_NE(engine::SceneManager::GetSceneByName("Main"), nullptr);
    EXPECT_NE(std::find(logLines.begin(), logLines.end(), "Loaded scene: Main"), logLines.end());
    EXPECT_TRUE(errors.empty());
}

// The texts show where the chain broke. A failing CreateGlobalInstances comes before the first
// text, so the list starts at 54; a failing PrepareSkybox leaves 9 and 18, then jumps to 54. Login
// and WaitForRemoteSwitches fail when 45% is already on screen, so no text is lost.
TEST_F(InitializationTest, EarlyFailureSwitchesToOfflineWorkAndTheChainGoesOn) {
    struct Case {
        std::string failing;
        std::vector<std::string> texts;
        std::string error;
    };
    const Case cases[] = {
        {"Login", Percentages({9, 18, 27, 36, 45, 54, 63, 72, 81, 90, 100}), "Login failed"},
        {"CreateGlobalInstances", Percentages({54, 63, 72, 81, 90, 100}), "CreateGlobalInstances failed"},
        {"PrepareSkybox", Percentages({9, 18, 54, 63, 72, 81, 90, 100}), "PrepareSkybox failed"},
        {"WaitForRemoteSwitches", Percentages({9, 18, 27, 36, 45, 54, 63, 72, 81, 90, 100}),
         "WaitForRemoteSwitches failed"},
    };
    for (const auto& c : cases) {
        SetUp();
        links->fail = {c.failing};
        initialization->Init();
        Frames(1);
        EXPECT_EQ(progress.texts, c.texts) << c.failing;
        EXPECT_EQ(links->offlineError, c.error) << c.failing;
        // The links after the failing one up to the catch point are skipped; all later ones run.
        std::vector<std::string> expected;
        bool skipping = false;
        for (const auto& link : ALL_LINKS) {
            if (link == "InitMoPubNative") {
                skipping = false;
                expected.push_back("WorkOffline");
            }
            if (!skipping) expected.push_back(link);
            // Set after the link was added, because the failing link itself is recorded. With
            // Login failing, only WaitForRemoteSwitches is left out before WorkOffline.
            if (link == c.failing) skipping = true;
        }
        EXPECT_EQ(links->calls, expected) << c.failing;
        // A failure that offline work recovers from must not appear as a logged error.
        EXPECT_TRUE(errors.empty()) << c.failing;
        TearDown();
    }
}

TEST_F(InitializationTest, LateFailureEndsTheChainWithOneLoggedError) {
    struct Case {
        std::string failing;
        std::string lastText;
        std::string error;
    };
    // The last text stays at the step reached before the failure. The logged type depends on the
    // kind of link: waits reject with an IOException, direct calls throw an
    // InvalidOperationException.
    const Case cases[] = {
        {"InitMoPubNative", "Loading...: 45%", "System.IO.IOException: InitMoPubNative failed"},
        {"ReadRemoteConfiguration", "Loading...: 63%", "System.IO.IOException: ReadRemoteConfiguration failed"},
        {"StartMainScene", "Loading...: 90%", "System.InvalidOperationException: StartMainScene failed"},
        {"CheckOffer corvalin-welcome", "Loading...: 100%",
         "System.InvalidOperationException: CheckOffer corvalin-welcome failed"},
    };
    for (const auto& c : cases) {
        SetUp();
        links->fail = {c.failing};
        initialization->Init();
        // More frames than a full run needs, so a link wrongly called after the failure would have
        // time to show up.
        Frames(3);
        EXPECT_EQ(progress.texts.back(), c.lastText) << c.failing;
        EXPECT_EQ(links->calls.back(), c.failing) << "nothing runs after " << c.failing;
        EXPECT_EQ(errors, (std::vector<std::string>{"IPromiseExtentions: " + c.error}));
        EXPECT_EQ(std::count(links->calls.begin(), links->calls.end(), "WorkOffline"), 0);
        TearDown();
    }
}

TEST_F(InitializationTest, WaitsWithoutDeadlineAndPicksUpTheMainViewWhenItReports) {
    mainViewActive = false;  // the main scene's view is enabled later
    initialization->Init();
    Frames(3);
    EXPECT_EQ(progress.texts.back(), "Loading...: 54%");  // main scene loaded, view not reported
    for (engine::GameObject* root : engine::SceneManager::GetSceneByName("Main")->GetRootGameObjects()) {
        // Enabling the object makes the view report itself at once, but the chain looks for it
        // only when frames advance.
        root->SetActive(true);
    }
    EXPECT_EQ(progress.texts.back(), "Loading...: 54%");  // tested at the next advance
    Frames(1);
    EXPECT_EQ(progress.texts.back(), "Loading...: 100%");
}

TEST_F(InitializationTest, HeldWaitsHoldTheChain) {
    // Re-make the presenter so the holds are set before Init.
    initialization = std::make_shared<Initialization>(&platform, progress.Presenter(), [this](Initialization&) {
        auto made = std::make_unique<RecordingLinks>();
        made->hold = {"PrepareSkybox", "Finish"};
        links = made.get();
        return made;
    });
    // The presenter made in SetUp has just been replaced, so the view must be pointed at the new
    // one.
    ReportingMainView::target = initialization.get();
    initialization->Init();
    Frames(2);
    EXPECT_EQ(progress.texts, Percentages({9, 18}));
    // Resolving runs the chain on inside this call: 27, 36 and 45 appear without a frame. The rest
    // needs one more frame for the main scene.
    links->held["PrepareSkybox"].Resolve();
    EXPECT_EQ(progress.texts.back(), "Loading...: 45%");
    Frames(1);
    EXPECT_EQ(progress.texts.back(), "Loading...: 100%");
    // The text reaches 100% before Finish has completed; the notice, the finish callback and both
    // offer checks wait for it.
    EXPECT_EQ(links->calls.back(), "Finish");
    links->held["Finish"].Resolve();
    EXPECT_EQ(links->calls.back(), "CheckOffer corvalin-confirm-facebook");
}

TEST(InitializationProgressTest, PercentageByIntegerDivisionAndUnknownTotals) {
    struct Case {
        std::int64_t progress, total;
        const char* text;
    };
    // The percentage is cut off, not rounded: 2 of 3 is 200 / 3, shown as 66%. A total of zero or
    // less counts as unknown and gives 0%, which also avoids dividing by zero.
    const Case cases[] = {
        {50, 200, "Loading skybox: 25%"}, {1, 1, "Loading skybox: 100%"},  {0, 1, "Loading skybox: 0%"},
        {2, 3, "Loading skybox: 66%"},    {5000000, 0, "Loading skybox: 0%"},  // unknown total
        {7, -1, "Loading skybox: 0%"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(InitializationProgress::ProgressText("Loading skybox", c.progress, c.total), c.text)
            << c.progress << "/" << c.total;
    }
    RecordingProgressView view;
    // The startup chain has eleven steps, which explains its uneven numbers: step 8 is 800 / 11,
    // shown as 72%.
    for (std::int64_t n = 1; n <= 11; ++n) view.Presenter()->DisplayProgress("Loading...", n, 11);
    EXPECT_EQ(view.texts, Percentages({9, 18, 27, 36, 45, 54, 63, 72, 81, 90, 100}));
}

class SceneLoaderTest : public testing::EngineTest {};

TEST_F(SceneLoaderTest, LogsEveryLoadedSceneAndResolvesOnlyForItsOwn) {
    engine::SceneManager::RegisterSceneBuilder("Scenes/Other", [](engine::Scene&) {});
    engine::SceneManager::RegisterSceneBuilder("Scenes/Main", [](engine::Scene&) {});
    // Created before the other scene is requested, so it also hears of that load and logs it,
    // though its own promise concerns Main.
    SceneLoader loader("Main", "Scenes/Main");
    engine::SceneManager::LoadSceneAdditiveAsync("Scenes/Other");
    bool loaded = false;
    loader.LoadScene().Then([&] { loaded = true; });
    // Loading is asynchronous, so nothing is resolved until a frame has passed.
    EXPECT_FALSE(loaded);
    Frames(1);
    EXPECT_TRUE(loaded);
    EXPECT_EQ(logLines, (std::vector<std::string>{"Loaded scene: Other", "Loaded scene: Main"}));
}

}  // namespace
}  // namespace corvalin

// The player panel's self-contained controls: the volume controls and their closing time, the panel
// hider with its look-down rule, and the administrator sub-panel.
#include <gtest/gtest.h>

#include <string>

#include "android/Device.h"
#include "core/async/AsyncManager.h"
#include "core/util/CameraUtils.h"
#include "engine/kernel/GameObject.h"
#include "engine/math/Quaternion.h"
#include "engine/ui/RectTransform.h"
#include "media/player/AdminPanelComponent.h"
#include "media/player/HideVideoPlayerPanelController.h"
#include "media/player/VolumeButtonsComponent.h"
#include "tests/support/EngineFixture.h"

namespace corvalin {
namespace {

using engine::GameObject;

// Tests three controls that need no video: the volume controls, the panel hider and the
// administrator panel. Clicks are fired directly on the button events, while anything that depends
// on time or on the head's direction is checked by running frames. The volume tests keep their own
// clock to hit the moments just before and just after closing. The hider tests turn a head
// transform and compare the panel's real state with the hider's flag. The device is a fixture
// member, so the volume set through a control can be read back.
class PanelControlsTest : public testing::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        AsyncManager::Create();
    }
    static VRButton* Button(const std::string& name, engine::Transform* parent) {
        return GameObject::Create(name, parent)->AddComponent<VRButton>();
    }
    static void Click(VRButton* button) { button->OnButtonClick.Invoke(); }

    android_side::Device device;
};

class VolumeTest : public PanelControlsTest {
protected:
    // A fixed step keeps the timing repeatable: 20 frames make one second.
    static constexpr float DT = 0.05f;

    void SetUp() override {
        PanelControlsTest::SetUp();
        GameObject* root = GameObject::Create("Panel");
        VolumeButtonsComponent::SceneValues values;
        values.volumeButton = Button("Volume", root->transform());
        values.centerControls = GameObject::Create("Centre", root->transform());
        // The volume controls share the place of the centre controls, so they start hidden and the
        // two groups swap when the volume button is clicked.
        values.volumeControls = GameObject::Create("VolumeControls", root->transform());
        values.volumeControls->SetActive(false);
        values.upButton = Button("Up", values.volumeControls->transform());
        values.downButton = Button("Down", values.volumeControls->transform());
        GameObject* bar = GameObject::Create<engine::RectTransform>("Bar", values.volumeControls->transform());
        GameObject* handle = GameObject::Create<engine::RectTransform>("Handle", bar->transform());
        values.volumeBar = bar->AddComponent<VRProgressBar>(static_cast<engine::RectTransform*>(bar->transform()),
                                                            static_cast<engine::RectTransform*>(handle->transform()));
        scene = values;
        volume = root->AddComponent<VolumeButtonsComponent>(values);
    }
    // Frames of DT until `seconds` have passed since the start of the test's clock.
    void RunTo(float seconds) {
        // The half step absorbs rounding in the summed clock. With the clock a hair under 5.0 a
        // plain comparison would run one frame too many; here it stops.
        while (clock + DT / 2 < seconds) {
            Frames(1, DT);
            clock += DT;
        }
    }
    // Both halves of the swap must hold, so a state with both groups visible or both hidden does
    // not count as open.
    bool Open() const { return scene.volumeControls->activeSelf() && !scene.centerControls->activeSelf(); }

    VolumeButtonsComponent::SceneValues scene;
    VolumeButtonsComponent* volume = nullptr;
    float clock = 0;
};

TEST_F(VolumeTest, TheControlsCloseEightSecondsAfterOpeningOrTheLastDragButNotAfterAStep) {
    struct Case {
        const char* action;
        // The action happens at 5 s. A drag starts the eight seconds again, 5 + 8 = 13, while a
        // step up leaves the closing time of the opening at 8.
        float closesAt;
    };
    for (const Case& c : {Case{"drag", 13.0f}, Case{"up", 8.0f}, Case{"none", 8.0f}}) {
        SCOPED_TRACE(c.action);
        // The cases share one test body, so the fixture is torn down and built again by hand to
        // give each a new scene. The clock is not reset by SetUp and is set to 0 separately.
        TearDown();
        SetUp();
        clock = 0;
        // Set before the click, because opening copies the device's volume to the bar.
        device.Volume().SetVolume(0.4f);
        Click(scene.volumeButton);
        EXPECT_TRUE(Open());
        EXPECT_FLOAT_EQ(scene.volumeBar->Value(), 0.4f);
        RunTo(5.0f);
        if (std::string(c.action) == "drag") scene.volumeBar->OnScrollEvent.Invoke(0.7f);
        if (std::string(c.action) == "up") Click(scene.upButton);
        // A margin of 0.1 s is two frames on either side, enough to keep the frame of the closing
        // itself out of the check.
        RunTo(c.closesAt - 0.1f);
        EXPECT_TRUE(Open());
        RunTo(c.closesAt + 0.1f);
        EXPECT_FALSE(Open());
        // Closing unbinds the inner controls; without that, each opening would add another
        // listener and one click would move the volume several steps.
        EXPECT_EQ(scene.upButton->OnButtonClick.listenerCount(), 0u);
        EXPECT_EQ(scene.volumeBar->OnScrollEvent.listenerCount(), 0u);
    }
}

TEST_F(VolumeTest, StepsMoveTheBarByAFifthWithinItsRangeAndSetTheVolume) {
    device.Volume().SetVolume(0.9f);
    Click(scene.volumeButton);
    Click(scene.upButton);
    // A step is 0.2: 0.9 + 0.2 would be 1.1, so the bar stops at 1.0. Two steps down then start
    // from 1.0, not 1.1, and give 0.6.
    EXPECT_FLOAT_EQ(scene.volumeBar->Value(), 1.0f);
    EXPECT_FLOAT_EQ(device.Volume().Volume(), 1.0f);
    Click(scene.downButton);
    Click(scene.downButton);
    EXPECT_NEAR(device.Volume().Volume(), 0.6f, 1e-6f);
    // A drag sets the value it reports as it is, without rounding it to a fifth.
    scene.volumeBar->OnScrollEvent.Invoke(0.25f);
    EXPECT_FLOAT_EQ(device.Volume().Volume(), 0.25f);
}

TEST_F(VolumeTest, AReopeningStartsItsOwnTimeAndADisabledComponentDoesNotOpen) {
    Click(scene.volumeButton);
    RunTo(6.0f);
    // Closed by hand at 6 s, while the wait of the first opening still has 2 s to go.
    volume->CloseControls();
    Click(scene.volumeButton);  // the first opening's wait must not close this one at 8 s
    // Past the 8 s of the first opening but before the second one's end, which is 6 + 8 = 14 s.
    RunTo(9.0f);
    EXPECT_TRUE(Open());
    RunTo(14.1f);
    EXPECT_FALSE(Open());
    // The button stays clickable as an object, but the component must not react to it while
    // disabled.
    volume->SetEnabled(false);
    Click(scene.volumeButton);
    EXPECT_FALSE(Open());
}

class PanelHiderTest : public PanelControlsTest {
protected:
    void SetUp() override {
        PanelControlsTest::SetUp();
        head = GameObject::Create("Head")->transform();
        // Set before the hider is built, because the hider and the fader take the head's transform
        // from here.
        head->gameObject()->AddComponent<CameraUtils>()->SetCameraTransform(head);
        // One frame lets the camera helper start before the components that depend on it are
        // created.
        Frames(1);
        GameObject* root = GameObject::Create("Window");
        toggle = Button("Toggle", root->transform());
        panel = GameObject::Create("Panel", root->transform());
        GameObject* reticle = GameObject::Create("Reticle");
        reticle->AddComponent<engine::CanvasGroup>();
        AngledCanvasGroupFader::SceneValues faderValues;
        faderValues.canvasGroup = reticle->GetComponent<engine::CanvasGroup>();
        fader = reticle->AddComponent<AngledCanvasGroupFader>(faderValues);
        hider = root->AddComponent<HideVideoPlayerPanelController>(toggle, panel, fader);
    }
    // A positive pitch looks down and a negative one looks up, in degrees.
    void Look(float pitch) { head->SetRotation(engine::Quaternion::Euler(pitch, 0, 0)); }

    engine::Transform* head = nullptr;
    VRButton* toggle = nullptr;
    GameObject* panel = nullptr;
    AngledCanvasGroupFader* fader = nullptr;
    HideVideoPlayerPanelController* hider = nullptr;
};

TEST_F(PanelHiderTest, TheToggleHidesAndShowsAndTheFaderFollowsTheHiddenPanel) {
    EXPECT_TRUE(panel->activeSelf());
    // The hider hands the head to the fader, so a caller does not have to set it.
    EXPECT_EQ(fader->TransformToTest.get(), head);
    Click(toggle);
    EXPECT_FALSE(panel->activeSelf());
    // The fader works in opposition to the panel: active while the panel is hidden, inactive once
    // it is back.
    EXPECT_EQ(fader->state(), AngledCanvasGroupFader::FaderState::Active);
    hider->Click();  // a click that hit nothing
    EXPECT_TRUE(panel->activeSelf());
    EXPECT_EQ(fader->state(), AngledCanvasGroupFader::FaderState::Inactive);
}

TEST_F(PanelHiderTest, LookingDownShowsTheHiddenPanelAndTheToggleStillWorksAfterwards) {
    Click(toggle);
    Look(44.0f);
    Frames(1);
    EXPECT_FALSE(panel->activeSelf());
    // The threshold belongs to the range: 44 degrees leaves the panel hidden and exactly 45 shows
    // it.
    Look(45.0f);
    Frames(1);
    EXPECT_TRUE(panel->activeSelf());
    // The flag must change along with the panel, or the next toggle would find the two in
    // disagreement and do nothing.
    EXPECT_TRUE(hider->shown());
    // The head is raised before hiding again, since looking down would bring the panel straight
    // back.
    Look(0.0f);
    Frames(1);
    Click(toggle);
    EXPECT_FALSE(panel->activeSelf());
    Look(-60.0f);  // looking up shows nothing
    Frames(1);
    EXPECT_FALSE(panel->activeSelf());
}

TEST_F(PanelHiderTest, AToggleActsOnlyWhileTheFlagAgreesWithThePanel) {
    panel->SetActive(false);  // hidden by someone else: the flag still says shown
    Click(toggle);
    EXPECT_FALSE(panel->activeSelf());
    EXPECT_TRUE(hider->shown());
    hider->SetEnabled(false);
    // The click falls while the component is disabled and has no effect, so the panel shown below
    // comes from enabling.
    Click(toggle);
    hider->SetEnabled(true);  // enabling shows the panel and sets the flag
    EXPECT_TRUE(panel->activeSelf());
    // Exactly one listener after a disable and enable: two would hide and show the panel in a
    // single click.
    EXPECT_EQ(toggle->OnButtonClick.listenerCount(), 1u);
}

TEST_F(PanelControlsTest, TheAdministratorPanelTakesThePlaceOfThePlayerControls) {
    GameObject* root = GameObject::Create("Panel");
    GameObject* controls = GameObject::Create("Controls", root->transform());
    GameObject* admin = GameObject::Create("Admin", root->transform());
    admin->SetActive(false);
    VRButton* close = Button("Close", admin->transform());
    auto* component = root->AddComponent<AdminPanelComponent>(admin, controls, close);
    // The two panels are swapped in one call, and the close button makes the same swap in reverse.
    component->Show();
    EXPECT_TRUE(admin->activeSelf());
    EXPECT_FALSE(controls->activeSelf());
    Click(close);
    EXPECT_FALSE(admin->activeSelf());
    EXPECT_TRUE(controls->activeSelf());
}

}  // namespace
}  // namespace corvalin

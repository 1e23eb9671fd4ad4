#include <gtest/gtest.h>

#include "core/di/Container.h"
#include "engine/input/Input.h"
#include "engine/kernel/GameObject.h"
#include "engine/physics/BoxCollider.h"
#include "tests/support/EngineFixture.h"
#include "ui/input/AppInput.h"
#include "ui/input/AppInputComponent.h"
#include "ui/input/Autoclick.h"
#include "ui/input/IAutoclickView.h"

using namespace corvalin;
using engine::GameObject;
using engine::Vector3;

namespace {

class Button : public engine::Component, public ISimpleClickTarget {
public:
    explicit Button(bool autoClickable = true) : autoClickable(autoClickable) {}
    bool AutoClickable() override { return autoClickable; }
    void Click() override { ++clicks; }
    bool autoClickable;
    int clicks = 0;
};

class Empty : public IOutsideClickObserver {
public:
    void Click() override { ++clicks; }
    int clicks = 0;
};

// A bare view: the ray comes from a transform the test aims; it records the ring fill.
class GazeView : public IAutoclickView {
public:
    explicit GazeView(engine::Transform* ray) : ray(ray) {}
    void SetVisible(bool) override {}
    engine::Transform* RaySource() override { return ray; }
    Autoclick* Presenter() override {
        if (!presenter) presenter = std::make_unique<Autoclick>(this);
        return presenter.get();
    }
    void StartInteraction() override {}
    void SelectionChanged(float selection) override { fill = selection; }
    void VisibilityChanged(float) override {}
    engine::Transform* ray;
    std::unique_ptr<Autoclick> presenter;
    float fill = 0;
};

// Runs the gaze view's update and the input pass once per frame, as the main scene does.
class Driver : public engine::Component {
public:
    GazeView* view = nullptr;
    AppInputComponent* input = nullptr;
    void Update() override {
        view->Presenter()->Update();
        input->Update();
    }
};

class DwellClickTest : public corvalin::testing::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        GameObject* root = GameObject::Create("input");
        inputComponent = root->AddComponent<AppInputComponent>();
        Container::RegisterInstance<AppInput>(inputComponent->Presenter());
        ray = GameObject::Create("ray")->transform();
        view = std::make_unique<GazeView>(ray);
        view->Presenter();
        inputComponent->StartInteraction(view.get(), nullptr);
        inputComponent->SetEnabled(false);  // the driver runs it, after the dwell update
        auto* driver = root->AddComponent<Driver>();
        driver->view = view.get();
        driver->input = inputComponent;
        first = Place("first", 0, true);
        second = Place("second", 2, true);
        inputComponent->Presenter()->RegisterObserver(&outside);
    }
    void TearDown() override {
        view.reset();
        EngineTest::TearDown();
    }
    Button* Place(const char* name, float x, bool autoClickable) {
        GameObject* object = GameObject::Create(name);
        object->transform()->SetPosition(Vector3(x, 0, 5));
        object->AddComponent<engine::BoxCollider>();
        return object->AddComponent<Button>(autoClickable);
    }
    void Aim(float x) { ray->SetPosition(Vector3(x, 0, 0)); }
    // Frames of 1/8 s: exact in binary, and the smoothed time then equals the frame time.
    void Seconds(float seconds) { Frames(static_cast<int>(seconds * 8 + 0.5f), 0.125f); }

    AppInputComponent* inputComponent = nullptr;
    engine::Transform* ray = nullptr;
    std::unique_ptr<GazeView> view;
    Button* first = nullptr;
    Button* second = nullptr;
    Empty outside;
};

TEST_F(DwellClickTest, ClicksAfterTwoSecondsOfRestAndAgainEveryTwoSeconds) {
    Aim(0);
    Seconds(1.875f);  // the target is picked up on the first frame, then 1.75 s of dwell
    EXPECT_EQ(first->clicks, 0);
    EXPECT_FLOAT_EQ(view->fill, 0.875f);
    Seconds(0.25f);
    EXPECT_EQ(first->clicks, 1);
    Seconds(2.0f);
    EXPECT_EQ(first->clicks, 2);
}

TEST_F(DwellClickTest, AFrameTimeSpikeCountsOnlyThroughTheSmoothedTimeAndTheClickLandsOnItsFrame) {
    Aim(0);
    Seconds(1.0f);  // 0.875 s of dwell
    EXPECT_NEAR(view->fill, 0.4375f, 1e-5f);
    // A 2 s hitch: the raw frame time would finish the dwell at once; the smoothed one adds 0.5 s.
    Frames(1, 2.0f);
    EXPECT_EQ(first->clicks, 0);
    EXPECT_NEAR(view->fill, 0.6875f, 1e-5f);
    Frames(1, 0.125f);  // smoothed 0.425 s: 1.8 s of dwell
    EXPECT_EQ(first->clicks, 0);
    EXPECT_NEAR(view->fill, 0.9f, 1e-5f);
    Frames(1, 0.125f);  // smoothed 0.365 s: past 2 s on this very frame
    EXPECT_EQ(first->clicks, 1);
}

TEST_F(DwellClickTest, MovingAwayJustBeforeTwoSecondsClicksNothingAndTheNextStartsFromZero) {
    Aim(0);
    Seconds(1.875f);
    Aim(2);
    Seconds(1.875f);
    EXPECT_EQ(first->clicks, 0);
    EXPECT_EQ(second->clicks, 0);
    Seconds(0.25f);
    EXPECT_EQ(second->clicks, 1);
}

TEST_F(DwellClickTest, TheSwitchTakesEffectAtTheNextChangeOfTargetAndATapAlwaysClicks) {
    Aim(0);
    Seconds(1.0f);
    view->Presenter()->ToggleAutoclick(false);
    Seconds(1.125f);
    EXPECT_EQ(first->clicks, 1);  // the running selection still clicks
    Aim(2);
    Seconds(3.0f);
    EXPECT_EQ(second->clicks, 0);
    engine::Input::Tap();
    Seconds(0.25f);
    EXPECT_EQ(second->clicks, 1);
    Aim(10);  // empty space
    Seconds(0.25f);
    engine::Input::Tap();
    Seconds(0.25f);
    EXPECT_EQ(outside.clicks, 1);
}

TEST_F(DwellClickTest, ATargetThatIsNotAutoClickableOnlyClicksOnTap) {
    Button* manual = Place("manual", 4, false);
    Aim(4);
    Seconds(3.0f);
    EXPECT_EQ(manual->clicks, 0);
    EXPECT_EQ(view->fill, 0.0f);
    engine::Input::Tap();
    Seconds(0.25f);
    EXPECT_EQ(manual->clicks, 1);
}

}  // namespace

// The mode settings window: markers and indicators from the projection at opening, the seven
// choices written back at once, and the bottom row's Back closing the modal.
#include "media/player/ModeSettingsWindow.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "core/async/AsyncManager.h"
#include "core/di/Container.h"
#include "engine/kernel/GameObject.h"
#include "ui/scenes/BottomButtonsBuilder.h"
#include "tests/support/EngineFixture.h"

namespace corvalin {
namespace {

using engine::GameObject;

// Drives the mode settings window against a real projection presenter whose eyes and cinema are
// fakes. Opening the window turns the current eye state into markers and scrollbar values;
// clicking a choice goes the other way and changes the presenter at once. The fixture builds the
// window's scene by hand and keeps a copy of its parameters, through which the tests click buttons
// and read images. The state has to be set before Open, because the markers are drawn at opening
// and not when a choice is made.
class FakeEye : public IEyeSphereView {
public:
    void SetStereoMode(StereoVideoType) override {}
    void SetSphericalType(SphericalType) override {}
    void SetIsPanoramic(bool) override {}
    // The dimensions are the one value this fake records, since they show how a stereo choice
    // divides the picture between the eyes.
    void SetDimensions(engine::Vector2 value) override { dimensions = value; }
    void SetRenderTexture(std::shared_ptr<engine::Texture>) override {}
    void SetCameraZoom(float) override {}
    void SetEyeCamera(engine::Camera*) override {}
    void ToggleHUD() override {}
    void SetActive(bool) override {}
    bool IsHUD() const override { return false; }
    engine::Vector2 dimensions;
};

class FakeCinema : public IEyeSpheresView {
public:
    void SetActiveCinema(bool) override {}
    void ToggleCinema() override {}
};

// Scene objects are held as plain pointers, while the fakes and the presenter live in the fixture
// itself and so last as long as a test.
class ModeSettingsWindowTest : public testing::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        AsyncManager::Create();
        BottomButtons* bottomButtons = BuildBottomButtons();
        // The empty deleter keeps the shared pointer from deleting the row, which the container
        // merely refers to and does not own.
        Container::RegisterInstance<BottomButtons>(std::shared_ptr<BottomButtons>(bottomButtons, [](BottomButtons*) {}));
        GameObject* root = GameObject::Create("ModeSettingsWindow");
        // The root starts hidden, so the tests can tell that Open is what makes it active.
        root->SetActive(false);
        root->AddComponent<ModalView>(root, std::vector<engine::Ref<CanvasGroupDisabler>>{});
        auto button = [&](const char* name) { return GameObject::Create(name, root->transform())->AddComponent<VRButton>(); };
        auto image = [&](const char* name) {
            return GameObject::Create(name, root->transform())->AddComponent<engine::ui::Image>();
        };
        auto scrollbar = [&](const char* name) {
            return GameObject::Create(name, root->transform())->AddComponent<engine::ui::Scrollbar>();
        };
        ModeSettingsParams p;
        p.PanoramicButton = button("360");
        p.Panoramic270Button = button("270");
        p.Panoramic180Button = button("180");
        p.FlatButton = button("Flat");
        p.VerticalStereoButton = button("TopBottom");
        p.HorizontalStereoButton = button("SideBySide");
        p.MonoButton = button("Mono");
        p.PanoramicButtonImage = image("360Marker");
        p.Panoramic270ButtonImage = image("270Marker");
        p.Panoramic180ButtonImage = image("180Marker");
        p.FlatButtonImage = image("FlatMarker");
        p.VerticalSterioImage = image("TopBottomMarker");
        p.HorizontalStereoImage = image("SideBySideMarker");
        p.MonoImage = image("MonoMarker");
        p.FlatPanScrollbar = scrollbar("Projection");
        p.SwitchStereoScrollbar = scrollbar("Stereo");
        // The copy holds the same component pointers that the window receives, so a click or a
        // check through params reaches the window's own controls.
        params = p;
        window = root->AddComponent<ModeSettingsWindow>(p, GameObject::Create("Row", root->transform())->transform());
    }
    // The order is flat, 180, 270, 360, mono, top-bottom, side by side. The expected lists in the
    // tests follow it, so a change here must be made there too.
    std::vector<bool> Markers() const {
        std::vector<bool> shown;
        for (const auto& image : {params.FlatButtonImage, params.Panoramic180ButtonImage, params.Panoramic270ButtonImage,
                                  params.PanoramicButtonImage, params.MonoImage, params.VerticalSterioImage,
                                  params.HorizontalStereoImage}) {
            shown.push_back(image->gameObject()->activeSelf());
        }
        return shown;
    }

    FakeCinema cinema;
    FakeEye left, right;
    // Declared after the cinema and the eyes because it keeps their addresses; members are
    // destroyed in reverse order, so it goes before they do.
    VideoSpheres spheres{&cinema, &left, &right};
    ModeSettingsParams params;
    ModeSettingsWindow* window = nullptr;
};

TEST_F(ModeSettingsWindowTest, OpeningShowsTheMarkersAndIndicatorsOfTheCurrentProjection) {
    struct Case {
        EyeState state;
        std::vector<bool> markers;  // flat, 180, 270, 360, mono, top-bottom, side by side
        // Positions along the two indicators: 0 is 360, 0.3 is 270, 0.7 is 180 and 1 is flat for
        // the projection; 0 is top-bottom, 0.5 is side by side and 1 is mono for stereo.
        float projection, stereo;
    };
    const Case cases[] = {
        {{true, SphericalType::ST270, StereoVideoType::Mono}, {false, false, true, false, true, false, false}, 0.3f, 1.0f},
        {{false, SphericalType::ST360, StereoVideoType::VerticalStereo},
         {true, false, false, false, false, true, false}, 1.0f, 0.0f},
        {{true, SphericalType::ST180, StereoVideoType::HorizontalStereo},
         {false, true, false, false, false, false, true}, 0.7f, 0.5f},
        {{true, SphericalType::ST360, StereoVideoType::Mono}, {false, false, false, true, true, false, false}, 0.0f, 1.0f},
    };
    for (const Case& c : cases) {
        // Set while the window is closed, so what is checked below comes from the opening itself.
        spheres.SetEyeState(c.state);
        window->Open(&spheres);
        EXPECT_TRUE(window->gameObject()->activeSelf());
        EXPECT_EQ(Markers(), c.markers);
        EXPECT_FLOAT_EQ(params.FlatPanScrollbar->value(), c.projection);
        EXPECT_FLOAT_EQ(params.SwitchStereoScrollbar->value(), c.stereo);
        window->Close();
        EXPECT_FALSE(window->gameObject()->activeSelf());
    }
}

TEST_F(ModeSettingsWindowTest, ChoicesChangeTheProjectionAtOnceAndAReopeningShowsThem) {
    spheres.SetEyeState({true, SphericalType::ST180, StereoVideoType::Mono});
    window->Open(&spheres);
    params.FlatButton->OnButtonClick.Invoke();
    // Flat clears just the panoramic flag; the 180 type stays in the state, so comparing the whole
    // state also proves that nothing else moved.
    EXPECT_EQ(spheres.EyeState(), (EyeState{false, SphericalType::ST180, StereoVideoType::Mono}));
    EXPECT_TRUE(params.Panoramic180ButtonImage->gameObject()->activeSelf());  // markers are not redrawn
    params.PanoramicButton->OnButtonClick.Invoke();
    EXPECT_EQ(spheres.EyeState(), (EyeState{true, SphericalType::ST360, StereoVideoType::Mono}));
    params.Panoramic270Button->OnButtonClick.Invoke();
    EXPECT_EQ(spheres.EyeState().SphericalType, SphericalType::ST270);
    // Leaves the state at flat with the 270 type still stored, which the reopening below must show
    // as flat alone.
    params.FlatButton->OnButtonClick.Invoke();
    window->Close();
    params.MonoButton->OnButtonClick.Invoke();  // closed: the spheres are not the window's any more
    window->Open(&spheres);
    // One projection marker and one stereo marker: the stored 270 type lights nothing while the
    // panoramic flag is off.
    EXPECT_EQ(Markers(), (std::vector<bool>{true, false, false, false, true, false, false}));
}

TEST_F(ModeSettingsWindowTest, AStereoChoiceGivesEachEyeItsShareOfTheWholePicture) {
    spheres.SetEyeState({false, SphericalType::ST360, StereoVideoType::Mono});
    // The size of the whole picture, from which the share of an eye is worked out again at each
    // choice.
    spheres.SetDimensions(3840, 1080);
    window->Open(&spheres);
    params.HorizontalStereoButton->OnButtonClick.Invoke();
    EXPECT_EQ(spheres.EyeState().StereoVideoType, StereoVideoType::HorizontalStereo);
    // Side by side halves the width: 3840 / 2 = 1920, with the height kept at 1080.
    EXPECT_EQ(left.dimensions, engine::Vector2(1920, 1080));
    EXPECT_EQ(right.dimensions, engine::Vector2(1920, 1080));
    params.VerticalStereoButton->OnButtonClick.Invoke();
    // Worked out from the whole picture and not from the previous share: the width is back at 3840
    // and the height is 1080 / 2 = 540.
    EXPECT_EQ(left.dimensions, engine::Vector2(3840, 540));
    params.MonoButton->OnButtonClick.Invoke();
    EXPECT_EQ(left.dimensions, engine::Vector2(3840, 1080));
    // The stereo choices leave the projection alone, so the picture is still flat.
    EXPECT_FALSE(spheres.EyeState().IsPanoramic);
}

TEST_F(ModeSettingsWindowTest, TheBottomRowHasOneBackButtonThatClosesTheWindow) {
    window->Open(&spheres);
    ASSERT_TRUE(window->bottomPanel());
    // Stops the test if the count is wrong, so the index 0 below is known to exist.
    ASSERT_EQ(window->bottomPanel()->items().size(), 1u);
    window->bottomPanel()->items()[0]->Click();
    EXPECT_FALSE(window->gameObject()->activeSelf());
}

}  // namespace
}  // namespace corvalin

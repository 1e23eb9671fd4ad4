#include "engine/input/Input.h"

#include <gtest/gtest.h>

#include "engine/kernel/GameObject.h"
#include "tests/support/EngineFixture.h"

namespace engine {
namespace {

class InputTest : public corvalin::testing::EngineTest {};

// What a component sees in its Update, read twice to show the state holds for the whole frame.
struct Reader : Component {
    std::vector<std::string> frames;
    void Update() override {
        for (int read = 0; read < 2; ++read) {
            std::string seen;
            if (Input::GetKeyDown(KeyCode::Escape)) seen += "back-down ";
            if (Input::GetKey(KeyCode::Escape)) seen += "back-held ";
            if (Input::GetKeyUp(KeyCode::Escape)) seen += "back-up ";
            if (Input::GetMouseButtonDown(0)) seen += "touch-down ";
            if (Input::GetMouseButton(0)) seen += "touch-held ";
            if (Input::GetMouseButtonUp(0)) seen += "touch-up ";
            if (read == 0) frames.push_back(seen);
            else EXPECT_EQ(frames.back(), seen);
        }
    }
};

TEST_F(InputTest, PressesAndReleasesCountInExactlyOneFrame) {
    auto* reader = GameObject::Create("reader")->AddComponent<Reader>();
    Input::PressBack();                 // down and up before one frame
    Frames(1);
    Input::PostMouseButton(0, true, {10, 20});
    Frames(2);                          // held across frames: down only in the first
    Input::PostMouseButton(0, false, {10, 20});
    Frames(2);
    Input::Tap();                       // the viewer's button
    Frames(1);
    Input::PostKey(KeyCode::Escape, true);
    Input::PostKey(KeyCode::Escape, true);  // a repeat while held is no second press
    Frames(1);
    Input::PostKey(KeyCode::Escape, false);
    Frames(1);
    std::vector<std::string> expected = {
        "back-down back-up ", "touch-down touch-held ", "touch-held ", "touch-up ", "",
        "touch-down touch-up ", "back-down back-held ", "back-up ",
    };
    EXPECT_EQ(expected, reader->frames);
}

TEST_F(InputTest, PositionOrientationAndReset) {
    Input::PostMouseButton(0, true, {10, 20});
    Input::SetDeviceOrientation(DeviceOrientation::LandscapeLeft);
    EXPECT_EQ(DeviceOrientation::Unknown, Input::deviceOrientation());  // not before the frame
    Frames(1);
    EXPECT_EQ(Vector2(10, 20), Input::mousePosition());
    EXPECT_EQ(1, Input::touchCount());
    EXPECT_EQ(DeviceOrientation::LandscapeLeft, Input::deviceOrientation());
    EXPECT_FALSE(Input::GetMouseButton(7));
    Runtime::Reset();
    EXPECT_FALSE(Input::GetMouseButton(0));
    EXPECT_EQ(0, Input::touchCount());
    EXPECT_EQ(DeviceOrientation::Unknown, Input::deviceOrientation());
}

}  // namespace
}  // namespace engine

/*
 * Tests the comments window in two respects: paging over an array of comments it is given, and
 * following the camera. The fixture sets up a fixed view distance and a started camera before
 * navigation builds the window, then tests open the window through navigation. Paging is observed
 * by ticking frames until the rows are filled, whereas the following tests call Follow directly
 * and compare positions at once.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/async/AsyncManager.h"
#include "core/di/Container.h"
#include "core/settings/IViewDistanceSettings.h"
#include "core/util/CameraUtils.h"
#include "engine/kernel/GameObject.h"
#include "engine/render/Texture2D.h"
#include "engine/ui/Text.h"
#include "gallery/vimbla/CommentInfo.h"
#include "gallery/vimbla/VimblaComments.h"
#include "tests/support/EngineFixture.h"
#include "ui/navigation/Navigation.h"
#include "ui/scenes/WindowRoot.h"

using namespace corvalin;
using engine::Quaternion;
using engine::Vector3;

namespace {

// Pins the distance to 3 so that the expected offsets are plain numbers: 3 * 0.1 = 0.3. The setter
// ignores its value, so nothing can shift them during a test.
class FixedViewDistance : public IViewDistanceSettings {
public:
    float ViewDistance() const override { return 3; }
    void SetViewDistance(float) override {}
};

class VimblaCommentsTest : public corvalin::testing::EngineTest {
protected:
    // The view distance and the camera are in place before the window root is built. The starting
    // camera position has three different coordinates, so a mixed-up axis would show.
    void SetUp() override {
        EngineTest::SetUp();
        AsyncManager::Create();
        Container::RegisterInstance<IViewDistanceSettings>(std::make_shared<FixedViewDistance>());
        engine::GameObject* head = engine::GameObject::Create("Head");
        head->AddComponent<CameraUtils>()->SetCameraTransform(head->transform());
        camera = head->transform();
        camera->SetPosition({1, 2, 3});
        Frames(1);  // the camera registers when it starts
        navigation = std::make_shared<Navigation>();
        Container::RegisterInstance<Navigation>(navigation);
        navigation->Init(BuildWindowRoot());
        window = navigation->VimblaCommentsWindowField.get();
    }
    void TearDown() override {
        navigation.reset();
        EngineTest::TearDown();
    }
    // Builds comments c0, c1 and so on with texts t0, t1, and without authors. A count of 0 gives
    // an empty array.
    static VimblaComments::Comments Comments(int count) {
        std::string body = "[";
        for (int i = 0; i < count; ++i) {
            body += std::string(i ? "," : "") + R"({"_id": "c)" + std::to_string(i) + R"(", "text": "t)" +
                    std::to_string(i) + R"("})";
        }
        return CommentInfo::ParseItems(body + "]");
    }
    // Error counts as settled too, so a test must still check the state or the rows to know that
    // loading worked.
    bool Settled() const {
        const int state = window->CurrentState();
        return state == PaginatedMenuBase::Ready || state == PaginatedMenuBase::Error;
    }
    // The texts of the rows now in use, in display order; a last page that is only partly filled
    // yields fewer entries.
    std::vector<std::string> Texts() const {
        std::vector<std::string> texts;
        for (const auto& item : window->currentActiveItems()) texts.push_back(item->commentText()->text());
        return texts;
    }

    engine::Transform* camera = nullptr;
    std::shared_ptr<Navigation> navigation;
    VimblaComments* window = nullptr;
};

TEST_F(VimblaCommentsTest, PagesRunOverTheWholeArrayAndAnEmptyOneShowsNothingToShow) {
    navigation->OpenVimblaCommentsWindow(Comments(12));
    Frames(60);
    ASSERT_TRUE(Settled());
    // Twelve comments at five a page make three pages. Page indices start at 0, so page 2 holds
    // the remaining t10 and t11.
    EXPECT_EQ(window->TotalPages(), 3);
    EXPECT_EQ(Texts(), (std::vector<std::string>{"t0", "t1", "t2", "t3", "t4"}));
    window->OnPageChanged(2);
    Frames(90);
    EXPECT_EQ(Texts(), (std::vector<std::string>{"t10", "t11"}));
    // No author: a black avatar, an empty name and nothing loaded.
    const auto* row = window->currentActiveItems()[0].get();
    EXPECT_EQ(row->avatar()->texture(), engine::Texture2D::blackTexture());
    EXPECT_EQ(row->nameText()->text(), "");
    EXPECT_EQ(row->avatarUrl(), "");

    navigation->OpenVimblaCommentsWindow(Comments(5));
    // Exactly five comments fill one page and must not add an empty second one.
    EXPECT_EQ(window->TotalPages(), 1);

    // The window is given the empty array while inactive and loads it once it is active again. An
    // empty list ends in the Error state with its own text, not in Ready with zero rows.
    window->gameObject()->SetActive(false);
    navigation->OpenVimblaCommentsWindow({});
    window->gameObject()->SetActive(true);
    Frames(60);
    EXPECT_EQ(window->CurrentState(), PaginatedMenuBase::Error);
    EXPECT_EQ(window->errorHandlingSettings().ErrorText->text(), "Nothing to show");
}

TEST_F(VimblaCommentsTest, TheWindowFollowsTheHorizontalGazeByTheCurve) {
    navigation->OpenVimblaCommentsWindow(Comments(1));
    // Opening puts the window right at the camera, without easing in from an earlier place.
    EXPECT_EQ(window->transform()->position(), Vector3(1, 2, 3));
    EXPECT_EQ(window->transform()->forward(), Vector3(0, 0, 1));

    // A small turn: the curve gives at most 0.01, so the window stays at the camera with its rotation.
    camera->SetRotation(Quaternion::Euler({0, 10, 0}));
    window->Follow(*camera);
    EXPECT_EQ(window->transform()->position(), Vector3(1, 2, 3));
    EXPECT_EQ(window->transform()->forward(), Vector3(0, 0, 1));

    // The gaze behind (180 degrees, looking down as well): with a curve value of 1 the window turns
    // the whole way in one frame and stands out by view distance x 0.1.
    camera->SetRotation(Quaternion::Euler({30, 180, 0}));
    camera->SetPosition({0, 5, 0});
    window->Follow(*camera);
    // The 30 degrees of looking down are dropped: the window turns about the vertical axis only
    // and stays upright.
    EXPECT_EQ(window->transform()->forward(), Vector3(0, 0, -1));
    // The horizontal position comes from the camera and the height stays at the window's own 2,
    // although the camera rose to 5. The offset -0.3 is 3 * 0.1 along the new forward direction.
    EXPECT_EQ(window->transform()->position(), Vector3(0, 2, -0.3f));
}

TEST_F(VimblaCommentsTest, ACurveValueOfOneHalfTurnsHalfWayAndPushesOut) {
    VimblaComments::SceneValues values;
    // The same value at both ends makes the curve constant, so the turn no longer depends on how
    // far the gaze has moved.
    values.followingPowerCurve = engine::AnimationCurve::Linear(0, 0.5f, 1, 0.5f);
    auto* half = engine::GameObject::Create("Half")->AddComponent<VimblaComments>(values);
    // Called by hand because no frame is ticked between creating the component and the first
    // Follow.
    half->CheckDependencies();
    camera->SetPosition({0, 0, 0});
    camera->SetRotation(Quaternion::Euler({0, 90, 0}));
    half->transform()->SetPosition({0, 1, 0});
    half->Follow(*camera);
    // Half of the 90-degree gap is 45.
    EXPECT_NEAR(Vector3::Angle(half->transform()->forward(), Vector3(0, 0, 1)), 45, 0.01f);
    // The push is the same 0.3 as with a curve value of 1, so the curve scales the turn but not
    // this distance, which runs along the direction after turning.
    EXPECT_EQ(half->transform()->position(), Vector3(0, 1, 0) + half->transform()->forward() * 0.3f);
}

}  // namespace

#include <gtest/gtest.h>

#include <vector>

#include "engine/kernel/GameObject.h"
#include "engine/math/Quaternion.h"
#include "engine/physics/RaycastHit.h"
#include "engine/ui/RectTransform.h"
#include "tests/support/EngineFixture.h"
#include "ui/widgets/VRProgressBar.h"

using namespace corvalin;
using engine::GameObject;
using engine::RectTransform;
using engine::Vector3;

namespace {

class ProgressBarTest : public corvalin::testing::EngineTest {
protected:
    // A bar 4 units wide and 0.5 high at (1, 2, 10), turned and scaled as given; the handle is
    // anchored to the bar's left edge.
    VRProgressBar* MakeBar(const engine::Quaternion& rotation = engine::Quaternion::identity(), float scale = 1) {
        GameObject* bar = GameObject::Create<RectTransform>("bar");
        barRect = static_cast<RectTransform*>(bar->transform());
        barRect->SetSizeDelta({4, 0.5f});
        barRect->SetPosition(Vector3(1, 2, 10));
        barRect->SetRotation(rotation);
        barRect->SetLocalScale(Vector3(scale, scale, scale));
        GameObject* fill = GameObject::Create<RectTransform>("handle", bar->transform());
        handleRect = static_cast<RectTransform*>(fill->transform());
        handleRect->SetAnchorMin({0, 0});
        handleRect->SetAnchorMax({0, 1});
        handleRect->SetPivot({0, 0.5f});
        handleRect->SetSizeDelta({0, 0});
        auto* made = bar->AddComponent<VRProgressBar>(barRect, handleRect);
        made->OnScrollEvent.AddListener([this](float value) { scrolled.push_back(value); });
        return made;
    }
    // The world position of the point a fraction `along` the bar from its left edge, on its
    // surface, a little off its centre line.
    Vector3 PointAlong(float along) const {
        return barRect->TransformPoint(Vector3(-2 + 4 * along, 0.1f, 0));
    }
    static engine::RaycastHit HitAt(const Vector3& point) {
        engine::RaycastHit hit;
        hit.point = point;
        return hit;
    }

    RectTransform* barRect = nullptr;
    RectTransform* handleRect = nullptr;
    std::vector<float> scrolled;
};

TEST_F(ProgressBarTest, PointingAtTheMiddleAndReleasingSetsHalfAndTellsTheListenersOnce) {
    VRProgressBar* bar = MakeBar();
    bar->ClickDown(HitAt(PointAlong(0.5f)));
    EXPECT_FLOAT_EQ(bar->Value(), 0.5f);
    EXPECT_FLOAT_EQ(handleRect->rect().width, 2.0f);
    EXPECT_TRUE(scrolled.empty());  // only the release is heard
    bar->ClickUp(HitAt(PointAlong(0.5f)));
    EXPECT_EQ(scrolled, (std::vector<float>{0.5f}));
}

// The value follows the pointed position along a bar turned around the viewer or tilted towards it,
// and scaled; outside the bar, the bounds.
TEST_F(ProgressBarTest, TheValueFromAPointedPositionOnARotatedBar) {
    struct Case {
        float pitch, yaw, scale;
        float along;
        float value;
    };
    const std::vector<Case> cases = {
        {0, 0, 1, 0.25f, 0.25f},  {0, 40, 1, 0.25f, 0.25f}, {0, -70, 2, 0.8f, 0.8f},
        {35, 0, 0.5f, 0.6f, 0.6f}, {20, 180, 1, 0.1f, 0.1f}, {0, 40, 1, -0.5f, 0.0f},
        {0, 40, 1, 1.5f, 1.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "pitch " << c.pitch << " yaw " << c.yaw << " at " << c.along);
        engine::Runtime::Reset();
        VRProgressBar* bar = MakeBar(engine::Quaternion::Euler(c.pitch, c.yaw, 0), c.scale);
        bar->SetValueFromPoint(PointAlong(c.along));
        EXPECT_NEAR(bar->Value(), c.value, 1e-5f);
    }
}

TEST_F(ProgressBarTest, TheValueIsClampedToTheBoundsAndScaledBetweenThem) {
    VRProgressBar* bar = MakeBar();
    bar->SetValue(2);
    EXPECT_FLOAT_EQ(bar->Value(), 1.0f);
    EXPECT_FLOAT_EQ(handleRect->rect().width, 4.0f);

    bar->SetMinValue(10);
    bar->SetMaxValue(20);
    EXPECT_FLOAT_EQ(bar->Value(), 1.0f);  // writing a bound only stores it
    bar->SetValueFromPoint(PointAlong(0.3f));
    EXPECT_NEAR(bar->Value(), 13.0f, 1e-4f);
    EXPECT_NEAR(handleRect->rect().width, 1.2f, 1e-5f);
}

}  // namespace

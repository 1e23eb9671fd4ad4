#include "engine/ui/RectTransform.h"

#include <string>
#include <vector>

#include "tests/engine/ui/UiTestSupport.h"

namespace engine::ui::testing {
namespace {

using Axis = RectTransform::Axis;
using Edge = RectTransform::Edge;

std::vector<std::string> g_resized;

class ResizeListener : public Component {
public:
    void OnRectTransformDimensionsChange() override { g_resized.push_back(gameObject()->name()); }
};

class RectTransformTest : public corvalin::testing::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        g_resized.clear();
    }
};

TEST_F(RectTransformTest, WorldCornersOfARotatedScaledPivotedRect) {
    RectTransform* rect = MakeRect("panel", nullptr, {4, 2});
    rect->SetPivot({0.25f, 0.5f});
    rect->SetLocalScale({2, 3, 1});
    rect->SetLocalRotation(Quaternion::Euler(0, 0, 90));  // x turns to y, y to -x
    rect->SetLocalPosition({10, 0, 5});

    EXPECT_RECT_NEAR(rect->rect(), -1, -1, 4, 2);
    std::array<Vector3, 4> corners;
    rect->GetWorldCorners(corners);
    // Local corners (-1,-1) (-1,1) (3,1) (3,-1), scaled to (-2,-3) (-2,3) (6,3) (6,-3), turned a
    // quarter about z and moved by (10, 0, 5).
    EXPECT_VEC3_NEAR(corners[0], 13, -2, 5);  // bottom-left
    EXPECT_VEC3_NEAR(corners[1], 7, -2, 5);   // top-left
    EXPECT_VEC3_NEAR(corners[2], 7, 6, 5);    // top-right
    EXPECT_VEC3_NEAR(corners[3], 13, 6, 5);   // bottom-right

    // Under a moved, scaled parent the corners carry the parent's placement too.
    RectTransform* parent = MakeRect("parent", nullptr, {10, 10});
    parent->SetLocalPosition({0, 100, 0});
    parent->SetLocalScale({0.5f, 0.5f, 0.5f});
    rect->SetParent(parent, false);
    rect->GetWorldCorners(corners);
    EXPECT_VEC3_NEAR(corners[0], 6.5f, 99, 2.5f);
}

TEST_F(RectTransformTest, AnchorsPivotAndSizeDeltaPlaceTheRectInItsParent) {
    struct Case {
        const char* name;
        Vector2 anchorMin, anchorMax, pivot, sizeDelta, anchoredPosition;
        Rect expected;  // in the parent's space; the parent is 200 x 100 around its centre
    };
    const Case cases[] = {
        {"centred", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {40, 20}, {0, 0}, {-20, -10, 40, 20}},
        {"top-left corner", {0, 1}, {0, 1}, {0, 1}, {40, 20}, {10, -5}, {-90, 25, 40, 20}},
        {"stretched with margins", {0, 0}, {1, 1}, {0.5f, 0.5f}, {-20, -10}, {0, 0}, {-90, -45, 180, 90}},
        {"stretched across the top", {0, 1}, {1, 1}, {0.5f, 1}, {0, 30}, {0, -10}, {-100, 10, 200, 30}},
        {"bottom-right, pivot low right", {1, 0}, {1, 0}, {1, 0}, {50, 10}, {-5, 5}, {45, -45, 50, 10}},
    };
    RectTransform* parent = MakeRect("parent", nullptr, {200, 100});
    for (const Case& c : cases) {
        RectTransform* child = MakeRect(c.name, parent);
        child->SetAnchorMin(c.anchorMin);
        child->SetAnchorMax(c.anchorMax);
        child->SetPivot(c.pivot);
        child->SetSizeDelta(c.sizeDelta);
        child->SetAnchoredPosition(c.anchoredPosition);
        SCOPED_TRACE(c.name);
        EXPECT_RECT_NEAR(InParent(child), c.expected.x, c.expected.y, c.expected.width, c.expected.height);
        EXPECT_NEAR(child->anchoredPosition().x, c.anchoredPosition.x, 1e-4f);
        EXPECT_NEAR(child->anchoredPosition().y, c.anchoredPosition.y, 1e-4f);
    }
}

TEST_F(RectTransformTest, ResizingKeepsChildrenAnchoredAndNotifiesWhatChanged) {
    RectTransform* parent = MakeRect("parent", nullptr, {200, 100});
    RectTransform* corner = MakeRect("corner", parent, {20, 20});
    corner->SetAnchorMin({1, 1});
    corner->SetAnchorMax({1, 1});
    corner->SetAnchoredPosition({-15, -15});
    RectTransform* fill = MakeRect("fill", parent);
    fill->SetAnchorMin({0, 0});
    fill->SetAnchorMax({1, 1});
    fill->SetSizeDelta({-10, -10});
    RectTransform* inner = MakeRect("inner", fill, {5, 5});  // fixed size in the middle of fill
    for (RectTransform* r : {parent, corner, fill, inner}) r->gameObject()->AddComponent<ResizeListener>();

    parent->SetSizeWithCurrentAnchors(Axis::Horizontal, 300);

    EXPECT_RECT_NEAR(InParent(corner), 125, 25, 20, 20);  // still 15 in from the top-right corner
    EXPECT_EQ(corner->anchoredPosition(), Vector2(-15, -15));
    EXPECT_RECT_NEAR(InParent(fill), -145, -45, 290, 90);
    EXPECT_RECT_NEAR(InParent(inner), -2.5f, -2.5f, 5, 5);
    // Children hear of it before their parent; the corner and inner kept their sizes.
    EXPECT_EQ(g_resized, (std::vector<std::string>{"fill", "parent"}));

    g_resized.clear();
    parent->SetSizeWithCurrentAnchors(Axis::Horizontal, 300);
    parent->SetAnchoredPosition({50, 50});  // a move is not a resize
    EXPECT_TRUE(g_resized.empty());

    // SetSizeWithCurrentAnchors on a stretched child changes its sizeDelta, not its anchors.
    fill->SetSizeWithCurrentAnchors(Axis::Vertical, 40);
    EXPECT_NEAR(fill->rect().height, 40, 1e-4f);
    EXPECT_NEAR(fill->sizeDelta().y, -60, 1e-4f);
    EXPECT_EQ(fill->anchorMax(), Vector2(1, 1));

    // An inactive object is resized without a notice.
    g_resized.clear();
    corner->gameObject()->SetActive(false);
    corner->SetSizeDelta({1, 1});
    EXPECT_TRUE(g_resized.empty());
}

TEST_F(RectTransformTest, InsetFromParentEdgesAndOffsets) {
    RectTransform* parent = MakeRect("parent", nullptr, {200, 100});
    RectTransform* child = MakeRect("child", parent, {10, 10});
    child->SetInsetAndSizeFromParentEdge(Edge::Top, 10, 30);
    child->SetInsetAndSizeFromParentEdge(Edge::Left, 5, 60);
    EXPECT_RECT_NEAR(InParent(child), -95, 10, 60, 30);
    EXPECT_EQ(child->anchorMin(), Vector2(0, 1));
    child->SetInsetAndSizeFromParentEdge(Edge::Right, 0, 20);
    EXPECT_RECT_NEAR(InParent(child), 80, 10, 20, 30);
    child->SetInsetAndSizeFromParentEdge(Edge::Bottom, 1, 2);
    EXPECT_RECT_NEAR(InParent(child), 80, -49, 20, 2);

    // Offsets are the corners relative to the anchors; stretch anchors with zero offsets fill.
    child->SetAnchorMin({0, 0});
    child->SetAnchorMax({1, 1});
    child->SetOffsetMin({0, 0});
    child->SetOffsetMax({0, 0});
    EXPECT_RECT_NEAR(InParent(child), -100, -50, 200, 100);
    child->SetOffsetMin({10, 20});
    child->SetOffsetMax({-30, -40});
    EXPECT_RECT_NEAR(InParent(child), -90, -30, 160, 40);
    EXPECT_EQ(child->offsetMin(), Vector2(10, 20));
    EXPECT_EQ(child->offsetMax(), Vector2(-30, -40));
}

}  // namespace
}  // namespace engine::ui::testing

#include "engine/ui/LayoutGroup.h"

#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/VerticalLayoutGroup.h"
#include "tests/engine/ui/UiTestSupport.h"

namespace engine::ui::testing {
namespace {

class LayoutGroupTest : public corvalin::testing::EngineTest {
protected:
    // A 200 x 120 column with padding 10/20/5/15 and spacing 4, and two children that prefer
    // heights 20 and 30 (and keep sizes 11 x 10 and 13 x 12 of their own).
    void SetUp() override {
        EngineTest::SetUp();
        column = MakeRect("column", nullptr, {200, 120});
        group = column->gameObject()->AddComponent<VerticalLayoutGroup>();
        group->SetPadding({10, 20, 5, 15});
        group->SetSpacing(4);
        first = Child("first", {11, 10}, 20);
        second = Child("second", {13, 12}, 30);
    }
    RectTransform* Child(const char* name, Vector2 size, float preferredHeight) {
        RectTransform* child = MakeRect(name, column, size);
        child->gameObject()->AddComponent<LayoutElement>()->SetPreferredHeight(preferredHeight);
        return child;
    }
    // Distance of a child's top edge below the column's top, and of its left edge from the left.
    float Top(const RectTransform* child) const { return 60 - InParent(child).yMax(); }
    float Left(const RectTransform* child) const { return InParent(child).xMin() + 100; }

    RectTransform* column = nullptr;
    VerticalLayoutGroup* group = nullptr;
    RectTransform* first = nullptr;
    RectTransform* second = nullptr;
};

TEST_F(LayoutGroupTest, VerticalGroupWithPaddingSpacingAndForceExpand) {
    struct Case {
        const char* name;
        bool controlHeight, expandHeight;
        TextAnchor alignment;
        float firstTop, firstHeight, secondTop, secondHeight;
    };
    // Preferred total: 5 + 20 + 4 + 30 + 15 = 74, so 46 are left over in 120.
    const Case cases[] = {
        {"control and expand: the leftover is shared", true, true, TextAnchor::UpperLeft, 5, 43, 52, 53},
        {"control, no expand: preferred heights at the top", true, false, TextAnchor::UpperLeft, 5, 20, 29, 30},
        {"control, no expand, lower: the block at the bottom", true, false, TextAnchor::LowerLeft, 51, 20, 75, 30},
        {"no control: own heights, cells of the preferred block", false, false, TextAnchor::UpperLeft, 5, 10, 19, 12},
        {"no control, expand: own heights at the top of each share", false, true, TextAnchor::UpperLeft, 5, 10, 56, 12},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        group->SetChildControlHeight(c.controlHeight);
        group->SetChildForceExpandHeight(c.expandHeight);
        group->SetChildAlignment(c.alignment);
        first->SetSizeDelta({11, 10});
        second->SetSizeDelta({13, 12});
        LayoutRebuilder::ForceRebuildLayoutImmediate(column);
        EXPECT_NEAR(Top(first), c.firstTop, 1e-4f);
        EXPECT_NEAR(first->rect().height, c.firstHeight, 1e-4f);
        EXPECT_NEAR(Top(second), c.secondTop, 1e-4f);
        EXPECT_NEAR(second->rect().height, c.secondHeight, 1e-4f);
        // Across: the width inside the padding (170), 10 from the left.
        EXPECT_NEAR(Left(first), 10, 1e-4f);
        EXPECT_NEAR(first->rect().width, 170, 1e-4f);
    }
    // The group reports its own layout sizes: without height control the children's own heights;
    // with width control the children's minimum widths (none), so only the padding.
    EXPECT_NEAR(group->preferredHeight(), 5 + 10 + 4 + 12 + 15, 1e-4f);
    EXPECT_NEAR(group->minWidth(), 30, 1e-4f);
}

TEST_F(LayoutGroupTest, ChildrenOutsideTheLayoutAndChangesSeenAtTheEndOfTheFrame) {
    group->SetChildForceExpandHeight(false);
    second->gameObject()->GetComponent<LayoutElement>()->SetIgnoreLayout(true);
    Frames(1);
    EXPECT_NEAR(Top(first), 5, 1e-4f);
    const Rect ignored = InParent(second);

    // A new child is laid out by the next frame's update; the ignored one is left where it was.
    RectTransform* third = Child("third", {10, 10}, 7);
    Frames(1);
    EXPECT_NEAR(Top(third), 5 + 20 + 4, 1e-4f);
    EXPECT_EQ(InParent(second), ignored);

    // Deactivating a child closes the gap; changing a preferred size moves what follows.
    first->gameObject()->SetActive(false);
    Frames(1);
    EXPECT_NEAR(Top(third), 5, 1e-4f);
    third->gameObject()->GetComponent<LayoutElement>()->SetPreferredHeight(9);
    EXPECT_EQ(LayoutRebuilder::pendingCount(), 1u);
    Frames(1);
    EXPECT_NEAR(third->rect().height, 9, 1e-4f);
    EXPECT_EQ(LayoutRebuilder::pendingCount(), 0u);

    // A child that leaves and comes back within one frame (a pooled list item) is laid out again.
    third->SetParent(nullptr);
    third->SetParent(column, false);
    third->SetLocalPosition(Vector3::zero());
    Frames(1);
    EXPECT_NEAR(Top(third), 5, 1e-4f);
}

TEST_F(LayoutGroupTest, RowsGridsAndFittedSizes) {
    group->SetEnabled(false);
    auto* row = MakeRect("row", nullptr, {100, 20});
    auto* h = row->gameObject()->AddComponent<HorizontalLayoutGroup>();
    h->SetSpacing(10);
    h->SetChildForceExpandWidth(false);
    h->SetChildAlignment(TextAnchor::MiddleRight);
    RectTransform* a = MakeRect("a", row);
    a->gameObject()->AddComponent<LayoutElement>()->SetPreferredWidth(30);
    RectTransform* b = MakeRect("b", row);
    b->gameObject()->AddComponent<LayoutElement>()->SetPreferredWidth(20);
    LayoutRebuilder::ForceRebuildLayoutImmediate(row);
    EXPECT_RECT_NEAR(InParent(a), -10, -10, 30, 20);  // 60 wide block pushed to the right edge
    EXPECT_RECT_NEAR(InParent(b), 30, -10, 20, 20);

    auto* grid = MakeRect("grid", nullptr, {100, 100});
    auto* cells = grid->gameObject()->AddComponent<GridLayoutGroup>();
    cells->SetCellSize({30, 20});
    cells->SetSpacing({5, 5});
    std::vector<RectTransform*> items;
    for (int i = 0; i < 5; ++i) items.push_back(MakeRect("cell", grid, {1, 1}));
    LayoutRebuilder::ForceRebuildLayoutImmediate(grid);
    // Three 30-wide cells fit in 100 with spacing 5: rows of three, filled left to right.
    EXPECT_RECT_NEAR(InParent(items[0]), -50, 30, 30, 20);
    EXPECT_RECT_NEAR(InParent(items[2]), 20, 30, 30, 20);
    EXPECT_RECT_NEAR(InParent(items[3]), -50, 5, 30, 20);
    EXPECT_NEAR(cells->preferredHeight(), 45, 1e-4f);

    // A fitter sizes the grid to what its cells need.
    grid->gameObject()->AddComponent<ContentSizeFitter>()->SetVerticalFit(ContentSizeFitter::FitMode::PreferredSize);
    LayoutRebuilder::ForceRebuildLayoutImmediate(grid);
    EXPECT_NEAR(grid->rect().height, 45, 1e-4f);
    EXPECT_RECT_NEAR(InParent(items[0]), -50, 2.5f, 30, 20);
}

// A custom group on the base: children side by side with their own sizes, as a block placed by the
// base's start offset.
class SideBySide : public LayoutGroup {
public:
    void CalculateLayoutInputVertical() override {}
    void SetLayoutHorizontal() override {
        float width = 0;
        for (const RectTransform* child : rectChildren()) width += child->sizeDelta().x;
        float x = GetStartOffset(0, width);
        for (RectTransform* child : rectChildren()) {
            SetChildAlongAxis(child, 0, x);
            x += child->sizeDelta().x;
        }
    }
    void SetLayoutVertical() override {
        for (RectTransform* child : rectChildren()) {
            SetChildAlongAxis(child, 1, GetStartOffset(1, child->sizeDelta().y));
        }
    }
};

TEST_F(LayoutGroupTest, CustomGroupsPlaceChildrenThroughTheBase) {
    group->SetEnabled(false);
    RectTransform* holder = MakeRect("holder", nullptr, {100, 50});
    auto* custom = holder->gameObject()->AddComponent<SideBySide>();
    custom->SetPadding({4, 0, 2, 0});
    custom->SetChildAlignment(TextAnchor::MiddleCenter);
    RectTransform* a = MakeRect("a", holder, {20, 10});
    RectTransform* b = MakeRect("b", holder, {30, 20});
    LayoutRebuilder::ForceRebuildLayoutImmediate(holder);
    // Block 50 wide in 100 - 4: starts at 4 + 46 / 2 = 27 from the left.
    // Tops at 2 + (48 - 10) / 2 = 21 and 2 + (48 - 20) / 2 = 16 below the top edge (y = 25).
    EXPECT_RECT_NEAR(InParent(a), -23, -6, 20, 10);
    EXPECT_RECT_NEAR(InParent(b), -3, -11, 30, 20);
    ASSERT_EQ(custom->rectChildren().size(), 2u);
}

}  // namespace
}  // namespace engine::ui::testing

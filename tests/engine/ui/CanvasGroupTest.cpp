/*
 * Builds small trees of rect transforms and checks how group settings reach the objects below
 * them. Alpha multiplies through the enabled groups from an object upward, and a group that
 * refuses interaction or raycasts refuses them for its descendants too. Nested canvases must find
 * their root.
 */
#include "engine/ui/CanvasGroup.h"

#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "tests/engine/ui/UiTestSupport.h"

namespace engine::ui::testing {
namespace {

class CanvasGroupTest : public corvalin::testing::EngineTest {};

TEST_F(CanvasGroupTest, AlphaIsTheProductOfTheGroupsUpTheTree) {
    RectTransform* window = MakeRect("window");
    RectTransform* panel = MakeRect("panel", window);
    RectTransform* icon = MakeRect("icon", panel);
    auto* windowGroup = window->gameObject()->AddComponent<CanvasGroup>();
    auto* panelGroup = panel->gameObject()->AddComponent<CanvasGroup>();
    auto* image = icon->gameObject()->AddComponent<Image>();
    windowGroup->SetAlpha(0.5f);
    panelGroup->SetAlpha(0.4f);
    image->SetColor({1, 1, 1, 0.8f});

    // The groups alone give 0.5 * 0.4 = 0.2; the image then multiplies in its own colour alpha,
    // 0.2 * 0.8 = 0.16.
    EXPECT_FLOAT_EQ(CanvasGroup::GetGroupAlpha(icon->gameObject()), 0.2f);
    EXPECT_FLOAT_EQ(image->effectiveAlpha(), 0.16f);
    EXPECT_FLOAT_EQ(panelGroup->effectiveAlpha(), 0.2f);

    // A disabled group does not count; one that ignores its parents stops the product there.
    windowGroup->SetEnabled(false);
    EXPECT_FLOAT_EQ(image->effectiveAlpha(), 0.32f);
    // The window group is switched back on so that its 0.5 would show if the panel still took it
    // in: 0.16 instead of 0.4 * 0.8 = 0.32.
    windowGroup->SetEnabled(true);
    panelGroup->SetIgnoreParentGroups(true);
    EXPECT_FLOAT_EQ(image->effectiveAlpha(), 0.32f);
    EXPECT_FLOAT_EQ(panelGroup->effectiveAlpha(), 0.4f);

    // Alpha stays within 0..1.
    windowGroup->SetAlpha(3);
    EXPECT_EQ(windowGroup->alpha(), 1);
    windowGroup->SetAlpha(-1);
    EXPECT_EQ(windowGroup->alpha(), 0);
    EXPECT_EQ(CanvasGroup::GetGroupAlpha(window->gameObject()), 0);
    // With no group on the object or above it, the product stays at 1.
    EXPECT_EQ(CanvasGroup::GetGroupAlpha(MakeRect("loose")->gameObject()), 1);
}

TEST_F(CanvasGroupTest, InteractionNeedsEveryGroupAndCanvasesKnowTheirRoot) {
    RectTransform* window = MakeRect("window");
    RectTransform* button = MakeRect("button", window);
    auto* group = window->gameObject()->AddComponent<CanvasGroup>();
    EXPECT_TRUE(CanvasGroup::IsInteractable(button->gameObject()));
    // The button has no group of its own, so both refusals must come from the window.
    group->SetInteractable(false);
    group->SetBlocksRaycasts(false);
    EXPECT_FALSE(CanvasGroup::IsInteractable(button->gameObject()));
    EXPECT_FALSE(CanvasGroup::BlocksRaycasts(button->gameObject()));

    auto* outer = window->gameObject()->AddComponent<Canvas>();
    auto* inner = button->gameObject()->AddComponent<Canvas>();
    inner->SetOverrideSorting(true);
    inner->SetSortingOrder(5);
    EXPECT_TRUE(outer->isRootCanvas());
    EXPECT_FALSE(inner->isRootCanvas());
    // Overriding the sorting does not make a nested canvas a root.
    EXPECT_EQ(inner->rootCanvas(), outer);
    EXPECT_EQ(outer->renderMode(), RenderMode::WorldSpace);
}

}  // namespace
}  // namespace engine::ui::testing

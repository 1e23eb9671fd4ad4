/*
 * Checks UI widgets through their public calls: button click listeners, image fill and raw image
 * windows, culling by a rect mask, and the two-way link between a scroll view and its scrollbar.
 * The tests build small object trees and run frames where a result is worked out during the
 * update, while values set directly are read back at once. Event listeners append to local vectors
 * or counters, so a test can compare the order and the number of events as well as the final
 * state.
 */
#include <gtest/gtest.h>

#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasUpdate.h"
#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Scrollbar.h"
#include "tests/engine/ui/UiTestSupport.h"

namespace engine::ui::testing {
namespace {

class WidgetTest : public corvalin::testing::EngineTest {};

TEST_F(WidgetTest, ClickEventsKeepTheScenesListenersAndDropCodeListenersOnRemoveAll) {
    GameObject* object = GameObject::Create("button");
    auto* button = object->AddComponent<Button>();
    std::vector<std::string> calls;
    // The persistent listener plays the part of scene wiring: it runs before the code listeners
    // and survives both RemoveAllListeners and copying.
    button->onClick().AddPersistentListener([&] { calls.push_back("scene"); });
    const EventToken first = button->onClick().AddListener([&] { calls.push_back("first"); });
    button->onClick().AddListener([&] { calls.push_back("second"); });

    button->Press();
    EXPECT_EQ(calls, (std::vector<std::string>{"scene", "first", "second"}));

    calls.clear();
    button->onClick().RemoveListener(first);
    button->onClick().Invoke();
    EXPECT_EQ(calls, (std::vector<std::string>{"scene", "second"}));

    calls.clear();
    button->onClick().RemoveAllListeners();
    button->onClick().Invoke();
    EXPECT_EQ(calls, (std::vector<std::string>{"scene"}));

    // A copied button carries the scene's wiring only.
    button->onClick().AddListener([&] { calls.push_back("code"); });
    calls.clear();
    Button* copied = GameObject::Instantiate(object)->GetComponent<Button>();
    // Press does nothing on a disabled button, so this is settled first; otherwise an empty list
    // could be mistaken for lost wiring.
    ASSERT_TRUE(copied->isActiveAndEnabled());
    EXPECT_EQ(copied->onClick().GetPersistentEventCount(), 1u);
    // The copied listener still refers to this test's vector, so its call lands in the same list.
    copied->Press();
    EXPECT_EQ(calls, (std::vector<std::string>{"scene"}));

    // Not pressed while not interactable, disabled, or under a group that forbids interaction.
    calls.clear();
    button->SetInteractable(false);
    button->Press();
    // Interaction is switched back on so that only the group can block the next Press.
    button->SetInteractable(true);
    object->AddComponent<CanvasGroup>()->SetInteractable(false);
    button->Press();
    EXPECT_TRUE(calls.empty());
}

TEST_F(WidgetTest, ImagesKeepTheirFillAndRawImagesTheirWindow) {
    GameObject* object = GameObject::Create<RectTransform>("icon");
    auto* image = object->AddComponent<Image>();
    image->SetType(Image::Type::Filled);
    image->SetFillMethod(Image::FillMethod::Radial360);
    // The fill amount is clamped to 0..1: 1.5 becomes 1 and -0.5 becomes 0.
    image->SetFillAmount(1.5f);
    EXPECT_EQ(image->fillAmount(), 1);
    image->SetFillAmount(-0.5f);
    EXPECT_EQ(image->fillAmount(), 0);
    image->SetFillAmount(0.25f);
    EXPECT_EQ(image->fillAmount(), 0.25f);
    EXPECT_EQ(image->sprite(), nullptr);

    auto* raw = GameObject::Create<RectTransform>("photo")->AddComponent<RawImage>();
    EXPECT_EQ(raw->uvRect(), Rect(0, 0, 1, 1));
    raw->SetUvRect({0.5f, 0, 0.5f, 1});
    EXPECT_EQ(raw->uvRect().x, 0.5f);
    EXPECT_EQ(raw->texture(), nullptr);
}

TEST_F(WidgetTest, GraphicsScrolledOutOfAMaskAreCulledAndSayWhenThatChanges) {
    // The viewport reaches 50 either side of its centre and the item 10, so the item leaves the
    // mask once it is moved by more than 60.
    RectTransform* viewport = MakeRect("viewport", nullptr, {100, 100});
    viewport->gameObject()->AddComponent<RectMask2D>();
    RectTransform* content = MakeRect("content", viewport, {100, 100});
    RectTransform* item = MakeRect("item", content, {20, 20});
    auto* image = item->gameObject()->AddComponent<Image>();
    std::vector<bool> changes;
    // The listener hears changes only, so the first frame, which leaves the image unculled, adds
    // nothing.
    image->onCullStateChanged().AddListener([&](bool culled) { changes.push_back(culled); });

    Frames(1);
    EXPECT_FALSE(image->isCulled());
    content->SetAnchoredPosition({0, 59});  // item spans 49..69 above the centre: still overlaps
    Frames(1);
    EXPECT_FALSE(image->isCulled());
    content->SetAnchoredPosition({0, 61});
    Frames(1);
    EXPECT_TRUE(image->isCulled());
    // A further frame without movement must not repeat the event; the final list would show a
    // second true.
    Frames(1);
    content->SetAnchoredPosition({0, 0});
    // The canvas update alone brings culling up to date, without running a whole frame.
    CanvasUpdate::PerformUpdate();
    EXPECT_FALSE(image->isCulled());
    EXPECT_EQ(changes, (std::vector<bool>{true, false}));

    // A graphic that is not maskable, or has no mask above it, is never culled.
    image->SetMaskable(false);
    content->SetAnchoredPosition({0, 500});
    Frames(1);
    EXPECT_FALSE(image->isCulled());
}

TEST_F(WidgetTest, ScrollViewPositionsRunFromBottomToTopAndDriveTheScrollbar) {
    RectTransform* view = MakeRect("scroll", nullptr, {100, 100});
    auto* scroll = view->gameObject()->AddComponent<ScrollRect>();
    RectTransform* content = MakeRect("content", view, {0, 300});
    // With anchors and pivot at the top, anchoredPosition.y is the distance scrolled down from the
    // top. The zero width delta stretches the content to the view's width.
    content->SetAnchorMin({0, 1});
    content->SetAnchorMax({1, 1});
    content->SetPivot({0.5f, 1});
    content->SetAnchoredPosition({0, 0});
    scroll->SetContent(content);
    auto* bar = MakeRect("bar", view)->gameObject()->AddComponent<Scrollbar>();
    bar->SetDirection(Scrollbar::Direction::BottomToTop);
    scroll->SetVerticalScrollbar(bar);

    EXPECT_FLOAT_EQ(scroll->verticalNormalizedPosition(), 1);  // content's top at the view's top
    // 300 of content in a view of 100 leaves 200 to scroll, and y = (1 - position) * 200: position
    // 0 gives 200, 0.25 gives 150 and 0.75 gives 50.
    scroll->SetVerticalNormalizedPosition(0);
    EXPECT_NEAR(content->anchoredPosition().y, 200, 1e-3f);
    scroll->SetVerticalNormalizedPosition(0.25f);
    EXPECT_NEAR(content->anchoredPosition().y, 150, 1e-3f);
    EXPECT_NEAR(bar->value(), 0.25f, 1e-5f);
    // The bar's size is the visible share of the content, 100 / 300.
    EXPECT_NEAR(bar->size(), 1.0f / 3, 1e-5f);

    // Moving the bar moves the content.
    bar->SetValue(0.75f);
    EXPECT_NEAR(content->anchoredPosition().y, 50, 1e-3f);
    EXPECT_NEAR(scroll->verticalNormalizedPosition(), 0.75f, 1e-5f);

    // Content that fits the view has nothing to scroll: it reads 0 (1 only when it sticks out below).
    content->SetSizeDelta({0, 80});
    content->SetAnchoredPosition({0, 0});
    EXPECT_EQ(scroll->verticalNormalizedPosition(), 0);
    EXPECT_EQ(scroll->horizontalNormalizedPosition(), 0);

    // The change event comes once per frame that moved something.
    int raised = 0;
    scroll->onValueChanged().AddListener([&](Vector2) { ++raised; });
    // The event is raised from the frame and not from the setters, so a listener added after the
    // moves still hears of them. The second frame moves nothing and stays silent.
    Frames(2);
    EXPECT_EQ(raised, 1);
}

TEST_F(WidgetTest, ScrollbarsStepTheirValue) {
    auto* bar = GameObject::Create<RectTransform>("bar")->AddComponent<Scrollbar>();
    std::vector<float> heard;
    bar->onValueChanged().AddListener([&](float v) { heard.push_back(v); });
    // Five steps allow 0, 0.25, 0.5, 0.75 and 1. 0.7 * 4 = 2.8 rounds to step 3, which is 0.75;
    // 0.74 lands on the same step.
    bar->SetNumberOfSteps(5);
    bar->SetValue(0.7f);
    EXPECT_EQ(bar->value(), 0.75f);
    bar->SetValue(0.74f);  // the same step: no event
    // Values beyond the range are clamped, so 2 is heard as 1.
    bar->SetValue(2);
    EXPECT_EQ(bar->value(), 1);
    EXPECT_EQ(heard, (std::vector<float>{0.75f, 1}));

    // The handle's anchors show value and size along the bar.
    RectTransform* handle = MakeRect("handle", static_cast<RectTransform*>(bar->transform()));
    bar->SetHandleRect(handle);
    bar->SetSize(0.2f);
    // The handle starts at value * (1 - size) = 0.5 * 0.8 = 0.4 and ends one size later, at 0.6.
    // Setting the value this way adds nothing to the heard list.
    bar->SetValueWithoutNotify(0.5f);
    EXPECT_NEAR(handle->anchorMin().x, 0.4f, 1e-6f);
    EXPECT_NEAR(handle->anchorMax().x, 0.6f, 1e-6f);
    EXPECT_EQ(heard.size(), 2u);
}

}  // namespace
}  // namespace engine::ui::testing

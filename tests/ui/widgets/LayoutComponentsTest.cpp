/*
 * Widgets that arrange, size, scroll, cull or page UI content are checked against geometry worked
 * out by hand. The base fixture makes rectangles of a given size and measures one against another;
 * the shifter and text page fixtures build on it and run its set-up before adding their own
 * objects. Layout, collider and culling results are read directly after the triggering call, while
 * shifting and text paging need frames to pass first. Frame lengths and sizes are chosen so that
 * expected positions can be counted step by step.
 */
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "core/async/AppLog.h"
#include "core/async/AsyncManager.h"
#include "engine/kernel/GameObject.h"
#include "engine/physics/BoxCollider.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "tests/support/EngineFixture.h"
#include "ui/widgets/DisableColliderOnCull.h"
#include "ui/widgets/FitTextWidth.h"
#include "ui/widgets/FlowLayoutGroup.h"
#include "ui/widgets/TextPagesChecker.h"
#include "ui/widgets/VerticalContentShifter.h"
#include "ui/widgets/VerticalContentShifter2.h"

using namespace corvalin;
using engine::GameObject;
using engine::RectTransform;
using engine::Vector2;
using engine::Vector3;

namespace {

class LayoutComponentsTest : public corvalin::testing::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        AsyncManager::Create();
    }
    // The cast is unchecked, so the object must have been created with a RectTransform as its
    // transform, as MakeRect does.
    static RectTransform* Rect(GameObject* object) { return static_cast<RectTransform*>(object->transform()); }
    static RectTransform* MakeRect(const std::string& name, Vector2 size, engine::Transform* parent = nullptr) {
        RectTransform* rect = Rect(GameObject::Create<RectTransform>(name, parent));
        rect->SetSizeDelta(size);
        return rect;
    }
    // A child's top-left corner from its parent's top-left corner: (right, down).
    static Vector2 Place(RectTransform* child, RectTransform* parent) {
        std::array<Vector3, 4> a, b;
        child->GetWorldCorners(a);
        parent->GetWorldCorners(b);
        // Corner 1 is the top-left one. World y grows upwards, so the downward distance is parent
        // minus child: a parent's top at 5 and a child's at -25 give 30.
        return {a[1].x - b[1].x, b[1].y - a[1].y};
    }
};

TEST_F(LayoutComponentsTest, TheFlowLayoutWrapsWhenTheNextChildAndASpacingWouldOverflow) {
    RectTransform* group = MakeRect("Flow", {100, 10});
    auto* flow = group->gameObject()->AddComponent<FlowLayoutGroup>(Vector2(100, 100), Vector2(10, 10));
    RectTransform* first = MakeRect("a", {40, 20}, group);
    RectTransform* second = MakeRect("b", {50, 30}, group);
    RectTransform* third = MakeRect("c", {30, 25}, group);
    for (int pass = 0; pass < 2; ++pass) {  // each layout places the same way
        SCOPED_TRACE(pass);
        engine::ui::LayoutRebuilder::ForceRebuildLayoutImmediate(group);
        EXPECT_EQ(Place(first, group), Vector2(0, 0));
        // The spacing after the child counts as well: 50 + 50 alone would just fit into 100. The
        // new row starts below the first row's height plus the vertical spacing, 20 + 10 = 30.
        EXPECT_EQ(Place(second, group), Vector2(0, 30));  // 50 + 50 + 10 = 110 > 100: a new row
        EXPECT_EQ(Place(third, group), Vector2(60, 30));  // 60 + 30 + 10 = 100: stays
        // Each row is as high as its tallest child, so the second contributes 30, not the 25 of
        // its last child. Two rows and one spacing make 60.
        EXPECT_FLOAT_EQ(group->rect().height, 20 + 10 + 30);
        EXPECT_FLOAT_EQ(third->rect().width, 30);  // children keep their sizes
    }
    EXPECT_EQ(flow->HorizontalCellCount(), 1);
}

TEST_F(LayoutComponentsTest, AFlowLayoutWithoutChildrenHasNoHeight) {
    // The height starts at 40, so the 0 expected below has to come from the layout run.
    RectTransform* group = MakeRect("Flow", {100, 40});
    group->gameObject()->AddComponent<FlowLayoutGroup>();
    engine::ui::LayoutRebuilder::ForceRebuildLayoutImmediate(group);
    EXPECT_FLOAT_EQ(group->rect().height, 0);
}

TEST_F(LayoutComponentsTest, FitTextWidthFollowsTheTextWidthPlusPaddingAndTheColliderTheRectangle) {
    RectTransform* label = MakeRect("Label", {10, 2});
    label->gameObject()->AddComponent<engine::BoxCollider>();
    auto* element = label->gameObject()->AddComponent<engine::ui::LayoutElement>();
    auto* text = label->gameObject()->AddComponent<engine::ui::Text>();
    text->SetFontSize(1);
    text->SetText("Comments");
    // Added last, when the text, the layout element and the collider are already there: the width
    // is expected right after this call, with no frame in between.
    auto* fit = label->gameObject()->AddComponent<FitTextWidth>();
    EXPECT_NEAR(element->preferredWidth(), text->textBounds().size.x + 0.5f, 1e-4f);

    fit->SetHalfWidth(1.5f);  // a text 3 wide
    // Twice the half width plus the padding of 0.5: 2 * 1.5 + 0.5 = 3.5, set as minimum and
    // preferred width alike.
    EXPECT_FLOAT_EQ(element->minWidth(), 3.5f);
    EXPECT_FLOAT_EQ(element->preferredWidth(), 3.5f);
    // This would give 3.5018. A change as small as 0.0018 is ignored and the earlier width stays.
    fit->SetHalfWidth(1.5009f);
    EXPECT_FLOAT_EQ(element->preferredWidth(), 3.5f);

    label->SetPivot({0, 1});
    label->SetSizeDelta({4, 1});
    auto* collider = label->gameObject()->GetComponent<engine::BoxCollider>();
    // The centre is measured from the pivot. With the pivot at the top-left corner it lies half
    // the width to the right and half the height down: 4 / 2 = 2 and -1 / 2 = -0.5.
    EXPECT_EQ(collider->center(), Vector3(2, -0.5f, 0));
    EXPECT_EQ(collider->size(), Vector3(4, 1, 1));
}

class ShifterTest : public LayoutComponentsTest {
protected:
    // A viewport 4 high at the origin with a content 10 high whose top lines up with the viewport's.
    void SetUp() override {
        LayoutComponentsTest::SetUp();
        viewport = MakeRect("Viewport", {4, 4});
        up = GameObject::Create("Up");
        down = GameObject::Create("Down");
        content = MakeRect("Content", {4, 10}, viewport);
        // The viewport reaches from -2 to 2 and the content 5 to each side of its centre, so at -3
        // its top is at 2. Its bottom meets the viewport's at y = 3, which makes -3 to 3 the range
        // of ContentY, or three steps of 2.
        content->SetLocalPosition({0, -3, 0});
        shifter = viewport->gameObject()->AddComponent<VerticalContentShifter>(up, down, 2.0f, 0.25f);
    }
    float ContentY() const { return content->localPosition().y; }

    RectTransform* viewport = nullptr;
    RectTransform* content = nullptr;
    GameObject* up = nullptr;
    GameObject* down = nullptr;
    VerticalContentShifter* shifter = nullptr;
};

TEST_F(ShifterTest, QueuedStepsRunOneAfterAnotherAndStopAtTheEdge) {
    // The shifter needs a frame to bring the two arrows in line with the content's position.
    Frames(1, 0.125f);
    EXPECT_FALSE(up->activeSelf());  // top edges line up
    EXPECT_TRUE(down->activeSelf());
    shifter->ShiftUp();
    shifter->ShiftUp();
    shifter->ShiftUp();
    // Frame 1 of each step starts it, two advances of 0.125 s finish it, the next starts a frame on.
    std::vector<float> positions;
    for (int i = 0; i < 9; ++i) {
        Frames(1, 0.125f);
        positions.push_back(ContentY());
    }
    // Each advance moves half a step, 2 * 0.125 / 0.25 = 1. The repeated -1 and 1 are the frames
    // in which the next queued step only starts. Exact comparison works because these values have
    // exact binary forms.
    EXPECT_EQ(positions, (std::vector<float>{-3, -2, -1, -1, 0, 1, 1, 2, 3}));
    Frames(1, 0.125f);
    EXPECT_FALSE(down->activeSelf());  // bottom edges line up
    EXPECT_TRUE(up->activeSelf());
    shifter->ShiftUp();  // past the edge: stays
    // A step takes three frames, one to start and two to move, so four would have shown a
    // movement.
    Frames(4, 0.125f);
    EXPECT_FLOAT_EQ(ContentY(), 3);
    shifter->ShiftDown();
    Frames(4, 0.125f);
    EXPECT_FLOAT_EQ(ContentY(), 1);
    EXPECT_TRUE(down->activeSelf());
}

TEST_F(ShifterTest, WithoutAContentTheShifterLogsAndStaysInert) {
    std::vector<std::string> errors;
    // Installed before the component is added, because the error is logged during that call. The
    // callback writes to a local vector, so it is removed again before the first assertion that
    // can leave the test early.
    AppLog::SetListener([&](AppLogLevel, const std::string& tag, const std::string& message) {
        errors.push_back(tag + ": " + message);
    });
    auto* lone = MakeRect("Lone", {4, 4})->gameObject()->AddComponent<VerticalContentShifter>();
    AppLog::SetListener(nullptr);
    ASSERT_EQ(errors.size(), 1u);
    // Searching backwards from position 0 can match only at the start, which makes this a prefix
    // test.
    EXPECT_EQ(errors[0].rfind("VerticalContentShifter: ", 0), 0u);
    lone->ShiftUp();
    Frames(3, 0.125f);
    EXPECT_EQ(lone->state(), VerticalContentShifter::ShifterState::Idle);
}

TEST_F(LayoutComponentsTest, TheContinuousShifterStopsAtTheTop) {
    RectTransform* view = MakeRect("Scroll", {4, 4});
    RectTransform* content = MakeRect("Content", {4, 20}, view);
    auto* scroll = view->gameObject()->AddComponent<engine::ui::ScrollRect>();
    scroll->SetContent(content);
    auto* shifter = view->gameObject()->AddComponent<VerticalContentShifter2>();
    // Position 1 is the top, and each call in the loop adds 0.01. Three calls give 0.98 and five
    // reach 1; the other five check that the value is held there.
    scroll->SetVerticalNormalizedPosition(0.95f);
    for (int i = 0; i < 10; ++i) {
        Frames(1, 0.1f);
        shifter->ShiftDown();
        if (i == 2) {
            EXPECT_NEAR(scroll->verticalNormalizedPosition(), 0.98f, 1e-4f);
        }
    }
    EXPECT_NEAR(scroll->verticalNormalizedPosition(), 1.0f, 1e-5f);
    Frames(1, 0.1f);
    shifter->ShiftUp();
    EXPECT_NEAR(scroll->verticalNormalizedPosition(), 0.99f, 1e-4f);
}

TEST_F(LayoutComponentsTest, ACulledWidgetLosesItsColliderUntilItIsBack) {
    GameObject* item = GameObject::Create<RectTransform>("Item");
    auto* collider = item->AddComponent<engine::BoxCollider>();
    auto* image = item->AddComponent<engine::ui::RawImage>();
    auto* cull = item->AddComponent<DisableColliderOnCull>();
    image->SetCulled(true);
    // No frame passes between culling and this check, so the collider has to follow the widget's
    // event itself.
    EXPECT_FALSE(collider->enabled());
    image->SetCulled(false);
    EXPECT_TRUE(collider->enabled());
    // Disabled while the collider is on. If the listener stayed attached, the next culling would
    // switch the collider off again.
    cull->SetEnabled(false);  // lets go of the widget's event
    image->SetCulled(true);
    EXPECT_TRUE(collider->enabled());
}

class TextPagesTest : public LayoutComponentsTest {
protected:
    // A label one line high; every line of the texts is a page.
    void SetUp() override {
        LayoutComponentsTest::SetUp();
        // At font size 1 a height of 1.4 has room for one line but not for two, so each line break
        // starts a new page.
        RectTransform* rect = MakeRect("Message", {20, 1.4f});
        label = rect->gameObject()->AddComponent<engine::ui::Text>();
        label->SetFontSize(1);
        upButton = GameObject::Create("Up")->AddComponent<VRButton>();
        downButton = GameObject::Create("Down")->AddComponent<VRButton>();
        checker = TextPagesChecker(upButton, downButton, label);
    }
    void Apply(const std::string& text) {
        label->SetText(text);
        checker.ApplyPagesIfNeeded();
        // The decision about pages falls some frames after the call, so reading the buttons
        // earlier would show the state left by the previous text. Two frames are added as a
        // margin.
        Frames(TextPagesChecker::WAIT_FRAMES + 2);
    }
    std::string Buttons() const {
        return std::string(upButton->gameObject()->activeSelf() ? "up" : "-") + "/" +
               (downButton->gameObject()->activeSelf() ? "down" : "-");
    }

    engine::ui::Text* label = nullptr;
    VRButton* upButton = nullptr;
    VRButton* downButton = nullptr;
    TextPagesChecker checker;
};

TEST_F(TextPagesTest, AFittingTextHidesBothButtonsAndALongOnePagesThroughThem) {
    Apply("fits");
    EXPECT_EQ(Buttons(), "-/-");
    Apply("one\ntwo\nthree");
    EXPECT_EQ(label->pageCount(), 3);
    EXPECT_EQ(Buttons(), "-/down");
    // A click takes effect at once; the buttons are read without advancing a frame. Pages count
    // from 1, so the second click reaches the last of three.
    downButton->Click();
    EXPECT_EQ(Buttons(), "up/down");
    downButton->Click();
    EXPECT_EQ(label->displayedPage(), 3);
    EXPECT_EQ(Buttons(), "up/-");
    upButton->Click();
    EXPECT_EQ(label->displayedPage(), 2);
}

// A recycled row: the new text opens on its first page, with the buttons for it, and the old
// text's listeners are gone (one click moves one page).
TEST_F(TextPagesTest, AReusedRowOnPageThreeOpensANewTextOnPageOne) {
    Apply("one\ntwo\nthree");
    downButton->Click();
    downButton->Click();
    // Applied while the label still shows page 3 of the old text. The new text has four pages, so
    // page 3 would exist in it too and a kept page would not be noticed by range alone.
    Apply("four\nfive\nsix\nseven");
    EXPECT_EQ(label->displayedPage(), 1);
    EXPECT_EQ(Buttons(), "-/down");
    // With the earlier listeners still attached, this click would run more than one handler and go
    // past page 2.
    downButton->Click();
    EXPECT_EQ(label->displayedPage(), 2);
}

TEST_F(TextPagesTest, ATextWithAnEmojiOrACombiningMarkFinishesItsWait) {
    // The emoji takes four bytes in UTF-8 and the accent is a separate two-byte code point drawn
    // on the letter before it, so bytes, code points and visible characters give different counts.
    // A wait that compared unlike counts might not end. The line break after \x80 also ends that
    // hex escape, which would otherwise swallow the c and a of the next word.
    Apply("smile \xF0\x9F\x98\x80\ncafe\xCC\x81\nend");
    EXPECT_EQ(Buttons(), "-/down");
    EXPECT_EQ(label->overflowMode(), engine::ui::TextOverflowMode::Page);
}

}  // namespace

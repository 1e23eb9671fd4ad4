/*
 * Small display widgets are built in a scene, driven by simulated frames of a fixed length, and
 * judged by the alpha, text, texture and flags they leave behind. Because the frame length is
 * known, an expected alpha can be worked out from elapsed time. The fixture's group and cover
 * point at the panel built last, so a test with several panels copies the pointers before building
 * the next. The toggler tests need no frames: they set an index and read the outcome at once.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/async/AsyncManager.h"
#include "engine/kernel/GameObject.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Texture2D.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/Text.h"
#include "tests/support/EngineFixture.h"
#include "ui/widgets/CanvasGroupDisabler.h"
#include "ui/widgets/DisablerGroup.h"
#include "ui/widgets/LoadableImageComponent.h"
#include "ui/widgets/LoadingLogo.h"
#include "ui/widgets/ObjectToggler.h"
#include "ui/widgets/RendererToggler.h"

using namespace corvalin;
using engine::GameObject;

namespace {

class DisplayComponentsTest : public corvalin::testing::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        AsyncManager::Create();
    }
    // A panel with its group and a hidden cover object.
    CanvasGroupDisabler* MakeDisabler() {
        // Each call builds a separate panel and redirects group and cover to it. The cover starts
        // inactive, so finding it active later means the disabler switched it on.
        GameObject* panel = GameObject::Create("Panel");
        group = panel->AddComponent<engine::CanvasGroup>();
        cover = GameObject::Create("Cover", panel->transform());
        cover->SetActive(false);
        return panel->AddComponent<CanvasGroupDisabler>(group, cover);
    }

    engine::CanvasGroup* group = nullptr;
    GameObject* cover = nullptr;
};

TEST_F(DisplayComponentsTest, DisableDimsThePanelToTwoTenthsInOneSecondBehindTheCover) {
    CanvasGroupDisabler* disabler = MakeDisabler();
    disabler->Disable();
    EXPECT_TRUE(cover->activeSelf());  // at once
    // Half of the one-second fade: alpha falls from 1 to 0.2, a span of 0.8, so 0.5 s gives 1 -
    // 0.4 = 0.6.
    Frames(5, 0.1f);
    EXPECT_NEAR(group->alpha(), 1 - 0.8f * 0.5f, 1e-4f);
    Frames(5, 0.1f);
    EXPECT_NEAR(group->alpha(), 0.2f, 1e-5f);
    // Frames beyond the end of the fade check that alpha stays at its target instead of running
    // on.
    Frames(3, 0.1f);
    EXPECT_NEAR(group->alpha(), 0.2f, 1e-5f);
}

// Both fades run; the later one is applied after the earlier one on each advance, so it decides.
TEST_F(DisplayComponentsTest, EnableRightAfterDisableWins) {
    CanvasGroupDisabler* disabler = MakeDisabler();
    disabler->Disable();
    Frames(3, 0.1f);
    disabler->Enable();
    EXPECT_FALSE(cover->activeSelf());
    Frames(1, 0.1f);
    // The restoring fade starts from the full dimmed value 0.2, not from the 0.76 that 0.3 s of
    // dimming reaches: 0.2 + 0.08 = 0.28. Had the older fade decided, alpha would be 0.68 here.
    EXPECT_NEAR(group->alpha(), 0.2f + 0.8f * 0.1f, 1e-4f);
    // Long enough for both fades to end, so the finished dimming must not pull alpha back to 0.2.
    Frames(10, 0.1f);
    EXPECT_NEAR(group->alpha(), 1.0f, 1e-5f);
}

TEST_F(DisplayComponentsTest, AGroupDimsEveryPanelAndSkipsOnesThatAreGone) {
    CanvasGroupDisabler* first = MakeDisabler();
    engine::CanvasGroup* firstGroup = group;
    CanvasGroupDisabler* second = MakeDisabler();
    engine::CanvasGroup* secondGroup = group;
    // Both ends differ from the first panel's, 0.5 when dimmed and 0.9 when restored, which shows
    // that the group leaves each panel its own settings.
    second->SetFadeParams(0.5f, 0.5f, 0.9f);
    CanvasGroupDisabler* gone = MakeDisabler();
    auto* disablers = GameObject::Create("Dialog")->AddComponent<DisablerGroup>(
        std::vector<engine::Ref<CanvasGroupDisabler>>{first, second, gone});
    // Destroyed after the group has taken its reference, so the list still holds an entry whose
    // object no longer exists when the fades start.
    engine::Object::DestroyImmediate(gone->gameObject());
    disablers->ShowDisablers();
    // One frame more than a one-second fade needs, so rounding in the summed 0.1 s steps cannot
    // leave it just short of its end.
    Frames(11, 0.1f);
    EXPECT_NEAR(firstGroup->alpha(), 0.2f, 1e-5f);
    EXPECT_NEAR(secondGroup->alpha(), 0.5f, 1e-5f);
    disablers->HideDisablers();
    Frames(11, 0.1f);
    EXPECT_NEAR(firstGroup->alpha(), 1.0f, 1e-5f);
    EXPECT_NEAR(secondGroup->alpha(), 0.9f, 1e-5f);
}

TEST_F(DisplayComponentsTest, ALoadableImageThatIsDisabledShowsItsDefaultAndNoName) {
    GameObject* item = GameObject::Create("Avatar");
    auto* image = item->AddComponent<engine::ui::RawImage>();
    auto placeholder = engine::Texture2D::Create(2, 2);
    // The texture has to be in place before the component is added, since this is the one expected
    // back as the default.
    image->SetTexture(placeholder);
    auto* label = item->AddComponent<engine::ui::Text>();
    auto* loadable = item->AddComponent<LoadableImageComponent>(image, label);
    loadable->Init("null", "Ada");
    EXPECT_EQ(label->text(), "Ada");
    image->SetTexture(engine::Texture2D::Create(4, 4));  // as a finished load would
    // The checks come after both switches, so they fix the state after a full off-and-on cycle,
    // not which of the two does the reset.
    item->SetActive(false);
    item->SetActive(true);
    EXPECT_EQ(label->text(), "");
    EXPECT_EQ(image->texture(), placeholder);
}

TEST_F(DisplayComponentsTest, TogglersKeepOneOnByAClampedIndex) {
    struct Case {
        int count;
        int set;
        int objectId;    // ActiveObjectId afterwards
        int rendererId;  // ActiveRendererId afterwards
    };
    // With three items, 7 clamps to 2 and -4 to 0. With an empty list the last index is 0 - 1 =
    // -1, which both report for index 1; for index -1 the two differ, as the renderer toggler
    // answers 0.
    const Case cases[] = {{3, 7, 2, 2}, {3, -4, 0, 0}, {3, 1, 1, 1}, {0, 1, -1, -1}, {0, -1, -1, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.count << " items, index " << c.set);
        std::vector<GameObject*> objects;
        std::vector<engine::Ref<engine::MeshRenderer>> renderers;
        // Both togglers share the same objects without disturbing each other: one changes the
        // active flag, the other the renderer's enabled flag.
        for (int i = 0; i < c.count; ++i) {
            objects.push_back(GameObject::Create("Panel" + std::to_string(i)));
            renderers.emplace_back(objects.back()->AddComponent<engine::MeshRenderer>());
        }
        auto* objectToggler = GameObject::Create("Objects")->AddComponent<ObjectToggler>();
        auto* rendererToggler = GameObject::Create("Renderers")->AddComponent<RendererToggler>();
        objectToggler->SetObjects(objects);
        rendererToggler->SetRenderers(renderers);
        objectToggler->SetActiveObjectId(c.set);
        rendererToggler->SetActiveRendererId(c.set);
        EXPECT_EQ(objectToggler->ActiveObjectId(), c.objectId);
        EXPECT_EQ(rendererToggler->ActiveRendererId(), c.rendererId);
        for (int i = 0; i < c.count; ++i) {
            EXPECT_EQ(objects[i]->activeSelf(), i == c.objectId);
            EXPECT_EQ(renderers[i]->enabled(), i == c.rendererId);
        }
    }
}

TEST_F(DisplayComponentsTest, TogglersWithoutAListReportMinusOne) {
    auto* objectToggler = GameObject::Create("Objects")->AddComponent<ObjectToggler>();
    auto* rendererToggler = GameObject::Create("Renderers")->AddComponent<RendererToggler>();
    objectToggler->SetActiveObjectId(1);
    rendererToggler->SetActiveRendererId(1);
    EXPECT_EQ(objectToggler->ActiveObjectId(), -1);
    EXPECT_EQ(rendererToggler->ActiveRendererId(), -1);
}

TEST_F(DisplayComponentsTest, TheLoadingLogoGoesWhenItsTimeHasAddedUp) {
    GameObject* logo = GameObject::Create("Logo");
    auto* logoGroup = logo->AddComponent<engine::CanvasGroup>();
    // The curve falls from 1 at time 0 to 0 at time 1, so alpha is one minus the elapsed share of
    // the showing time.
    auto* loading = logo->AddComponent<LoadingLogo>(engine::AnimationCurve::Linear(0, 1, 1, 0));
    EXPECT_FLOAT_EQ(loading->TimeToShow(), 1.5f);
    // These 0.75 s must not count towards the hiding time. The next three frames give 0.75 / 1.5 =
    // 0.5, hence alpha 0.5.
    Frames(3, 0.25f);
    EXPECT_TRUE(logo->activeSelf());  // waits for HideLogo
    loading->HideLogo();
    Frames(3, 0.25f);
    EXPECT_NEAR(logoGroup->alpha(), 0.5f, 1e-5f);
    // 1.25 s have passed now, still under 1.5. The next frame reaches 1.5 exactly, as multiples of
    // 0.25 add up without rounding.
    Frames(2, 0.25f);
    EXPECT_TRUE(logo->activeSelf());
    Frames(1, 0.25f);
    EXPECT_FALSE(logo->activeSelf());
}

}  // namespace

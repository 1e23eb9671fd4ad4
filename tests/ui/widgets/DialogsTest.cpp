/*
 * Steps the app's dialogs through time and checks what is visible after a given number of frames.
 * The fixture builds all dialogs beneath a windows root and feeds them scripted clicks and Back
 * presses through an AppInput. Toasts, the warning, the quitting screen and the popups are started
 * by a call, an event or a camera turn. Their fades are then followed by reading the alpha of
 * their canvas groups, and that of the windows which dim behind them.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/async/AsyncManager.h"
#include "core/di/Container.h"
#include "core/events/ApplicationQuit.h"
#include "core/events/EventPipe.h"
#include "core/util/CameraUtils.h"
#include "engine/kernel/Application.h"
#include "engine/kernel/GameObject.h"
#include "engine/render/Texture2D.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/Text.h"
#include "tests/support/EngineFixture.h"
#include "ui/input/AppInput.h"
#include "ui/input/InputOrigins.h"
#include "ui/l10n/LocalisationProvider.h"
#include "ui/scenes/DialogsBuilder.h"
#include "ui/widgets/ModalView.h"

using namespace corvalin;
using engine::GameObject;
using engine::Vector3;

namespace {

// What the test's input answers this frame: a click (down and up) or a Back press.
class ScriptedOrigin : public IClickOrigin, public IBackButtonOrigin {
public:
    // A test sets a flag just before a Frame, which clears both again at its end, so a press lasts
    // one frame.
    bool click = false, back = false;
    bool CheckTriggerHold() override { return false; }
    bool CheckTriggerDown() override { return click; }
    bool CheckTriggerUp() override { return click; }
    bool CheckBackDown() override { return back; }
    bool CheckBackUp() override { return back; }
};

class DialogsTest : public corvalin::testing::EngineTest {
protected:
    // The input is registered before the dialogs are built, so they can find it in the Container
    // from the start.
    void SetUp() override {
        EngineTest::SetUp();
        AsyncManager::Create();
        GameObject::Create("Localisation")
            ->AddComponent<LocalisationProvider>(LocalisationTable::LoadResource(), "en", "en");
        input = std::make_shared<AppInput>();
        input->RegisterOrigin(&origin);
        Container::RegisterInstance<AppInput>(input);
        windows = GameObject::Create("NavigationRoot");
        dialogs = BuildDialogs(windows->transform());
        ray = GameObject::Create("Gaze")->transform();
    }
    void TearDown() override {
        // The origin is a plain member registered by address. It is taken out before the fixture
        // goes away, so the input keeps no pointer to it.
        input->UnregisterOrigin(&origin);
        EngineTest::TearDown();
    }
    // One frame with the gaze pass, as the app's input component runs it.
    void Frame(float dt = 0.1f) {
        // The engine's frame runs first and the gaze pass second, both with the flags still set,
        // and then the flags are cleared. A test that calls Frames directly gets no gaze pass and
        // leaves the flags alone.
        Frames(1, dt);
        input->Interact(*ray, false);
        origin.click = origin.back = false;
    }
    void FramesWithInput(int count, float dt = 0.1f) {
        for (int i = 0; i < count; ++i) Frame(dt);
    }
    float WarningAlpha() const { return dialogs.warning->GetComponent<engine::CanvasGroup>()->alpha(); }
    float WindowsAlpha() const { return windows->GetComponent<engine::CanvasGroup>()->alpha(); }
    bool WarningUp() const { return dialogs.warning->gameObject()->activeSelf(); }

    std::shared_ptr<AppInput> input;
    ScriptedOrigin origin;
    GameObject* windows = nullptr;
    Dialogs dialogs;
    engine::Transform* ray = nullptr;
};

TEST_F(DialogsTest, ThreeToastsInOneFrameShowOneAfterAnotherAndAPictureOnlyWithItsMessage) {
    auto picture = engine::Texture2D::Create(4, 4);
    Toast::ShowText("one", 1);
    Toast::ShowText("two", 0.5f, picture);
    Toast::ShowText("three", 1);
    auto* label = dialogs.toast->gameObject()->GetComponentInChildren<engine::ui::Text>();
    GameObject* container = dialogs.toast->gameObject()->GetComponentInChildren<engine::ui::RawImage>(true)->gameObject();
    std::vector<std::string> shown;
    std::vector<bool> pictures;
    for (int i = 0; i < 40; ++i) {
        Frame();
        // Records a toast when the label's text changes, and whether the picture was visible in
        // that same frame. A picture turned on or off a frame late would give a wrong entry.
        if (shown.empty() || shown.back() != label->text()) {
            shown.push_back(label->text());
            pictures.push_back(container->activeSelf());
        }
        // The sixth frame, 0.6 s in, so the first toast must still be up.
        if (i == 5) {
            EXPECT_EQ(label->text(), "one");  // a second at speed 1
        }
    }
    EXPECT_EQ(shown, (std::vector<std::string>{"one", "two", "three"}));
    EXPECT_EQ(pictures, (std::vector<bool>{false, true, false}));
    EXPECT_FALSE(container->activeSelf());
    EXPECT_EQ(dialogs.toast->queuedCount(), 0u);
}

TEST_F(DialogsTest, BackDuringTheWarningsFadeInWaitsThenFadesOutAndASecondBackChangesNothing) {
    dialogs.warning->ShowWarning("No internet");
    EXPECT_TRUE(WarningUp());
    EXPECT_EQ(dialogs.warning->gameObject()->GetComponentInChildren<engine::ui::Text>()->text(), "No internet");
    // At 0.1 s a frame, the first Back comes in frame 6 and the second in frame 7. Neither cuts
    // the fade-in short: it ends in frame 15, at 1.5 s, and the fade-out takes the next 15 frames.
    FramesWithInput(5);
    origin.back = true;  // half-way through the fade-in
    FramesWithInput(1);
    EXPECT_TRUE(dialogs.warning->isClosing());
    origin.back = true;
    FramesWithInput(1);
    dialogs.warning->ShowWarning("Dropped");  // closing: still up, so dropped
    FramesWithInput(7);  // 1.4 s
    EXPECT_LT(WarningAlpha(), 1.0f);
    FramesWithInput(1);
    EXPECT_FLOAT_EQ(WarningAlpha(), 1.0f);  // fade-in done at 1.5 s: the fade-out starts
    EXPECT_TRUE(dialogs.warning->isReady());
    FramesWithInput(14);
    EXPECT_TRUE(WarningUp());
    EXPECT_LT(WarningAlpha(), 0.05f);
    FramesWithInput(1);  // 1.5 s later
    EXPECT_FALSE(WarningUp());
    EXPECT_FALSE(dialogs.warning->isClosing());
    // Still the first message, which proves that the call made while closing was dropped and not
    // queued.
    EXPECT_EQ(dialogs.warning->gameObject()->GetComponentInChildren<engine::ui::Text>(true)->text(), "No internet");
    FramesWithInput(11);
    EXPECT_NEAR(WindowsAlpha(), 1.0f, 1e-5f);  // the windows are back
}

TEST_F(DialogsTest, AGazeClickOnTheWarningsOkButtonClosesIt) {
    dialogs.warning->ShowWarning("No internet");
    // 1.6 s, just past the 1.5 s fade-in.
    FramesWithInput(16);
    EXPECT_NEAR(WindowsAlpha(), 0.2f, 1e-5f);
    EXPECT_TRUE(windows->transform()->Find(WINDOWS_COVER)->gameObject()->activeSelf());
    // Puts the gaze five units in front of the button, looking along z, so the click in the next
    // frame hits it.
    ray->SetPosition(dialogs.warningOk->transform()->position() - Vector3(0, 0, 5));
    origin.click = true;
    FramesWithInput(1);
    EXPECT_TRUE(dialogs.warning->isClosing());
    // 1.7 s, enough for the whole fade-out of 1.5 s.
    FramesWithInput(17);
    EXPECT_FALSE(WarningUp());
    EXPECT_FALSE(windows->transform()->Find(WINDOWS_COVER)->gameObject()->activeSelf());
}

TEST_F(DialogsTest, TheQuittingScreenFadesInAndQuitsOnItsSixthUpdate) {
    EXPECT_FALSE(dialogs.quitingLogo->gameObject()->activeSelf());
    EventPipe::Post(ApplicationQuit{});
    // Read without a frame in between, so the event is handled during Post itself.
    EXPECT_EQ(dialogs.quitingLogo->gameObject()->GetComponentInChildren<engine::ui::Text>()->text(), "Goodbye!");
    // The screen is fully visible after five updates, but the quit waits for one more, so the
    // farewell is seen complete.
    Frames(5, 0.1f);
    EXPECT_FALSE(engine::Application::isQuitting());
    EXPECT_FLOAT_EQ(dialogs.quitingLogo->GetComponent<engine::CanvasGroup>()->alpha(), 1.0f);
    Frames(1, 0.1f);
    EXPECT_TRUE(engine::Application::isQuitting());
}

TEST_F(DialogsTest, APopupWithAFalseConditionFadesInAndStraightOut) {
    bool resolved = false;
    ConditionPopup::ShowWhile("text", [] { return false; }).Then([&] { resolved = true; });
    EXPECT_EQ(dialogs.popup->text()->text(), "text");
    auto* group = dialogs.simplePopup->GetComponent<engine::CanvasGroup>();
    // Half a second gives an alpha of 0.5, so the fade-in is linear and takes one second.
    Frames(5, 0.1f);
    EXPECT_TRUE(dialogs.simplePopup->gameObject()->activeSelf());
    EXPECT_NEAR(group->alpha(), 0.5f, 1e-4f);
    // 1.4 s in all. The false condition does not stop the fade-in, but it leaves no pause at full
    // alpha before the fade-out.
    Frames(9, 0.1f);
    EXPECT_LT(group->alpha(), 0.9f);  // already fading out
    EXPECT_FALSE(resolved);
    // 2.4 s in all, past both one-second fades. The promise resolves when the popup has gone, not
    // when the condition turns out false.
    Frames(10, 0.1f);
    EXPECT_TRUE(resolved);
    EXPECT_FALSE(dialogs.simplePopup->gameObject()->activeSelf());
}

TEST_F(DialogsTest, TheFlipPopupStaysWhileTheViewIsUpsideDownAndCanComeAgain) {
    GameObject* camera = GameObject::Create("Head");
    camera->AddComponent<CameraUtils>()->SetCameraTransform(camera->transform());
    // One frame with the view upright, so that the turn which follows is a real change.
    Frames(1);
    camera->transform()->SetRotation(engine::Quaternion::Euler(0, 0, 180));
    Frames(25, 0.1f);
    EXPECT_TRUE(dialogs.flipChecker->showing());
    EXPECT_EQ(dialogs.popup->text()->text(), "Please turn your phone over");
    EXPECT_TRUE(dialogs.simplePopup->gameObject()->activeSelf());
    // In front of the eyes, 12 units along the view.
    EXPECT_NEAR((dialogs.popup->transform()->position() - camera->transform()->forward() * 12).magnitude(), 0, 1e-4f);
    camera->transform()->SetRotation(engine::Quaternion::identity());
    Frames(12, 0.1f);
    EXPECT_FALSE(dialogs.flipChecker->showing());
    EXPECT_FALSE(dialogs.simplePopup->gameObject()->activeSelf());
    // A second flip must bring the popup back, so the checker cannot be a one-time affair.
    camera->transform()->SetRotation(engine::Quaternion::Euler(0, 0, 180));
    Frames(2, 0.1f);
    EXPECT_TRUE(dialogs.flipChecker->showing());
}

TEST_F(DialogsTest, AModalKeepsItsCallbackForEveryClose) {
    GameObject* holder = GameObject::Create("Holder");
    // The holder starts hidden, so the check after ShowModal proves that the modal switched it on,
    // and did so without waiting for a frame.
    holder->SetActive(false);
    auto* modal = GameObject::Create("Modal")->AddComponent<ModalView>(
        holder, std::vector<engine::Ref<CanvasGroupDisabler>>{dialogs.windowsDisabler});
    int closes = 0;
    modal->ShowModal([&] { ++closes; });
    EXPECT_TRUE(holder->activeSelf());
    // 1.1 s, enough for the windows to dim to 0.2. The way back to 1 gets the same time at the
    // end.
    Frames(11, 0.1f);
    EXPECT_NEAR(WindowsAlpha(), 0.2f, 1e-5f);
    modal->CloseModal();
    EXPECT_FALSE(holder->activeSelf());
    modal->CloseModal();
    // The second close finds the modal already closed and still runs the callback. If closing
    // cleared it, the count would stay at 1.
    EXPECT_EQ(closes, 2);
    Frames(11, 0.1f);
    EXPECT_NEAR(WindowsAlpha(), 1.0f, 1e-5f);
}

}  // namespace

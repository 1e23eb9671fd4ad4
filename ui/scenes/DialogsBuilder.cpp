/*
 * Assembles the shared overlays in code and hands back plain pointers to their components. Each
 * overlay follows the same order: a rectangle at the scene's root, its text and pictures as
 * children, then the controlling component, which takes those pieces through its constructor and
 * therefore comes last. The warning dialog alone reaches outside its own objects, dimming the
 * given root through a disabler that is wrapped in a group.
 */
#include "ui/scenes/DialogsBuilder.h"

#include <vector>

#include "engine/anim/Animator.h"
#include "engine/kernel/GameObject.h"
#include "engine/physics/BoxCollider.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "ui/widgets/DisablerGroup.h"

namespace corvalin {
namespace {

using engine::GameObject;

// Where the overlays stand in front of the viewer.
constexpr float DIALOG_DISTANCE = 7;

engine::ui::Text* Label(const char* name, engine::Transform* parent, engine::Vector2 size) {
    GameObject* object = GameObject::Create<engine::RectTransform>(name, parent);
    static_cast<engine::RectTransform*>(object->transform())->SetSizeDelta(size);
    auto* text = object->AddComponent<engine::ui::Text>();
    text->SetFontSize(0.3f);
    return text;
}

// The object sits under a rectangle of its own so its canvas group fades all of it.
GameObject* Panel(const char* name, engine::Vector3 position, engine::Vector2 size) {
    GameObject* object = GameObject::Create<engine::RectTransform>(name);
    auto* rect = static_cast<engine::RectTransform*>(object->transform());
    rect->SetSizeDelta(size);
    rect->SetPosition(position);
    return object;
}

// The animator gets its controller before Toast is added, so the parameter and states already
// exist when Toast receives it. Toast is given both the picture and the object that carries it.
Toast* BuildToast() {
    GameObject* object = Panel(TOAST, {0, -1.2f, DIALOG_DISTANCE}, {4, 0.8f});
    auto* animator = object->AddComponent<engine::Animator>();
    animator->SetController(ToastAnimation());
    engine::ui::Text* text = Label("ToastText", object->transform(), {3, 0.6f});
    GameObject* container = GameObject::Create<engine::RectTransform>("ToastImage", object->transform());
    auto* image = container->AddComponent<engine::ui::RawImage>();
    return object->AddComponent<Toast>(animator, text, image, container);
}

CanvasGroupDisabler* BuildWindowsDisabler(engine::Transform* dimmedRoot) {
    GameObject* root = dimmedRoot->gameObject();
    auto* group = root->GetComponent<engine::CanvasGroup>();
    // A canvas group already on the root is reused, so the disabler works on the same group as any
    // other code that holds it.
    if (!group) group = root->AddComponent<engine::CanvasGroup>();
    GameObject* cover = GameObject::Create(WINDOWS_COVER, dimmedRoot);
    cover->SetActive(false);
    return root->AddComponent<CanvasGroupDisabler>(group, cover);
}

// Fills windowsDisabler, warningOk and warning in the struct. The disabler is built first because
// the group created next takes a reference to it.
void BuildWarning(Dialogs& made, engine::Transform* dimmedRoot) {
    made.windowsDisabler = BuildWindowsDisabler(dimmedRoot);
    auto* disablers = GameObject::Create("WarningDisablers")
                          ->AddComponent<DisablerGroup>(std::vector<engine::Ref<CanvasGroupDisabler>>{made.windowsDisabler});
    // At 7 - 0.5 = 6.5 units the dialog stands nearer than the toast at 7 and behind the quitting
    // screen at 6.
    GameObject* dialog = Panel(WARNING_DIALOG, {0, 0, DIALOG_DISTANCE - 0.5f}, {4, 2.5f});
    // Deactivated before its components are added, so building the dialog does not start them; the
    // quitting screen relies on the opposite.
    dialog->SetActive(false);
    auto* group = dialog->AddComponent<engine::CanvasGroup>();
    group->SetAlpha(0);
    engine::ui::Text* text = Label("WarningText", dialog->transform(), {3.6f, 1.4f});
    text->transform()->SetLocalPosition({0, 0.3f, 0});

    GameObject* ok = GameObject::Create<engine::RectTransform>(WARNING_OK_BUTTON, dialog->transform());
    static_cast<engine::RectTransform*>(ok->transform())->SetSizeDelta({1.2f, 0.5f});
    ok->transform()->SetLocalPosition({0, -0.8f, 0});
    ok->AddComponent<engine::BoxCollider>()->SetSize({1.2f, 0.5f, 0.1f});
    Label("WarningOkText", ok->transform(), {1.2f, 0.5f})->SetText("OK");
    made.warningOk = ok->AddComponent<VRButton>();

    made.warning = dialog->AddComponent<WarningDialogController>(group, engine::AnimationCurve::EaseInOut(0, 0, 1, 1),
                                                                  disablers, text);
    // The listener holds a checked reference instead of the raw pointer, so a click does nothing
    // once the reference is empty.
    engine::Ref<WarningDialogController> warning(made.warning);
    made.warningOk->OnButtonClick.AddPersistentListener([warning] {
        if (warning) warning->Close();
    });
}

QuitingLogo* BuildQuittingScreen() {
    GameObject* object = Panel(QUITTING_SCREEN, {0, 0, DIALOG_DISTANCE - 1}, {6, 4});
    auto* group = object->AddComponent<engine::CanvasGroup>();
    // Set before QuitingLogo is added: that component runs at once, and the screen must already be
    // transparent by then.
    group->SetAlpha(0);
    engine::ui::Text* text = Label("QuitText", object->transform(), {5, 1});
    // Added while its object is active, so it runs at once: it registers and hides itself.
    return object->AddComponent<QuitingLogo>(group, text);
}

// The text lies under the inner rectangle, so the inner group's alpha fades it, while
// ConditionPopup sits on the outer object. The simple popup is made first because ConditionPopup
// takes it in its constructor.
void BuildPopup(Dialogs& made) {
    GameObject* object = Panel(CONDITION_POPUP, {0, 0, ConditionPopup::DISTANCE}, {5, 1.5f});
    GameObject* simple = GameObject::Create<engine::RectTransform>("SimpleConditionPopup", object->transform());
    auto* group = simple->AddComponent<engine::CanvasGroup>();
    group->SetAlpha(0);
    engine::ui::Text* text = Label("PopupText", simple->transform(), {4.5f, 1});
    made.simplePopup = simple->AddComponent<SimpleConditionPopup>(group);
    made.popup = object->AddComponent<ConditionPopup>(made.simplePopup, text);
    made.flipChecker = GameObject::Create(FLIP_CHECKER)->AddComponent<FlipChecker>();
}

}  // namespace

// Setting the SHOW parameter leads from Hidden to Shown. The way back has no condition, only an
// exit time, so it is taken when the clip has played out. SHOW has to be false again by then, or
// Hidden would lead straight back to Shown.
std::shared_ptr<engine::AnimatorController> ToastAnimation() {
    auto controller = std::make_shared<engine::AnimatorController>();
    controller->AddParameter(Toast::SHOW, engine::AnimatorParameterType::Bool);
    controller->AddState("Hidden", 1);
    // The event time of 1.0 is the end of the one-second clip.
    controller->AddState("Shown", 1).events.push_back({1.0f, Toast::HIDE_EVENT});
    controller->AddTransition("Hidden", "Shown", {{engine::AnimatorConditionMode::If, Toast::SHOW}});
    controller->AddTransition("Shown", "Hidden").hasExitTime = true;
    return controller;
}

// dimmedRoot must not be null: its game object is used without a check.
Dialogs BuildDialogs(engine::Transform* dimmedRoot) {
    Dialogs made;
    made.toast = BuildToast();
    BuildWarning(made, dimmedRoot);
    made.quitingLogo = BuildQuittingScreen();
    BuildPopup(made);
    return made;
}

}  // namespace corvalin

/*
 * Assembles the text input panel as a tree of objects: small helpers make rectangles, hit areas
 * and labels, one function builds each part, and BuildTextInputPanel places the parts on a canvas
 * and hands them to a single TextInputComponent. Construction order matters because components
 * receive their partners as constructor arguments. The text field comes first, since the keyboard,
 * the microphone and the candidate provider all take a pointer to it, and the TextInputComponent
 * is added once its parts are filled in.
 */
#include "ui/scenes/TextInputBuilder.h"

#include <string>

#include "engine/anim/AnimationCurve.h"
#include "engine/kernel/GameObject.h"
#include "engine/physics/BoxCollider.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "ui/text/CaretComponent.h"
#include "ui/text/Layout.h"
#include "ui/text/pinyin/PinyinManager.h"
#include "ui/widgets/LoadableImageComponent.h"
#include "ui/widgets/TextButton.h"

namespace corvalin {
namespace {

using engine::GameObject;
using engine::RectTransform;
using engine::Vector2;
using engine::Vector3;

constexpr float KEY_SIZE = 0.5f;
constexpr float KEY_PITCH = 0.55f;  // key size and gap
constexpr float FONT_SIZE = 0.3f;
// Keys per row: three letter rows and the bottom row.
constexpr int ROWS[] = {10, 10, 8, 7};
// The reaction words the comment composer sends, one button each.
constexpr const char* REACTIONS[] = {"like", "love", "haha", "wow", "sad"};

// Creating the object with a RectTransform is what makes the cast below valid; the position is
// relative to the parent.
GameObject* InputRect(const char* name, engine::Transform* parent, Vector2 size, Vector3 localPosition = {}) {
    GameObject* object = GameObject::Create<RectTransform>(name, parent);
    static_cast<RectTransform*>(object->transform())->SetSizeDelta(size);
    object->transform()->SetLocalPosition(localPosition);
    return object;
}

// A rectangle the ray can hit, of the given size.
GameObject* Hittable(const char* name, engine::Transform* parent, Vector2 size, Vector3 localPosition) {
    GameObject* object = InputRect(name, parent, size, localPosition);
    // The hit area matches the rectangle and is 0.05 deep, so it reaches 0.025 in front of the
    // canvas plane.
    object->AddComponent<engine::BoxCollider>()->SetSize({size.x, size.y, 0.05f});
    return object;
}

engine::ui::Text* InputLabel(const char* name, engine::Transform* parent, Vector2 size, const std::string& text = {}) {
    auto* label = InputRect(name, parent, size)->AddComponent<engine::ui::Text>();
    label->SetFontSize(FONT_SIZE);
    label->SetText(text);
    return label;
}

VRButton* InputButton(const char* name, engine::Transform* parent, Vector3 localPosition, const char* caption) {
    GameObject* object = Hittable(name, parent, {1.4f, KEY_SIZE}, localPosition);
    InputLabel("Text", object->transform(), {1.4f, KEY_SIZE}, caption);
    return object->AddComponent<VRButton>();
}

TextFieldComponent* BuildField(engine::Transform* canvas) {
    GameObject* field = InputRect("TextInputField", canvas, {KEY_PITCH * 10, KEY_SIZE}, {0, 1.4f, 0});
    // Unlike in Hittable, no size is set here; the field component receives the collider instead.
    auto* collider = field->AddComponent<engine::BoxCollider>();
    auto* label = field->AddComponent<engine::ui::Text>();
    label->SetFontSize(FONT_SIZE);
    label->SetEnableWordWrapping(false);
    // The caret blinks: shown for half a second, hidden for the next half, repeating.
    GameObject* caret = InputRect("Caret", field->transform(), {0.03f, KEY_SIZE * 0.8f});
    engine::AnimationCurve blink;
    blink.AddKey(engine::Keyframe(0, 1, 0, 0));
    blink.AddKey(engine::Keyframe(0.5f, 1, 0, 0));
    // Two keys at 0.5 stand for a jump from 1 to 0; a single one would let the alpha slide between
    // neighbouring keys.
    blink.AddKey(engine::Keyframe(0.5f, 0, 0, 0));
    blink.AddKey(engine::Keyframe(1, 0, 0, 0));
    blink.SetPreWrapMode(engine::WrapMode::Loop);
    // CaretComponent evaluates the curve at the running time, which soon passes the last key.
    // Looping maps 1.25 to 0.25, so the caret shows again; without it the curve would hold its
    // last value, 0.
    blink.SetPostWrapMode(engine::WrapMode::Loop);
    caret->AddComponent<CaretComponent>(blink, caret->AddComponent<engine::CanvasGroup>());
    return field->AddComponent<TextFieldComponent>(collider, label, field->transform(), caret->transform());
}

// The keys show the lower-case letters until the first layout key is pressed.
KeyboardComponent* BuildKeyboard(engine::Transform* canvas, TextFieldComponent* field,
                                 std::vector<KeyboardKeyComponent*>& keys) {
    // Kept for the run, so the letters referred to here outlive the call. It supplies the first
    // captions only.
    static const LowerLettersLayout lower;
    const auto& letters = lower.Letters();
    GameObject* keyboard = InputRect("Keyboard", canvas, {KEY_PITCH * 10, KEY_PITCH * 4}, {0, 0, 0});
    // Runs on across the rows and picks both the caption and the name, Key0 to Key34. The layout
    // therefore needs at least 10 + 10 + 8 + 7 = 35 letters, in this same order.
    int index = 0;
    for (int row = 0; row < 4; ++row) {
        // Centres each row: ten keys run from -0.55 * 9 / 2 = -2.475 to 2.475, seven from -1.65 to
        // 1.65.
        const float left = -KEY_PITCH * (ROWS[row] - 1) / 2.0f;
        for (int column = 0; column < ROWS[row]; ++column, ++index) {
            const std::string name = "Key" + std::to_string(index);
            GameObject* key = Hittable(name.c_str(), keyboard->transform(), {KEY_SIZE, KEY_SIZE},
                                       {left + KEY_PITCH * column, 0.7f - KEY_PITCH * row, 0});
            auto* image = key->AddComponent<engine::ui::Image>();
            engine::ui::Text* letter = InputLabel("Letter", key->transform(), {KEY_SIZE, KEY_SIZE}, letters[index]);
            keys.push_back(key->AddComponent<KeyboardKeyComponent>(image, letter, nullptr));
        }
    }
    // Keys and keyboard refer to each other, so the keys are made first and get the keyboard in
    // the loop below. The caller's vector should arrive empty, as whatever it already holds is
    // passed on as keys too.
    auto* component = keyboard->AddComponent<KeyboardComponent>(field, keys, engine::Color(0.3f, 0.6f, 1, 1),
                                                                engine::Color(1, 1, 1, 1));
    for (KeyboardKeyComponent* key : keys) key->SetKeyboard(component);
    return component;
}

// Stands at the same place as the keyboard, so only one of the two should be shown at a time.
MicrophoneComponent* BuildMicrophone(engine::Transform* canvas, TextFieldComponent* field) {
    GameObject* button = Hittable("Microphone", canvas, {1.5f, 1.5f}, {0, 0, 0});
    MicrophoneComponent::Pictures pictures;
    pictures.arrows = GameObject::Create("Arrows", button->transform());
    pictures.inactiveMic = GameObject::Create("InactiveMic", button->transform());
    pictures.activeMic = GameObject::Create("ActiveMic", button->transform());
    pictures.activePulse = GameObject::Create("ActivePulse", button->transform());
    pictures.inactivePulse = GameObject::Create("InactivePulse", button->transform());
    // With these three off, the button starts with the arrows and the inactive microphone.
    pictures.activeMic->SetActive(false);
    pictures.activePulse->SetActive(false);
    pictures.inactivePulse->SetActive(false);
    engine::ui::Text* prompt = InputLabel("MicrophonePrompt", button->transform(), {3, KEY_SIZE});
    // InputLabel leaves the label at the button's centre. Moved down by 1, its top edge (-1 +
    // 0.25) meets the button's lower edge at -0.75.
    prompt->transform()->SetLocalPosition({0, -1.0f, 0});
    return button->AddComponent<MicrophoneComponent>(pictures, prompt, field);
}

ReactionFieldComponent* BuildReactions(engine::Transform* canvas) {
    GameObject* row = InputRect("Reactions", canvas, {1.4f, KEY_PITCH * 6}, {-3.6f, 0.15f, 0});
    // The row's centre is at 0.15, so the avatar ends up at 0.15 + 1.25 = 1.4 on the canvas, level
    // with the text field.
    GameObject* avatar = InputRect("Avatar", row->transform(), {KEY_SIZE, KEY_SIZE}, {0, 1.25f, 0});
    auto* profileImage = avatar->AddComponent<LoadableImageComponent>(
        avatar->AddComponent<engine::ui::RawImage>(), InputLabel("UserName", avatar->transform(), {1.4f, 0.3f}));
    std::vector<ConditionalButton*> buttons;
    float y = 0.7f;
    for (const char* reaction : REACTIONS) {
        GameObject* button = Hittable(reaction, row->transform(), {KEY_SIZE, KEY_SIZE}, {0, y, 0});
        y -= KEY_PITCH;
        // The buttons go into the list in the order of REACTIONS; each image is added first, while
        // the arguments are evaluated.
        buttons.push_back(button->AddComponent<ConditionalButton>(button->AddComponent<engine::ui::Image>(), nullptr));
    }
    // Off by itself, so activating the panel's root does not bring up the reactions.
    row->SetActive(false);
    return row->AddComponent<ReactionFieldComponent>(profileImage, buttons);
}

// The bar's holder follows the first pending letter; its buttons are laid out in a row.
void BuildCandidateBar(TextInputPanel& made, engine::Transform* canvas) {
    // The small negative z puts the bar just in front of the canvas, on the viewer's side.
    GameObject* holder = InputRect("CandidateBar", canvas, {KEY_PITCH * 10, KEY_SIZE}, {0, 2.0f, -0.025f});
    auto* group = holder->AddComponent<engine::CanvasGroup>();
    // Hidden through alpha, not by deactivating the holder, so the provider and the bar on it stay
    // active with the panel. The provider is given the group.
    group->SetAlpha(0);
    GameObject* navigation = GameObject::Create("CandidateNavigation", holder->transform());
    navigation->SetActive(false);
    GameObject* content = InputRect("CandidateContent", holder->transform(), {KEY_PITCH * 10, KEY_SIZE});
    auto* layout = content->AddComponent<engine::ui::HorizontalLayoutGroup>();
    layout->SetSpacing(0.05f);
    // Keeps the row from stretching its buttons to fill the whole width.
    layout->SetChildForceExpandWidth(false);
    GameObject* buttonTemplate = Hittable("CandidateButton", holder->transform(), {1.0f, KEY_SIZE}, {});
    InputLabel("Text", buttonTemplate->transform(), {1.0f, KEY_SIZE});
    auto* templateButton = buttonTemplate->AddComponent<TextButton>();
    // The template itself must not appear as a candidate.
    buttonTemplate->SetActive(false);
    // Needs the text field already in the parts, and must exist before the bar below, which takes
    // it as an argument.
    made.candidateProvider = holder->AddComponent<PinyinCandidateProvider>(made.parts.textField, holder->transform(),
                                                                          navigation, group);
    made.candidateBar = holder->AddComponent<CandidateMenuPanel>(templateButton, content, made.candidateProvider, nullptr);
}

}  // namespace

TextInputPanel BuildTextInputPanel(engine::Transform* parent) {
    TextInputPanel made;
    GameObject* root = GameObject::Create(TEXT_INPUT_PANEL, parent);
    root->SetActive(false);
    GameObject* canvasObject = InputRect("TextInputCanvas", root->transform(), {9, 4}, {});
    // A world position, unlike the local ones the helpers set, so the parent's own place does not
    // shift the default placement.
    canvasObject->transform()->SetPosition({0, PANEL_HEIGHT, PANEL_DISTANCE});
    TextInputComponent::Parts& parts = made.parts;
    parts.canvas = canvasObject->AddComponent<engine::Canvas>();
    parts.background = canvasObject->AddComponent<engine::ui::Image>();
    parts.background->SetColor(engine::Color(0.1f, 0.1f, 0.15f, 0.8f));
    parts.blockCollider = canvasObject->AddComponent<engine::BoxCollider>();
    // Covers the whole canvas but is thinner than the keys' colliders: its front is 0.005 from the
    // plane, theirs 0.025, so a ray from the viewer meets a key first even when this one is
    // enabled.
    parts.blockCollider->SetSize({9, 4, 0.01f});
    parts.blockCollider->SetEnabled(false);
    parts.layoutTransform = static_cast<RectTransform*>(canvasObject->transform());
    engine::Transform* canvas = canvasObject->transform();

    parts.textField = BuildField(canvas);
    parts.keyboard = BuildKeyboard(canvas, parts.textField, made.keys);
    parts.microphone = BuildMicrophone(canvas, parts.textField);
    parts.reactionField = BuildReactions(canvas);
    // This column shares the heights of the four key rows, 0.7, 0.15, -0.4 and -0.95, so a change
    // of KEY_PITCH has to be repeated here.
    parts.submitButton = InputButton("Submit", canvas, {3.6f, 0.7f, 0}, "Submit");
    parts.clearButton = InputButton("Clear", canvas, {3.6f, 0.15f, 0}, "Clear");
    parts.cancelButton = InputButton("Cancel", canvas, {3.6f, -0.4f, 0}, "Cancel");
    GameObject* switchObject = Hittable(TEXT_INPUT_SWITCH, canvas, {1.4f, KEY_SIZE}, {3.6f, -0.95f, 0});
    parts.switchButton = switchObject->AddComponent<ConditionalButton>(switchObject->AddComponent<engine::ui::Image>(),
                                                                      nullptr);
    BuildCandidateBar(made, canvas);
    made.panel = root->AddComponent<TextInputComponent>(parts);
    // The keyboard's set-up opens the decoder, once for the run.
    PinyinManager* pinyin = PinyinManager::Instance();
    // The check keeps a second panel from opening a decoder that is already available. Without a
    // manager the step is skipped, and the panel is returned either way.
    if (pinyin && !pinyin->IsAvailable()) pinyin->Init();
    return made;
}

}  // namespace corvalin

/*
 * Lays out a comment row in code, gives each copy its own click wiring and rebinds it to one
 * comment after another. Build creates the child objects first and hands them to the component's
 * constructor; Awake attaches the profile click, and Init replaces the texts, the reaction picture
 * and the avatar load together. GoToProfile reads the bound comment at the moment of the click, so
 * the wiring need not change between bindings. The avatar load can outlast the call that starts
 * it, which is why both Init and OnDestroy go through StopAvatar.
 */
#include "social/comments/CommentItem.h"

#include "core/async/AsyncManager.h"
#include "core/util/TextureExtensions.h"
#include "engine/physics/BoxCollider.h"
#include "engine/kernel/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "social/comments/CommentModel.h"
#include "social/profile/ProfileItem.h"
#include "ui/widgets/LoadingImages.h"

namespace corvalin {

namespace {

using engine::GameObject;
using engine::RectTransform;

// Avatar and reaction picture are squares as high as the row, so a larger ROW_HEIGHT also narrows
// the text column.
constexpr float AVATAR = CommentItem::ROW_HEIGHT;
constexpr float PAGE_BUTTON = 0.1f;

// Creating the object with RectTransform as its transform type is what makes the static cast below
// valid.
GameObject* Rect(const char* name, engine::Transform* parent, engine::Vector2 size, engine::Vector2 position) {
    GameObject* object = GameObject::Create<RectTransform>(name, parent);
    auto* rect = static_cast<RectTransform*>(object->transform());
    rect->SetSizeDelta(size);
    rect->SetAnchoredPosition(position);
    return object;
}

engine::ui::Text* Label(const char* name, engine::Transform* parent, engine::Vector2 size, engine::Vector2 position,
                        float fontSize) {
    auto* label = Rect(name, parent, size, position)->AddComponent<engine::ui::Text>();
    label->SetFontSize(fontSize);
    return label;
}

VRButton* Button(const char* name, engine::Transform* parent, engine::Vector2 size, engine::Vector2 position) {
    GameObject* object = Rect(name, parent, size, position);
    object->AddComponent<engine::BoxCollider>()->SetSize({size.x, size.y, 0.05f});
    return object->AddComponent<VRButton>();
}

}  // namespace

CommentItem::CommentItem(const SceneValues& values)
    : _profileButton(values.profileButton),
      _avatar(values.avatar),
      _reactionImage(values.reactionImage),
      _userNameText(values.userNameText),
      _dateText(values.dateText),
      _messageText(values.messageText),
      _reactionSprites(values.reactionSprites),
      _textPagesChecker(values.textPagesChecker) {}

// The bound comment, avatar address and running load are left out, so a copy starts unbound and
// never shares the template's load. The copied references still name the template's children until
// RemapReferences runs.
CommentItem::CommentItem(const CommentItem& other)
    : InjectedBehaviour(other),
      _profileButton(other._profileButton),
      _avatar(other._avatar),
      _reactionImage(other._reactionImage),
      _userNameText(other._userNameText),
      _dateText(other._dateText),
      _messageText(other._messageText),
      _reactionSprites(other._reactionSprites),
      _textPagesChecker(other._textPagesChecker) {}

CommentItem* CommentItem::Build(engine::Transform* parent, std::shared_ptr<const ReactionSprites> reactionSprites,
                                const char* name) {
    constexpr float left = -ROW_WIDTH / 2;
    GameObject* row = Rect(name, parent, {ROW_WIDTH, ROW_HEIGHT}, {0, 0});
    SceneValues values;
    values.profileButton = Button("ProfileButton", row->transform(), {AVATAR, AVATAR}, {left + AVATAR / 2, 0});
    values.avatar = Rect("Avatar", values.profileButton->transform(), {AVATAR, AVATAR}, {0, 0})
                        ->AddComponent<engine::ui::RawImage>();
    // With the 1.8 by 0.3 row, left is -0.9, the text starts at -0.55 and is 1.0 wide, so it ends
    // at 0.45. The 0.1 taken off the width is split into two gaps of 0.05, one after the avatar
    // and one before the reaction picture.
    const float textLeft = left + AVATAR + 0.05f;
    const float textWidth = ROW_WIDTH - 2 * AVATAR - PAGE_BUTTON - 0.1f;
    const float textCentre = textLeft + textWidth / 2;
    // Name and date each take half of the text width in the top third of the row; the message
    // fills the lower two thirds, from -0.15 to 0.05.
    values.userNameText = Label("UserNameText", row->transform(), {textWidth / 2, AVATAR / 3},
                                {textLeft + textWidth / 4, AVATAR / 3}, AVATAR / 4);
    values.dateText = Label("DateText", row->transform(), {textWidth / 2, AVATAR / 3},
                            {textLeft + 3 * textWidth / 4, AVATAR / 3}, AVATAR / 5);
    values.messageText = Label("MessageText", row->transform(), {textWidth, 2 * AVATAR / 3},
                               {textCentre, -AVATAR / 6}, AVATAR / 5);
    // The page buttons cover 0.45 to 0.55 and the reaction picture starts at 0.6, so their
    // colliders and the picture don't overlap.
    const float pageX = textLeft + textWidth + PAGE_BUTTON / 2;
    VRButton* up = Button("ScrollUpButton", row->transform(), {PAGE_BUTTON, PAGE_BUTTON}, {pageX, PAGE_BUTTON / 2});
    VRButton* down = Button("ScrollDownButton", row->transform(), {PAGE_BUTTON, PAGE_BUTTON}, {pageX, -PAGE_BUTTON});
    // Both start inactive, so a row without a comment shows no paging controls.
    up->gameObject()->SetActive(false);
    down->gameObject()->SetActive(false);
    values.textPagesChecker = TextPagesChecker(up, down, values.messageText);
    values.reactionImage = Rect("ReactionImage", row->transform(), {AVATAR, AVATAR}, {-left - AVATAR / 2, 0})
                               ->AddComponent<engine::ui::Image>();
    values.reactionSprites = std::move(reactionSprites);
    return row->AddComponent<CommentItem>(values);
}

void CommentItem::Awake() {
    // Every copy of the row answers its own button: the wiring copied from the template would call
    // the template's row.
    if (!_profileButton) return;
    // The listener holds an engine reference rather than a bare this, and tests it at click time,
    // so a click that comes after the row is gone does nothing.
    engine::Ref<CommentItem> self(this);
    _profileButton->OnButtonClick.RemoveAllListenersAndPersistent();
    _profileButton->OnButtonClick.AddPersistentListener([self] {
        if (self) self->GoToProfile();
    });
}

// A null comment blanks the texts and hides the reaction, and a comment without an author leaves
// only the name empty. Every widget is optional, hence the separate tests.
void CommentItem::Init(std::shared_ptr<CommentModel> commentModel, const std::string& avatarUrl) {
    _commentModel = std::move(commentModel);
    const CommentModel* comment = _commentModel.get();
    const ProfileItem* author = comment ? comment->profileItem.get() : nullptr;
    if (_userNameText) _userNameText->SetText(author ? author->userName : std::string());
    if (_messageText) _messageText->SetText(comment ? comment->message : std::string());
    if (_dateText) _dateText->SetText(comment ? comment->getTimeText() : std::string());

    if (_reactionImage) {
        std::shared_ptr<engine::Sprite> sprite =
            _reactionSprites && comment ? _reactionSprites->GetReactionSprite(comment->emotion) : nullptr;
        // With no sprite for the emotion the image is switched off; otherwise a reused row would
        // keep the reaction of its previous comment.
        _reactionImage->SetEnabled(sprite != nullptr);
        if (sprite) _reactionImage->SetSprite(std::move(sprite));
    }

    // Cancelling comes before the placeholder is set: a load still running for the previous
    // comment could otherwise put its picture over the placeholder or over the new avatar.
    StopAvatar();
    if (_avatar) _avatar->SetTexture(LoadingImages::AvatarSprite());
    _avatarUrl = avatarUrl;
    // The click to the profile survives this because Awake added it as a persistent listener.
    if (_profileButton) _profileButton->OnButtonClick.RemoveAllListeners();
    if (_avatar) _avatarRoutine = TextureExtensions::GoodOldLoadTexture(_avatar.get(), _avatarUrl);
    // Paging depends on the message text, so it is worked out again only after SetText above.
    _textPagesChecker.ApplyPagesIfNeeded();
}

void CommentItem::GoToProfile() {
    CheckDependencies();
    // A row whose last Init was given null counts as unbound too, and the click then leaves the
    // modal open.
    if (!_navigation || !_commentModel) return;
    // Back first: it closes the modal window that holds the row, so the profile opens over the
    // player rather than beside a modal left open.
    _navigation->Back();
    _navigation->OpenProfileWindow(_commentModel->profileItem);
}

void CommentItem::StopAvatar() {
    // A routine stopped with the pump (at the end of the run) is done already.
    if (!_avatarRoutine.isDone()) AsyncManager::CancelRoutine(_avatarRoutine);
    _avatarRoutine = {};
}

// The load was started with a raw pointer to the avatar image, so it must not run on after the row
// is destroyed.
void CommentItem::OnDestroy() { StopAvatar(); }

// Needed after cloning so that the copy drives its own children. The reaction sprites are a shared
// set outside the cloned objects and stay as copied; the text pager holds references of its own
// and remaps them itself.
void CommentItem::RemapReferences(const engine::CloneMap& map) {
    map.Remap(_profileButton);
    map.Remap(_avatar);
    map.Remap(_reactionImage);
    map.Remap(_userNameText);
    map.Remap(_dateText);
    map.Remap(_messageText);
    _textPagesChecker.RemapReferences(map);
}

}  // namespace corvalin

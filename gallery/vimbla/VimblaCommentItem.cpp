/*
 * Builds a comment row and fills or empties it as it is reused for other comments. Init binds a
 * comment and starts the avatar load; Cleanup undoes both and hands the avatar's texture back to
 * the cache. Only Cleanup does that, so it belongs between two Init calls. The address kept in
 * _avatarUrl links the two, as it names the texture to return.
 */
#include "gallery/vimbla/VimblaCommentItem.h"

#include "core/async/AsyncManager.h"
#include "core/util/TextureExtensions.h"
#include "engine/kernel/GameObject.h"
#include "engine/render/Texture2D.h"
#include "engine/ui/RectTransform.h"
#include "gallery/vimbla/CommentInfo.h"
#include "gallery/vimbla/VimblaUserInfo.h"
#include "net/request/Constants.h"

namespace corvalin {

namespace {

constexpr float ROW_WIDTH = 1.6f;
constexpr float ROW_HEIGHT = 0.22f;

// The cast is unchecked, so the object must have been created with a RectTransform, as the ones in
// Build are.
engine::RectTransform* RectOf(engine::GameObject* object) {
    return static_cast<engine::RectTransform*>(object->transform());
}

}  // namespace

VimblaCommentItem* VimblaCommentItem::Build(engine::Transform* parent, const char* name) {
    using engine::GameObject;
    using engine::RectTransform;
    GameObject* row = GameObject::Create<RectTransform>(name, parent);
    RectOf(row)->SetSizeDelta({ROW_WIDTH, ROW_HEIGHT});
    GameObject* avatar = GameObject::Create<RectTransform>("Avatar", row->transform());
    RectOf(avatar)->SetSizeDelta({ROW_HEIGHT, ROW_HEIGHT});
    // The centre lies at -(1.6 - 0.22) / 2 = -0.69; half the avatar's width further left is -0.8,
    // the row's left edge.
    RectOf(avatar)->SetAnchoredPosition({-(ROW_WIDTH - ROW_HEIGHT) / 2, 0});
    GameObject* author = GameObject::Create<RectTransform>("Name", row->transform());
    RectOf(author)->SetAnchoredPosition({ROW_HEIGHT / 2, ROW_HEIGHT / 4});
    GameObject* text = GameObject::Create<RectTransform>("Text", row->transform());
    RectOf(text)->SetAnchoredPosition({ROW_HEIGHT / 2, -ROW_HEIGHT / 4});
    auto* nameText = author->AddComponent<engine::ui::Text>();
    nameText->SetFontSize(ROW_HEIGHT / 3);
    auto* commentText = text->AddComponent<engine::ui::Text>();
    commentText->SetFontSize(ROW_HEIGHT / 4);
    return row->AddComponent<VimblaCommentItem>(avatar->AddComponent<engine::ui::RawImage>(), nameText, commentText);
}

void VimblaCommentItem::StopLoading() {
    // A routine stopped with the pump (at the end of the run) is done already.
    if (!_loading.isDone()) AsyncManager::CancelRoutine(_loading);
    _loading = {};
}

void VimblaCommentItem::Init(std::shared_ptr<CommentInfo> comment) {
    // Stopped first, so the previous author's picture cannot land on the row after it has been
    // bound to a new comment.
    StopLoading();
    _comment = std::move(comment);
    // A reused row would otherwise show the old avatar until the new one arrives, or for good when
    // the new comment has no author.
    if (_avatar) _avatar->SetTexture(engine::Texture2D::blackTexture());
    const std::shared_ptr<Vimbla::UserInfo> author = _comment ? _comment->Author() : nullptr;
    _authorId = author ? author->Id() : std::string();
    // An empty id has no address: nothing is loaded. The loader takes http(s) addresses only.
    _avatarUrl = Networking::Constants::GetVimblaAvatarUrl(_authorId);
    if (_avatar && !_avatarUrl.empty()) _loading = TextureExtensions::GoodOldLoadTexture(_avatar.get(), _avatarUrl);
    if (_name) _name->SetText(author ? author->DisplayName() : std::string());
    if (_text) _text->SetText(_comment ? _comment->Text() : std::string());
}

void VimblaCommentItem::Cleanup() {
    StopLoading();
    _comment.reset();
    // The image lets go of the avatar before the texture goes back to the cache, so the row does
    // not keep showing a texture it has given up.
    if (_avatar) _avatar->SetTexture(engine::Texture2D::blackTexture());
    if (!_avatarUrl.empty()) TextureExtensions::ReturnTextureToCache(_avatarUrl);
    // With the address cleared, a second Cleanup returns nothing to the cache.
    _avatarUrl.clear();
    _authorId.clear();
    if (_name) _name->SetText(std::string());
    if (_text) _text->SetText(std::string());
}

}  // namespace corvalin

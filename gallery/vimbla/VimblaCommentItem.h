// One row of the point comments window: the author's avatar (black until it arrives, and for a
// comment without an author), the author's display name and the comment's text. The list binds a
// copy of the template per row (Init) and releases it when the page changes (Cleanup), which also
// stops an avatar still loading. Scene component, main thread only.
#pragma once

#include <memory>
#include <string>

#include "engine/async/RoutineHandle.h"
#include "engine/kernel/Component.h"
#include "engine/kernel/Object.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/Text.h"

namespace corvalin {

class CommentInfo;

class VimblaCommentItem : public engine::Component {
public:
    VimblaCommentItem() = default;
    VimblaCommentItem(engine::ui::RawImage* avatar, engine::ui::Text* name, engine::ui::Text* text)
        : _avatar(avatar), _name(name), _text(text) {}
    VimblaCommentItem(const VimblaCommentItem& other)
        : Component(other), _avatar(other._avatar), _name(other._name), _text(other._text) {}

    // A row under `parent`: the avatar at the left, the name above the text.
    static VimblaCommentItem* Build(engine::Transform* parent, const char* name = "VimblaCommentItem");

    void Init(std::shared_ptr<CommentInfo> comment);
    void Cleanup();

    const std::shared_ptr<CommentInfo>& comment() const { return _comment; }
    const std::string& authorId() const { return _authorId; }
    const std::string& avatarUrl() const { return _avatarUrl; }
    engine::ui::RawImage* avatar() const { return _avatar.get(); }
    engine::ui::Text* nameText() const { return _name.get(); }
    engine::ui::Text* commentText() const { return _text.get(); }

    void RemapReferences(const engine::CloneMap& map) override {
        map.Remap(_avatar);
        map.Remap(_name);
        map.Remap(_text);
    }

private:
    void StopLoading();

    engine::Ref<engine::ui::RawImage> _avatar;
    engine::Ref<engine::ui::Text> _name;
    engine::Ref<engine::ui::Text> _text;
    std::shared_ptr<CommentInfo> _comment;
    std::string _authorId;
    std::string _avatarUrl;
    engine::RoutineHandle _loading;
};

}  // namespace corvalin

// Stand-in for the comment row that the social screens own: it binds a comment as the
// recommendations window needs (author's name, message, age, the avatar fetched from its address
// over the placeholder), nothing more. Replaced by that row when it lands. Scene component, main
// thread only.
#pragma once

#include <memory>
#include <string>

#include "engine/async/RoutineHandle.h"
#include "engine/kernel/Component.h"
#include "engine/kernel/Object.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/Text.h"
#include "social/comments/CommentModel.h"

namespace corvalin {

class CommentRowStandIn : public engine::Component {
public:
    struct SceneValues {
        engine::ui::RawImage* avatar = nullptr;
        engine::ui::Text* userNameText = nullptr;
        engine::ui::Text* dateText = nullptr;
        engine::ui::Text* messageText = nullptr;
    };

    CommentRowStandIn() = default;
    explicit CommentRowStandIn(const SceneValues& values);
    CommentRowStandIn(const CommentRowStandIn& other);

    void Init(const std::shared_ptr<CommentModel>& comment, const std::string& avatarUrl);

    const std::shared_ptr<CommentModel>& comment() const { return _comment; }
    const std::string& avatarUrl() const { return _avatarUrl; }
    engine::ui::Text* userNameText() const { return _userNameText.get(); }
    engine::ui::Text* messageText() const { return _messageText.get(); }

    void RemapReferences(const engine::CloneMap& map) override;

private:
    engine::Ref<engine::ui::RawImage> _avatar;
    engine::Ref<engine::ui::Text> _userNameText;
    engine::Ref<engine::ui::Text> _dateText;
    engine::Ref<engine::ui::Text> _messageText;
    std::shared_ptr<CommentModel> _comment;
    std::string _avatarUrl;
    engine::RoutineHandle _loading;
};

}  // namespace corvalin

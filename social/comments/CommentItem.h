// One comment row of the comments window and of the recommendations after playback: the author's
// avatar behind the profile button, the author's name, the comment's age, its message (paged when
// it overflows the row) and the picture of its reaction. Rows are copies of a template, bound again
// and again: Init shows the placeholder avatar at once and drops an avatar still loading for the
// comment shown before. The profile button opens the author's profile through GoToProfile; that
// wiring is the row's own scene data (each copy calls its own row), and Init removes only the
// listeners code added to the button. Scene component, main thread only.
#pragma once

#include <memory>
#include <string>

#include "core/di/Inject.h"
#include "core/di/InjectedBehaviour.h"
#include "engine/async/RoutineHandle.h"
#include "engine/kernel/Object.h"
#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/Text.h"
#include "social/reactions/ReactionSprites.h"
#include "ui/navigation/Navigation.h"
#include "ui/widgets/TextPagesChecker.h"
#include "ui/widgets/VRButton.h"

namespace corvalin {

class CommentModel;

class CommentItem : public InjectedBehaviour {
public:
    static constexpr float ROW_WIDTH = 1.8f;
    static constexpr float ROW_HEIGHT = 0.3f;

    struct SceneValues {
        VRButton* profileButton = nullptr;
        engine::ui::RawImage* avatar = nullptr;
        engine::ui::Image* reactionImage = nullptr;
        engine::ui::Text* userNameText = nullptr;
        engine::ui::Text* dateText = nullptr;
        engine::ui::Text* messageText = nullptr;
        // Shared with the other reaction displays; null shows no reaction pictures.
        std::shared_ptr<const ReactionSprites> reactionSprites;
        TextPagesChecker textPagesChecker;
    };

    CommentItem() = default;
    explicit CommentItem(const SceneValues& values);
    CommentItem(const CommentItem& other);

    // A row under `parent` (ROW_WIDTH × ROW_HEIGHT, active): avatar and profile button at the left,
    // name and age above the message, the reaction picture at the right, the message's page
    // buttons beside it.
    static CommentItem* Build(engine::Transform* parent, std::shared_ptr<const ReactionSprites> reactionSprites,
                              const char* name = "CommentItem");

    // Shows the comment; `avatarUrl` is its author's avatar address (empty or "null": none, the
    // placeholder stays).
    void Init(std::shared_ptr<CommentModel> commentModel, const std::string& avatarUrl);
    // Back (which closes the modal window holding the row), then the author's profile window.
    // Nothing before a comment is bound.
    void GoToProfile();

    const std::shared_ptr<CommentModel>& commentModel() const { return _commentModel; }
    const std::string& avatarUrl() const { return _avatarUrl; }
    VRButton* profileButton() const { return _profileButton.get(); }
    engine::ui::RawImage* avatar() const { return _avatar.get(); }
    engine::ui::Image* reactionImage() const { return _reactionImage.get(); }
    engine::ui::Text* userNameText() const { return _userNameText.get(); }
    engine::ui::Text* dateText() const { return _dateText.get(); }
    engine::ui::Text* messageText() const { return _messageText.get(); }

    void Awake() override;
    void OnDestroy() override;
    void RemapReferences(const engine::CloneMap& map) override;

private:
    void StopAvatar();

    Inject<Navigation> _navigation{this};
    engine::Ref<VRButton> _profileButton;
    engine::Ref<engine::ui::RawImage> _avatar;
    engine::Ref<engine::ui::Image> _reactionImage;
    engine::Ref<engine::ui::Text> _userNameText;
    engine::Ref<engine::ui::Text> _dateText;
    engine::Ref<engine::ui::Text> _messageText;
    std::shared_ptr<const ReactionSprites> _reactionSprites;
    TextPagesChecker _textPagesChecker;
    std::shared_ptr<CommentModel> _commentModel;
    std::string _avatarUrl;
    engine::RoutineHandle _avatarRoutine;
};

}  // namespace corvalin

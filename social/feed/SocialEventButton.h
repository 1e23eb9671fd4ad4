// One row of the activity feed: the creator's avatar and name, the age of the event, a reaction
// picture and the status line (paged by its up and down buttons), and a go-to button that the panels
// wire. Each shown value redraws its widget only when it changes; the go-to button shows exactly for
// video events. Rows are recycled: Unbind puts the avatar placeholder back and forgets the address,
// so the next Init loads its avatar again even when it is the same one. Scene component, main thread
// only.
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
#include "net/records/SocialEventItem.h"
#include "social/reactions/ReactionSprites.h"
#include "ui/navigation/Navigation.h"
#include "ui/widgets/TextPagesChecker.h"
#include "ui/widgets/VRButton.h"

namespace corvalin {

class SocialEventButton : public InjectedBehaviour {
public:
    static constexpr const char* TAG = "SocialEventButton";

    struct SceneValues {
        engine::ui::Text* creatorNameText = nullptr;  // each label may be left unset
        engine::ui::Text* timeCreatedText = nullptr;
        engine::ui::Text* statusText = nullptr;
        engine::ui::RawImage* avatarRawImage = nullptr;
        engine::ui::Image* reactionImage = nullptr;
        std::shared_ptr<const ReactionSprites> reactionSprites;
        VRButton* goToButton = nullptr;
        VRButton* avatarButton = nullptr;
        TextPagesChecker textPagesChecker;
    };

    SocialEventButton() = default;
    explicit SocialEventButton(SceneValues values);
    SocialEventButton(const SocialEventButton& other);

    // The name a reaction picture is chosen by: "follow" for a follow event, else the payload's
    // "emoji" (or, for a reaction without one, its "type") with every '"' removed.
    static std::string ReactionName(const SocialEventItem& socialEvent);

    void Init(std::shared_ptr<SocialEventItem> socialEvent, const std::string& avatarUrl);
    void Unbind();
    void ShowGoToButton();
    void OnAvatarClick();

    VRButton* GoToButton() const { return _goToButton.get(); }
    VRButton* AvatarButton() const { return _avatarButton.get(); }
    const std::shared_ptr<SocialEventItem>& socialEvent() const { return _socialEvent; }
    const std::string& AvatarImageUrl() const { return _avatarImageUrl; }
    const std::string& Creator() const { return _creator; }
    const std::string& Created() const { return _created; }
    const std::string& Status() const { return _status; }
    engine::ui::Image* reactionImage() const { return _reactionImage.get(); }
    engine::ui::RawImage* avatarRawImage() const { return _avatarRawImage.get(); }
    engine::ui::Text* statusText() const { return _statusText.get(); }

    void RemapReferences(const engine::CloneMap& map) override;

private:
    static std::string StatusOf(SocialEventItem& socialEvent);
    void StopAvatar();

    Inject<Navigation> _navigation{this};
    engine::Ref<engine::ui::Text> _creatorNameText;
    engine::Ref<engine::ui::Text> _timeCreatedText;
    engine::Ref<engine::ui::Text> _statusText;
    engine::Ref<engine::ui::RawImage> _avatarRawImage;
    engine::Ref<engine::ui::Image> _reactionImage;
    std::shared_ptr<const ReactionSprites> _reactionSprites;
    engine::Ref<VRButton> _goToButton;
    engine::Ref<VRButton> _avatarButton;
    TextPagesChecker _textPagesChecker;
    std::shared_ptr<SocialEventItem> _socialEvent;
    std::string _avatarImageUrl;
    std::string _creator;
    std::string _created;
    std::string _status;
    bool _hasCreator = false, _hasCreated = false, _hasStatus = false;
    engine::RoutineHandle _avatarLoading;
};

}  // namespace corvalin

// The widget that shows one user, avatar and (when the scene gives it a label) name, and opens that
// user's profile window on click. Its click opens the profile only: listeners added to its
// OnButtonClick never run. Grids that reuse a button for another user call Unbind first, or Init
// again, which shows the placeholder at once until the new avatar arrives; an avatar still loading
// for the user shown before is dropped. Scene component, main
// thread only.
#pragma once

#include <memory>
#include <string>

#include "core/di/Inject.h"
#include "engine/async/RoutineHandle.h"
#include "engine/kernel/Object.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/Text.h"
#include "ui/navigation/Navigation.h"
#include "ui/widgets/VRButton.h"

namespace corvalin {

class ProfileItem;

class ProfileButton : public VRButton {
public:
    struct SceneValues {
        engine::ui::RawImage* avatarRawImage = nullptr;
        engine::ui::Text* nameText = nullptr;  // may be left unset
    };

    ProfileButton() = default;
    explicit ProfileButton(const SceneValues& values)
        : _avatarRawImage(values.avatarRawImage), _nameText(values.nameText) {}
    ProfileButton(const ProfileButton& other)
        : VRButton(other), _avatarRawImage(other._avatarRawImage), _nameText(other._nameText) {}

    // With the avatar address of the item's uid (none for an item without uid).
    void Init(std::shared_ptr<ProfileItem> profileItem);
    // Shows the user: the placeholder at once, then the avatar at `avatarUrl` when it arrives (an
    // empty or "null" address loads nothing and the placeholder stays).
    void Init(std::shared_ptr<ProfileItem> profileItem, const std::string& avatarUrl);
    void Unbind();

    const std::shared_ptr<corvalin::ProfileItem>& ProfileItem() const { return _profileItem; }
    void SetProfileItem(std::shared_ptr<corvalin::ProfileItem> item) { _profileItem = std::move(item); }
    const std::string& avatarImageUrl() const { return _avatarImageUrl; }
    engine::ui::RawImage* avatarRawImage() const { return _avatarRawImage.get(); }
    engine::ui::Text* nameText() const { return _nameText.get(); }

    void RemapReferences(const engine::CloneMap& map) override;

protected:
    using VRButton::Init;
    // Opens the profile window on the shown user instead of raising OnButtonClick.
    void OnClick() override;

private:
    // Stops an avatar still loading, so it cannot land after the button shows another user.
    void StopLoading();

    Inject<Navigation> _navigation{this};
    engine::Ref<engine::ui::RawImage> _avatarRawImage;
    engine::Ref<engine::ui::Text> _nameText;
    std::string _avatarImageUrl;
    std::shared_ptr<corvalin::ProfileItem> _profileItem;
    engine::RoutineHandle _loading;
};

}  // namespace corvalin

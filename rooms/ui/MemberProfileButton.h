// One member's tile in a room's member list: the profile button's avatar and user name on a
// background painted in the administrator's colour for the room's administrator, the usual colour
// otherwise. A click raises OnButtonClick only and never opens the profile window. Scene
// component, main thread only.
#pragma once

#include <memory>

#include "engine/kernel/Object.h"
#include "engine/math/Color.h"
#include "engine/ui/Image.h"
#include "social/profile/ProfileButton.h"

namespace corvalin {

class MemberProfileButton : public ProfileButton {
public:
    struct SceneValues : ProfileButton::SceneValues {
        engine::ui::Image* backgroundImage = nullptr;
        engine::Color usualColor = engine::Color::white();
        engine::Color adminColor = engine::Color::white();
    };

    MemberProfileButton() = default;
    explicit MemberProfileButton(const SceneValues& values)
        : ProfileButton(values),
          _backgroundImage(values.backgroundImage),
          _usualColor(values.usualColor),
          _adminColor(values.adminColor) {}
    MemberProfileButton(const MemberProfileButton& other)
        : ProfileButton(other),
          _backgroundImage(other._backgroundImage),
          _usualColor(other._usualColor),
          _adminColor(other._adminColor) {}

    void Init(std::shared_ptr<corvalin::ProfileItem> profileItem, bool admin);

    engine::ui::Image* backgroundImage() const { return _backgroundImage.get(); }

    void RemapReferences(const engine::CloneMap& map) override;

protected:
    using ProfileButton::Init;
    void OnClick() override { VRButton::OnClick(); }

private:
    engine::Ref<engine::ui::Image> _backgroundImage;
    engine::Color _usualColor;
    engine::Color _adminColor;
};

}  // namespace corvalin

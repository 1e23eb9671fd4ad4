// One buddy's tile in the member chooser: the profile button's avatar, the buddy's first name in
// place of the user name, and a mark shown while the buddy is in the room. A click raises
// OnButtonClick (the chooser adds the buddy there) and never opens the profile window. Recycled
// by the chooser's pool: Init writes everything a page shows. Scene component, main thread only.
#pragma once

#include <memory>

#include "engine/kernel/Object.h"
#include "engine/ui/Image.h"
#include "social/profile/ProfileButton.h"

namespace corvalin {

class ChooseMemberProfileButton : public ProfileButton {
public:
    struct SceneValues : ProfileButton::SceneValues {
        engine::ui::Image* choosedImage = nullptr;
    };

    ChooseMemberProfileButton() = default;
    explicit ChooseMemberProfileButton(const SceneValues& values)
        : ProfileButton(values), _choosedImage(values.choosedImage) {}
    ChooseMemberProfileButton(const ChooseMemberProfileButton& other)
        : ProfileButton(other), _choosedImage(other._choosedImage) {}

    void Init(std::shared_ptr<corvalin::ProfileItem> profileItem, bool choosed);
    void SetChoosed(bool choosed);
    // Whether the mark shows.
    bool choosed() const;

    engine::ui::Image* choosedImage() const { return _choosedImage.get(); }

    void RemapReferences(const engine::CloneMap& map) override;

protected:
    using ProfileButton::Init;
    void OnClick() override { VRButton::OnClick(); }

private:
    engine::Ref<engine::ui::Image> _choosedImage;
};

}  // namespace corvalin

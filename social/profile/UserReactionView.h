// One row of the profile's reactions tab: the base row and the picture of the reaction given.
// Scene component, main thread only.
#pragma once

#include "engine/ui/Image.h"
#include "social/profile/BaseUserView.h"

namespace corvalin {

class UserReactionView : public BaseUserView {
public:
    UserReactionView() = default;
    UserReactionView(const SceneValues& values, engine::ui::Image* reactionImage)
        : BaseUserView(values), _reactionImage(reactionImage) {}
    UserReactionView(const UserReactionView& other) = default;

    engine::ui::Image* reactionImage() const { return _reactionImage.get(); }

    void RemapReferences(const engine::CloneMap& map) override {
        BaseUserView::RemapReferences(map);
        map.Remap(_reactionImage);
    }

private:
    engine::Ref<engine::ui::Image> _reactionImage;
};

}  // namespace corvalin

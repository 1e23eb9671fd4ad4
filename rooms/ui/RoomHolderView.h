// One room's tile in the room list, as the scene lays it out: front and back pictures, the members'
// avatars, the room's title and the title of the video it plays. Nothing binds it yet, so it has no
// behaviour. Scene component, main thread only.
#pragma once

#include <vector>

#include "engine/kernel/CloneMap.h"
#include "engine/kernel/Component.h"
#include "engine/kernel/Object.h"
#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/Text.h"

namespace corvalin {

class RoomHolderView : public engine::Component {
public:
    struct SceneValues {
        engine::ui::Image* frontImage = nullptr;
        engine::ui::Image* backImage = nullptr;
        std::vector<engine::ui::RawImage*> memberAvatars;
        engine::ui::Text* roomTitle = nullptr;
        engine::ui::Text* videoTitle = nullptr;
    };

    RoomHolderView() = default;
    explicit RoomHolderView(const SceneValues& values)
        : _frontImage(values.frontImage),
          _backImage(values.backImage),
          _memberAvatars(values.memberAvatars.begin(), values.memberAvatars.end()),
          _roomTitle(values.roomTitle),
          _videoTitle(values.videoTitle) {}
    RoomHolderView(const RoomHolderView& other) = default;

    engine::ui::Image* frontImage() const { return _frontImage.get(); }
    engine::ui::Image* backImage() const { return _backImage.get(); }
    const std::vector<engine::Ref<engine::ui::RawImage>>& memberAvatars() const { return _memberAvatars; }
    engine::ui::Text* roomTitle() const { return _roomTitle.get(); }
    engine::ui::Text* videoTitle() const { return _videoTitle.get(); }

    void RemapReferences(const engine::CloneMap& map) override {
        map.Remap(_frontImage);
        map.Remap(_backImage);
        map.RemapAll(_memberAvatars);
        map.Remap(_roomTitle);
        map.Remap(_videoTitle);
    }

private:
    engine::Ref<engine::ui::Image> _frontImage;
    engine::Ref<engine::ui::Image> _backImage;
    std::vector<engine::Ref<engine::ui::RawImage>> _memberAvatars;
    engine::Ref<engine::ui::Text> _roomTitle;
    engine::Ref<engine::ui::Text> _videoTitle;
};

}  // namespace corvalin

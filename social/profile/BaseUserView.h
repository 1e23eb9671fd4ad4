// One row of the profile's reactions and bookmarks tabs: a thumbnail, a title and the button that
// opens the row's video or article. What the row shows is set by the section's adapter. Scene
// component, main thread only.
#pragma once

#include "engine/kernel/Component.h"
#include "engine/kernel/Object.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/Text.h"
#include "ui/widgets/VRButton.h"

namespace corvalin {

class BaseUserView : public engine::Component {
public:
    struct SceneValues {
        engine::ui::RawImage* videoThumbnail = nullptr;
        engine::ui::Text* videoTitleText = nullptr;
        VRButton* button = nullptr;
    };

    BaseUserView() = default;
    explicit BaseUserView(const SceneValues& values)
        : _videoThumbnail(values.videoThumbnail), _videoTitleText(values.videoTitleText), _button(values.button) {}
    BaseUserView(const BaseUserView& other) = default;

    engine::ui::RawImage* videoThumbnail() const { return _videoThumbnail.get(); }
    engine::ui::Text* videoTitleText() const { return _videoTitleText.get(); }
    VRButton* button() const { return _button.get(); }

    void RemapReferences(const engine::CloneMap& map) override {
        map.Remap(_videoThumbnail);
        map.Remap(_videoTitleText);
        map.Remap(_button);
    }

private:
    engine::Ref<engine::ui::RawImage> _videoThumbnail;
    engine::Ref<engine::ui::Text> _videoTitleText;
    engine::Ref<VRButton> _button;
};

}  // namespace corvalin

// One row of the profile's history tab: the kind's placeholder picture, "Video: title" or
// "Web: title", how long ago, and the button that opens the entry. Scene component, main thread
// only.
#pragma once

#include "engine/kernel/Component.h"
#include "engine/kernel/Object.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/Text.h"
#include "ui/widgets/VRButton.h"

namespace corvalin {

class UserHistoryView : public engine::Component {
public:
    struct SceneValues {
        engine::ui::RawImage* image = nullptr;
        engine::ui::Text* text = nullptr;
        engine::ui::Text* time = nullptr;
        VRButton* button = nullptr;
    };

    UserHistoryView() = default;
    explicit UserHistoryView(const SceneValues& values)
        : _image(values.image), _text(values.text), _time(values.time), _button(values.button) {}
    UserHistoryView(const UserHistoryView& other) = default;

    engine::ui::RawImage* image() const { return _image.get(); }
    engine::ui::Text* text() const { return _text.get(); }
    engine::ui::Text* time() const { return _time.get(); }
    VRButton* button() const { return _button.get(); }

    void RemapReferences(const engine::CloneMap& map) override {
        map.Remap(_image);
        map.Remap(_text);
        map.Remap(_time);
        map.Remap(_button);
    }

private:
    engine::Ref<engine::ui::RawImage> _image;
    engine::Ref<engine::ui::Text> _text;
    engine::Ref<engine::ui::Text> _time;
    engine::Ref<VRButton> _button;
};

}  // namespace corvalin

// One tile of the home launcher: the entry's picture and its localised title, or, when the key has
// no text, the kind's name split into words ("MyVRApplications" reads "My VR Applications"). The
// launcher binds the tile and wires its click. Scene component, main thread only.
#pragma once

#include "engine/kernel/Object.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "sources/home/AppSetting.h"
#include "ui/widgets/VRButton.h"

namespace corvalin {

class AppButton : public VRButton {
public:
    struct SceneValues {
        engine::ui::Image* image = nullptr;
        engine::ui::Text* titleText = nullptr;
    };

    AppButton() = default;
    explicit AppButton(const SceneValues& values) : _image(values.image), _titleText(values.titleText) {}
    AppButton(const AppButton& other) = default;

    // Resets the tile's local rotation, then shows the entry.
    void Init(const AppSetting& setting);

    // The kind's name with a space before each word inside it.
    static std::string SplitKindName(AppKind kind);

    engine::ui::Image* image() const { return _image.get(); }
    engine::ui::Text* titleText() const { return _titleText.get(); }

    void RemapReferences(const engine::CloneMap& map) override;

protected:
    // The one-time set-up hook of every element, beside the binding above.
    using VRButton::Init;

private:
    engine::Ref<engine::ui::Image> _image;
    engine::Ref<engine::ui::Text> _titleText;
};

}  // namespace corvalin

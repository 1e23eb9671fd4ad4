// One tile of the skybox picker: the skybox's thumbnail and title, and a selection mark on the
// chosen one. A click invokes the button's click event, which the picker binds. Scene component,
// main thread only.
#pragma once

#include <memory>
#include <string>

#include "engine/kernel/Object.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "ui/widgets/VRButton.h"

namespace corvalin {

class SkyboxMenuItem : public VRButton {
public:
    static constexpr const char* THUMBNAIL = "Thumbnail";
    static constexpr const char* TITLE = "Title";
    static constexpr const char* SELECTION = "Thumbnail/Selection";

    SkyboxMenuItem() = default;
    // Scene data: the thumbnail image, the title label and the selection mark.
    SkyboxMenuItem(engine::ui::Image* thumbnailImage, engine::ui::Text* titleText, engine::ui::Image* selectionMark)
        : _thumbnailImage(thumbnailImage), _titleText(titleText), _selectionMark(selectionMark) {}
    SkyboxMenuItem(const SkyboxMenuItem& other) = default;

    // A tile under `parent` with its three children and a box collider for the pointer.
    static SkyboxMenuItem* Build(engine::Transform* parent, const char* name = "SkyboxMenuItem");

    // Shows the thumbnail and the title, and the mark when `selected`.
    void Init(const std::string& title, std::shared_ptr<engine::Sprite> thumbnail, bool selected);
    using VRButton::Init;
    // Shows the mark when the title on the label equals `newSkyboxTitle` (ordinal), hides it otherwise.
    void UpdateSelection(const std::string& newSkyboxTitle);

    // The title on the label ("" without one) and whether the mark shows.
    std::string Title() const;
    bool Selected() const;

    void RemapReferences(const engine::CloneMap& map) override;

private:
    void ShowSelection(bool selected);

    engine::Ref<engine::ui::Image> _thumbnailImage;
    engine::Ref<engine::ui::Text> _titleText;
    engine::Ref<engine::ui::Image> _selectionMark;
};

}  // namespace corvalin

// An image with a name label, loaded from an address (the user's avatar beside a comment or in the
// reaction field). The image's texture when the component was created is its default; disabling the
// component puts it back and empties the label. Scene component, main thread only.
#pragma once

#include <memory>
#include <string>

#include "engine/async/RoutineHandle.h"
#include "engine/kernel/Component.h"
#include "engine/kernel/Object.h"
#include "engine/render/Texture.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/Text.h"

namespace corvalin {

class LoadableImageComponent : public engine::Component {
public:
    LoadableImageComponent() = default;
    LoadableImageComponent(engine::ui::RawImage* rawImage, engine::ui::Text* nameText)
        : _rawImage(rawImage), _nameText(nameText) {}
    LoadableImageComponent(const LoadableImageComponent& other)
        : engine::Component(other), _rawImage(other._rawImage), _nameText(other._nameText) {}

    // Shows `text` and loads the picture at `imageUrl` into the image (an empty or "null" address
    // loads nothing). A load still running from an earlier Init is stopped first, so a slow earlier
    // picture cannot replace this one.
    void Init(const std::string& imageUrl, const std::string& text);

    const std::string& imageUrlToLoad() const { return _imageUrlToLoad; }

    void Awake() override;
    void OnDisable() override;
    void RemapReferences(const engine::CloneMap& map) override {
        map.Remap(_rawImage);
        map.Remap(_nameText);
    }

private:
    void StopLoad();

    engine::Ref<engine::ui::RawImage> _rawImage;
    engine::Ref<engine::ui::Text> _nameText;
    std::shared_ptr<engine::Texture> _defaultTexture;
    std::string _imageUrlToLoad;
    engine::RoutineHandle _load;
};

}  // namespace corvalin

#include "ui/widgets/LoadableImageComponent.h"

#include "core/async/AsyncManager.h"
#include "core/util/TextureExtensions.h"

namespace corvalin {

void LoadableImageComponent::Awake() {
    if (_rawImage) _defaultTexture = _rawImage->texture();
}

void LoadableImageComponent::Init(const std::string& imageUrl, const std::string& text) {
    if (_nameText) _nameText->SetText(text);
    _imageUrlToLoad = imageUrl;
    StopLoad();
    _load = TextureExtensions::GoodOldLoadTexture(_rawImage.get(), imageUrl);
}

void LoadableImageComponent::OnDisable() {
    // A download still under way would put its picture on an image that has been handed back.
    StopLoad();
    if (_nameText) _nameText->SetText("");
    if (_rawImage) _rawImage->SetTexture(_defaultTexture);
    if (!_imageUrlToLoad.empty()) TextureExtensions::ReturnTextureToCache(_imageUrlToLoad);
}

void LoadableImageComponent::StopLoad() {
    if (AsyncManager::instance()) AsyncManager::CancelRoutine(_load);
    _load = {};
}

}  // namespace corvalin

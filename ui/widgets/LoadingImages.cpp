/*
 * The accessors look the instance up on every call and hand back a shared pointer, so a texture
 * already obtained stays alive whatever happens to the instance.
 */
#include "ui/widgets/LoadingImages.h"

namespace corvalin {

std::shared_ptr<engine::Texture2D> LoadingImages::AvatarSprite() {
    LoadingImages* images = Instance();
    return images ? images->avatarSprite : nullptr;
}

std::shared_ptr<engine::Texture2D> LoadingImages::VideoResource() {
    LoadingImages* images = Instance();
    return images ? images->_videoResource : nullptr;
}

std::shared_ptr<engine::Texture2D> LoadingImages::ArticleResource() {
    LoadingImages* images = Instance();
    return images ? images->_articleResource : nullptr;
}

}  // namespace corvalin

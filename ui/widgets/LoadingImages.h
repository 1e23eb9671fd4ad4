// The placeholder pictures shown while real images load: the avatar, a video and an article. The
// one instance lives in the main scene; the static accessors read it (empty when there is none, or
// once it has been destroyed at quit). Scene component, main thread only.
#pragma once

#include <memory>

#include "core/util/Singleton.h"
#include "engine/render/Texture2D.h"

namespace corvalin {

class LoadingImages : public Singleton<LoadingImages> {
public:
    LoadingImages() = default;
    LoadingImages(std::shared_ptr<engine::Texture2D> avatar, std::shared_ptr<engine::Texture2D> video,
                  std::shared_ptr<engine::Texture2D> article)
        : avatarSprite(std::move(avatar)), _videoResource(std::move(video)), _articleResource(std::move(article)) {}
    LoadingImages(const LoadingImages& other) = default;

    static std::shared_ptr<engine::Texture2D> AvatarSprite();
    static std::shared_ptr<engine::Texture2D> VideoResource();
    static std::shared_ptr<engine::Texture2D> ArticleResource();

private:
    std::shared_ptr<engine::Texture2D> avatarSprite;
    std::shared_ptr<engine::Texture2D> _videoResource;
    std::shared_ptr<engine::Texture2D> _articleResource;
};

}  // namespace corvalin

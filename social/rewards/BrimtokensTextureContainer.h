// Where the offer toasts find their pictures: the one container of the loaded scenes (made without
// pictures on first use when the scene has none) with the textures asset set in the scene. Each
// picture is null without an asset. Scene component, main thread only.
#pragma once

#include <memory>

#include "core/util/Singleton.h"
#include "social/rewards/BrimtokensOfferTextures.h"

namespace corvalin {

class BrimtokensTextureContainer : public Singleton<BrimtokensTextureContainer> {
public:
    BrimtokensTextureContainer() = default;
    explicit BrimtokensTextureContainer(std::shared_ptr<const BrimtokensOfferTextures> textures)
        : _textures(std::move(textures)) {}
    BrimtokensTextureContainer(const BrimtokensTextureContainer& other) = default;

    std::shared_ptr<engine::Texture2D> FacebookConfirmTexture() const {
        return _textures ? _textures->FacebookConfirmTexture : nullptr;
    }
    std::shared_ptr<engine::Texture2D> WelcomeTexture() const {
        return _textures ? _textures->WelcomeTexture : nullptr;
    }
    std::shared_ptr<engine::Texture2D> PhoneConfirmTexture() const {
        return _textures ? _textures->PhoneConfirmTexture : nullptr;
    }

private:
    std::shared_ptr<const BrimtokensOfferTextures> _textures;
};

}  // namespace corvalin

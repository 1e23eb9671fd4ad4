// The pictures of the offer toasts: one per offer the app claims at start-up and the phone
// confirmation. An asset set in the scene; any may be null (the toast then has no picture). Main
// thread only.
#pragma once

#include <memory>

#include "engine/render/Texture2D.h"

namespace corvalin {

struct BrimtokensOfferTextures {
    std::shared_ptr<engine::Texture2D> FacebookConfirmTexture;
    std::shared_ptr<engine::Texture2D> WelcomeTexture;
    std::shared_ptr<engine::Texture2D> PhoneConfirmTexture;
};

}  // namespace corvalin

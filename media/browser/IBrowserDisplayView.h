// The browser window as its presenter sees it. The presenter calls it on the main thread, from the
// page callbacks' queued window updates; the page texture arrives every frame through
// OnTextureReady (the pool's slot of the window).
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "engine/kernel/GameObject.h"
#include "engine/render/Texture.h"
#include "media/android/ExternalTexture.h"

namespace corvalin {

class IBrowserDisplayView : public ExternalTexture::ITextureReadyListener {
public:
    // The window's own object: hidden while the text input panel is open.
    virtual engine::GameObject* DeactivatedObject() = 0;
    virtual void UrlChanged(const std::string& url) = 0;
    virtual void SetTitle(const std::string& title) = 0;
    virtual void SetProgress(std::int32_t sessionId, std::int32_t progressPercent) = 0;
    virtual void HideProgress() = 0;
    virtual void SetCanGoForward(bool canGoForward) = 0;
    virtual void SetCanGoBack(bool canGoBack) = 0;
    virtual void UpdateTexture(const std::shared_ptr<engine::Texture>& texture) = 0;
};

}  // namespace corvalin

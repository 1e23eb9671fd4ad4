/*
 * Shows one picture file on two eye renderers by giving both the same texture. ShowImage only
 * stores the picture's data, and Show starts the routine that reads it, so ShowImage has to come
 * first.
 */
#include "gallery/photo/SimplePhotoViewer.h"

#include "engine/async/RoutineWaits.h"
#include "engine/kernel/GameObject.h"
#include "engine/net/DownloadHandlerTexture.h"
#include "engine/net/WebRequest.h"
#include "engine/render/Material.h"
#include "engine/render/Texture2D.h"

namespace corvalin {

// Writes to the shared material, so the texture appears on whatever else uses that material. A
// missing renderer or material is skipped.
void SimplePhotoViewer::SetTextures(const std::shared_ptr<engine::Texture>& texture) {
    for (engine::MeshRenderer* renderer : {_leftEyeRenderer.get(), _rightEyeRenderer.get()}) {
        if (renderer && renderer->sharedMaterial()) renderer->sharedMaterial()->SetMainTexture(texture);
    }
}

void SimplePhotoViewer::Show() {
    for (engine::MeshRenderer* renderer : {_leftEyeRenderer.get(), _rightEyeRenderer.get()}) {
        if (renderer) renderer->gameObject()->SetActive(true);
    }
    StartRoutine(LoadImage());
}

void SimplePhotoViewer::Hide() {
    for (engine::MeshRenderer* renderer : {_leftEyeRenderer.get(), _rightEyeRenderer.get()}) {
        if (renderer) renderer->gameObject()->SetActive(false);
    }
}

engine::Routine SimplePhotoViewer::LoadImage() {
    // Black replaces the previous picture while the new one loads, and it stays if no picture was
    // set.
    SetTextures(engine::Texture2D::blackTexture());
    if (!ImageInfo) co_return;
    auto request = engine::DownloadHandlerTexture::GetLocalTexture(ImageInfo->datapath(), true);
    co_await request->SendWebRequest();
    SetTextures(engine::DownloadHandlerTexture::GetContent(*request));
}

}  // namespace corvalin

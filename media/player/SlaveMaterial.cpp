/*
 * Keeps one renderer looking like another. Enabling starts a delayed copy and subscribes to two
 * events: one repeats the full copy, the other changes a single matrix on the own material.
 * Transforms and mesh filters are looked up once, on the first enabling, and reused by each copy.
 */
#include "media/player/SlaveMaterial.h"

#include "core/events/EventPipe.h"
#include "engine/async/RoutineWaits.h"

namespace corvalin {

void SlaveMaterial::OnEnable() {
    if (!_initialized) {
        _initialized = true;
        _ownTransform = _own->transform();
        _masterTransform = _master->transform();
        _ownFilter = _own->GetComponent<engine::MeshFilter>();
        _masterFilter = _master->GetComponent<engine::MeshFilter>();
    }
    // The events are registered while the routine is still waiting, so ExoEyeMaterialChanged can
    // cause a copy before the delayed one.
    StartRoutine(CopyLater());
    EventPipe::Register<UpdateVideoMatrix>(this);
    EventPipe::Register<ExoEyeMaterialChanged>(this);
}

void SlaveMaterial::OnDisable() {
    EventPipe::Unregister<UpdateVideoMatrix>(this);
    EventPipe::Unregister<ExoEyeMaterialChanged>(this);
}

// Enabled in frame 100, the copy runs in frame 105.
engine::Routine SlaveMaterial::CopyLater() {
    for (int i = 0; i < COPY_DELAY_FRAMES; ++i) co_await engine::NextFrame();
    CopyState();
}

void SlaveMaterial::CopyState() {
    // Either renderer may have been destroyed during the wait or before an event arrives.
    if (!_master || !_own) return;
    _ownTransform->SetLocalScale(_masterTransform->localScale());
    _ownTransform->SetLocalRotation(_masterTransform->localRotation());
    _own->SetEnabled(_master->enabled());
    // A copy of the master's instance, so the eye index is set on this renderer only.
    _own->SetSharedMaterial(_master->material());
    // This must follow the material assignment, which would otherwise replace the instance holding
    // the value. It is therefore set again on each copy.
    if (std::shared_ptr<engine::Material> material = _own->material()) material->SetInt(_propertyName, _value);
    if (_ownFilter && _masterFilter) _ownFilter->SetSharedMesh(_masterFilter->sharedMesh());
}

void SlaveMaterial::OnEvent(ExoEyeMaterialChanged) { CopyState(); }

// The matrix goes to the own material directly, without a full copy, so the integer property set
// by CopyState is kept.
void SlaveMaterial::OnEvent(UpdateVideoMatrix message) {
    if (!_own) return;
    if (std::shared_ptr<engine::Material> material = _own->material()) {
        material->SetMatrix(message.PropertyId, message.MatrixValue);
    }
}

}  // namespace corvalin

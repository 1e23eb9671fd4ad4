// Copies a master renderer's state onto its own renderer (the right-eye copy of a surface): scale,
// rotation, enabled flag, material and mesh, then sets one integer property on its own material
// instance (by default "_stereoEyeIndex" = 1). Each enabling copies 5 frames later, when the master
// has settled; ExoEyeMaterialChanged copies again and UpdateVideoMatrix sets a matrix property, both
// only while enabled. Main thread only.
#pragma once

#include <string>

#include "core/events/ExoEyeMaterialChanged.h"
#include "core/events/IEventHandler.h"
#include "core/events/UpdateVideoMatrix.h"
#include "engine/async/Routine.h"
#include "engine/kernel/Component.h"
#include "engine/kernel/Object.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"

namespace corvalin {

class SlaveMaterial : public engine::Component,
                      public IEventHandler<ExoEyeMaterialChanged>,
                      public IEventHandler<UpdateVideoMatrix> {
public:
    static constexpr int COPY_DELAY_FRAMES = 5;

    SlaveMaterial(engine::MeshRenderer* master, engine::MeshRenderer* own, std::string propertyName = "_stereoEyeIndex",
                  int value = 1)
        : _master(master), _own(own), _propertyName(std::move(propertyName)), _value(value) {}
    SlaveMaterial(const SlaveMaterial&) = delete;

    void OnEnable() override;
    void OnDisable() override;
    void OnEvent(ExoEyeMaterialChanged message) override;
    void OnEvent(UpdateVideoMatrix message) override;

private:
    void CopyState();
    engine::Routine CopyLater();

    engine::Ref<engine::MeshRenderer> _master;
    engine::Ref<engine::MeshRenderer> _own;
    std::string _propertyName;
    int _value;
    engine::Ref<engine::Transform> _ownTransform;
    engine::Ref<engine::Transform> _masterTransform;
    engine::Ref<engine::MeshFilter> _ownFilter;
    engine::Ref<engine::MeshFilter> _masterFilter;
    bool _initialized = false;
};

}  // namespace corvalin

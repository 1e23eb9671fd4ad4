// The page surface's input target: clicks and the resting gaze on the page go to the browser
// window with the hit; the dwell click never clicks the page (the gaze rests on it to read and to
// scroll). Scene component on the surface's collider object, main thread only.
#pragma once

#include "engine/kernel/Component.h"
#include "engine/kernel/Object.h"
#include "media/browser/BrowserComponent.h"
#include "ui/input/InputTargets.h"

namespace corvalin {

class BrowserInputInteraction : public engine::Component, public IPointClickTarget, public IFocusPointTarget {
public:
    BrowserInputInteraction() = default;
    explicit BrowserInputInteraction(BrowserComponent* browserComponent) : _browserComponent(browserComponent) {}
    BrowserInputInteraction(const BrowserInputInteraction& other)
        : engine::Component(other), _browserComponent(other._browserComponent) {}

    void ClickUp(const engine::RaycastHit& hit) override {
        if (_browserComponent) _browserComponent->ClickUp(hit);
    }
    void ClickDown(const engine::RaycastHit& hit) override {
        if (_browserComponent) _browserComponent->ClickDown(hit);
    }
    void ClickHold(const engine::RaycastHit&) override {}
    bool AutoClickable() override { return false; }
    void FocusIn() override {}
    void Focus(const engine::RaycastHit& hit) override {
        if (_browserComponent) _browserComponent->Focus(hit);
    }
    void FocusOut() override {}

    void RemapReferences(const engine::CloneMap& map) override { map.Remap(_browserComponent); }

private:
    engine::Ref<BrowserComponent> _browserComponent;
};

}  // namespace corvalin

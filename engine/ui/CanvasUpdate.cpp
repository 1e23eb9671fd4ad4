/*
 * Keeps the lists of registered layout groups and maskable graphics and runs the frame's UI pass
 * over them. Registering a widget also installs the end-of-frame hook, which calls PerformUpdate.
 * The pass lets the groups check their children, rebuilds the pending layouts and then culls the
 * graphics. This order matters: groups must mark themselves before the rebuild, and culling must
 * see the rectangles the rebuild leaves behind.
 */
#include "engine/ui/CanvasUpdate.h"

#include <algorithm>
#include <array>
#include <limits>
#include <vector>

#include "engine/kernel/Debug.h"
#include "engine/kernel/GameObject.h"
#include "engine/kernel/Runtime.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/MaskableGraphic.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"

namespace engine::ui {

namespace {

// Shared by registration, the frame pass and the reset handler. Entries are Refs that can turn
// null, so they are tested before use.
struct CanvasUpdateState {
    std::vector<Ref<MaskableGraphic>> graphics;
    std::vector<Ref<LayoutGroup>> groups;
    bool installed = false;
};

CanvasUpdateState& canvasUpdateState() {
    static CanvasUpdateState state;
    return state;
}

void Install() { CanvasUpdate::EnsureInstalled(); }

}  // namespace

void CanvasUpdate::EnsureInstalled() {
    CanvasUpdateState& state = canvasUpdateState();
    if (state.installed) return;
    state.installed = true;
    Runtime::AddFrameHook(FramePhase::EndOfFrame, [] { CanvasUpdate::PerformUpdate(); }, true);
    // A reset empties the lists and the pending rebuilds but leaves `installed` set, so a later
    // registration does not add the hook a second time.
    Runtime::resetting().Add([] {
        canvasUpdateState().graphics.clear();
        canvasUpdateState().groups.clear();
        LayoutRebuilder::Clear();
    });
}

namespace {

template <typename T>
void Add(std::vector<Ref<T>>& list, T* item) {
    Install();
    // Registering the same widget twice keeps one entry, so it is handled once per update.
    if (std::find(list.begin(), list.end(), item) == list.end()) list.emplace_back(item);
}

template <typename T>
void Remove(std::vector<Ref<T>>& list, T* item) {
    // Entries whose object is gone are swept out along with the requested one.
    list.erase(std::remove_if(list.begin(), list.end(), [&](const Ref<T>& r) { return !r || r == item; }),
               list.end());
}

// True when the graphic's rectangle, seen in the mask's space, does not overlap the mask's.
bool Outside(const std::array<Vector3, 4>& worldCorners, const RectTransform& mask) {
    // Starting from inverted extremes lets the first corner set all four bounds.
    float minX = std::numeric_limits<float>::max(), minY = minX;
    float maxX = std::numeric_limits<float>::lowest(), maxY = maxX;
    for (const Vector3& corner : worldCorners) {
        const Vector3 p = mask.InverseTransformPoint(corner);
        minX = std::min(minX, p.x), maxX = std::max(maxX, p.x);
        minY = std::min(minY, p.y), maxY = std::max(maxY, p.y);
    }
    // The test uses the box around the corners in the mask's space, so a rotated graphic can count
    // as overlapping when only its box does.
    return !mask.rect().Overlaps(Rect::MinMaxRect(minX, minY, maxX, maxY));
}

bool Culled(const MaskableGraphic& graphic) {
    const RectTransform* rect = graphic.rectTransform();
    if (!rect || !graphic.maskable()) return false;
    std::array<Vector3, 4> corners;
    rect->GetWorldCorners(corners);
    // The walk includes the graphic's own object, and one active mask that misses the graphic is
    // enough to cull it. Objects with a plain transform have no rectangle to test and are passed
    // over.
    for (const GameObject* o = graphic.gameObject(); o; o = o->parent()) {
        const auto* maskRect = dynamic_cast<const RectTransform*>(o->transform());
        if (!maskRect) continue;
        for (const RectMask2D* mask : o->GetComponents<RectMask2D>()) {
            if (mask->isActiveAndEnabled() && Outside(corners, *maskRect)) return true;
        }
    }
    return false;
}

}  // namespace

void CanvasUpdate::PerformUpdate() {
    CanvasUpdateState& state = canvasUpdateState();
    // The loop runs over a copy, since a widget registering or unregistering meanwhile would
    // invalidate iterators into the shared list.
    const std::vector<Ref<LayoutGroup>> groups = state.groups;
    for (const Ref<LayoutGroup>& group : groups) {
        if (LayoutGroup* g = group.get()) g->CheckChildren();
    }
    LayoutRebuilder::RebuildPending();
    const std::vector<Ref<MaskableGraphic>> graphics = state.graphics;
    for (const Ref<MaskableGraphic>& graphic : graphics) {
        MaskableGraphic* g = graphic.get();
        if (!g || !g->isActiveAndEnabled()) continue;
        try {
            // A graphic with no mask above it gets false here, which also undoes an earlier
            // culling once it is back in view.
            g->SetCulled(Culled(*g));
        } catch (...) {
            Debug::LogException(std::current_exception());  // a listener's failure spares the others
        }
    }
}

void CanvasUpdate::Register(MaskableGraphic* graphic) { Add(canvasUpdateState().graphics, graphic); }
void CanvasUpdate::Unregister(MaskableGraphic* graphic) { Remove(canvasUpdateState().graphics, graphic); }
void CanvasUpdate::Register(LayoutGroup* group) { Add(canvasUpdateState().groups, group); }
void CanvasUpdate::Unregister(LayoutGroup* group) { Remove(canvasUpdateState().groups, group); }

}  // namespace engine::ui

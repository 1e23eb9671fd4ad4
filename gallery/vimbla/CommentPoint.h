// The marker of one comment point of a slide in the 360 view: stands on the sphere around the viewer
// in the point's direction, faces away from the centre (its face seen from inside), and shows how many
// comments it received. When the gaze rests on it a popup opens and stays while the gaze is on the
// marker or on the popup; only one marker's popup is open at a time (the shared OnPointFocused
// event, raised with the opening marker's instance id). The popup's expand button opens the comments
// window with the point's comments.
//
// States: idle (_show false), open (_show true), closing (_closedByFocusLost true, or the gaze left).
// While closing it does not open again until the popup's fade-out has ended, which clears both flags;
// a marker unbound while closing still clears them then. Pooled by the 360 view (Bind / Unbind).
// Scene component, main thread only.
#pragma once

#include <memory>

#include "core/di/Inject.h"
#include "core/di/InjectedBehaviour.h"
#include "engine/kernel/Event.h"
#include "engine/kernel/Object.h"
#include "engine/ui/Text.h"
#include "gallery/vimbla/PointCommentsDataSource.h"
#include "ui/input/FocusableElement2.h"
#include "ui/navigation/Navigation.h"
#include "ui/widgets/SimpleConditionPopup.h"
#include "ui/widgets/VRButton.h"

namespace corvalin {

class Vimbla360PhotoView;

class CommentPoint : public InjectedBehaviour {
public:
    // Raised on the main thread with the instance id of the marker that opens its popup.
    static engine::Event<int> OnPointFocused;

    struct SceneValues {
        FocusableElement2* focusable = nullptr;
        FocusableElement2* popupFocusable = nullptr;
        SimpleConditionPopup* popup = nullptr;
        engine::ui::Text* countText = nullptr;
        VRButton* expandButton = nullptr;
        float positionOffset = 100;
    };

    CommentPoint() = default;
    explicit CommentPoint(const SceneValues& values);
    CommentPoint(const CommentPoint& other);

    // A marker under `parent`: a focus target, the count text, and the popup (hidden) with its own
    // focus target and the expand button.
    static CommentPoint* Build(engine::Transform* parent, const char* name = "CommentPoint");

    void Bind(Vimbla360PhotoView* view, const PointComments& pair);
    void Unbind();
    bool IsFocused() const;
    void ExpandComments();
    void OnPointFocusedEvent(int id);

    void Update() override;
    void RemapReferences(const engine::CloneMap& map) override;

    const PointComments& pair() const { return _pair; }
    bool isShown() const { return _show; }
    bool closedByFocusLost() const { return _closedByFocusLost; }
    FocusableElement2* focusable() const { return _focusable.get(); }
    FocusableElement2* popupFocusable() const { return _popupFocusable.get(); }
    SimpleConditionPopup* popup() const { return _popup.get(); }
    engine::ui::Text* countText() const { return _countText.get(); }
    VRButton* expandButton() const { return _expandButton.get(); }

private:
    Inject<Navigation> _navigation{this};
    engine::Ref<FocusableElement2> _focusable;
    engine::Ref<FocusableElement2> _popupFocusable;
    engine::Ref<SimpleConditionPopup> _popup;
    engine::Ref<engine::ui::Text> _countText;
    engine::Ref<VRButton> _expandButton;
    float _positionOffset = 100;

    PointComments _pair;
    Vimbla360PhotoView* _view = nullptr;
    bool _show = false;
    bool _closedByFocusLost = false;
    engine::EventToken _expandListener = 0;
    engine::EventToken _focusedListener = 0;
};

}  // namespace corvalin

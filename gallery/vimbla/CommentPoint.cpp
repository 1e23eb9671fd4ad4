/*
 * Runs the gaze-driven popup of a comment marker and ties its scene objects to one point at a
 * time. Build makes the marker and its children, Bind fills in a point and subscribes, and Unbind
 * takes the subscriptions off again. Update polls IsFocused and, when an idle marker gains focus,
 * announces it through the static event and hands the popup a predicate that keeps asking
 * IsFocused. Closing works by turning that predicate false: another marker's announcement or the
 * expand button sets _closedByFocusLost, and the popup's completion resets the state.
 */
#include "gallery/vimbla/CommentPoint.h"

#include "core/async/IPromiseExtentions.h"
#include "engine/kernel/GameObject.h"
#include "engine/physics/BoxCollider.h"
#include "engine/text/CompositeFormat.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "gallery/vimbla/PortInfo.h"
#include "ui/l10n/LocalisationProvider.h"

namespace corvalin {

engine::Event<int> CommentPoint::OnPointFocused;

CommentPoint::CommentPoint(const SceneValues& values)
    : _focusable(values.focusable),
      _popupFocusable(values.popupFocusable),
      _popup(values.popup),
      _countText(values.countText),
      _expandButton(values.expandButton),
      _positionOffset(values.positionOffset) {}

// A copy from the template starts unbound: bindings and listeners belong to the original.
CommentPoint::CommentPoint(const CommentPoint& other)
    : InjectedBehaviour(other),
      _focusable(other._focusable),
      _popupFocusable(other._popupFocusable),
      _popup(other._popup),
      _countText(other._countText),
      _expandButton(other._expandButton),
      _positionOffset(other._positionOffset) {}

CommentPoint* CommentPoint::Build(engine::Transform* parent, const char* name) {
    using engine::GameObject;
    using engine::RectTransform;
    GameObject* marker = GameObject::Create<RectTransform>(name, parent);
    static_cast<RectTransform*>(marker->transform())->SetSizeDelta({8, 8});
    marker->AddComponent<engine::BoxCollider>()->SetSize({8, 8, 1});
    SceneValues values;
    values.focusable = marker->AddComponent<FocusableElement2>();
    values.countText = marker->AddComponent<engine::ui::Text>();
    values.countText->SetFontSize(3);

    GameObject* popup = GameObject::Create<RectTransform>("Popup", marker->transform());
    static_cast<RectTransform*>(popup->transform())->SetSizeDelta({24, 12});
    static_cast<RectTransform*>(popup->transform())->SetAnchoredPosition({18, 0});
    popup->AddComponent<engine::BoxCollider>()->SetSize({24, 12, 1});
    values.popupFocusable = popup->AddComponent<FocusableElement2>();
    values.popup = popup->AddComponent<SimpleConditionPopup>(popup->AddComponent<engine::CanvasGroup>(), 0.25f);
    GameObject* expand = GameObject::Create<RectTransform>("Expand", popup->transform());
    static_cast<RectTransform*>(expand->transform())->SetSizeDelta({10, 4});
    expand->AddComponent<engine::BoxCollider>()->SetSize({10, 4, 1});
    values.expandButton = expand->AddComponent<VRButton>();
    // IsFocused ignores the popup's focus target while the popup is inactive, so an idle marker
    // can be opened only by focus on the marker itself.
    popup->SetActive(false);
    return marker->AddComponent<CommentPoint>(values);
}

// Every scene reference has to be listed here: the copy constructor copies them as they are, so a
// clone would otherwise go on driving the template's children.
void CommentPoint::RemapReferences(const engine::CloneMap& map) {
    map.Remap(_focusable);
    map.Remap(_popupFocusable);
    map.Remap(_popup);
    map.Remap(_countText);
    map.Remap(_expandButton);
}

// A second Bind without Unbind swaps the pair and the view but adds no listeners, because a
// non-zero token marks one already in place.
void CommentPoint::Bind(Vimbla360PhotoView* view, const PointComments& pair) {
    if (_popup) _popup->Hide();
    _pair = pair;
    _view = view;
    // A point without a position leaves the transform as it was. With the offset at 100, direction
    // (0, 0, 1) puts the marker at local (0, 0, 100).
    const std::optional<engine::Vector3> direction = _pair.first ? _pair.first->PositionVec() : std::nullopt;
    if (direction) {
        transform()->SetLocalPosition(*direction * _positionOffset);
        transform()->SetRotation(engine::Quaternion::LookRotation(*direction, engine::Vector3::up()));
    }
    if (_countText) {
        _countText->SetText(LocalisationProvider::GetFormatted(
            "total_comments_format", {engine::CompositeFormat::ToText(static_cast<int>(_pair.second.size()))}));
    }
    // The handlers hold a checked reference instead of a bare this, so a call that comes after the
    // marker is destroyed does nothing.
    engine::Ref<CommentPoint> self(this);
    if (_expandButton && !_expandListener) {
        _expandListener = _expandButton->OnButtonClick.AddListener([self] {
            if (self) self->ExpandComments();
        });
    }
    if (!_focusedListener) {
        _focusedListener = OnPointFocused.Add([self](int id) {
            if (self) self->OnPointFocusedEvent(id);
        });
    }
}

void CommentPoint::Unbind() {
    if (_focusedListener) OnPointFocused.Remove(_focusedListener);
    _focusedListener = 0;
    if (_expandButton && _expandListener) _expandButton->OnButtonClick.RemoveListener(_expandListener);
    _expandListener = 0;
    if (_countText) _countText->SetText(std::string());
    if (_popup) _popup->Hide();
}

// _closedByFocusLost is tested first, so a marker told to close reads as unfocused even while the
// gaze still rests on it.
bool CommentPoint::IsFocused() const {
    if (_closedByFocusLost) return false;
    if (_focusable && _focusable->IsFocus()) return true;
    if (_popupFocusable && _popupFocusable->gameObject()->activeInHierarchy()) return _popupFocusable->IsFocus();
    return false;
}

void CommentPoint::Update() {
    if (_show || !IsFocused()) return;
    OnPointFocused.Invoke(gameObject()->GetInstanceID());
    _show = true;
    if (!_popup) return;
    engine::Ref<CommentPoint> self(this);
    // The flags are cleared only on completion; until then _show makes Update return early, so the
    // popup is not started twice.
    IPromiseExtentions::LogCatch(_popup->ShowWhile([self] { return self && self->IsFocused(); }).Then([self] {
        if (!self) return;
        self->_show = false;
        self->_closedByFocusLost = false;
    }));
}

// Example: marker 12 is open and marker 15 raises 15. Marker 12 sees a foreign id and closes;
// marker 15 skips its own id.
void CommentPoint::OnPointFocusedEvent(int id) {
    if (_show && id != gameObject()->GetInstanceID()) _closedByFocusLost = true;
}

void CommentPoint::ExpandComments() {
    _closedByFocusLost = true;
    CheckDependencies();
    if (_navigation) _navigation->OpenVimblaCommentsWindow(_pair.second);
}

}  // namespace corvalin

/*
 * Builds a menu entry in code and ties it to a port. Build creates the object tree and hands its
 * parts to the component; Init then stops a running load, shows the port's title and starts on the
 * preview, with _loading and _previewUrl remembering what has to be given back. A click runs
 * OpenPort, which uses the port bound at that moment. Cleanup returns the preview to the texture
 * cache, stops the load and detaches the click, so Init must run again before the entry reacts.
 */
#include "gallery/vimbla/PortMenuItem.h"

#include "core/async/AppLog.h"
#include "core/async/AsyncManager.h"
#include "core/util/TextureExtensions.h"
#include "engine/kernel/GameObject.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Texture2D.h"
#include "engine/ui/RectTransform.h"
#include "gallery/vimbla/PortInfo.h"
#include "ui/navigation/Navigation.h"

namespace corvalin {

namespace {

// Build derives its layout from these two: 0.6 wide gives a 0.6 x 0.3 thumbnail and a font size of
// 0.06, and 0.45 high puts the title 0.18 below its anchor.
constexpr float ITEM_WIDTH = 0.6f;
constexpr float ITEM_HEIGHT = 0.45f;

// The first slide's preview; empty without a port, a first slide or its address.
std::string PreviewOf(const PortInfo* port) {
    if (!port || !port->Slides() || port->Slides()->empty()) return {};
    const std::shared_ptr<SlideInfo>& first = port->Slides()->front();
    return first ? first->PreviewUrl() : std::string();
}

}  // namespace

PortMenuItem* PortMenuItem::Build(engine::Transform* parent, const char* name) {
    using engine::GameObject;
    using engine::RectTransform;
    GameObject* item = GameObject::Create<RectTransform>(name, parent);
    static_cast<RectTransform*>(item->transform())->SetSizeDelta({ITEM_WIDTH, ITEM_HEIGHT});
    item->AddComponent<engine::BoxCollider>()->SetSize({ITEM_WIDTH, ITEM_HEIGHT, 0.05f});
    GameObject* thumbnail = GameObject::Create<RectTransform>("Thumbnail", item->transform());
    static_cast<RectTransform*>(thumbnail->transform())->SetSizeDelta({ITEM_WIDTH, ITEM_WIDTH / 2});
    GameObject* title = GameObject::Create<RectTransform>("Title", item->transform());
    static_cast<RectTransform*>(title->transform())->SetAnchoredPosition({0, -ITEM_HEIGHT * 0.4f});
    auto* label = title->AddComponent<engine::ui::Text>();
    label->SetFontSize(ITEM_WIDTH / 10);
    SceneValues values;
    values.thumbnail = thumbnail->AddComponent<engine::ui::RawImage>();
    values.title = label;
    values.button = item->AddComponent<VRButton>();
    return item->AddComponent<PortMenuItem>(values);
}

// A cloned entry starts with the references of its source. They have to be moved to the clone's
// own children here, so a new scene reference needs a line too.
void PortMenuItem::RemapReferences(const engine::CloneMap& map) {
    map.Remap(_thumbnail);
    map.Remap(_title);
    map.Remap(_button);
}

void PortMenuItem::StopLoading() {
    // A routine stopped with the pump (at the end of the run) is done already.
    if (!_loading.isDone()) AsyncManager::CancelRoutine(_loading);
    _loading = {};
}

void PortMenuItem::Init(std::shared_ptr<PortInfo> port) {
    // Must come first: _loading is about to be overwritten, and the old load could then no longer
    // be stopped.
    StopLoading();
    _port = std::move(port);
    if (_thumbnail) _thumbnail->SetTexture(engine::Texture2D::blackTexture());
    _previewUrl = PreviewOf(_port.get());
    if (_thumbnail) _loading = TextureExtensions::GoodOldLoadTexture(_thumbnail.get(), _previewUrl);
    if (_title) _title->SetText(_port ? _port->Title() : std::string());
    // The token keeps a repeated Init from adding a second listener, which would open the port
    // twice per click. The listener captures the entry and not the port, so it stays right after
    // rebinding.
    if (_button && !_clickListener) {
        engine::Ref<PortMenuItem> self(this);
        _clickListener = _button->OnButtonClick.AddListener([self] {
            if (self) self->OpenPort();
        });
    }
}

void PortMenuItem::OpenPort() {
    if (!_port) return;
    if (!_port->Slides() || _port->Slides()->empty() || !_port->Slides()->front()) {
        AppLog::e(TAG, "The port \"" + engine::Clip(_port->Title(), 256) + "\" has no slides; nothing to open");
        return;
    }
    CheckDependencies();
    if (_navigation) _navigation->OpenVimblaViewerWindow(_port);
}

void PortMenuItem::Cleanup() {
    TextureExtensions::ReturnTextureToCache(_previewUrl);
    StopLoading();
    if (_button && _clickListener) _button->OnButtonClick.RemoveListener(_clickListener);
    // A zero token is what lets the next Init subscribe again.
    _clickListener = 0;
}

std::string PortMenuItem::Title() const { return _title ? _title->text() : std::string(); }

}  // namespace corvalin

// One entry of the post list: the preview of the port's first slide, its title, and a button whose
// click opens the 360 view on the port. The thumbnail shows black until the preview has arrived,
// and stays black when the port has no preview or its address is not http(s) (the picture loader
// refuses anything else, "file://" included, and logs one line). A port without slides binds with
// its title; its click is logged and opens nothing.
//
// The list binds a copy of the template per entry (Init) and releases it when the page changes
// (Cleanup), which also stops a preview still loading so it cannot land on the next port bound
// here. Scene component, main thread only.
#pragma once

#include <memory>
#include <string>

#include "core/di/Inject.h"
#include "core/di/InjectedBehaviour.h"
#include "engine/async/RoutineHandle.h"
#include "engine/kernel/Event.h"
#include "engine/kernel/Object.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/Text.h"
#include "ui/navigation/Navigation.h"
#include "ui/widgets/VRButton.h"

namespace corvalin {

class PortInfo;

class PortMenuItem : public InjectedBehaviour {
public:
    static constexpr const char* TAG = "PortMenuItem";

    struct SceneValues {
        engine::ui::RawImage* thumbnail = nullptr;
        engine::ui::Text* title = nullptr;
        VRButton* button = nullptr;
    };

    PortMenuItem() = default;
    explicit PortMenuItem(const SceneValues& values)
        : _thumbnail(values.thumbnail), _title(values.title), _button(values.button) {}
    PortMenuItem(const PortMenuItem& other)
        : InjectedBehaviour(other), _thumbnail(other._thumbnail), _title(other._title), _button(other._button) {}

    // An entry under `parent`: the thumbnail above the title, the whole entry a button with a
    // collider for the pointer.
    static PortMenuItem* Build(engine::Transform* parent, const char* name = "PortMenuItem");

    void Init(std::shared_ptr<PortInfo> port);
    // The button's click: the 360 view on the bound port.
    void OpenPort();
    void Cleanup();

    const std::shared_ptr<PortInfo>& port() const { return _port; }
    const std::string& previewUrl() const { return _previewUrl; }
    std::string Title() const;
    engine::ui::RawImage* thumbnail() const { return _thumbnail.get(); }
    VRButton* button() const { return _button.get(); }

    void RemapReferences(const engine::CloneMap& map) override;

private:
    void StopLoading();

    Inject<Navigation> _navigation{this};
    engine::Ref<engine::ui::RawImage> _thumbnail;
    engine::Ref<engine::ui::Text> _title;
    engine::Ref<VRButton> _button;
    std::shared_ptr<PortInfo> _port;
    std::string _previewUrl;
    engine::RoutineHandle _loading;
    engine::EventToken _clickListener = 0;
};

}  // namespace corvalin

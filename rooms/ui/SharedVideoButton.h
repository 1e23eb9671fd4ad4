// A room video's tile: a preview picture, title and duration, an overlay, a check mark, and its own
// Play and Enqueue buttons whose actions the room screen sets. A click on the tile itself raises
// OnButtonClick. Only the latest LoadPreview puts a picture on the preview: a new call stops the
// download still running, and a download that fails leaves the placeholder. Scene component, main
// thread only.
#pragma once

#include <functional>
#include <string>

#include "engine/async/RoutineHandle.h"
#include "engine/kernel/Object.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/Text.h"
#include "ui/widgets/VRButton.h"

namespace corvalin {

class SharedVideoButton : public VRButton {
public:
    struct SceneValues {
        VRButton* enqueue = nullptr;
        VRButton* play = nullptr;
        engine::CanvasGroup* overlay = nullptr;  // shown and hidden with its object
        engine::ui::RawImage* previewImage = nullptr;
        engine::ui::Text* titleText = nullptr;
        engine::ui::Text* durationText = nullptr;
        engine::ui::Image* checkImage = nullptr;
    };

    SharedVideoButton() = default;
    explicit SharedVideoButton(const SceneValues& values);
    // A copy shows what the original showed and loads nothing.
    SharedVideoButton(const SharedVideoButton& other);

    // Replaces whatever the two buttons did on click (also what another screen set) by these.
    void SetInnerButtonsClick(std::function<void()> play, std::function<void()> enqueue);
    void ShowOverlay();
    void HideOverlay();
    void SetCheck(bool check);
    void SetInfo(const std::string& title, const std::string& duration);
    // The placeholder at once, then the picture at `url` once downloaded (http(s) addresses only).
    void LoadPreview(const std::string& url);
    // Kept for the room screens that call it; it changes nothing.
    void SetOverlay(bool withOverlay) { (void)withOverlay; }

    VRButton* Enqueue() const { return _enqueue.get(); }
    VRButton* Play() const { return _play.get(); }
    engine::CanvasGroup* overlay() const { return _overlay.get(); }
    engine::ui::RawImage* previewImage() const { return _previewImage.get(); }
    engine::ui::Text* titleText() const { return _titleText.get(); }
    engine::ui::Text* durationText() const { return _durationText.get(); }
    engine::ui::Image* checkImage() const { return _checkImage.get(); }

    void RemapReferences(const engine::CloneMap& map) override;

private:
    void StopLoading();

    engine::Ref<VRButton> _enqueue;
    engine::Ref<VRButton> _play;
    engine::Ref<engine::CanvasGroup> _overlay;
    engine::Ref<engine::ui::RawImage> _previewImage;
    engine::Ref<engine::ui::Text> _titleText;
    engine::Ref<engine::ui::Text> _durationText;
    engine::Ref<engine::ui::Image> _checkImage;
    engine::RoutineHandle _loading;
};

}  // namespace corvalin

// The video tile of every video grid: the item's preview picture, title, duration and an info line
// with its view and connection counts. The screen that binds it wires the click (OnButtonClick).
// A tile is recycled through pools: Init shows the placeholder first and starts the preview's
// download, and a rebind or Unbind stops a download still running, so an earlier item's picture
// never lands on a later binding. Previews come only from http(s) addresses; any other address
// (empty, "file:", a bare path) keeps the placeholder and starts nothing. Scene component, main
// thread only.
#pragma once

#include <memory>
#include <string>

#include "engine/async/RoutineHandle.h"
#include "engine/kernel/Object.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/Text.h"
#include "ui/widgets/VRButton.h"

namespace corvalin {

class RemoteVideoItemDescription;

class VideoElementButton : public VRButton {
public:
    struct SceneValues {
        engine::ui::RawImage* pictureImage = nullptr;
        engine::ui::Text* titleText = nullptr;
        engine::ui::Text* infoText = nullptr;
        engine::ui::Text* timeText = nullptr;
    };

    VideoElementButton() = default;
    explicit VideoElementButton(const SceneValues& values);
    // A copy shows nothing bound and loads nothing.
    VideoElementButton(const VideoElementButton& other);

    void Init(const RemoteVideoItemDescription& item);
    void Unbind();

    // The preview address last asked for (double quotes removed), "" before the first Init.
    const std::string& url() const { return _url; }
    // Whether the last Init started a download.
    bool loadingPreview() const { return static_cast<bool>(_loading) && !_loading.isDone(); }

    engine::ui::RawImage* pictureImage() const { return _pictureImage.get(); }
    engine::ui::Text* titleText() const { return _titleText.get(); }
    engine::ui::Text* infoText() const { return _infoText.get(); }
    engine::ui::Text* timeText() const { return _timeText.get(); }

    // Whether an address is one a preview may be downloaded from (http or https, any letter case).
    static bool IsRemoteAddress(const std::string& url);

    void RemapReferences(const engine::CloneMap& map) override;

protected:
    // The one-time set-up hook of every element, beside the binding above.
    using VRButton::Init;

private:
    void ShowPlaceholder();
    void StopLoading();

    engine::Ref<engine::ui::RawImage> _pictureImage;
    engine::Ref<engine::ui::Text> _titleText;
    engine::Ref<engine::ui::Text> _infoText;
    engine::Ref<engine::ui::Text> _timeText;
    std::string _url;
    engine::RoutineHandle _loading;
};

}  // namespace corvalin

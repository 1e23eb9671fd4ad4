// One file tile of the local videos: title, duration and thumbnail of the bound file, refreshed
// whenever the file's holder raises OnUpdateFileData. Before its file has metadata a tile shows the
// title the file's path gives and no duration, so a recycled tile never keeps another file's texts.
// The thumbnail loads on a routine of the main-thread pump; Deattach (and every new metadata)
// stops the one still running, so a slow load never lands on the tile's next file. A click invokes
// the action set by OpenFile; the tile's collider follows its rectangle's size.
// Scene component, main thread only.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "core/di/Inject.h"
#include "core/di/InjectedBehaviour.h"
#include "engine/async/RoutineHandle.h"
#include "engine/kernel/Event.h"
#include "engine/kernel/Object.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Texture.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/Text.h"
#include "proto/AndroidMessagesFwd.h"
#include "ui/navigation/Navigation.h"
#include "ui/widgets/VRButton.h"

namespace corvalin {

class LocalVideoFileInfo;

class LocalVideosFileItem : public InjectedBehaviour {
public:
    struct SceneValues {
        engine::ui::RawImage* thumbnail = nullptr;
        engine::ui::Text* nameText = nullptr;
        engine::ui::Text* duration = nullptr;
        VRButton* vrButton = nullptr;
        std::shared_ptr<engine::Texture> defaultTexture;
    };

    LocalVideosFileItem() = default;
    explicit LocalVideosFileItem(const SceneValues& values);
    LocalVideosFileItem(const LocalVideosFileItem& other);
    ~LocalVideosFileItem() override;

    // Shows the file and follows its updates (a tile bound before is let go first).
    void Attach(std::shared_ptr<LocalVideoFileInfo> info);
    // Stops following the file and its thumbnail load; shows the default picture.
    void Deattach();
    // Replaces every code listener of the tile's click with `action`.
    void SetOpenFile(std::function<void()> action);

    const std::shared_ptr<LocalVideoFileInfo>& file() const { return _file; }
    std::string Name() const;
    std::string Duration() const;
    engine::ui::RawImage* thumbnail() const { return _thumbnail.get(); }
    const std::shared_ptr<engine::Texture>& defaultTexture() const { return _defaultTexture; }
    VRButton* vrButton() const { return _vrButton.get(); }

    void OnRectTransformDimensionsChange() override;
    void RemapReferences(const engine::CloneMap& map) override;

private:
    void OnUpdateFileData();
    // No metadata changes nothing.
    void SetMetadata(const LocalVideoFileMetadata& metadata);
    void LoadThumbnail(const std::string& path);
    void StopThumbnail();

    Inject<Navigation> _navigation{this};
    engine::Ref<engine::ui::RawImage> _thumbnail;
    engine::Ref<engine::ui::Text> _nameText;
    engine::Ref<engine::ui::Text> _duration;
    engine::Ref<VRButton> _vrButton;
    std::shared_ptr<engine::Texture> _defaultTexture;
    std::shared_ptr<LocalVideoFileInfo> _file;
    engine::EventToken _fileListener = 0;
    engine::RoutineHandle _thumbnailLoad;
};

}  // namespace corvalin

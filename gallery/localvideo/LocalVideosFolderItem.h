// One folder tile of the local videos: the folder's name, its video count ("video_count_format")
// and the thumbnail of its first video when that one has metadata with a thumbnail path (looked at
// only when the tile is bound). Unbind stops a thumbnail still loading and puts the default picture
// back, so a recycled tile never shows another folder's picture. A click invokes the action set by
// OpenFolder. Scene component, main thread only.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/async/RoutineHandle.h"
#include "engine/kernel/Component.h"
#include "engine/kernel/Object.h"
#include "engine/render/Texture.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/Text.h"
#include "ui/widgets/VRButton.h"

namespace corvalin {

class LocalVideoFileInfo;

class LocalVideosFolderItem : public engine::Component {
public:
    struct SceneValues {
        VRButton* vrButton = nullptr;
        engine::ui::RawImage* thumbnail = nullptr;
        engine::ui::Text* nameText = nullptr;
        engine::ui::Text* count = nullptr;
        std::shared_ptr<engine::Texture> defaultTexture;
    };

    LocalVideosFolderItem() = default;
    explicit LocalVideosFolderItem(const SceneValues& values);
    LocalVideosFolderItem(const LocalVideosFolderItem& other);

    void SetName(const std::string& name);
    void SetFolder(const std::vector<std::shared_ptr<LocalVideoFileInfo>>& files);
    // Replaces every code listener of the tile's click with `action`.
    void SetOpenFolder(std::function<void()> action);
    void Unbind();

    std::string Name() const;
    std::string Count() const;
    const std::string& thumbnailUrl() const { return _thumnailUrl; }
    bool hasThumbnail() const { return _hasThumbnail; }
    engine::ui::RawImage* thumbnail() const { return _thumbnail.get(); }
    const std::shared_ptr<engine::Texture>& defaultTexture() const { return _defaultTexture; }
    VRButton* vrButton() const { return _vrButton.get(); }

    void RemapReferences(const engine::CloneMap& map) override;

private:
    void StopThumbnail();

    engine::Ref<VRButton> _vrButton;
    engine::Ref<engine::ui::RawImage> _thumbnail;
    engine::Ref<engine::ui::Text> _nameText;
    engine::Ref<engine::ui::Text> _count;
    std::shared_ptr<engine::Texture> _defaultTexture;
    std::string _thumnailUrl;  // the "file://" address asked for
    bool _hasThumbnail = false;
    engine::RoutineHandle _thumbnailLoad;
};

}  // namespace corvalin

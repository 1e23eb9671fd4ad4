// One entry of the applications lists: the application's title, its icon (read from the phone's
// file system) and a marker that shows whether it is in the user's VR list. Clicks arrive through
// the button's click event, which the list binds. Scene component, main thread only.
#pragma once

#include <memory>
#include <string>

#include "engine/kernel/Object.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/Text.h"
#include "ui/widgets/VRButton.h"

namespace corvalin {

class AppItemView : public VRButton {
public:
    struct SceneValues {
        engine::ui::Text* titleText = nullptr;
        engine::ui::RawImage* iconImage = nullptr;
        engine::ui::Image* addedImage = nullptr;
        std::shared_ptr<engine::Sprite> addedSprite;
        std::shared_ptr<engine::Sprite> notAddedSprite;
    };

    AppItemView() = default;
    explicit AppItemView(const SceneValues& values);
    AppItemView(const AppItemView& other) = default;

    void SetTitle(const std::string& title);
    std::string Title() const;
    // Loads the picture at "file://" + path into the icon. An icon that cannot be loaded leaves the
    // image as it was (the failure is logged); a load that ends after the entry was bound to another
    // path is dropped.
    void SetIconPath(const std::string& path);
    const std::string& IconPath() const { return _iconPath; }
    // Shows the marker with the added or the not-added picture.
    void SetAdded(bool added);
    bool Added() const { return _added; }

    engine::ui::RawImage* iconImage() const { return _iconImage.get(); }
    engine::ui::Image* addedImage() const { return _addedImage.get(); }

    void RemapReferences(const engine::CloneMap& map) override;

private:
    engine::Ref<engine::ui::Text> _titleText;
    engine::Ref<engine::ui::RawImage> _iconImage;
    engine::Ref<engine::ui::Image> _addedImage;
    std::shared_ptr<engine::Sprite> _addedSprite;
    std::shared_ptr<engine::Sprite> _notAddedSprite;
    std::string _iconPath;
    bool _added = false;
};

}  // namespace corvalin

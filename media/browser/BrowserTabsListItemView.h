// One row of the browser's tab list: the tab's thumbnail, title and address, an enter button and a
// close button. A thumbnail is shown only when the tab holds exactly 320 x 200 RGB bytes (stored as
// they stand, first row at the texture's first row); otherwise the avatar placeholder stands in.
// The row owns the texture it made and destroys it when it is filled again or cleared. A private
// tab's (a web login's) address is shown without its query. Scene component, main thread only.
#pragma once

#include <memory>

#include "engine/kernel/Component.h"
#include "engine/kernel/Object.h"
#include "engine/render/Texture2D.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/Text.h"
#include "media/browser/IBrowserTabsListView.h"
#include "media/browser/TabInfo.h"
#include "ui/widgets/VRButton.h"

namespace corvalin {

class BrowserTabsListItemView : public engine::Component {
public:
    struct SceneValues {
        engine::ui::RawImage* thumbnailImage = nullptr;
        engine::ui::Text* titleTextElement = nullptr;
        engine::ui::Text* urlTextElement = nullptr;
        VRButton* enterButton = nullptr;
        VRButton* closeButton = nullptr;
    };

    BrowserTabsListItemView() = default;
    explicit BrowserTabsListItemView(const SceneValues& values);
    // A copy shows nothing and owns no texture.
    BrowserTabsListItemView(const BrowserTabsListItemView& other);
    ~BrowserTabsListItemView() override;

    // Shows the tab; the buttons' only listeners call `open` and `close` with it.
    void Fill(const std::shared_ptr<TabInfo>& info, const IBrowserTabsListView::TabAction& open,
              const IBrowserTabsListView::TabAction& close);
    // No tab, no listeners, no thumbnail of its own.
    void Clear();

    const std::shared_ptr<TabInfo>& TabInformation() const { return _tabInformation; }
    engine::ui::RawImage* thumbnailImage() const { return _thumbnailImage.get(); }
    engine::ui::Text* titleText() const { return _titleTextElement.get(); }
    engine::ui::Text* urlText() const { return _urlTextElement.get(); }
    VRButton* enterButton() const { return _enterButton.get(); }
    VRButton* closeButton() const { return _closeButton.get(); }

    void OnDestroy() override { ReleaseThumbnail(); }
    void RemapReferences(const engine::CloneMap& map) override;

private:
    void ReleaseThumbnail();

    engine::Ref<engine::ui::RawImage> _thumbnailImage;
    engine::Ref<engine::ui::Text> _titleTextElement;
    engine::Ref<engine::ui::Text> _urlTextElement;
    engine::Ref<VRButton> _enterButton;
    engine::Ref<VRButton> _closeButton;
    std::shared_ptr<TabInfo> _tabInformation;
    std::shared_ptr<engine::Texture2D> _thumbnail;
};

}  // namespace corvalin

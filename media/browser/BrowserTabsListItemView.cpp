/*
 * Shows one tab in a row and passes the row's clicks on with that tab. Fill starts with Clear, so
 * a pooled row can be used for one tab after another without old listeners or textures piling up.
 * The texture made from a tab's bytes is the row's own and is destroyed on refilling, clearing or
 * destruction, while the placeholder is shared and left alone.
 */
#include "media/browser/BrowserTabsListItemView.h"

#include "media/browser/BrowserAddress.h"
#include "ui/widgets/LoadingImages.h"

namespace corvalin {

BrowserTabsListItemView::BrowserTabsListItemView(const SceneValues& values)
    : _thumbnailImage(values.thumbnailImage),
      _titleTextElement(values.titleTextElement),
      _urlTextElement(values.urlTextElement),
      _enterButton(values.enterButton),
      _closeButton(values.closeButton) {}

// The texture and the tab are left out on purpose: two rows holding the same texture would each
// destroy it.
BrowserTabsListItemView::BrowserTabsListItemView(const BrowserTabsListItemView& other)
    : engine::Component(other),
      _thumbnailImage(other._thumbnailImage),
      _titleTextElement(other._titleTextElement),
      _urlTextElement(other._urlTextElement),
      _enterButton(other._enterButton),
      _closeButton(other._closeButton) {}

BrowserTabsListItemView::~BrowserTabsListItemView() = default;

void BrowserTabsListItemView::RemapReferences(const engine::CloneMap& map) {
    map.Remap(_thumbnailImage);
    map.Remap(_titleTextElement);
    map.Remap(_urlTextElement);
    map.Remap(_enterButton);
    map.Remap(_closeButton);
}

void BrowserTabsListItemView::ReleaseThumbnail() {
    if (!_thumbnail) return;
    // The image is emptied only if it still shows this row's texture, so a picture set by someone
    // else stays. It has to happen before the destruction, or the image would go on pointing at a
    // destroyed texture.
    if (_thumbnailImage && _thumbnailImage->texture() == _thumbnail) _thumbnailImage->SetTexture(nullptr);
    engine::Object::Destroy(_thumbnail.get());
    _thumbnail.reset();
}

void BrowserTabsListItemView::Fill(const std::shared_ptr<TabInfo>& info, const IBrowserTabsListView::TabAction& open,
                                   const IBrowserTabsListView::TabAction& close) {
    Clear();
    _tabInformation = info;
    if (_enterButton) {
        // The listener keeps its own copies of the callback and the tab. The tab therefore lives
        // at least until the listeners are removed, and a callback set on the list later reaches
        // this row only when it is filled again.
        _enterButton->OnButtonClick.AddListener([open, info] {
            if (open) open(info);
        });
    }
    if (_closeButton) {
        _closeButton->OnButtonClick.AddListener([close, info] {
            if (close) close(info);
        });
    }
    if (_thumbnailImage) {
        // Set first, so the row has a picture when the tab has no usable bytes.
        _thumbnailImage->SetTexture(LoadingImages::AvatarSprite());
        // The size must match exactly: 320 x 200 pixels at 3 bytes make 192000, and an empty or
        // shorter buffer keeps the placeholder.
        if (info && info->ThumbBytes.size() == TabInfo::THUMB_BYTES) {
            _thumbnail = engine::Texture2D::Create(TabInfo::THUMB_WIDTH, TabInfo::THUMB_HEIGHT,
                                                   engine::TextureFormat::RGB24, false);
            _thumbnail->LoadRawTextureData(info->ThumbBytes);
            _thumbnail->Apply();
            _thumbnailImage->SetTexture(_thumbnail);
        }
    }
    if (!info) return;
    if (_titleTextElement) _titleTextElement->SetText(info->Title);
    if (_urlTextElement) _urlTextElement->SetText(info->Private ? BrowserAddress::WithoutQuery(info->Url) : info->Url);
}

void BrowserTabsListItemView::Clear() {
    _tabInformation.reset();
    if (_enterButton) _enterButton->OnButtonClick.RemoveAllListeners();
    if (_closeButton) _closeButton->OnButtonClick.RemoveAllListeners();
    ReleaseThumbnail();
}

}  // namespace corvalin

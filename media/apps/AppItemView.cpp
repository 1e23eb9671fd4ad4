/*
 * Shows one application's title, icon and list marker, tolerating scene references that are unset.
 * Title and marker change at once, while the icon arrives later from an asynchronous load.
 */
#include "media/apps/AppItemView.h"

#include "core/async/AppLog.h"
#include "core/util/TextureExtensions.h"
#include "engine/kernel/Exceptions.h"
#include "engine/kernel/GameObject.h"

namespace corvalin {

AppItemView::AppItemView(const SceneValues& values)
    : _titleText(values.titleText),
      _iconImage(values.iconImage),
      _addedImage(values.addedImage),
      _addedSprite(values.addedSprite),
      _notAddedSprite(values.notAddedSprite) {}

// Points a cloned entry at its own widgets; the sprites are left out because copies share them.
void AppItemView::RemapReferences(const engine::CloneMap& map) {
    VRButton::RemapReferences(map);
    map.Remap(_titleText);
    map.Remap(_iconImage);
    map.Remap(_addedImage);
}

void AppItemView::SetTitle(const std::string& title) {
    if (_titleText) _titleText->SetText(title);
}

std::string AppItemView::Title() const { return _titleText ? _titleText->text() : std::string(); }

void AppItemView::SetIconPath(const std::string& path) {
    _iconPath = path;
    // Lets the callback notice that the entry was destroyed during the load.
    engine::Ref<AppItemView> self(this);
    TextureExtensions::LoadLocalTexture(path, true, true)
        .Then([self, path](const TextureExtensions::TexturePtr& texture) {
            // If path A is still loading when B is set, A's late texture fails this comparison and
            // cannot replace B's.
            if (self && self->_iconPath == path && self->_iconImage) self->_iconImage->SetTexture(texture);
        })
        .Catch([](const std::exception_ptr& error) {
            AppLog::e(TextureExtensions::TAG, engine::Clip(engine::Message(error)));
        });
}

void AppItemView::SetAdded(bool added) {
    // Stored first, so Added answers correctly even without a marker image.
    _added = added;
    if (!_addedImage) return;
    _addedImage->gameObject()->SetActive(true);
    _addedImage->SetSprite(added ? _addedSprite : _notAddedSprite);
}

}  // namespace corvalin

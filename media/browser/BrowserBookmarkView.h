// One entry of the browser's bookmark carousel: a picture, a title, an address and a button, on an
// offsetter object that the carousel moves up and down. Scene component, main thread only.
#pragma once

#include "engine/kernel/Component.h"
#include "engine/kernel/Object.h"
#include "engine/kernel/Transform.h"
#include "media/browser/IBrowserBookmarkView.h"

namespace corvalin {

class BrowserBookmarkView : public engine::Component, public IBrowserBookmarkView {
public:
    // The parts as the scene hands them over. Each may stay null: the accessors then return null,
    // which callers have to check before use.
    struct SceneValues {
        engine::Transform* offsetterTransform = nullptr;
        engine::ui::RawImage* thumbImg = nullptr;
        engine::ui::Text* titleText = nullptr;
        engine::ui::Text* urlText = nullptr;
        VRButton* navButton = nullptr;
    };

    BrowserBookmarkView() = default;
    explicit BrowserBookmarkView(const SceneValues& values)
        : _offsetterTransform(values.offsetterTransform),
          _thumbImg(values.thumbImg),
          _titleText(values.titleText),
          _urlText(values.urlText),
          _navButton(values.navButton) {}
    // A copy first points at the same scene parts as its source; RemapReferences is what moves it
    // to the parts of its own clone.
    BrowserBookmarkView(const BrowserBookmarkView& other)
        : engine::Component(other),
          IBrowserBookmarkView(other),
          _offsetterTransform(other._offsetterTransform),
          _thumbImg(other._thumbImg),
          _titleText(other._titleText),
          _urlText(other._urlText),
          _navButton(other._navButton) {}

    engine::ui::RawImage* ThumbImg() const override { return _thumbImg.get(); }
    engine::ui::Text* TitleText() const override { return _titleText.get(); }
    engine::ui::Text* UrlText() const override { return _urlText.get(); }
    VRButton* NavButton() const override { return _navButton.get(); }
    // Without an offsetter: 0, and setting changes nothing.
    float Offset() const override { return _offsetterTransform ? _offsetterTransform->localPosition().y : 0.0f; }
    // Only the height changes: the position is read, its y replaced and the whole written back, so
    // x and z keep the values set in the scene. An offset of 7.5 on (1, 2, 3) gives (1, 7.5, 3).
    void SetOffset(float offset) override {
        if (!_offsetterTransform) return;
        engine::Vector3 position = _offsetterTransform->localPosition();
        position.y = offset;
        _offsetterTransform->SetLocalPosition(position);
    }

    // Each reference field has to be listed here. One left out would keep pointing at the source's
    // part, and binding the clone would then change the picture or text of the original entry.
    void RemapReferences(const engine::CloneMap& map) override {
        map.Remap(_offsetterTransform);
        map.Remap(_thumbImg);
        map.Remap(_titleText);
        map.Remap(_urlText);
        map.Remap(_navButton);
    }

private:
    // Held as engine references, not owned: this entry never deletes the parts it points to.
    engine::Ref<engine::Transform> _offsetterTransform;
    engine::Ref<engine::ui::RawImage> _thumbImg;
    engine::Ref<engine::ui::Text> _titleText;
    engine::Ref<engine::ui::Text> _urlText;
    engine::Ref<VRButton> _navButton;
};

}  // namespace corvalin

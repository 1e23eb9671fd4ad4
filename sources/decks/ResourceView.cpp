/*
 * Fills one resource card and decides what its button does. Init may run again on the same card
 * for another resource, so it replaces the button's listeners and numbers each binding to tell
 * late picture replies apart. The resource's type and data choose the mode: video cards play, the
 * rest try to open an article. Clear only hides the card; the resource stays until the next Init.
 */
#include "sources/decks/ResourceView.h"

#include "core/async/AppLog.h"
#include "core/util/NumericExtension.h"
#include "engine/kernel/Exceptions.h"
#include "engine/kernel/GameObject.h"
#include "engine/render/Texture2D.h"
#include "sources/items/RemoteVideoItemDescription.h"
#include "ui/widgets/ViewExtensions.h"

namespace corvalin {

ResourceView::ResourceView(const SceneValues& values)
    : _title(values.title),
      _duration(values.duration),
      _viewCount(values.viewCount),
      _picture(values.picture),
      _playButton(values.playButton) {}

// Copies the scene references only; the bound resource and the binding number are not taken over.
ResourceView::ResourceView(const ResourceView& other)
    : InjectedBehaviour(other),
      _title(other._title),
      _duration(other._duration),
      _viewCount(other._viewCount),
      _picture(other._picture),
      _playButton(other._playButton) {}

void ResourceView::Init(const std::shared_ptr<Resource>& resource) {
    gameObject()->SetActive(true);
    _resource = resource;
    // Each load remembers its number. If the card is bound as 1 and then as 2, the reply to load 1
    // finds 2 here and leaves the picture's colour alone.
    const std::uint64_t binding = ++_binding;
    if (_title) _title->SetText(resource ? resource->title.value_or("") : "");
    // A missing resource or missing stats shows 0 views.
    const std::int32_t views = resource && resource->stats ? resource->stats->viewCount : 0;
    if (_viewCount) _viewCount->SetText(std::to_string(views));

    const std::string preview = resource ? resource->previewUrl.value_or("") : "";
    if (_picture) {
        // Only http(s) previews are fetched; any other address (a bare path from a list) shows none.
        if (!ViewExtensions::IsHttpAddress(preview)) {
            // Replaces whatever picture an earlier binding left on the card.
            _picture->SetColor(DefaultColor);
            _picture->SetTexture(engine::Texture2D::blackTexture());
        } else {
            // The card or its picture may be destroyed while the image loads, so the reply checks
            // both before it touches them.
            engine::Ref<ResourceView> self(this);
            engine::Ref<engine::ui::RawImage> picture(_picture.get());
            ViewExtensions::LoadImage(this, preview, _picture.get())
                .Done(
                    [self, picture, binding] {
                        if (self && picture && self->_binding == binding) picture->SetColor(engine::Color::white());
                    },
                    [](const std::exception_ptr& error) { AppLog::e(TAG, engine::Clip(engine::Message(error))); });
        }
    }

    // The type text and the actual class of the data must both say video. A resource marked
    // "video" with other data, or with none, falls to article mode.
    auto* video = resource && resource->type == "video"
                      ? dynamic_cast<Data::V4::Generated::VideoResourceData*>(resource->data.get())
                      : nullptr;
    if (video) {
        if (_duration) _duration->SetText(NumericExtension::ToTimeFormat(video->durationMs));
        SetMode(Mode::Video);
    } else {
        SetMode(Mode::Article);
    }
    if (_playButton) {
        engine::Ref<ResourceView> self(this);
        // Without the removal, a card bound three times would answer one click three times. The
        // new listeners read _resource when clicked, so they act on the current binding.
        _playButton->SetTrueClick.RemoveAllListeners();
        _playButton->SetFalseClick.RemoveAllListeners();
        _playButton->SetTrueClick.AddListener([self] {
            if (self) self->Play();
        });
        _playButton->SetFalseClick.AddListener([self] {
            if (self) self->OpenArticle();
        });
    }
}

void ResourceView::Play() {
    if (!_resource || !_navigation) return;
    _navigation->OpenVideoPlayerWindow(std::make_shared<RemoteVideoItemDescription>(*_resource));
}

void ResourceView::OpenArticle() {
    // Article mode also covers resources that are neither video nor article; for those the cast
    // gives null and the click does nothing.
    auto* article = _resource ? dynamic_cast<Data::V4::Generated::ArticleResourceData*>(_resource->data.get()) : nullptr;
    if (!article || !_navigation) return;
    const std::string url = article->url.value_or("");
    if (!ViewExtensions::IsHttpAddress(url)) {
        AppLog::w(TAG, "not opening an article that is not at an http(s) address: " + engine::Clip(url));
        return;
    }
    BrowserComponentParams params;
    params.OpenInNewTab = false;
    params.ShowLoadingPlaneOnOpenUrl = true;
    _navigation->OpenBrowserWindow(url, params);
}

void ResourceView::Clear() { gameObject()->SetActive(false); }

void ResourceView::SetMode(Mode mode) {
    // The condition picks the click event: true leads to Play, false to OpenArticle.
    if (_playButton) _playButton->SetCondition(mode == Mode::Video);
}

void ResourceView::RemapReferences(const engine::CloneMap& map) {
    map.Remap(_title);
    map.Remap(_duration);
    map.Remap(_viewCount);
    map.Remap(_picture);
    map.Remap(_playButton);
}

}  // namespace corvalin

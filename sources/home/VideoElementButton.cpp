/*
 * Fills a pooled tile from one video item and loads its preview picture asynchronously. Init and
 * Unbind both go through StopLoading and then ShowPlaceholder, so the download held in _loading is
 * stopped before the picture is reset. Init starts a new download only after that, which leaves
 * one handle to look after.
 */
#include "sources/home/VideoElementButton.h"

#include <algorithm>
#include <cctype>
#include <string_view>

#include "core/async/AsyncManager.h"
#include "core/util/NumericExtension.h"
#include "core/util/TextureExtensions.h"
#include "engine/kernel/GameObject.h"
#include "sources/items/RemoteVideoItemDescription.h"
#include "ui/l10n/LocalisationProvider.h"
#include "ui/widgets/LoadingImages.h"

namespace corvalin {

VideoElementButton::VideoElementButton(const SceneValues& values)
    : _pictureImage(values.pictureImage),
      _titleText(values.titleText),
      _infoText(values.infoText),
      _timeText(values.timeText) {}

// _url and _loading are left at their defaults: with a shared handle the copy could cancel the
// original tile's download.
VideoElementButton::VideoElementButton(const VideoElementButton& other)
    : VRButton(other),
      _pictureImage(other._pictureImage),
      _titleText(other._titleText),
      _infoText(other._infoText),
      _timeText(other._timeText) {}

void VideoElementButton::RemapReferences(const engine::CloneMap& map) {
    VRButton::RemapReferences(map);
    map.Remap(_pictureImage);
    map.Remap(_titleText);
    map.Remap(_infoText);
    map.Remap(_timeText);
}

bool VideoElementButton::IsRemoteAddress(const std::string& url) {
    auto startsWith = [&url](std::string_view scheme) {
        return url.size() > scheme.size() &&
               std::equal(scheme.begin(), scheme.end(), url.begin(), [](char a, char b) {
                   return a == std::tolower(static_cast<unsigned char>(b));
               });
    };
    return startsWith("http://") || startsWith("https://");
}

void VideoElementButton::Init(const RemoteVideoItemDescription& item) {
    StopLoading();
    ShowPlaceholder();
    _url = item.icon;
    // Quotes go before the scheme check, because an address wrapped in them would fail it and keep
    // the placeholder.
    _url.erase(std::remove(_url.begin(), _url.end(), '"'), _url.end());
    // Preview addresses come from servers: only a web address is downloaded, never a local file.
    if (!item.icon.empty() && IsRemoteAddress(_url) && _pictureImage) {
        _loading = TextureExtensions::GoodOldLoadTexture(_pictureImage.get(), _url);
    }
    if (_titleText) _titleText->SetText(item.title);
    if (_timeText) {
        const std::string time = NumericExtension::ToTimeFormat(item.duration);
        _timeText->SetText(time);
        // Set both ways, as a recycled tile may have had its label hidden for an earlier item.
        _timeText->gameObject()->SetActive(time != "00:00");
    }
    if (_infoText) {
        _infoText->SetText(LocalisationProvider::GetFormatted(
            "video_element_info", {std::to_string(item.viewCount), std::to_string(item.totalConnectionCount)}));
    }
}

void VideoElementButton::Unbind() {
    StopLoading();
    ShowPlaceholder();
}

void VideoElementButton::ShowPlaceholder() {
    if (_pictureImage) _pictureImage->SetTexture(LoadingImages::AvatarSprite());
}

void VideoElementButton::StopLoading() {
    if (_loading && !_loading.isDone()) AsyncManager::CancelRoutine(_loading);
    _loading = {};
}

}  // namespace corvalin

/*
 * Binds reactions to rows and keeps, per row, the picture's address and the running load, because
 * Unbind needs both: the address to hand the texture back to the cache and the handle to stop the
 * routine. Unbind must run before a row is bound again, otherwise the new entries overwrite the
 * old ones and click listeners add up.
 */
#include "social/profile/ProfileSectionReactionsAdapter.h"

#include "core/async/AsyncManager.h"
#include "core/util/TextureExtensions.h"
#include "social/profile/ProfileSectionLinks.h"
#include "sources/items/RemoteVideoItemDescription.h"
#include "ui/widgets/LoadingImages.h"

namespace corvalin {

void ProfileSectionReactionsAdapter::Bind(UserReactionView* view, const UserReactionItem& element) {
    // The resource's description may be missing; the title and the icon address are then empty and
    // the row is still bound.
    const RemoteVideoItemDescription* description = element.VideoItemDescription.get();
    if (view->videoTitleText()) view->videoTitleText()->SetText(description ? description->title : std::string());
    if (view->videoThumbnail()) view->videoThumbnail()->SetTexture(LoadingImages::AvatarSprite());
    const std::string icon = description ? description->icon : std::string();
    // Stored even when empty or when the row has no thumbnail, so Unbind finds an address for each
    // bound row.
    _iconUrls[view] = icon;
    if (view->videoThumbnail()) _iconRoutines[view] = TextureExtensions::GoodOldLoadTexture(view->videoThumbnail(), icon);
    if (view->reactionImage()) {
        view->reactionImage()->SetSprite(_reactionSprites ? _reactionSprites->GetReactionSprite(element.Emoji) : nullptr);
    }
    if (!view->button()) return;
    std::shared_ptr<Navigation> navigation = _navigation.shared();
    // The listener copies the whole reaction, as the reference passed to Bind need not outlive the
    // call.
    view->button()->OnButtonClick.AddListener([navigation, element] {
        if (!navigation) return;
        if (element.IsVideo) {
            navigation->OpenVideoPlayerWindow(element.VideoItemDescription);
        } else {
            ProfileSectionLinks::OpenArticle(*navigation, element.ArticleUrl.value_or(""), TAG);
        }
    });
}

void ProfileSectionReactionsAdapter::Unbind(UserReactionView* view) {
    if (auto url = _iconUrls.find(view); url != _iconUrls.end()) {
        TextureExtensions::ReturnTextureToCache(url->second);
        _iconUrls.erase(url);
    }
    if (auto routine = _iconRoutines.find(view); routine != _iconRoutines.end()) {
        // A routine stopped with the pump (at the end of the run) is done already.
        if (!routine->second.isDone()) AsyncManager::CancelRoutine(routine->second);
        _iconRoutines.erase(routine);
    }
    if (view->button()) view->button()->OnButtonClick.RemoveAllListeners();
}

std::string ProfileSectionReactionsAdapter::IconUrlOf(UserReactionView* view) const {
    auto url = _iconUrls.find(view);
    return url == _iconUrls.end() ? std::string() : url->second;
}

}  // namespace corvalin

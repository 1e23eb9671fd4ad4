/*
 * Binds bookmarks to rows and keeps asynchronous pictures from landing on the wrong row by
 * recording which bookmark each row shows. Bind writes the record, the picture callback compares
 * against it, and Unbind erases it and drops the click listeners, so a row has to be unbound
 * before it is bound again.
 */
#include "social/profile/ProfileSectionBookmarksAdapter.h"

#include "core/async/AppLog.h"
#include "core/util/TextureExtensions.h"
#include "engine/kernel/Exceptions.h"
#include "social/profile/ProfileSectionLinks.h"
#include "sources/items/RemoteVideoItemDescription.h"
#include "ui/widgets/LoadingImages.h"

namespace corvalin {

void ProfileSectionBookmarksAdapter::Bind(UserBookmarkView* view, const std::shared_ptr<BookmarkItem>& element) {
    if (!element) return;
    if (view->videoTitleText()) view->videoTitleText()->SetText(element->Title);
    (*_shown)[view] = element.get();
    if (engine::ui::RawImage* thumbnail = view->videoThumbnail()) {
        thumbnail->SetTexture(LoadingImages::AvatarSprite());
        AppLog::d(TAG, "Bookmark picture " + engine::Clip(element->Icon));
        engine::Ref<UserBookmarkView> row(view);
        std::shared_ptr<Shown> shown = _shown;
        TextureExtensions::LoadTexture(element->Icon, true, true)
            .Then([row, shown, element](const TextureExtensions::TexturePtr& texture) {
                if (!row) return;
                // The callback holds the element, so the bookmark's address cannot be reused while
                // the load runs and comparing raw pointers is enough. If the row went from
                // bookmark A to B meanwhile, the record holds B and A's picture is dropped.
                auto showing = shown->find(row.get());
                if (showing == shown->end() || showing->second != element.get()) return;
                if (row->videoThumbnail()) row->videoThumbnail()->SetTexture(texture);
            })
            .Catch([](const std::exception_ptr& error) { AppLog::e(TAG, engine::Clip(engine::Message(error))); });
    }
    if (!view->button()) return;
    std::shared_ptr<Navigation> navigation = _navigation.shared();
    view->button()->OnButtonClick.AddListener([navigation, element] {
        if (!navigation) return;
        if (element->IsVideo()) {
            navigation->OpenVideoPlayerWindow(element->VideoItemDescription);
        } else {
            ProfileSectionLinks::OpenArticle(*navigation, element->URL, TAG);
        }
    });
}

void ProfileSectionBookmarksAdapter::Unbind(UserBookmarkView* view) {
    _shown->erase(view);
    if (view->button()) view->button()->OnButtonClick.RemoveAllListeners();
}

}  // namespace corvalin

/*
 * Fills a carousel with bookmarks fetched over the network and turns each into a picture, two
 * texts and a button that opens the browser window. LoadElements returns its promise at once and
 * settles it from the request's callbacks. Bind dresses a view for one item; Unbind has to run
 * before the same view is bound again, because Bind adds a button listener without removing an
 * earlier one.
 */
#include "media/browser/BrowserBookmarkListView.h"

#include "core/util/TextureExtensions.h"
#include "engine/kernel/Exceptions.h"
#include "media/browser/BrowserComponentParams.h"
#include "net/social/SocialApi.h"
#include "ui/navigation/Navigation.h"
#include "ui/widgets/LoadingImages.h"

namespace corvalin {

engine::Promise<> BrowserBookmarkListView::LoadElements(std::vector<std::shared_ptr<BookmarkItem>>& list) {
    if (!_socialApi) {
        return engine::Promise<>::Rejected(engine::InvalidOperationException("no social API to ask for the bookmarks"));
    }
    engine::Promise<> loaded;
    // The list belongs to this panel: nothing is written once it is gone.
    engine::Ref<BrowserBookmarkListView> self(this);
    auto* target = &list;
    _socialApi->RequestBookmarks(
        [self, target, loaded](const SocialApi::List<BookmarkItem>& bookmarks, int) {
            // Leaving here also leaves the promise unsettled: a waiter hears neither success nor
            // failure.
            if (!self) return;
            // Appends, so entries already in the caller's list stay in front.
            target->insert(target->end(), bookmarks.begin(), bookmarks.end());
            loaded.Resolve();
        },
        "", SORT, FILTER, -1, -1,
        [loaded](const std::string& failure) { loaded.Reject(engine::Exception(failure)); });
    return loaded;
}

void BrowserBookmarkListView::Bind(BrowserBookmarkView* view, const std::shared_ptr<BookmarkItem>& item) {
    if (!view || !item) return;
    if (engine::ui::RawImage* thumb = view->ThumbImg()) {
        // The placeholder goes in first, so a reused view does not show its previous picture while
        // the new one loads.
        thumb->SetTexture(LoadingImages::ArticleResource());
        TextureExtensions::GoodOldLoadTexture(thumb, item->Icon);
    }
    if (engine::ui::Text* title = view->TitleText()) title->SetText(item->Title);
    if (engine::ui::Text* url = view->UrlText()) url->SetText(item->URL);
    if (VRButton* button = view->NavButton()) {
        std::shared_ptr<Navigation> navigation = _navigation.shared();
        // The address is copied into the listener, which therefore does not depend on the item
        // staying alive or unchanged.
        button->OnButtonClick.AddListener([navigation, address = item->URL] {
            if (!navigation) return;
            BrowserComponentParams params;
            params.OpenInNewTab = false;
            params.ShowLoadingPlaneOnOpenUrl = true;
            navigation->OpenBrowserWindow(address, std::move(params));
        });
    }
}

void BrowserBookmarkListView::Unbind(BrowserBookmarkView* view) {
    if (!view) return;
    if (engine::ui::RawImage* thumb = view->ThumbImg()) thumb->SetTexture(LoadingImages::ArticleResource());
    if (engine::ui::Text* title = view->TitleText()) title->SetText("");
    if (engine::ui::Text* url = view->UrlText()) url->SetText("");
    // Clears the button completely, including listeners added by anyone other than Bind.
    if (VRButton* button = view->NavButton()) button->OnButtonClick.RemoveAllListeners();
}

void BrowserBookmarkListView::Animate(BrowserBookmarkView* view, float a) {
    // With a spacing of 15, an `a` of -0.5 puts the entry at -7.5.
    if (view) view->SetOffset(_spacing * a);
}

}  // namespace corvalin

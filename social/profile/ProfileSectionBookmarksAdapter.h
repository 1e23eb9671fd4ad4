// Fills a row of the profile's bookmarks tab from one bookmark: its title and picture, and a click
// that plays the video or opens the page in the browser. A picture that arrives after the row was
// given another bookmark (or let go) is dropped. Made by the list on its first enable; main thread
// only.
#pragma once

#include <memory>
#include <unordered_map>

#include "core/di/Inject.h"
#include "core/di/Injected.h"
#include "net/records/BookmarkItem.h"
#include "social/lists/ISocialMenuAdapter.h"
#include "social/profile/UserBookmarkView.h"
#include "ui/navigation/Navigation.h"

namespace corvalin {

class ProfileSectionBookmarksAdapter : public Injected,
                                       public ISocialMenuAdapter<UserBookmarkView, std::shared_ptr<BookmarkItem>> {
public:
    static constexpr const char* TAG = "ProfileSectionBookmarksAdapter";

    void Bind(UserBookmarkView* view, const std::shared_ptr<BookmarkItem>& element) override;
    void Unbind(UserBookmarkView* view) override;

private:
    // Which bookmark each bound row shows; shared with the picture loads still running.
    using Shown = std::unordered_map<const UserBookmarkView*, const BookmarkItem*>;

    Inject<Navigation> _navigation{this};
    std::shared_ptr<Shown> _shown = std::make_shared<Shown>();
};

}  // namespace corvalin

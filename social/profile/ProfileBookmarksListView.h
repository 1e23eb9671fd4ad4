// The profile's bookmarks tab: the own bookmarked videos or articles (the two-tab row above it
// switches), newest first, nine a page. Every enable starts on videos; switching the kind reloads
// the page the list is on. An empty page fails with "Nothing to show", which the error display
// shows. Scene component, main thread only.
#pragma once

#include <memory>
#include <string>

#include "net/records/BookmarkItem.h"
#include "social/profile/ProfileSectionList.h"
#include "social/profile/UserBookmarkView.h"

namespace corvalin {

class ProfileBookmarksListView : public ProfileSectionList<UserBookmarkView, std::shared_ptr<BookmarkItem>> {
public:
    static constexpr const char* VIDEO_FILTER = "type:video";
    static constexpr const char* TEXT_FILTER = "type:text";
    static constexpr const char* SORT = "-created";
    static constexpr const char* NOTHING_TO_SHOW = "Nothing to show";

    ProfileBookmarksListView() = default;
    explicit ProfileBookmarksListView(const SceneValues& values) : ProfileSectionList(values) {}
    ProfileBookmarksListView(const ProfileBookmarksListView& other) : ProfileSectionList(other) {}

    // Goes back to page 0 and activates the list, which loads it.
    void Show() { ShowFromFirstPage(); }
    // Videos (true) or articles, then reloads the current page with the new filter.
    void SetVideoType(bool isVideo);

    const std::string& filters() const { return _filters; }

    void OnEnable() override;

protected:
    std::unique_ptr<Adapter> CreateAdapter() override;
    engine::Promise<Page> LoadFromSocial(SocialApi* socialApi, int page, int perPage) override;
    int PerPage() const override { return 9; }

private:
    std::string _filters;
};

}  // namespace corvalin

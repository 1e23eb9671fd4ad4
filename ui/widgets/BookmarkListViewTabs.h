// The two-tab row of the profile's bookmarks section: the first tab lists video bookmarks, the
// other text bookmarks. Scene component, main thread only.
#pragma once

#include "social/profile/ProfileBookmarksListView.h"
#include "ui/widgets/Tabs.h"

namespace corvalin {

class BookmarkListViewTabs : public Tabs {
public:
    BookmarkListViewTabs() = default;
    BookmarkListViewTabs(std::vector<TabInfo> tabs, ProfileBookmarksListView* bookmarksListView,
                         engine::ui::Scrollbar* scrollbar = nullptr)
        : Tabs(std::move(tabs), scrollbar), _profileBookmarksListView(bookmarksListView) {}
    BookmarkListViewTabs(const BookmarkListViewTabs& other) = default;

    void SwitchActiveTab(std::size_t index) override {
        Tabs::SwitchActiveTab(index);
        if (_profileBookmarksListView) _profileBookmarksListView->SetVideoType(index == 0);
    }

    void RemapReferences(const engine::CloneMap& map) override {
        Tabs::RemapReferences(map);
        map.Remap(_profileBookmarksListView);
    }

private:
    engine::Ref<ProfileBookmarksListView> _profileBookmarksListView;
};

}  // namespace corvalin

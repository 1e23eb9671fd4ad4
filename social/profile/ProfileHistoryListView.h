// The profile's history tab: what the own account watched and read, newest first, six a page,
// whatever profile the window shows. An empty reply shows an empty page. Scene component, main
// thread only.
#pragma once

#include <memory>

#include "net/records/LogHistoryItem.h"
#include "social/profile/ProfileSectionList.h"
#include "social/profile/UserHistoryView.h"

namespace corvalin {

class ProfileHistoryListView : public ProfileSectionList<UserHistoryView, std::shared_ptr<LogHistoryItem>> {
public:
    static constexpr const char* SORT = "-created";
    static constexpr const char* FILTER = "user._id:$me";

    explicit ProfileHistoryListView(const SceneValues& values) : ProfileSectionList(values) {}
    ProfileHistoryListView(const ProfileHistoryListView& other) : ProfileSectionList(other) {}

    // Goes back to page 0 and activates the list, which loads it.
    void Show() { ShowFromFirstPage(); }

protected:
    std::unique_ptr<Adapter> CreateAdapter() override;
    engine::Promise<Page> LoadFromSocial(SocialApi* socialApi, int page, int perPage) override;
    int PerPage() const override { return 6; }
};

}  // namespace corvalin

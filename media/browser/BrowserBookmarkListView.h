// The carousel of the user's text bookmarks (articles and pages): on every enabling it asks the
// maker's API for them, newest first; an entry's button opens the browser window at its address
// under the loading plane, in the active tab. A failed request rejects the load with the failure
// text (the carousel logs it and stays hidden). Scene component, main thread only.
#pragma once

#include <memory>
#include <vector>

#include "core/di/Inject.h"
#include "media/browser/BrowserBookmarkView.h"
#include "net/records/BookmarkItem.h"
#include "net/social/SocialApi.h"
#include "ui/navigation/Navigation.h"
#include "ui/menus/ContinuousMenuRxView.h"

namespace corvalin {

class BrowserBookmarkListView : public ContinuousMenuRxView<BrowserBookmarkView, std::shared_ptr<BookmarkItem>> {
public:
    using Base = ContinuousMenuRxView<BrowserBookmarkView, std::shared_ptr<BookmarkItem>>;
    static constexpr const char* SORT = "-created";
    static constexpr const char* FILTER = "type:text";

    struct SceneValues : Base::SceneValues {
        float spacing = 15.0f;
        float animationSpeed = 0.5f;
    };

    BrowserBookmarkListView() : BrowserBookmarkListView(SceneValues{}) {}
    explicit BrowserBookmarkListView(const SceneValues& values)
        : Base(values), _spacing(values.spacing), _animationSpeed(values.animationSpeed) {}
    BrowserBookmarkListView(const BrowserBookmarkListView& other)
        : Base(other), _spacing(other._spacing), _animationSpeed(other._animationSpeed) {}

    engine::Promise<> LoadElements(std::vector<std::shared_ptr<BookmarkItem>>& list) override;
    void Bind(BrowserBookmarkView* view, const std::shared_ptr<BookmarkItem>& item) override;
    void Unbind(BrowserBookmarkView* view) override;
    void Animate(BrowserBookmarkView* view, float a) override;
    float AnimationSpeed() override { return _animationSpeed; }
    void Init() override {}

private:
    float _spacing = 15.0f;
    float _animationSpeed = 0.5f;
    Inject<SocialApi> _socialApi{this};
    Inject<Navigation> _navigation{this};
};

}  // namespace corvalin

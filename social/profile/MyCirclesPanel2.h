// The paged grid of the own circle of one kind: the whole circle is asked for once per load and paged
// here, PerPage a page, the pages counted from the reply alone; the grid fades out and in between
// pages. Without a session token it shows "You have to authorize to watch this content" and asks
// nothing; an empty circle shows "Nothing to show"; a failure its text (and an error line). Every
// login of the device account reloads the page shown. A click on a user opens that user's profile.
// Scene component, main thread only.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "core/di/Inject.h"
#include "engine/ui/CanvasGroup.h"
#include "net/login/ILoginManager.h"
#include "net/social/SocialApi.h"
#include "social/profile/CircleRequestKind.h"
#include "social/profile/ProfileButton.h"
#include "ui/menus/AbstractPaginatedMenu.h"
#include "ui/navigation/Navigation.h"

namespace corvalin {

class LoginEventListener;

class MyCirclesPanel2 : public AbstractPaginatedMenu<ProfileButton> {
public:
    static constexpr const char* TAG = "MyCirclesPanel2";
    static constexpr const char* NOT_AUTHORIZED = "You have to authorize to watch this content";
    static constexpr const char* NOTHING_TO_SHOW = "Nothing to show";

    struct SceneValues : AbstractPaginatedMenu<ProfileButton>::SceneValues {
        CircleRequestKind requestKind = CircleRequestKind::Buddies;
        engine::CanvasGroup* canvasGroup = nullptr;
        float animationDuration = 0.5f;
        std::int32_t perPage = 9;
    };

    explicit MyCirclesPanel2(const SceneValues& values);
    MyCirclesPanel2(const MyCirclesPanel2& other);

    int PerPage() const override { return _perPage; }
    int TotalPages() const override { return _totalPages; }
    void SetTotalPages(int totalPages) override { _totalPages = totalPages; }
    bool IsPaginationEmulated() const override { return true; }
    float AnimationDuration() const override { return _animationDuration; }

    const SocialApi::List<ProfileItem>& profileItems() const { return _profileItems; }
    CircleRequestKind requestKind() const { return _requestKind; }

    void Start() override;
    void RemapReferences(const engine::CloneMap& map) override;

protected:
    void AnimateBeforeLoad(float t) override;
    void AnimateAfterLoad(float t) override;
    void LoadPage(int page, const PageLoaded& onSuccess, const PageFailed& onFailure) override;
    bool CheckBoundaries(int id) const override;
    void Bind(ProfileButton* button, int id) override;
    void Unbind(ProfileButton* button) override;

private:
    CircleRequestKind _requestKind;
    engine::Ref<engine::CanvasGroup> _canvasGroup;
    float _animationDuration;
    std::int32_t _perPage;
    Inject<Navigation> _navigation{this};
    Inject<ILoginManager> _networkingManager{this};
    Inject<SocialApi> _socialApi{this};
    SocialApi::List<ProfileItem> _profileItems;
    int _totalPages = 0;
    std::shared_ptr<LoginEventListener> _loginListener;
};

}  // namespace corvalin

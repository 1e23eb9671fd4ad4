// The player's modal window after an online video has ended: the watched video's title (in double
// quotes) over its picture as the replay preview, the videos the maker's API recommends for it
// (RECOMMENDATIONS of them, six a page) and its comments (newest first, five a page), each list
// paged by its own dots. A recommended tile plays that video; Replay plays the watched one again;
// either, or Close, fades the window out and forgets the watched video. Its bottom row holds Back
// alone (the player window's Back replays the video, then closes this window).
//
// The tiles and rows come from pools of 10 under their panels; a page that arrives replaces every
// tile or row shown before. Request failures are logged and leave the lists as they were.
// Scene component, main thread only.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/di/Inject.h"
#include "core/di/InjectedBehaviour.h"
#include "engine/async/RoutineHandle.h"
#include "engine/kernel/Object.h"
#include "engine/kernel/Transform.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/Text.h"
#include "net/request/INetworkingManager.h"
#include "net/social/SocialApi.h"
#include "sources/home/VideoElementButton.h"
#include "sources/items/RemoteVideoItemDescription.h"
#include "social/comments/CommentItem.h"
#include "ui/menus/TemplatePool.h"
#include "ui/navigation/IModalViewWindow.h"
#include "ui/navigation/Navigation.h"
#include "ui/widgets/BottomPanel.h"
#include "ui/widgets/ModalView.h"
#include "ui/widgets/VRButton.h"
#include "ui/widgets/VRPages.h"

namespace corvalin {

class RecommendationsWindow : public InjectedBehaviour, public IModalViewWindow {
public:
    static constexpr const char* TAG = "RecommendationsWindow";
    static constexpr int RECOMMENDATIONS = 24;
    static constexpr const char* RECOMMENDATION_FIELDS = "score,title,icon,created_ts,metaTags,duration";
    static constexpr int RECOMMENDATIONS_PER_PAGE = 6;
    static constexpr const char* COMMENTS_SORT = "-created";
    static constexpr int COMMENTS_PER_PAGE = 5;
    static constexpr int POOL_SIZE = 10;

    struct SceneValues {
        VideoElementButton* videoItemTemplate = nullptr;
        CommentItem* commentItemTemplate = nullptr;
        engine::Transform* recommendationsContentPanel = nullptr;
        engine::Transform* commentsContentPanel = nullptr;
        engine::ui::Text* titleText = nullptr;
        engine::ui::RawImage* replayPreviewImage = nullptr;
        engine::Transform* bottomPanelTransform = nullptr;
        VRPages* recommendationPages = nullptr;
        VRPages* commentPages = nullptr;
        VRButton* replayButton = nullptr;
    };

    RecommendationsWindow() = default;
    explicit RecommendationsWindow(const SceneValues& values);
    RecommendationsWindow(const RecommendationsWindow& other);
    ~RecommendationsWindow() override;

    // Both lists start on their first page.
    void Open(std::shared_ptr<RemoteVideoItemDescription> item);
    void Close() override;
    void Replay();
    void RefreshRecommendations(int page);
    void RefreshComments(int page);
    engine::GameObject* SceneObject() override { return gameObject(); }

    // The watched video; null once a tile, Replay or Close has run.
    const std::shared_ptr<RemoteVideoItemDescription>& item() const { return _videoItemDescription; }
    std::vector<VideoElementButton*> currentActiveVideoItems() const;
    std::vector<CommentItem*> currentActiveCommentItems() const;
    engine::ui::Text* titleText() const { return _titleText.get(); }
    engine::ui::RawImage* replayPreviewImage() const { return _replayPreviewImage.get(); }
    VRPages* recommendationPages() const { return _recommendationPages.get(); }
    VRPages* commentPages() const { return _commentPages.get(); }
    const BottomPanel* bottomPanel() const { return _bottomPanel.get(); }

    void Awake() override;
    void RemapReferences(const engine::CloneMap& map) override;

private:
    void EnsurePools();
    void CloseModalView();

    Inject<Navigation> _navigation{this};
    Inject<SocialApi> _socialApi{this};
    Inject<INetworkingManager> _networkingManager{this};

    engine::Ref<VideoElementButton> _videoItemTemplate;
    engine::Ref<CommentItem> _commentItemTemplate;
    engine::Ref<engine::Transform> _recommendationsContentPanel;
    engine::Ref<engine::Transform> _commentsContentPanel;
    engine::Ref<engine::ui::Text> _titleText;
    engine::Ref<engine::ui::RawImage> _replayPreviewImage;
    engine::Ref<engine::Transform> _bottomPanelTransform;
    engine::Ref<VRPages> _recommendationPages;
    engine::Ref<VRPages> _commentPages;
    engine::Ref<VRButton> _replayButton;

    std::shared_ptr<RemoteVideoItemDescription> _videoItemDescription;
    std::unique_ptr<TemplatePool<VideoElementButton>> _videoItemsPool;
    std::unique_ptr<TemplatePool<CommentItem>> _commentItemsPool;
    std::vector<engine::Ref<VideoElementButton>> _currentActiveVideoItems;
    std::vector<engine::Ref<CommentItem>> _currentActiveCommentItems;
    // Each page load is numbered: only the latest one's reply is shown (pages turned quickly, or a
    // new video, leave replies on their way).
    std::uint64_t _recommendationsRequest = 0;
    std::uint64_t _commentsRequest = 0;
    engine::Ref<ModalView> _modalView;
    std::unique_ptr<BottomPanel> _bottomPanel;
    engine::RoutineHandle _previewLoading;
};

}  // namespace corvalin

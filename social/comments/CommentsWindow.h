// The player's modal window listing the comments of the current online video, newest first, five a
// page fetched page by page from the server, with page dots and a bottom row holding only Back (the
// navigator's Back, which closes the player's modal windows first). Turning to a later page slides
// the old page out to the left while it fades and brings the new one in from the right; an earlier
// page does the mirror image. Each Open starts at the video's first page. Scene component, main
// thread only.
#pragma once

#include <memory>
#include <vector>

#include "core/di/Inject.h"
#include "engine/kernel/Object.h"
#include "engine/math/Vector3.h"
#include "engine/ui/CanvasGroup.h"
#include "net/social/SocialApi.h"
#include "social/comments/CommentItem.h"
#include "ui/menus/AbstractPaginatedMenu.h"
#include "ui/navigation/IModalViewWindow.h"
#include "ui/widgets/ModalView.h"

namespace corvalin {

class BottomPanel;
class CommentModel;
class RemoteVideoItemDescription;

class CommentsWindow : public AbstractPaginatedMenu<CommentItem>, public IModalViewWindow {
public:
    static constexpr const char* TAG = "CommentsWindow";
    static constexpr int PER_PAGE = 5;
    static constexpr const char* SORT = "-created";

    struct SceneValues : AbstractPaginatedMenu<CommentItem>::SceneValues {
        engine::CanvasGroup* canvasGroup = nullptr;  // faded and slid
        engine::Transform* bottomPanelTransform = nullptr;
        float animationDuration = 0.5f;
        float horizontalSlideAmount = 1.0f;
    };

    CommentsWindow() : CommentsWindow(SceneValues{}) {}
    explicit CommentsWindow(const SceneValues& values);
    CommentsWindow(const CommentsWindow& other);
    ~CommentsWindow() override;

    // The window under `parent`, inactive, with its modal fade: a column of five rows that fades
    // and slides, an inactive row template, page dots, the error display and the bottom row's anchor.
    static CommentsWindow* Build(engine::Transform* parent, std::shared_ptr<const ReactionSprites> reactionSprites);

    void Open(std::shared_ptr<RemoteVideoItemDescription> videoItemDescription);
    void Close() override;
    engine::GameObject* SceneObject() override { return gameObject(); }

    int PerPage() const override { return PER_PAGE; }
    int TotalPages() const override { return _totalPages; }
    void SetTotalPages(int totalPages) override { _totalPages = totalPages; }
    bool IsPaginationEmulated() const override { return false; }
    float AnimationDuration() const override { return _animationDuration; }

    const std::shared_ptr<RemoteVideoItemDescription>& videoItemDescription() const { return _videoItemDescription; }
    const std::vector<std::shared_ptr<CommentModel>>& comments() const { return _comments; }
    engine::CanvasGroup* canvasGroup() const { return _canvasGroup.get(); }
    const BottomPanel* bottomPanel() const { return _bottomPanel.get(); }
    engine::Vector3 normalPosition() const { return _normalPosition; }

    void Awake() override;
    void RemapReferences(const engine::CloneMap& map) override;

protected:
    void Init() override;
    void AnimateBeforeLoad(float animationTime) override;
    void AnimateAfterLoad(float animationTime) override;
    void LoadPage(int page, const PageLoaded& onSuccess, const PageFailed& onFailure) override;
    bool CheckBoundaries(int id) const override;
    void Bind(CommentItem* item, int id) override;
    void Unbind(CommentItem*) override {}

private:
    Inject<SocialApi> _socialApi{this};
    engine::Ref<engine::CanvasGroup> _canvasGroup;
    engine::Ref<engine::Transform> _bottomPanelTransform;
    float _animationDuration = 0.5f;
    float _horizontalSlideAmount = 1.0f;
    engine::Ref<engine::Transform> _canvasGroupTransform;
    engine::Vector3 _normalPosition;
    engine::Vector3 _positionAtLeft;
    engine::Vector3 _positionAtRight;
    std::shared_ptr<RemoteVideoItemDescription> _videoItemDescription;
    std::vector<std::shared_ptr<CommentModel>> _comments;
    int _totalPages = 0;
    engine::Ref<ModalView> _modalView;
    std::unique_ptr<BottomPanel> _bottomPanel;
};

}  // namespace corvalin

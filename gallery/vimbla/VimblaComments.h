// The comments of one comment point of the 360 view, scene object "VimblaCommentsWindow": 5 rows a
// page over the comments handed over when it opens (paging is local; "Nothing to show" for none).
// While open it stays at the camera's position and swings after the camera's horizontal gaze along
// _followingPowerCurve (angle / 180 to a Slerp factor; it moves only while the factor exceeds
// EPSILON), standing out along its forward by the view distance x _transitionScale. Scene component,
// main thread only.
#pragma once

#include <memory>
#include <vector>

#include "core/di/Inject.h"
#include "core/settings/IViewDistanceSettings.h"
#include "engine/anim/AnimationCurve.h"
#include "engine/kernel/Object.h"
#include "engine/ui/CanvasGroup.h"
#include "gallery/vimbla/VimblaCommentItem.h"
#include "ui/menus/AbstractPaginatedMenu.h"
#include "ui/navigation/IWindow.h"

namespace corvalin {

class BottomPanel;
class CommentInfo;

class VimblaComments : public AbstractPaginatedMenu<VimblaCommentItem>, public IWindow {
public:
    using Comments = std::vector<std::shared_ptr<CommentInfo>>;
    static constexpr int PER_PAGE = 5;
    static constexpr float EPSILON = 0.01f;
    static constexpr const char* NOTHING_TO_SHOW = "Nothing to show";

    struct SceneValues : AbstractPaginatedMenu<VimblaCommentItem>::SceneValues {
        float transitionScale = 0.1f;
        engine::CanvasGroup* canvasGroup = nullptr;
        engine::AnimationCurve followingPowerCurve;
        engine::Transform* bottomPanelTransform = nullptr;
    };

    VimblaComments() : VimblaComments(SceneValues{}) {}
    explicit VimblaComments(const SceneValues& values);
    VimblaComments(const VimblaComments& other);
    ~VimblaComments() override;

    // The window under `parent`, inactive: a column of 5 rows that fades, an inactive row template,
    // page dots, the error display, the bottom row's anchor and a follow curve that stays under
    // EPSILON for small angles and reaches 1 at 180 degrees.
    static VimblaComments* Build(engine::Transform* parent, const char* name = "VimblaCommentsWindow");

    void Open(const Comments& comments);
    const Comments& comments() const { return _comments; }
    int TotalCount() const { return static_cast<int>(_comments.size()); }

    int PerPage() const override { return PER_PAGE; }
    int TotalPages() const override;
    void SetTotalPages(int) override {}
    bool IsPaginationEmulated() const override { return true; }
    float AnimationDuration() const override { return 0.5f; }

    void Show() override {}
    void Hide() override {}
    void Close() override {}
    EnvironmentType Environment() override { return EnvironmentType::VimblaViewer; }

    // One step of the follow with the camera's transform (what Tick does each frame).
    void Follow(const engine::Transform& camera);

    void Awake() override;
    void RemapReferences(const engine::CloneMap& map) override;

protected:
    void AnimateBeforeLoad(float animationTime) override;
    void AnimateAfterLoad(float animationTime) override;
    void LoadPage(int page, const PageLoaded& onSuccess, const PageFailed& onFailure) override;
    bool CheckBoundaries(int id) const override;
    void Bind(VimblaCommentItem* item, int id) override;
    void Unbind(VimblaCommentItem* item) override;
    void Tick() override;

private:
    void SetAlpha(float alpha);

    Inject<IViewDistanceSettings> _viewDistanceSettings{this};
    float _transitionScale = 0.1f;
    engine::Ref<engine::CanvasGroup> _canvasGroup;
    engine::AnimationCurve _followingPowerCurve;
    engine::Ref<engine::Transform> _bottomPanelTransform;
    std::unique_ptr<BottomPanel> _bottomPanel;
    Comments _comments;
};

}  // namespace corvalin

// The comments strip of the player's control panel, for online videos: the video is cut into
// intervals of INTERVAL ms of playback; one marker per whole interval along the timeline (drawn,
// with the inactive sprite, where the interval has comments; the current one with the active
// sprite), and the first comment of the interval playing now, or the no-comments block. Its two
// buttons open the player's comments window and compose window.
//
// Show loads the timeline of the player's current video; once it has arrived, the strip waits for
// the video's length on its own promise timer (advanced only while the strip is enabled, so a wait
// pending while it is hidden resumes when it is shown) and then follows the playback interval by
// interval, a frame at a time. A reply for an earlier load (another video, or a reload since) is
// dropped. Hide stops following and keeps the timeline. Scene component, main thread only; the
// player and the player window outlive the strip's use of them.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "core/di/Inject.h"
#include "core/di/InjectedBehaviour.h"
#include "engine/async/PromiseTimer.h"
#include "engine/async/RoutineHandle.h"
#include "engine/kernel/Object.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/Text.h"
#include "media/player/IAppCommentsPanel.h"
#include "net/login/ILoginManager.h"
#include "net/social/SocialApi.h"
#include "social/reactions/ReactionSprites.h"
#include "ui/widgets/VRButton.h"

namespace corvalin {

class CommentModel;
class IVideoPlayer;
class RemoteVideoItemDescription;
class TimelineIntervalItem;
class VideoPlayerComponent;

class AppCommentsPanel : public InjectedBehaviour, public IAppCommentsPanel {
public:
    static constexpr const char* TAG = "AppCommentsPanel";
    static constexpr int INTERVAL = 10000;
    static constexpr const char* NOT_AUTHORIZED_TEXT = "You should be authorized to leave comment";
    static constexpr float NOT_AUTHORIZED_SECONDS = 1.5f;
    // Markers the built strip has: a video of up to this many whole intervals is marked whole.
    static constexpr int TIMELINE_ICONS = 12;

    struct SceneValues {
        engine::GameObject* commentsObject = nullptr;
        engine::GameObject* loadingCommentsObject = nullptr;
        engine::GameObject* noCommentsObject = nullptr;
        engine::ui::Text* nameText = nullptr;
        engine::ui::Text* dateText = nullptr;
        engine::ui::Text* commentText = nullptr;
        engine::ui::RawImage* avatar = nullptr;
        engine::ui::Image* reactionImage = nullptr;
        std::shared_ptr<const ReactionSprites> reactionSprites;
        VRButton* showCommentsButton = nullptr;
        VRButton* addCommentButton = nullptr;
        // Index = interval number.
        std::vector<engine::ui::Image*> timelineIcons;
        std::shared_ptr<engine::Sprite> timelineActiveIcon;
        std::shared_ptr<engine::Sprite> timelineInActiveIcon;
        VideoPlayerComponent* videoPlayerComponent = nullptr;
    };

    AppCommentsPanel() = default;
    explicit AppCommentsPanel(const SceneValues& values);
    AppCommentsPanel(const AppCommentsPanel& other);
    ~AppCommentsPanel() override;

    // The strip under `parent`, inactive, with `icons` markers, for the player window `window` (may
    // be null: the buttons then open nothing).
    static AppCommentsPanel* Build(engine::Transform* parent, VideoPlayerComponent* window,
                                   std::shared_ptr<const ReactionSprites> reactionSprites, int icons = TIMELINE_ICONS);

    // The caller shows the strip for online videos only.
    void Show(IVideoPlayer& player) override;
    void Hide() override;
    void ShowLoadComments() override;
    // (Re)loads the timeline of the current video.
    void RequestCommentsTimeline();

    void ShowCommentsButtonClick();
    // Without a provider login, the toast; else the player's compose window.
    void AddCommentButtonClick();

    // The interval playing now; 0 without a player.
    std::int32_t GetCurrentCommentTimestamp() const;

    const std::shared_ptr<RemoteVideoItemDescription>& videoItemDescription() const { return _videoItemDescription; }
    // The comment the comment block shows; null while another block is shown.
    const std::shared_ptr<CommentModel>& shownComment() const { return _shownComment; }
    bool isCommentsUpdate() const { return _isCommentsUpdate; }
    std::int32_t currentImageId() const { return _currentImageId; }
    engine::GameObject* commentsObject() const { return _commentsObject.get(); }
    engine::GameObject* loadingCommentsObject() const { return _loadingCommentsObject.get(); }
    engine::GameObject* noCommentsObject() const { return _noCommentsObject.get(); }
    engine::ui::Text* nameText() const { return _nameText.get(); }
    engine::ui::Text* dateText() const { return _dateText.get(); }
    engine::ui::Text* commentText() const { return _commentText.get(); }
    engine::ui::RawImage* avatar() const { return _avatar.get(); }
    engine::ui::Image* reactionImage() const { return _reactionImage.get(); }
    VRButton* showCommentsButton() const { return _showCommentsButton.get(); }
    VRButton* addCommentButton() const { return _addCommentButton.get(); }
    const std::vector<engine::Ref<engine::ui::Image>>& timelineIcons() const { return _timelineIcons; }
    const std::shared_ptr<engine::Sprite>& timelineActiveIcon() const { return _timelineActiveIcon; }
    const std::shared_ptr<engine::Sprite>& timelineInActiveIcon() const { return _timelineInActiveIcon; }

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    void OnDestroy() override;
    void RemapReferences(const engine::CloneMap& map) override;

private:
    // Exactly one of the three blocks shown.
    void ShowBlock(engine::GameObject* shown);
    void HideTimelineIcons();
    void ShowCommentIcons();
    void ActualizeCommentsState();
    void UpdateComment(std::int32_t number);
    void UpdateCommentsIconsState(std::int32_t num);
    void UpdateAvatar(const std::string& authorId);
    void StopAvatar();
    void OnTimeline(const std::vector<std::shared_ptr<TimelineIntervalItem>>& intervals);

    Inject<ILoginManager> _networkingManager{this};
    Inject<SocialApi> _socialApi{this};

    engine::Ref<engine::GameObject> _commentsObject;
    engine::Ref<engine::GameObject> _loadingCommentsObject;
    engine::Ref<engine::GameObject> _noCommentsObject;
    engine::Ref<engine::ui::Text> _nameText;
    engine::Ref<engine::ui::Text> _dateText;
    engine::Ref<engine::ui::Text> _commentText;
    engine::Ref<engine::ui::RawImage> _avatar;
    engine::Ref<engine::ui::Image> _reactionImage;
    std::shared_ptr<const ReactionSprites> _reactionSprites;
    engine::Ref<VRButton> _showCommentsButton;
    engine::Ref<VRButton> _addCommentButton;
    std::vector<engine::Ref<engine::ui::Image>> _timelineIcons;
    std::shared_ptr<engine::Sprite> _timelineActiveIcon;
    std::shared_ptr<engine::Sprite> _timelineInActiveIcon;
    engine::Ref<VideoPlayerComponent> _videoPlayerComponent;

    IVideoPlayer* _videoPlayer = nullptr;
    std::shared_ptr<RemoteVideoItemDescription> _videoItemDescription;
    std::unique_ptr<std::unordered_map<std::int32_t, std::shared_ptr<TimelineIntervalItem>>> _comments;
    engine::PromiseTimer _promiseTimer;
    bool _isCommentsUpdate = false;
    std::int32_t _currentCommentTimestamp = 0;
    std::int32_t _currentImageId = 0;
    std::shared_ptr<CommentModel> _shownComment;
    engine::RoutineHandle _avatarRoutine;
    // Counts the timeline loads: a reply or length wait of an earlier one changes nothing.
    std::uint64_t _load = 0;
    engine::EventToken _showToken = 0;
    engine::EventToken _addToken = 0;
};

}  // namespace corvalin

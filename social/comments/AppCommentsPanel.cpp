/*
 * Shows the first comment of the timeline interval being played. Show takes the player and its
 * remote description and asks the social API for the intervals; OnTimeline stores them by index in
 * _comments and waits for the video's length before the markers are laid out. Update turns the
 * playback time into an interval number and redraws only when that number changes. _load ties the
 * callbacks to the latest request, and _isCommentsUpdate switches the per-frame check. The wait is
 * also driven by Update, so it moves on only while the panel is updated.
 */
#include "social/comments/AppCommentsPanel.h"

#include <algorithm>

#include "core/async/AppLog.h"
#include "core/async/AsyncManager.h"
#include "core/util/TextureExtensions.h"
#include "engine/kernel/Exceptions.h"
#include "engine/kernel/GameObject.h"
#include "engine/kernel/Time.h"
#include "media/player/IVideoPlayback.h"
#include "media/player/IVideoPlayer.h"
#include "media/player/IVideoPlayerSession.h"
#include "media/player/VideoPlayerComponent.h"
#include "net/records/TimelineIntervalItem.h"
#include "net/request/Constants.h"
#include "social/comments/CommentModel.h"
#include "social/comments/CommentsLayout.h"
#include "social/profile/ProfileItem.h"
#include "sources/items/RemoteVideoItemDescription.h"
#include "ui/scenes/BottomButtonsBuilder.h"
#include "ui/widgets/Toast.h"

namespace corvalin {

namespace {

using engine::GameObject;

// The two square buttons take 0.6 of the width, which leaves 2.6 for the comment and the timeline.
constexpr float WIDTH = 3.2f;
constexpr float HEIGHT = 0.5f;
constexpr float BUTTON = 0.3f;
constexpr float ICON = 0.08f;

engine::ui::Text* CommentsLabel(const char* name, engine::Transform* parent, engine::Vector2 size, engine::Vector2 position,
                        const char* text = "") {
    return CommentsLayout::Label(name, parent, size, position, 0.1f, text);
}

VRButton* CommentsButton(const char* name, engine::Transform* parent, engine::Vector2 position) {
    return CommentsLayout::Button(name, parent, {BUTTON, BUTTON}, position, true);
}

void SetActive(const engine::Ref<GameObject>& object, bool active) {
    if (object) object->SetActive(active);
}

}  // namespace

AppCommentsPanel::AppCommentsPanel(const SceneValues& values)
    : _commentsObject(values.commentsObject),
      _loadingCommentsObject(values.loadingCommentsObject),
      _noCommentsObject(values.noCommentsObject),
      _nameText(values.nameText),
      _dateText(values.dateText),
      _commentText(values.commentText),
      _avatar(values.avatar),
      _reactionImage(values.reactionImage),
      _reactionSprites(values.reactionSprites),
      _showCommentsButton(values.showCommentsButton),
      _addCommentButton(values.addCommentButton),
      _timelineActiveIcon(values.timelineActiveIcon),
      _timelineInActiveIcon(values.timelineInActiveIcon),
      _videoPlayerComponent(values.videoPlayerComponent) {
    for (engine::ui::Image* icon : values.timelineIcons) _timelineIcons.emplace_back(icon);
}

// Copies the scene references and sprites only. The player, the loaded comments, the listener
// tokens and the avatar load are not taken over, so a copy needs its own Show.
AppCommentsPanel::AppCommentsPanel(const AppCommentsPanel& other)
    : InjectedBehaviour(other),
      IAppCommentsPanel(other),
      _commentsObject(other._commentsObject),
      _loadingCommentsObject(other._loadingCommentsObject),
      _noCommentsObject(other._noCommentsObject),
      _nameText(other._nameText),
      _dateText(other._dateText),
      _commentText(other._commentText),
      _avatar(other._avatar),
      _reactionImage(other._reactionImage),
      _reactionSprites(other._reactionSprites),
      _showCommentsButton(other._showCommentsButton),
      _addCommentButton(other._addCommentButton),
      _timelineIcons(other._timelineIcons),
      _timelineActiveIcon(other._timelineActiveIcon),
      _timelineInActiveIcon(other._timelineInActiveIcon),
      _videoPlayerComponent(other._videoPlayerComponent) {}

AppCommentsPanel::~AppCommentsPanel() = default;

AppCommentsPanel* AppCommentsPanel::Build(engine::Transform* parent, VideoPlayerComponent* window,
                                          std::shared_ptr<const ReactionSprites> reactionSprites, int icons) {
    GameObject* strip = CommentsLayout::Rect("AppCommentsPanel", parent, {WIDTH, HEIGHT}, {0, 0});
    strip->SetActive(false);
    engine::Transform* at = strip->transform();
    SceneValues values;
    values.commentsObject = CommentsLayout::Rect("CommentObject", at, {WIDTH - 2 * BUTTON, HEIGHT}, {0, 0});
    engine::Transform* comment = values.commentsObject->transform();
    values.avatar =
        CommentsLayout::Rect("Avatar", comment, {BUTTON, BUTTON}, {-1.1f, 0})->AddComponent<engine::ui::RawImage>();
    values.nameText = CommentsLabel("NameText", comment, {0.8f, 0.15f}, {-0.5f, 0.1f});
    values.dateText = CommentsLabel("DateText", comment, {0.8f, 0.15f}, {0.4f, 0.1f});
    values.commentText = CommentsLabel("CommentText", comment, {1.8f, 0.15f}, {0, -0.1f});
    values.reactionImage =
        CommentsLayout::Rect("ReactionImage", comment, {BUTTON, BUTTON}, {1.1f, 0})->AddComponent<engine::ui::Image>();
    values.loadingCommentsObject =
        CommentsLayout::Rect("LoadingCommentsObject", at, {WIDTH - 2 * BUTTON, HEIGHT}, {0, 0});
    CommentsLabel("LoadingText", values.loadingCommentsObject->transform(), {1.8f, 0.15f}, {0, 0}, "...");
    values.noCommentsObject = CommentsLayout::Rect("NoCommentsObject", at, {WIDTH - 2 * BUTTON, HEIGHT}, {0, 0});
    CommentsLabel("NoCommentsText", values.noCommentsObject->transform(), {1.8f, 0.15f}, {0, 0}, "No comments yet");
    values.showCommentsButton = CommentsButton("ShowCommentsButton", at, {-(WIDTH - BUTTON) / 2, 0});
    values.addCommentButton = CommentsButton("AddCommentButton", at, {(WIDTH - BUTTON) / 2, 0});
    // The markers along the timeline above the strip, one per interval.
    GameObject* timeline = CommentsLayout::Rect("Timeline", at, {WIDTH - 2 * BUTTON, ICON}, {0, HEIGHT / 2 + ICON});
    // The bound of 1 prevents a division by zero; with no icons the loop below makes none. For 13
    // icons the step is 2.6 / 13 = 0.2, and the half step puts the first centre at -1.2 and the
    // last at 1.2.
    const float step = (WIDTH - 2 * BUTTON) / static_cast<float>(std::max(icons, 1));
    for (int k = 0; k < icons; ++k) {
        const std::string name = "TimelineIcon" + std::to_string(k);
        GameObject* icon = CommentsLayout::Rect(name.c_str(), timeline->transform(), {ICON, ICON},
                                                {-(WIDTH - 2 * BUTTON) / 2 + step * (static_cast<float>(k) + 0.5f), 0});
        icon->SetActive(false);
        values.timelineIcons.push_back(icon->AddComponent<engine::ui::Image>());
    }
    values.timelineActiveIcon = PlaceholderSprite("timeline_active", ICON);
    values.timelineInActiveIcon = PlaceholderSprite("timeline_inactive", ICON);
    values.reactionSprites = std::move(reactionSprites);
    values.videoPlayerComponent = window;
    return strip->AddComponent<AppCommentsPanel>(values);
}

void AppCommentsPanel::OnEnable() {
    InjectedBehaviour::OnEnable();
    engine::Ref<AppCommentsPanel> self(this);
    if (_showCommentsButton) {
        // The old token goes first, so enabling twice in a row cannot make one click act twice.
        _showCommentsButton->OnButtonClick.RemoveListener(_showToken);
        _showToken = _showCommentsButton->OnButtonClick.AddListener([self] {
            if (self) self->ShowCommentsButtonClick();
        });
    }
    if (_addCommentButton) {
        _addCommentButton->OnButtonClick.RemoveListener(_addToken);
        _addToken = _addCommentButton->OnButtonClick.AddListener([self] {
            if (self) self->AddCommentButtonClick();
        });
    }
}

void AppCommentsPanel::OnDisable() {
    if (_showCommentsButton) _showCommentsButton->OnButtonClick.RemoveListener(_showToken);
    if (_addCommentButton) _addCommentButton->OnButtonClick.RemoveListener(_addToken);
    _showToken = _addToken = 0;
}

void AppCommentsPanel::OnDestroy() { StopAvatar(); }

void AppCommentsPanel::Show(IVideoPlayer& player) {
    // Only the address is kept, so the player must outlive the panel's use of it.
    _videoPlayer = &player;
    std::shared_ptr<IVideoPlayerSession> session = player.Session();
    // Null without a session or when the item is not a remote one; RequestCommentsTimeline then
    // sends nothing.
    _videoItemDescription =
        session ? std::dynamic_pointer_cast<RemoteVideoItemDescription>(session->CurrentDescription()) : nullptr;
    SetObjectActive(true);
    RequestCommentsTimeline();
}

void AppCommentsPanel::Hide() {
    gameObject()->SetActive(false);
    _isCommentsUpdate = false;
}

void AppCommentsPanel::ShowLoadComments() {
    ShowBlock(_loadingCommentsObject.get());
    HideTimelineIcons();
}

// Turns on the given block and turns off the other two. Leaving the comment block also forgets the
// comment that was on show.
void AppCommentsPanel::ShowBlock(GameObject* shown) {
    if (shown != _commentsObject.get()) _shownComment.reset();
    for (const engine::Ref<GameObject>* block : {&_commentsObject, &_loadingCommentsObject, &_noCommentsObject}) {
        SetActive(*block, block->get() == shown);
    }
}

void AppCommentsPanel::HideTimelineIcons() {
    for (const auto& icon : _timelineIcons) {
        if (icon) icon->gameObject()->SetActive(false);
    }
}

// The flag, the markers and the old comments are cleared before the check of description and API,
// so no interval of the previous video remains even when no request can be sent.
void AppCommentsPanel::RequestCommentsTimeline() {
    _isCommentsUpdate = false;
    HideTimelineIcons();
    if (!_comments) {
        _comments = std::make_unique<std::unordered_map<std::int32_t, std::shared_ptr<TimelineIntervalItem>>>(16);
    } else {
        _comments->clear();
    }
    // Raised ahead of the early return too, so an answer still due for the previous video no
    // longer matches and is dropped.
    const std::uint64_t load = ++_load;
    CheckDependencies();
    if (!_videoItemDescription || !_socialApi) return;
    engine::Ref<AppCommentsPanel> self(this);
    _socialApi->RequestCommentsTimeline(
        [self, load](const SocialApi::List<TimelineIntervalItem>& intervals) {
            if (self && self->_load == load) self->OnTimeline(intervals);
        },
        _videoItemDescription->schemeId(), INTERVAL, "", "", "", "", -1, -1,
        [self, load](const std::string& error) {
            // On failure the blocks stay as they were and _isCommentsUpdate stays false.
            if (self && self->_load == load) AppLog::e(TAG, engine::Clip(error));
        });
}

void AppCommentsPanel::OnTimeline(const std::vector<std::shared_ptr<TimelineIntervalItem>>& intervals) {
    _comments->clear();
    for (const auto& interval : intervals) {
        // If two intervals carry the same index, the later one wins.
        if (interval) (*_comments)[interval->index] = interval;
    }
    // Shown while the length is awaited; ActualizeCommentsState replaces it if the current
    // interval has a comment.
    ShowBlock(_noCommentsObject.get());
    _isCommentsUpdate = true;
    engine::Ref<AppCommentsPanel> self(this);
    const std::uint64_t load = _load;
    // Until the length is above 0 no marker can be placed. The condition also ends the wait when
    // the panel or the player is gone, so the step after it checks both again, together with the
    // load number.
    _promiseTimer
        .WaitUntil([self](const engine::TimeData&) {
            if (!self || !self->_videoPlayer) return true;
            std::shared_ptr<IVideoPlayback> playback = self->_videoPlayer->Playback();
            return playback && playback->VideoLength() > 0;
        })
        .Then([self, load] {
            if (self && self->_load == load && self->_videoPlayer) self->ActualizeCommentsState();
        });
}

// The icons come first because ShowCommentIcons resets marked ones to the inactive sprite; the
// other order would wipe out the highlight set by UpdateComment. The number is stored so that
// Update does not repeat the work on the next frame.
void AppCommentsPanel::ActualizeCommentsState() {
    ShowCommentIcons();
    _currentCommentTimestamp = GetCurrentCommentTimestamp();
    UpdateComment(_currentCommentTimestamp);
}

// Gives an interval number, not a time: a position 2.5 intervals into the video yields 2. Without
// playback it yields 0.
std::int32_t AppCommentsPanel::GetCurrentCommentTimestamp() const {
    std::shared_ptr<IVideoPlayback> playback = _videoPlayer ? _videoPlayer->Playback() : nullptr;
    return playback ? static_cast<std::int32_t>(playback->CurrentTime() / INTERVAL) : 0;
}

// Only whole intervals get a marker: a length of 4.5 intervals gives 4, so icons 0 to 3 are
// active. An active icon whose interval has no entry in _comments just has its image disabled.
void AppCommentsPanel::ShowCommentIcons() {
    std::shared_ptr<IVideoPlayback> playback = _videoPlayer ? _videoPlayer->Playback() : nullptr;
    const std::int64_t whole = playback ? playback->VideoLength() / INTERVAL : 0;
    for (std::size_t k = 0; k < _timelineIcons.size(); ++k) {
        engine::ui::Image* icon = _timelineIcons[k].get();
        if (!icon) continue;
        icon->gameObject()->SetActive(static_cast<std::int64_t>(k) < whole);
        const bool marked = _comments && _comments->count(static_cast<std::int32_t>(k)) != 0;
        icon->SetEnabled(marked);
        if (marked) icon->SetSprite(_timelineInActiveIcon);
    }
}

void AppCommentsPanel::Update() {
    // Runs ahead of the return below, so a pending wait advances whatever the flag says.
    _promiseTimer.Update(engine::Time::deltaTime());
    if (!_isCommentsUpdate) return;
    const std::int32_t current = GetCurrentCommentTimestamp();
    if (current == _currentCommentTimestamp) return;
    _currentCommentTimestamp = current;
    UpdateComment(current);
}

// Shows the first comment of the interval, or the no-comments block when the interval is missing
// or its list is empty. A null comment or author gives empty texts, so nothing of the comment
// before stays on show.
void AppCommentsPanel::UpdateComment(std::int32_t number) {
    std::shared_ptr<TimelineIntervalItem> interval;
    if (_comments) {
        if (auto found = _comments->find(number); found != _comments->end()) interval = found->second;
    }
    if (!interval || interval->items.empty()) {
        ShowBlock(_noCommentsObject.get());
        return;
    }
    ShowBlock(_commentsObject.get());
    UpdateCommentsIconsState(number);
    const std::shared_ptr<CommentModel>& comment = interval->items.front();
    _shownComment = comment;
    const ProfileItem* author = comment ? comment->profileItem.get() : nullptr;
    if (_nameText) _nameText->SetText(author ? author->userName : std::string());
    if (_dateText) _dateText->SetText(comment ? comment->getTimeText() : std::string());
    if (_commentText) _commentText->SetText(comment ? comment->message : std::string());
    if (_reactionImage) {
        std::shared_ptr<engine::Sprite> sprite =
            _reactionSprites && comment ? _reactionSprites->GetReactionSprite(comment->emotion) : nullptr;
        // Tested before the next line moves the sprite away; in the other order the pointer would
        // be null and the image disabled.
        _reactionImage->SetEnabled(sprite != nullptr);
        _reactionImage->SetSprite(std::move(sprite));
    }
    // Without this stop the previous author's picture could arrive late and land beside this
    // comment.
    StopAvatar();
    UpdateAvatar(author ? author->uid : std::string());
}

// Moves the highlight: the old icon goes back to the inactive sprite, and _currentImageId
// remembers the new one. A number outside the icons changes nothing.
void AppCommentsPanel::UpdateCommentsIconsState(std::int32_t num) {
    if (num < 0 || static_cast<std::size_t>(num) >= _timelineIcons.size()) return;
    if (num != _currentImageId) {
        if (_currentImageId >= 0 && static_cast<std::size_t>(_currentImageId) < _timelineIcons.size()) {
            if (engine::ui::Image* previous = _timelineIcons[static_cast<std::size_t>(_currentImageId)].get()) {
                previous->SetSprite(_timelineInActiveIcon);
            }
        }
        _currentImageId = num;
    }
    // Set even when the number is unchanged: after a new timeline ShowCommentIcons has reset the
    // sprites while _currentImageId kept its value.
    if (engine::ui::Image* icon = _timelineIcons[static_cast<std::size_t>(num)].get())
        icon->SetSprite(_timelineActiveIcon);
}

void AppCommentsPanel::UpdateAvatar(const std::string& authorId) {
    if (!_avatar) return;
    // Emptied first, so the previous author's face is not seen while the new one loads or if it
    // fails.
    _avatar->SetTexture(nullptr);
    // An author without an id has no address: nothing is asked and the avatar stays empty.
    _avatarRoutine =
        TextureExtensions::GoodOldLoadTexture(_avatar.get(), Networking::Constants::GetAvatarUrl(authorId));
}

void AppCommentsPanel::StopAvatar() {
    // A routine stopped with the pump (at the end of the run) is done already.
    if (!_avatarRoutine.isDone()) AsyncManager::CancelRoutine(_avatarRoutine);
    _avatarRoutine = {};
}

void AppCommentsPanel::ShowCommentsButtonClick() {
    if (_videoPlayerComponent) _videoPlayerComponent->OpenModalCommentsWindow(_videoItemDescription);
}

void AppCommentsPanel::AddCommentButtonClick() {
    CheckDependencies();
    // A missing manager counts as not signed in: the user gets the toast and no window opens.
    if (!_networkingManager || _networkingManager->AuthorizationType() != AuthorizationType::WithProvider) {
        Toast::ShowText(NOT_AUTHORIZED_TEXT, NOT_AUTHORIZED_SECONDS);
        return;
    }
    if (_videoPlayerComponent) _videoPlayerComponent->OpenModalNewCommentWindow();
}

// The sprites are not listed, as they are shared pictures and not objects of the cloned scene. A
// new scene reference needs an entry here, or a clone keeps pointing at the original's object.
void AppCommentsPanel::RemapReferences(const engine::CloneMap& map) {
    map.Remap(_commentsObject);
    map.Remap(_loadingCommentsObject);
    map.Remap(_noCommentsObject);
    map.Remap(_nameText);
    map.Remap(_dateText);
    map.Remap(_commentText);
    map.Remap(_avatar);
    map.Remap(_reactionImage);
    map.Remap(_showCommentsButton);
    map.Remap(_addCommentButton);
    map.RemapAll(_timelineIcons);
    map.Remap(_videoPlayerComponent);
}

}  // namespace corvalin

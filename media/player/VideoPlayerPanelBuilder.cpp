/*
 * Builds the player's control objects in code and hands them to the components that drive them.
 * The small helpers stack on one another: Rect makes a sized object, and Label, Button and Bar add
 * their parts to one. BuildModals writes its two windows into the scene values, so it has to run
 * before the player window is made from them. BuildPanel needs the finished window, because it
 * asks it for the panel and passes it on to several button components. Objects are collected in
 * parameter structs first and given to a component once those are filled.
 */
#include "media/player/VideoPlayerPanelBuilder.h"

#include <string>
#include <vector>

#include "engine/physics/BoxCollider.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Scrollbar.h"
#include "engine/ui/Text.h"
#include "media/player/AdminPanelComponent.h"
#include "media/player/BookmarksButtonComponent.h"
#include "media/player/CommentsButtonComponent.h"
#include "media/player/HideVideoPlayerPanelController.h"
#include "media/player/HudButtonComponent.h"
#include "media/player/ModeButtonComponent.h"
#include "media/player/ModeSettingsWindow.h"
#include "media/player/PlaybackButtonsComponent.h"
#include "media/player/PromoButtonComponent.h"
#include "media/player/QualityButtonComponent.h"
#include "media/player/QualityWindow.h"
#include "media/player/ReactionsButtonComponent.h"
#include "media/player/SharedPlaybackStateController.h"
#include "media/player/VolumeButtonsComponent.h"
#include "media/player/ZoomButtonsComponent.h"
#include "ui/scenes/BottomButtonsBuilder.h"

namespace corvalin {

namespace {

using engine::GameObject;
using engine::RectTransform;
using engine::Vector2;
using engine::Vector3;

// Edge of a default button, in the same units as the hand-written positions. Neighbours in the
// bottom row are 0.4 apart, which leaves a gap of 0.1; a value above 0.4 would make them overlap.
constexpr float BUTTON = 0.3f;
constexpr float FONT_SIZE = 0.12f;

// Creating the object with a RectTransform is what makes the static_cast here, and the ones in
// Bar, valid. The position is relative to the parent.
GameObject* Rect(const char* name, engine::Transform* parent, Vector2 size, Vector3 localPosition, bool active = true) {
    GameObject* object = GameObject::Create<RectTransform>(name, parent);
    static_cast<RectTransform*>(object->transform())->SetSizeDelta(size);
    object->transform()->SetLocalPosition(localPosition);
    object->SetActive(active);
    return object;
}

engine::ui::Text* Label(const char* name, engine::Transform* parent, Vector2 size, Vector3 localPosition) {
    auto* label = Rect(name, parent, size, localPosition)->AddComponent<engine::ui::Text>();
    label->SetFontSize(FONT_SIZE);
    return label;
}

// A button the gaze can click, with a picture (returned through `image`).
template <typename T = VRButton>
T* Button(const char* name, engine::Transform* parent, Vector3 localPosition, bool active = true,
          engine::ui::Image** image = nullptr, Vector2 size = {BUTTON, BUTTON}) {
    // The collider takes the button's width and height, so the area that can be hit matches the
    // picture, with a depth of 0.05. The component T is added last, once collider and picture are
    // on the object.
    GameObject* object = Rect(name, parent, size, localPosition, active);
    object->AddComponent<engine::BoxCollider>()->SetSize({size.x, size.y, 0.05f});
    auto* picture = object->AddComponent<engine::ui::Image>();
    // Only the width reaches the placeholder, so a button that is not square gets a sprite chosen
    // by its width alone.
    picture->SetSprite(PlaceholderSprite(name, size.x));
    if (image) *image = picture;
    return object->AddComponent<T>();
}

// The handle is a child of the bar and starts at the bar's full size. The progress component
// receives both rectangles, the bar's first.
VRProgressBar* Bar(const char* name, engine::Transform* parent, Vector2 size, Vector3 localPosition) {
    GameObject* bar = Rect(name, parent, size, localPosition);
    bar->AddComponent<engine::BoxCollider>()->SetSize({size.x, size.y, 0.05f});
    GameObject* handle = Rect("Handle", bar->transform(), size, {});
    return bar->AddComponent<VRProgressBar>(static_cast<RectTransform*>(bar->transform()),
                                            static_cast<RectTransform*>(handle->transform()), true);
}

// The hover picture comes first, then the normal one: "bookmark" gives "bookmark_hover" and
// "bookmark_normal".
FocusableButtonSprites Sprites(const std::string& name) {
    return {PlaceholderSprite(name + "_hover", BUTTON), PlaceholderSprite(name + "_normal", BUTTON)};
}

// A modal window's object under the player window: inactive, its own modal fade holder.
GameObject* ModalObject(const char* name, GameObject* windowObject) {
    // The object is created inactive, so a modal stays hidden until something activates it.
    GameObject* object = Rect(name, windowObject->transform(), {3, 2}, {0, 0, -0.2f}, false);
    object->AddComponent<ModalView>(object, std::vector<engine::Ref<CanvasGroupDisabler>>{});
    return object;
}

}  // namespace

// Writes modeSettingsWindow and qualityWindow unconditionally, replacing whatever the values held;
// the caller decides whether that is wanted.
void VideoPlayerPanelBuilder::BuildModals(GameObject* windowObject, VideoPlayerComponent::SceneValues& values) {
    GameObject* mode = ModalObject("ModeSettingsWindow", windowObject);
    engine::Transform* at = mode->transform();
    // Makes one button with its marker strip and stores both in the parameter struct. The strip is
    // centred 0.2 below the button's centre and is 0.05 high, so it covers -0.175 to -0.225 and
    // clears the button's lower edge at -0.15.
    auto marked = [&](const char* name, Vector3 position, engine::Ref<VRButton>& button,
                      engine::Ref<engine::ui::Image>& marker) {
        button = Button(name, at, position);
        marker = Rect("Marker", button->transform(), {BUTTON, 0.05f}, {0, -0.2f, 0})->AddComponent<engine::ui::Image>();
    };
    ModeSettingsParams p;
    marked("FlatButton", {-0.9f, 0.5f, 0}, p.FlatButton, p.FlatButtonImage);
    marked("Panoramic180Button", {-0.3f, 0.5f, 0}, p.Panoramic180Button, p.Panoramic180ButtonImage);
    marked("Panoramic270Button", {0.3f, 0.5f, 0}, p.Panoramic270Button, p.Panoramic270ButtonImage);
    marked("PanoramicButton", {0.9f, 0.5f, 0}, p.PanoramicButton, p.PanoramicButtonImage);
    marked("VerticalStereoButton", {-0.6f, -0.2f, 0}, p.VerticalStereoButton, p.VerticalSterioImage);
    marked("HorizontalStereoButton", {0, -0.2f, 0}, p.HorizontalStereoButton, p.HorizontalStereoImage);
    marked("MonoButton", {0.6f, -0.2f, 0}, p.MonoButton, p.MonoImage);
    // The bar is as wide as four button steps of 0.6, so each quarter of it is centred under one
    // projection button: -0.9, -0.3, 0.3 and 0.9.
    p.FlatPanScrollbar = Rect("FlatPanScrollbar", at, {2.4f, 0.05f}, {0, 0.2f, 0})->AddComponent<engine::ui::Scrollbar>();
    // The same rule with three buttons: 3 * 0.6 = 1.8, with the thirds centred at -0.6, 0 and 0.6.
    p.SwitchStereoScrollbar =
        Rect("SwitchStereoScrollbar", at, {1.8f, 0.05f}, {0, -0.5f, 0})->AddComponent<engine::ui::Scrollbar>();
    values.modeSettingsWindow =
        mode->AddComponent<ModeSettingsWindow>(p, Rect("BottomPanel", at, {1, 0.3f}, {0, -0.9f, 0})->transform());

    GameObject* quality = ModalObject("QualityWindow", windowObject);
    // Inactive in its own right, so activating the window object alone does not show the rows.
    GameObject* content = Rect("Content", quality->transform(), {2, 1.6f}, {}, false);
    std::vector<QualityButton*> buttons;
    for (int i = 0; i < QUALITY_BUTTONS; ++i) {
        const std::string name = "QualityButton" + std::to_string(i + 1);
        // Rows go down from 0.6 in steps of 0.4: 0.6, 0.2, -0.2, -0.6. With a height of 0.3 they
        // end at -0.75, inside the content's lower edge at -0.8. A fifth row would sit at -1.0,
        // outside the content and over the bottom panel, so raising QUALITY_BUTTONS needs a new
        // layout.
        auto* row = Rect(name.c_str(), content->transform(), {1.6f, 0.3f}, {0, 0.6f - 0.4f * i, 0});
        row->AddComponent<engine::BoxCollider>()->SetSize({1.6f, 0.3f, 0.05f});
        engine::ui::Text* label = Label("Label", row->transform(), {1.4f, 0.3f}, {});
        // The small z offset keeps the overlay out of the plane of the row it covers.
        GameObject* overlay = Rect("Overlay", row->transform(), {1.6f, 0.3f}, {0, 0, -0.01f}, false);
        overlay->AddComponent<engine::ui::Image>();
        // The vector keeps the order from top to bottom, so index 0 is "QualityButton1".
        buttons.push_back(row->AddComponent<QualityButton>(label, overlay));
    }
    values.qualityWindow = quality->AddComponent<QualityWindow>(
        content, buttons, Rect("BottomPanel", quality->transform(), {1, 0.3f}, {0, -0.9f, 0})->transform());
}

// Must follow the creation of the window component, whose panel() is read first. A window without
// a panel gets no controls at all.
void VideoPlayerPanelBuilder::BuildPanel(VideoPlayerComponent* window, IAppCommentsPanel* commentsPanel,
                                         std::shared_ptr<const ReactionSprites> reactionSprites) {
    GameObject* panel = window->panel();
    if (!panel) return;
    engine::Transform* root = panel->transform();
    GameObject* controls = Rect("Controls", root, {3.2f, 1.2f}, {0, -1.2f, 3});
    engine::Transform* at = controls->transform();

    GameObject* centre = Rect("CentreControls", at, {2.4f, 0.6f}, {0, 0, 0});
    PlaybackButtonsComponent::SceneValues playback;
    // Play and pause share one place, and only pause starts active, so the panel opens in the look
    // of a running video.
    playback.playButton = Button("PlayButton", centre->transform(), {-1.1f, 0, 0}, false);
    playback.pauseButton = Button("PauseButton", centre->transform(), {-1.1f, 0, 0});
    playback.seekBar = Bar("SeekBar", centre->transform(), {1.6f, 0.08f}, {0, 0, 0});
    playback.currentTimeText = Label("CurrentTimeText", centre->transform(), {0.5f, 0.15f}, {-0.6f, -0.15f, 0});
    playback.durationText = Label("DurationText", centre->transform(), {0.5f, 0.15f}, {0.6f, -0.15f, 0});
    // The title hangs on the controls group rather than on the centre group, so it stays visible
    // when the centre group is hidden.
    playback.titleText = Label("TitleText", at, {2.8f, 0.2f}, {0, 0.45f, 0});
    panel->AddComponent<PlaybackButtonsComponent>(playback);

    panel->AddComponent<ZoomButtonsComponent>(Button("ZoomInButton", at, {1.25f, 0.15f, 0}),
                                              Button("ZoomOutButton", at, {1.25f, -0.2f, 0}));

    VolumeButtonsComponent::SceneValues volume;
    volume.volumeButton = Button("VolumeButton", at, {-1.45f, 0, 0});
    volume.centerControls = centre;
    // Same place and size as the centre group, but inactive. The volume component receives both
    // groups, and showing them together would put one bar on top of the other.
    volume.volumeControls = Rect("VolumeControls", at, {2.4f, 0.6f}, {0, 0, 0}, false);
    volume.downButton = Button("VolumeDownButton", volume.volumeControls->transform(), {-1.1f, 0, 0});
    volume.volumeBar = Bar("VolumeBar", volume.volumeControls->transform(), {1.6f, 0.08f}, {0, 0, 0});
    volume.upButton = Button("VolumeUpButton", volume.volumeControls->transform(), {1.1f, 0, 0});
    panel->AddComponent<VolumeButtonsComponent>(volume);

    panel->AddComponent<QualityButtonComponent>(Button("QualityButton", at, {-0.9f, -0.45f, 0}), window);
    panel->AddComponent<ModeButtonComponent>(Button("ModeButton", at, {-0.5f, -0.45f, 0}), window);
    panel->AddComponent<HudButtonComponent>(Button("HudButton", at, {-0.1f, -0.45f, 0}));
    panel->AddComponent<PromoButtonComponent>(Button("PromoButton", at, {0.3f, -0.45f, 0}, false), window,
                                              Rect("PromoBottomPanel", at, {1, 0.3f}, {0, -0.9f, 0})->transform());

    engine::ui::Image* bookmarkImage = nullptr;
    // Button fills bookmarkImage, so it needs a statement of its own. As arguments of one call,
    // the button and the picture could be evaluated in either order, and the picture could be read
    // while still null.
    VRButton* bookmark = Button("BookmarkButton", at, {0.7f, -0.45f, 0}, false, &bookmarkImage);
    panel->AddComponent<BookmarksButtonComponent>(bookmark, bookmarkImage, Sprites("bookmark"));

    CommentsButtonComponent::SceneValues comments;
    // The group is inactive while the button in it is active, so activating the group is enough to
    // show button and count together.
    comments.commentsControl = Rect("CommentsControl", at, {0.6f, 0.3f}, {1.1f, -0.45f, 0}, false);
    comments.commentsButton = Button("CommentsButton", comments.commentsControl->transform(), {0, 0, 0}, true, &comments.image);
    comments.sprites = Sprites("comments");
    comments.countText = Label("CommentsCountText", comments.commentsControl->transform(), {0.3f, 0.15f}, {0.3f, 0, 0});
    comments.commentsPanel = commentsPanel;
    panel->AddComponent<CommentsButtonComponent>(comments);

    ReactionsButtonComponent::SceneValues reactions;
    reactions.voteControl = Rect("VoteControl", at, {0.9f, 0.3f}, {-1.1f, 0.45f, 0}, false);
    reactions.upVoteButton =
        Button("UpVoteButton", reactions.voteControl->transform(), {-0.3f, 0, 0}, true, &reactions.upVoteImage);
    reactions.downVoteButton = Button("DownVoteButton", reactions.voteControl->transform(), {0.3f, 0, 0});
    // The count fills the gap between the votes: up covers -0.45 to -0.15, the text -0.15 to 0.15
    // and down 0.15 to 0.45, which adds up to the group's width of 0.9.
    reactions.reactionCountText =
        Label("ReactionCountText", reactions.voteControl->transform(), {0.3f, 0.15f}, {0, 0, 0});
    reactions.emojiPanel = Rect("EmojiPanel", at, {1.2f, 0.3f}, {-1.1f, 0.8f, 0}, false);
    // The parameter is empty after this move; later code has to read the pictures from the struct.
    reactions.reactionSprites = std::move(reactionSprites);
    auto* reactionsComponent = panel->AddComponent<ReactionsButtonComponent>(reactions);
    // The click listeners hold this reference and test it on each click, so a click that comes
    // when the component is gone does nothing.
    engine::Ref<ReactionsButtonComponent> chooser(reactionsComponent);
    float x = -0.4f;
    // Emoji sit at -0.4, 0 and 0.4 in a panel 1.2 wide. A fourth reaction would land at 0.8,
    // beyond the edge at 0.6. The listener may keep the name pointer, as REACTIONS holds string
    // literals that live as long as the program.
    for (const char* name : REACTIONS) {
        VRButton* emoji = Button(name, reactions.emojiPanel->transform(), {x, 0, 0});
        emoji->OnButtonClick.AddPersistentListener([chooser, name] {
            if (chooser) chooser->SetReaction(name);
        });
        x += 0.4f;
    }

    // A child of the panel root, not of the controls, so the toggle stays reachable while the
    // controls are hidden.
    VRButton* toggle = Button("HideButton", root, {1.5f, -0.6f, 3});
    panel->AddComponent<HideVideoPlayerPanelController>(toggle, controls, nullptr);

    // Lies exactly where the controls are and starts inactive. Its component receives both
    // objects, along with the close button.
    GameObject* admin = Rect("AdminPanel", root, {2, 1}, {0, -1.2f, 3}, false);
    panel->AddComponent<AdminPanelComponent>(admin, controls, Button("AdminCloseButton", admin->transform(), {0.8f, 0.4f, 0}));
    panel->AddComponent<SharedPlaybackStateController>();
}

}  // namespace corvalin

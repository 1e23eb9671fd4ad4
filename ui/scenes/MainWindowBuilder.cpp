/*
 * Builds the home window under one inactive object and gathers the parts its controller needs in a
 * single SceneValues. The content comes first for two reasons: the settings, tutorial and prompt
 * all take its disabler to dim it behind them, and the grids finish the search button and reaction
 * row it creates. The MainWindow component is added last, when the values are complete. Panels
 * arranged around the viewer are described by yaw, distance and height and converted to the
 * window's space by one helper.
 */
#include "ui/scenes/MainWindowBuilder.h"

#include <memory>
#include <string>
#include <vector>

#include "core/di/Container.h"
#include "core/settings/SkyboxMenu.h"
#include "core/settings/UserAppSettingsManager.h"
#include "engine/kernel/GameObject.h"
#include "engine/math/Quaternion.h"
#include "engine/physics/BoxCollider.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "social/profile/ProfileBottomButtonInfo.h"
#include "sources/home/HomeScene.h"
#include "ui/menus/MainTutorialView.h"
#include "ui/navigation/Navigation.h"
#include "ui/navigation/OvloAskWindow.h"
#include "ui/scenes/BottomButtonsBuilder.h"
#include "ui/widgets/CanvasGroupDisabler.h"
#include "ui/widgets/ModalBackPanel.h"
#include "ui/widgets/ModalView.h"
#include "ui/widgets/SimpleBottomButtonInfo.h"
#include "ui/widgets/VRButton.h"

namespace corvalin {
namespace {

using engine::GameObject;
using engine::Vector2;
using engine::Vector3;
using Disablers = std::vector<engine::Ref<CanvasGroupDisabler>>;

// Where the window root stands by default; places in the viewer's space are moved by it.
constexpr float WINDOW_DISTANCE = 3.0f;
constexpr float BUTTON_SIZE = 0.8f;
const Vector2 TAB_SIZE(1.6f, 0.5f);
const Vector2 PAGE_SIZE(4.0f, 2.5f);

GameObject* Rect(const char* name, engine::Transform* parent, Vector2 size, Vector3 localPosition) {
    GameObject* object = GameObject::Create<engine::RectTransform>(name, parent);
    static_cast<engine::RectTransform*>(object->transform())->SetSizeDelta(size);
    object->transform()->SetLocalPosition(localPosition);
    return object;
}

// The object is inactive before the caller adds anything to it, so components such as the prompt
// wake when it is first shown, not while the scene is being built.
GameObject* Hidden(const char* name, engine::Transform* parent, Vector3 localPosition = Vector3::zero()) {
    GameObject* object = GameObject::Create(name, parent);
    object->SetActive(false);
    object->transform()->SetLocalPosition(localPosition);
    return object;
}

// Makes only the place for a bottom row. The prompt, for one, fills it in its Awake by passing
// this transform to BottomPanel::CloseRow.
engine::Transform* Anchor(engine::Transform* parent, Vector3 localPosition) {
    GameObject* anchor = GameObject::Create("BottomPanel", parent);
    anchor->transform()->SetLocalPosition(localPosition);
    return anchor->transform();
}

// The placeholder sprite is square and size.x units across, so a page of 4 by 2.5 gets a 4-unit
// sprite; the height is carried by the rectangle alone.
engine::ui::Image* Picture(const char* name, engine::Transform* parent, Vector2 size, Vector3 localPosition) {
    auto* image = Rect(name, parent, size, localPosition)->AddComponent<engine::ui::Image>();
    image->SetSprite(PlaceholderSprite(name, size.x));
    return image;
}

// A square button the gaze can click: collider, picture and the button itself.
VRButton* Button(const char* name, engine::Transform* parent, Vector3 localPosition, engine::ui::Image** image = nullptr) {
    // The picture starts without a sprite, so the caller has to set one. It can take the picture
    // through the optional image argument, as the tutorial's next button does, or fetch it from
    // the button later.
    GameObject* button = Rect(name, parent, {BUTTON_SIZE, BUTTON_SIZE}, localPosition);
    button->AddComponent<engine::BoxCollider>()->SetSize({BUTTON_SIZE, BUTTON_SIZE, 0.05f});
    auto* picture = button->AddComponent<engine::ui::Image>();
    if (image) *image = picture;
    return button->AddComponent<VRButton>();
}

// The content (tabs, search, reaction filter and the bottom row's anchor); returns the disabler
// that dims it behind the modals.
CanvasGroupDisabler* BuildContent(GameObject* window, MainWindow::SceneValues& values) {
    GameObject* root = GameObject::Create(MAIN_WINDOW_CONTENT, window->transform());
    auto* group = root->AddComponent<engine::CanvasGroup>();
    GameObject* cover = Hidden("ContentCover", root->transform());
    auto* disabler = root->AddComponent<CanvasGroupDisabler>(group, cover);

    GameObject* tabs = GameObject::Create("Tabs", root->transform());
    // Local z 5 plus the window root's default 3 puts the tabs 8 units ahead of the viewer at unit
    // scale.
    GameObject* videos = Rect("VideosTabButton", tabs->transform(), TAB_SIZE, {-1, 3.2f, 5});
    GameObject* decks = Rect("DecksTabButton", tabs->transform(), TAB_SIZE, {1, 3.2f, 5});
    values.decksTabButton = decks;
    // Colliders are stored in tab order, videos first and decks second.
    for (GameObject* tab : {videos, decks}) values.tabsColliders.push_back(tab->AddComponent<engine::BoxCollider>());
    // Just a rectangle at this point; BuildGrids adds the collider, button and caption.
    values.searchButton = Rect("SearchButton", root->transform(), {BUTTON_SIZE, BUTTON_SIZE}, {2.6f, 3.2f, 5});
    // The zero position is temporary: BuildGrids moves the row to the catalogue's side of the
    // viewer.
    values.reactionFilter = Rect("ReactionFilter", root->transform(), {6, 0.5f}, Vector3::zero());
    values.bottomPanelTransform = Anchor(root->transform(), MAIN_BOTTOM_ROW_POSITION);
    return disabler;
}

// A panel `distance` units from the viewer, `height` above the eyes, turned by `yaw` degrees,
// facing the viewer.
void Place(engine::Transform* panel, float yaw, float distance, float height) {
    // The offset is rotated first and shifted afterwards, so panels circle the viewer and not the
    // window root. With distance 5 and height 1, yaw 0 gives the local position (0, 1, 2) and yaw
    // 180 gives (0, 1, -8), which is 5 units behind a viewer at local z -3. This holds only while
    // the parent has no offset, rotation or scale of its own within the window root.
    const engine::Quaternion facing = engine::Quaternion::Euler(0, yaw, 0);
    panel->SetLocalPosition(facing * Vector3(0, height, distance) - Vector3(0, 0, WINDOW_DISTANCE));
    panel->SetLocalRotation(facing);
}

// The launcher, the catalogue with its reaction row, search and source buttons, and the feed.
void BuildGrids(GameObject* content, const MainWindow::SceneValues& values, ServerApiBridge* youtubeBridge,
                ServerApiBridge* youkuBridge) {
    // The content object and its descendants get the three grids. The values must come from
    // BuildContent, since the search button and the reaction filter are used here without a null
    // check.
    AppMenu* launcher = BuildAppMenu(content->transform(), LauncherEntries());
    Place(launcher->transform(), HOME_LAUNCHER_YAW, HOME_GRID_DISTANCE, 0);

    GameObject* search = values.searchButton;
    search->AddComponent<engine::BoxCollider>()->SetSize({BUTTON_SIZE, BUTTON_SIZE, 0.05f});
    auto* searchButton = search->AddComponent<VRButton>();
    GameObject* caption = Rect("SearchText", search->transform(), {BUTTON_SIZE, BUTTON_SIZE / 3}, Vector3::zero());
    auto* searchText = caption->AddComponent<engine::ui::Text>();
    searchText->SetFontSize(BUTTON_SIZE / 4);
    // Used twice: as emojiHolder in the catalogue's values and as the parent transform handed to
    // BuildZoltPanel.
    GameObject* reactions = GameObject::Create("Reactions", values.reactionFilter->transform());
    ZoltPanel2::SceneValues zolt;
    zolt.youtubeApiBridge = youtubeBridge;
    zolt.youkuApiBridge = youkuBridge;
    zolt.emojiHolder = reactions;
    // This is the content object, not the one that carries the MainWindow component.
    zolt.mainWindow = content;
    zolt.searchButtons = {searchButton};
    zolt.searchText = searchText;
    ZoltPanel2* catalogue = BuildZoltPanel(content->transform(), zolt, reactions->transform());
    Place(catalogue->transform(), HOME_CATALOGUE_YAW, HOME_GRID_DISTANCE, HOME_CATALOGUE_HEIGHT);
    // Shares yaw and distance with the catalogue and differs only in height, so the row stays
    // lined up with it when either constant changes.
    Place(values.reactionFilter->transform(), HOME_CATALOGUE_YAW, HOME_GRID_DISTANCE, HOME_REACTION_ROW_HEIGHT);

    FeedPanel2* feed = BuildFeedPanel(content->transform());
    Place(feed->transform(), HOME_FEED_YAW, HOME_GRID_DISTANCE, 0);
}

ModalView* BuildSettings(GameObject* window, CanvasGroupDisabler* contentDisabler) {
    GameObject* view = Hidden(SETTINGS_VIEW, window->transform());
    // The view is its own modal holder, so the back row, settings panel and sky picker below it
    // appear and vanish together. The tutorial and the prompt are set up the same way.
    auto* modal = view->AddComponent<ModalView>(view, Disablers{contentDisabler});
    view->AddComponent<ModalBackPanel>(Anchor(view->transform(), SETTINGS_BACK_ROW_POSITION));

    UserAppSettingsManager* panel = UserAppSettingsManager::Build(view->transform(), "UserAppSettingsPanel");
    // This position is already in the view's space, whereas the picker below is given by yaw and
    // distance from the viewer and so goes through Place.
    panel->transform()->SetLocalPosition(SETTINGS_PANEL_POSITION);
    panel->transform()->SetLocalScale(Vector3::one() * SETTINGS_PANEL_SCALE);

    SkyboxMenu* picker = SkyboxMenu::Build(view->transform(), "SkyboxPicker");
    Place(picker->transform(), SKYBOX_PICKER_YAW, SKYBOX_PICKER_DISTANCE, 0);
    picker->transform()->SetLocalScale(Vector3::one() * SKYBOX_PICKER_SCALE);
    return modal;
}

// Returns the pages in the order of names, each named prefix plus name: "Dwell" and "Click" give
// DwellClick. They all lie at the same spot, so two visible at once would overlap.
std::vector<engine::CanvasGroup*> Pages(engine::Transform* parent, const char* prefix,
                                        const std::vector<const char*>& names) {
    std::vector<engine::CanvasGroup*> pages;
    for (const char* name : names) {
        const std::string pageName = std::string(prefix) + name;
        engine::ui::Image* picture = Picture(pageName.c_str(), parent, PAGE_SIZE, Vector3::zero());
        picture->gameObject()->SetActive(false);  // a run shows them one by one
        pages.push_back(picture->gameObject()->AddComponent<engine::CanvasGroup>());
    }
    return pages;
}

// The values are filled step by step and passed to MainTutorialView at the end, so a new part has
// to be stored before that call.
MainTutorialView* BuildTutorial(GameObject* window, CanvasGroupDisabler* contentDisabler) {
    GameObject* view = Hidden(MAIN_TUTORIAL, window->transform(), TUTORIAL_POSITION);
    view->AddComponent<engine::CanvasGroup>();
    TutorialView::SceneValues values;
    values.tutorialModalView = view->AddComponent<ModalView>(view, Disablers{contentDisabler});
    values.nextButton = Button("NextButton", view->transform(), {1.2f, -1.5f, 0}, &values.nextButtonImage);
    values.closeButton = Button("CloseButton", view->transform(), {-1.2f, -1.5f, 0});
    values.closeButton->GetComponent<engine::ui::Image>()->SetSprite(PlaceholderSprite("tutorial_close", BUTTON_SIZE));
    values.nextButtonSprites.NextSprite = PlaceholderSprite("tutorial_next", BUTTON_SIZE);
    values.nextButtonSprites.CompleteSprite = PlaceholderSprite("tutorial_complete", BUTTON_SIZE);
    // The next button opens on NextSprite; CompleteSprite is only handed over in the values here.
    values.nextButtonImage->SetSprite(values.nextButtonSprites.NextSprite);

    GameObject* pages = GameObject::Create("Pages", view->transform());
    // Two separate page sets. Navigate and Search occur in both, and the prefix keeps their
    // objects apart, as in DwellNavigate and ControllerNavigate.
    return view->AddComponent<MainTutorialView>(
        values, Pages(pages->transform(), "Dwell", {"Click", "Navigate", "Search"}),
        Pages(pages->transform(), "Controller", {"Navigate", "Search", "Keyboard"}));
}

OvloAskWindow* BuildPrompt(GameObject* window, CanvasGroupDisabler* contentDisabler) {
    GameObject* view = Hidden(OVLO_ASK_WINDOW, window->transform(), OVLO_ASK_POSITION);
    // The prompt takes the modal view of its own object when first shown, so it comes first.
    view->AddComponent<ModalView>(view, Disablers{contentDisabler});
    Picture("ovlo_ask", view->transform(), {4, 1.2f}, {0, 0.6f, 0});
    VRButton* ok = Button("OkButton", view->transform(), {0, -0.6f, 0});
    GameObject* caption = Rect("OkText", ok->transform(), {BUTTON_SIZE, BUTTON_SIZE / 3}, Vector3::zero());
    auto* text = caption->AddComponent<engine::ui::Text>();
    text->SetFontSize(BUTTON_SIZE / 4);
    text->SetText("OK");
    // The anchor goes in through the constructor because Awake reads it on first showing and
    // builds no close row without it.
    auto* prompt = view->AddComponent<OvloAskWindow>(Anchor(view->transform(), {0, -1.6f, 0}));
    engine::Ref<OvloAskWindow> self(prompt);
    // Bound once while building. OnClickOk looks up the stored action at the time of the click, so
    // opening the prompt with another action needs no new listener.
    ok->OnButtonClick.AddPersistentListener([self] {
        if (self) self->OnClickOk();
    });
    return prompt;
}

}  // namespace

// BuildContent has to run before the other steps, as it fills the values BuildGrids reads and
// returns the disabler the three modals share. The two bridges are merely passed on to the
// catalogue. The window stays inactive on return, so the caller or the navigator has to show it.
MainWindow* BuildMainWindow(engine::Transform* windowRoot, ServerApiBridge* youtubeBridge,
                            ServerApiBridge* youkuBridge) {
    GameObject* window = Hidden(MAIN_WINDOW, windowRoot);
    MainWindow::SceneValues values;
    CanvasGroupDisabler* contentDisabler = BuildContent(window, values);
    BuildGrids(contentDisabler->gameObject(), values, youtubeBridge, youkuBridge);
    values.settings = BuildSettings(window, contentDisabler);
    values.tutorialView = BuildTutorial(window, contentDisabler);
    values.ovloAskWindow = BuildPrompt(window, contentDisabler);
    values.profileButton = std::make_shared<ProfileBottomButtonInfo>();
    return window->AddComponent<MainWindow>(values);
}

}  // namespace corvalin

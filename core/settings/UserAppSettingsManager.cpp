/*
 * Builds the settings panel and carries values both ways between its controls and the shared
 * settings. Enabling fills the switch and the bars from the settings and only then listens to the
 * bars; a bar's scroll event calls a setter, which marks the settings as changed, and the next
 * Update writes them. Disabling removes the bar listeners. A missing bar is passed over at every
 * one of these steps.
 */
#include "core/settings/UserAppSettingsManager.h"

#include "engine/kernel/GameObject.h"
#include "engine/kernel/Time.h"
#include "engine/physics/BoxCollider.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace corvalin {

namespace {

constexpr float BAR_WIDTH = 2.0f;
constexpr float BAR_HEIGHT = 0.15f;

// The cast is unchecked, so the object must have been created with a RectTransform.
engine::RectTransform* RectOf(engine::GameObject* object) {
    return static_cast<engine::RectTransform*>(object->transform());
}

// A bar whose handle grows from its left edge.
VRProgressBar* MakeBar(engine::Transform* parent, const char* name, float y) {
    using engine::GameObject;
    GameObject* bar = GameObject::Create<engine::RectTransform>(name, parent);
    RectOf(bar)->SetSizeDelta({BAR_WIDTH, BAR_HEIGHT});
    RectOf(bar)->SetAnchoredPosition({0, y});
    bar->AddComponent<engine::BoxCollider>()->SetSize({BAR_WIDTH, BAR_HEIGHT, 0.05f});
    bar->AddComponent<engine::ui::Image>();
    GameObject* handle = GameObject::Create<engine::RectTransform>("Handle", bar->transform());
    // Both anchors lie at x = 0 and span y from 0 to 1, so the handle keeps the bar's height while
    // its width starts at 0.
    RectOf(handle)->SetAnchorMin({0, 0});
    RectOf(handle)->SetAnchorMax({0, 1});
    RectOf(handle)->SetPivot({0, 0.5f});
    RectOf(handle)->SetSizeDelta({0, 0});
    handle->AddComponent<engine::ui::Image>();
    return bar->AddComponent<VRProgressBar>(RectOf(bar), RectOf(handle));
}

}  // namespace

UserAppSettingsManager::UserAppSettingsManager(const SceneValues& values)
    : _skyboxSaturationBar(values.skyboxSaturationBar),
      _skyboxBrightnessBar(values.skyboxBrightnessBar),
      _viewerDistanceBar(values.viewerDistanceBar),
      _autoclickEnabledButton(values.autoclickEnabledButton) {}

// Copies only the scene references. The injected settings and the three subscriptions start fresh:
// a copied token would let the clone remove the source panel's listener. RemapReferences then has
// to run, as the references still name the source's controls.
UserAppSettingsManager::UserAppSettingsManager(const UserAppSettingsManager& other)
    : InjectedBehaviour(other),
      _skyboxSaturationBar(other._skyboxSaturationBar),
      _skyboxBrightnessBar(other._skyboxBrightnessBar),
      _viewerDistanceBar(other._viewerDistanceBar),
      _autoclickEnabledButton(other._autoclickEnabledButton) {}

UserAppSettingsManager* UserAppSettingsManager::Build(engine::Transform* parent, const char* name) {
    using engine::GameObject;
    GameObject* panel = GameObject::Create<engine::RectTransform>(name, parent);
    GameObject* bars = GameObject::Create<engine::RectTransform>("ScrollBars", panel->transform());
    SceneValues values;
    // The object names must match the paths in SATURATION_BAR, BRIGHTNESS_BAR and DISTANCE_BAR, or
    // Awake cannot find a bar that was not set.
    values.skyboxSaturationBar = MakeBar(bars->transform(), "SkyboxSaturationBar", 0.4f);
    values.skyboxBrightnessBar = MakeBar(bars->transform(), "SkyboxBrightnessBar", 0.0f);
    values.viewerDistanceBar = MakeBar(bars->transform(), "ViewerDistanceBar", -0.4f);

    GameObject* toggle = GameObject::Create<engine::RectTransform>("AutoclickButton", panel->transform());
    RectOf(toggle)->SetSizeDelta({0.3f, 0.3f});
    RectOf(toggle)->SetAnchoredPosition({0, -0.8f});
    toggle->AddComponent<engine::BoxCollider>()->SetSize({0.3f, 0.3f, 0.05f});
    auto* image = toggle->AddComponent<engine::ui::Image>();
    auto* button = toggle->AddComponent<ConditionalButton>(image, std::make_shared<ConditionalSprite>());
    values.autoclickEnabledButton = button;

    // Adding the panel enables it, which needs the settings; the switch's wiring needs the panel.
    auto* manager = panel->AddComponent<UserAppSettingsManager>(values);
    engine::Ref<UserAppSettingsManager> self(manager);
    engine::Ref<ConditionalButton> shown(button);
    auto wire = [self, shown](bool state) {
        return [self, shown, state] {
            // The setting changes before the picture, so if the setter throws, the switch goes on
            // showing the old state.
            if (self) self->SetAutockickEnabled(state);
            if (shown) shown->SetCondition(state);
        };
    };
    button->SetTrueClick.AddPersistentListener(wire(false));
    button->SetFalseClick.AddPersistentListener(wire(true));
    return manager;
}

void UserAppSettingsManager::RemapReferences(const engine::CloneMap& map) {
    map.Remap(_skyboxSaturationBar);
    map.Remap(_skyboxBrightnessBar);
    map.Remap(_viewerDistanceBar);
    map.Remap(_autoclickEnabledButton);
}

void UserAppSettingsManager::Awake() {
    // A bar that is already set wins over the lookup. The switch has no such lookup and stays null
    // when the scene leaves it out.
    const auto cache = [this](engine::Ref<VRProgressBar>& bar, const char* path) {
        if (bar) return;
        if (engine::Transform* child = transform()->Find(path)) bar = child->GetComponent<VRProgressBar>();
    };
    cache(_skyboxSaturationBar, SATURATION_BAR);
    cache(_skyboxBrightnessBar, BRIGHTNESS_BAR);
    cache(_viewerDistanceBar, DISTANCE_BAR);
}

void UserAppSettingsManager::OnEnable() {
    InjectedBehaviour::OnEnable();
    // The setters use the settings without a null test. Leaving here before any subscription keeps
    // the bars from calling them when there are no settings.
    if (!_userAppSettings) return;
    if (_autoclickEnabledButton) _autoclickEnabledButton->SetCondition(_userAppSettings->AutoclickEnabled());
    const struct {
        VRProgressBar* bar;
        float min, max, value;
    } bars[] = {
        {_skyboxSaturationBar.get(), -1, 1, _userAppSettings->SkyboxSaturation()},
        {_skyboxBrightnessBar.get(), -1, 1, _userAppSettings->SkyboxBrightness()},
        {_viewerDistanceBar.get(), 0, 5, _userAppSettings->ViewDistance()},
    };
    // Filled before the listeners are attached, so setting a bar here cannot come back through a
    // setter and mark the settings as changed. The default view distance of 3, for example, is
    // placed in the range 0 to 5.
    for (const auto& entry : bars) {
        if (!entry.bar) continue;
        entry.bar->SetMinValue(entry.min);
        entry.bar->SetMaxValue(entry.max);
        entry.bar->SetValue(entry.value);
    }
    _saturationListener.bar = _skyboxSaturationBar;
    _brightnessListener.bar = _skyboxBrightnessBar;
    _distanceListener.bar = _viewerDistanceBar;
    Subscribe(_saturationListener, &UserAppSettingsManager::SetSkyboxSaturation);
    Subscribe(_brightnessListener, &UserAppSettingsManager::SetSkyboxBrightness);
    Subscribe(_distanceListener, &UserAppSettingsManager::SetViewerDistance);
}

void UserAppSettingsManager::OnDisable() {
    Unsubscribe(_saturationListener);
    Unsubscribe(_brightnessListener);
    Unsubscribe(_distanceListener);
}

void UserAppSettingsManager::Subscribe(Subscription& subscription, void (UserAppSettingsManager::*setter)(float)) {
    // Dropping the earlier listener first keeps one per subscription; otherwise enabling twice
    // would run the setter twice for one scroll event.
    Unsubscribe(subscription);
    if (!subscription.bar) return;
    engine::Ref<UserAppSettingsManager> self(this);
    subscription.token = subscription.bar->OnScrollEvent.AddListener([self, setter](float value) {
        if (self) (self.get()->*setter)(value);
    });
}

void UserAppSettingsManager::Unsubscribe(Subscription& subscription) {
    // Token 0 stands for "not subscribed", so repeated calls do nothing. If the bar is already
    // gone, only the token is cleared.
    if (subscription.token && subscription.bar) subscription.bar->OnScrollEvent.RemoveListener(subscription.token);
    subscription.token = 0;
}

// No failure is caught: a write that throws leaves the settings marked, and the engine reports it.
void UserAppSettingsManager::Update() {
    if (!_userAppSettings) return;
    UserAppSettings& settings = *_userAppSettings;
    // A change at 10.0 s is written by a frame at 10.02 s. If that write throws, later frames
    // retry until 10.5 s; a frame at 10.6 s no longer tries, because 0.6 is not below SAVE_WINDOW.
    if (settings.IsDirty && engine::Time::time() - settings.LastUpdateTime < SAVE_WINDOW) settings.SaveSettings();
}

}  // namespace corvalin

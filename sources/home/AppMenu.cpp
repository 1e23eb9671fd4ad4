/*
 * Chooses the launcher's entries, pages them onto tiles and opens what a clicked tile stands for.
 * LoadPage, CheckBoundaries and Bind all work on the list from Visible(), so the page count and
 * the entry ids always refer to the same entries. A click carries only the entry's kind to
 * OpenApp, which sends it to the navigator or, for the companion app, to OpenOvloApp.
 */
#include "sources/home/AppMenu.h"

#include <string>

#include "core/async/AppLog.h"
#include "core/events/ApplicationMenuOpenOvlo.h"
#include "core/events/EventPipe.h"
#include "engine/kernel/Exceptions.h"
#include "media/android/ApplicationManagerWrapperObject.h"
#include "sources/items/RemoteVideoItemDescription.h"

namespace corvalin {

AppMenu::AppMenu(const SceneValues& values)
    : AbstractPaginatedMenu<AppButton>(values), _appSettings(values.appSettings), _canvasGroup(values.canvasGroup) {}

// The chosen entries and the page count are left out on purpose of the copy: a cloned menu reads
// the switches itself at its first use. A new member that a clone needs has to be added here by
// hand.
AppMenu::AppMenu(const AppMenu& other)
    : AbstractPaginatedMenu<AppButton>(other), _appSettings(other._appSettings), _canvasGroup(other._canvasGroup) {}

void AppMenu::RemapReferences(const engine::CloneMap& map) {
    AbstractPaginatedMenu<AppButton>::RemapReferences(map);
    map.Remap(_canvasGroup);
}

// Const because CheckBoundaries needs it, hence the mutable cache. Once filled, the cache is not
// changed again, so the returned reference stays good as long as the menu lives.
const std::vector<AppSetting>& AppMenu::Visible() const {
    if (_visibleAppSettings) return *_visibleAppSettings;
    // Without a configuration every switch reads as its default, on.
    const IRemoteConfiguration* remote = _configuration ? &*_configuration : nullptr;
    const bool youku = !remote || remote->EnableYoukuApp();
    const bool youtube = !remote || remote->EnableYoutubeApp();
    const bool vimeo = !remote || remote->EnableVimeoApp();
    std::vector<AppSetting> visible;
    for (const AppSetting& setting : _appSettings) {
        // In this switch "continue" goes on to the next entry and so drops the current one, while
        // "break" only leaves the switch and lets the entry be added. A kind without a switch of
        // its own falls to default and is shown.
        switch (setting.Kind) {
            case AppKind::Youku2D:
            case AppKind::Youku360:
            case AppKind::Youku3D:
                if (!youku) continue;
                break;
            case AppKind::Youtube2D:
            case AppKind::Youtube360:
            case AppKind::Youtube3D:
                if (!youtube) continue;
                break;
            case AppKind::Vimeo:
                if (!vimeo) continue;
                break;
            default: break;
        }
        visible.push_back(setting);
    }
    _visibleAppSettings = std::move(visible);
    return *_visibleAppSettings;
}

const std::vector<AppSetting>& AppMenu::VisibleAppSettings() { return Visible(); }

// Fades the grid out, and AnimateAfterLoad fades it back in: t = 0.25 gives alpha 0.75 here and
// 0.25 there.
void AppMenu::AnimateBeforeLoad(float t) {
    if (_canvasGroup) _canvasGroup->SetAlpha(1 - t);
}

void AppMenu::AnimateAfterLoad(float t) {
    if (_canvasGroup) _canvasGroup->SetAlpha(t);
}

// The page number is not needed, as the whole list is in memory. An empty list counts as a failure
// and leaves the page count as it was.
void AppMenu::LoadPage(int, const PageLoaded& onSuccess, const PageFailed& onFailure) {
    const int count = static_cast<int>(Visible().size());
    if (count == 0) {
        if (onFailure) onFailure(NOTHING_TO_SHOW);
        return;
    }
    // Rounds up: 9 entries give 17 / 9 = 1 page, 10 give 18 / 9 = 2. It is set before onSuccess so
    // that a handler asking for TotalPages gets the new number.
    SetTotalPages((count + PerPage() - 1) / PerPage());
    if (onSuccess) onSuccess();
}

bool AppMenu::CheckBoundaries(int id) const { return id >= 0 && id < static_cast<int>(Visible().size()); }

void AppMenu::Bind(AppButton* item, int id) {
    if (!item || !CheckBoundaries(id)) return;
    const AppSetting& setting = Visible()[static_cast<std::size_t>(id)];
    item->Init(setting);
    // A tile bound a second time would otherwise keep its earlier listener, and one click would
    // open two entries.
    item->OnButtonClick.RemoveAllListeners();
    engine::Ref<AppMenu> self(this);
    // The listener keeps the kind by value and the menu by a checked Ref, so a click that comes
    // after the menu is gone does nothing.
    const AppKind kind = setting.Kind;
    item->OnButtonClick.AddListener([self, kind] {
        if (self) self->OpenApp(kind);
    });
}

void AppMenu::Unbind(AppButton* item) {
    if (item) item->OnButtonClick.RemoveAllListeners();
}

void AppMenu::OpenApp(AppKind kind) {
    // An enum with a fixed underlying type can hold any number of that type, so the raw value is
    // checked. The upper bound relies on OvloApp having the highest number; a kind added after it
    // would be rejected until the bound moves.
    const auto value = static_cast<std::int32_t>(kind);
    if (value < 0 || value > static_cast<std::int32_t>(AppKind::OvloApp)) {
        throw engine::ArgumentOutOfRangeException(
            "Specified argument was out of the range of valid values. (Parameter 'appKind')\nActual value was " +
            std::to_string(value) + ".");
    }
    // Handled ahead of the navigator check, because the prompt for an installed app goes over the
    // bus and needs no navigator.
    if (kind == AppKind::OvloApp) return OpenOvloApp();
    if (!_navigation) return;
    switch (kind) {
        case AppKind::Youku2D: _navigation->OpenYoukuApps2D("", "", "Youku 2D Videos"); break;
        case AppKind::Youku360: _navigation->OpenYoukuAppsPlaylists360(); break;
        case AppKind::Youku3D: _navigation->OpenYoukuAppsPlaylists3D(); break;
        case AppKind::Browser: _navigation->OpenBrowserWindow(); break;
        case AppKind::MyVideos: _navigation->OpenLocalVideoFoldersWindow(); break;
        case AppKind::MyPhotos: _navigation->OpenPhotoFoldersWindow(); break;
        case AppKind::MyVRApplications: _navigation->OpenExternalVRApplicationsWindow(); break;
        case AppKind::Youtube2D: _navigation->OpenYoutubeApps2D("", "", "Youtube 2D Videos"); break;
        case AppKind::Youtube360: _navigation->OpenYoutubeAppsPlaylists360(); break;
        case AppKind::Youtube3D: _navigation->OpenYoutubeAppsPlaylists3D(); break;
        case AppKind::EditorsChoice: _navigation->OpenYoutubeAppsPlaylistsEditorsChoice(); break;
        case AppKind::Vimeo: _navigation->OpenVimeoApp(""); break;
        case AppKind::Vimbla: _navigation->OpenVimblaWindow(); break;
        case AppKind::OvloApp: break;
    }
}

void AppMenu::OpenOvloApp() {
    auto manager = std::make_shared<ApplicationManagerWrapperObject>();
    bool installed = false;
    try {
        installed = manager->HasOvlo();
    } catch (const std::exception& error) {
        AppLog::e(GetTag(), "the companion app could not be looked for: " + engine::Clip(error.what()));
    }
    if (installed) {
        // The event shares ownership of the manager, so a handler that keeps the event can still
        // use it after this method returns.
        EventPipe::Post(ApplicationMenuOpenOvlo{manager});
        return;
    }
    if (!_navigation) return;
    auto promo = std::make_shared<RemoteVideoItemDescription>();
    try {
        // SetSchemeId throws on text that is not a scheme id. The failure is logged and the click
        // ends there, before the player is asked to open a half-filled item.
        promo->SetSchemeId(_configuration ? _configuration->PromoVideoId() : std::string());
    } catch (const std::exception& error) {
        AppLog::e(GetTag(), "the promo video id is not a scheme id: " + engine::Clip(error.what()));
        return;
    }
    promo->title = PROMO_TITLE;
    promo->IsPromoVideo = true;
    promo->stereoMode = StereoVideoType::Mono;
    promo->isPanoramic = false;
    _navigation->OpenVideoPlayerWindow(promo);
}

}  // namespace corvalin

// The home launcher: a paged grid of AppButton tiles, 9 a page, over the scene's fixed list of
// entries. The entries shown are chosen once, at first use, by three remote switches (Youku,
// YouTube, Vimeo; each on while the remote configuration holds no value): switches that change
// later take effect at the next run. All entries are at hand, so the paging is emulated and a page
// never waits. A click opens the entry's window through the navigator; the companion-app entry
// asks the phone each time whether the companion app is installed and either hands the main
// window a prompt (ApplicationMenuOpenOvlo on the bus) or plays the companion app's promo video.
// Scene component, main thread only.
#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "core/config/IConfiguration.h"
#include "core/di/Inject.h"
#include "engine/kernel/Object.h"
#include "engine/ui/CanvasGroup.h"
#include "sources/home/AppButton.h"
#include "sources/home/AppSetting.h"
#include "ui/menus/AbstractPaginatedMenu.h"
#include "ui/navigation/Navigation.h"

namespace corvalin {

class AppMenu : public AbstractPaginatedMenu<AppButton> {
public:
    static constexpr const char* NOTHING_TO_SHOW = "Nothing to show";
    static constexpr const char* PROMO_TITLE = "Meet Ovlo";

    struct SceneValues : AbstractPaginatedMenu<AppButton>::SceneValues {
        std::vector<AppSetting> appSettings;
        engine::CanvasGroup* canvasGroup = nullptr;
    };

    explicit AppMenu(const SceneValues& values);
    AppMenu(const AppMenu& other);

    int PerPage() const override { return 9; }
    int TotalPages() const override { return _totalPages; }
    void SetTotalPages(int totalPages) override { _totalPages = totalPages; }
    bool IsPaginationEmulated() const override { return true; }
    float AnimationDuration() const override { return 0.5f; }

    // The entries the switches let through, in the scene's order; fixed at the first call.
    const std::vector<AppSetting>& VisibleAppSettings();
    // Opens what the kind stands for. A value outside 0 to 13 throws
    // engine::ArgumentOutOfRangeException naming "appKind" with the value; nothing opens.
    void OpenApp(AppKind kind);

    void RemapReferences(const engine::CloneMap& map) override;

protected:
    void AnimateBeforeLoad(float t) override;
    void AnimateAfterLoad(float t) override;
    void LoadPage(int page, const PageLoaded& onSuccess, const PageFailed& onFailure) override;
    bool CheckBoundaries(int id) const override;
    void Bind(AppButton* item, int id) override;
    void Unbind(AppButton* item) override;

private:
    // The companion-app entry: a new application manager on every click. A Java failure of the
    // installed check is logged and counts as not installed, so the click still leads somewhere.
    void OpenOvloApp();
    const std::vector<AppSetting>& Visible() const;

    Inject<Navigation> _navigation{this};
    Inject<IConfiguration> _configuration{this};
    std::vector<AppSetting> _appSettings;
    engine::Ref<engine::CanvasGroup> _canvasGroup;
    mutable std::optional<std::vector<AppSetting>> _visibleAppSettings;
    int _totalPages = 0;
};

}  // namespace corvalin

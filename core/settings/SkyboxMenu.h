// The skybox picker: a paged list of three skyboxes a page, in table order (built-in ones first),
// each a tile with its thumbnail, title and a mark on the chosen one. Clicking a tile makes that
// skybox the chosen one in the user settings and moves the mark on the shown tiles at once; the
// skybox view shows it from its next frame and the settings panel saves it under its rule.
//
// All titles are at hand, so the pagination is emulated (page p shows the titles 3p to 3p + 2), a
// page loads at once and never fails, and the tiles fade out and in over 0.5 s through the canvas
// group. Each enable refills the titles from the settings' table and recounts the pages.
// Scene component, main thread only.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "core/di/Inject.h"
#include "core/settings/SkyboxMenuItem.h"
#include "core/settings/UserAppSettings.h"
#include "engine/kernel/Object.h"
#include "engine/ui/CanvasGroup.h"
#include "ui/menus/AbstractPaginatedMenu.h"

namespace corvalin {

class SkyboxMenu : public AbstractPaginatedMenu<SkyboxMenuItem> {
public:
    // Scene data: the paged list's, and the canvas group that fades the tiles (when null, the first
    // one below the panel).
    struct SceneValues : AbstractPaginatedMenu<SkyboxMenuItem>::SceneValues {
        engine::CanvasGroup* canvasGroup = nullptr;
    };

    SkyboxMenu() : SkyboxMenu(SceneValues{}) {}
    explicit SkyboxMenu(const SceneValues& values);
    SkyboxMenu(const SkyboxMenu& other);

    // The picker under `parent`: the tiles in a row (their holder fades), an inactive tile template,
    // and page dots whose arrows turn the pages. It needs the user settings in the container.
    static SkyboxMenu* Build(engine::Transform* parent, const char* name = "SkyboxMenu");

    int PerPage() const override { return 3; }
    int TotalPages() const override { return _totalPages; }
    void SetTotalPages(int totalPages) override { _totalPages = totalPages; }
    bool IsPaginationEmulated() const override { return true; }
    float AnimationDuration() const override { return 0.5f; }

    // The selection a tile's click makes.
    void SelectSkybox(const std::string& title);

    const std::vector<std::string>& skyboxTitles() const;

    void RemapReferences(const engine::CloneMap& map) override;

protected:
    // Canvas alpha 1 - t: the shown tiles fade out as t goes from 0 to 1.
    void AnimateBeforeLoad(float animationTime) override;
    // Canvas alpha t: the new tiles fade in.
    void AnimateAfterLoad(float animationTime) override;
    // Every page is at hand: onSuccess runs at once.
    void LoadPage(int page, const PageLoaded& onSuccess, const PageFailed& onFailure) override;
    bool CheckBoundaries(int id) const override;
    // Shows title `id` on the tile and binds its click to the selection (its other code listeners
    // are removed first).
    void Bind(SkyboxMenuItem* item, int id) override;
    // Removes every code listener of the tile's click.
    void Unbind(SkyboxMenuItem* item) override;
    // After the paged list's own set-up: refills the titles from the settings' table, recounts the
    // pages (a remainder adds one) and asks for the current page again.
    void PreInit() override;

private:
    engine::CanvasGroup* FadingGroup();

    engine::Ref<engine::CanvasGroup> _canvasGroup;
    Inject<UserAppSettings> _userAppSettings{this};
    std::optional<std::vector<std::string>> _skyboxList;
    int _totalPages = 0;
};

}  // namespace corvalin

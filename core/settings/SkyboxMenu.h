// The skybox picker: three skyboxes a page, in table order (built-in ones first), each a tile with
// its thumbnail, title and a mark on the chosen one. Clicking a tile makes that skybox the chosen
// one in the user settings and moves the mark at once; the skybox view shows it from its next frame
// and the settings panel saves it under its rule.
//
// These are the operations a paged list panel asks of its subclass: all titles are at hand, so the
// pagination is emulated (page p shows the titles 3p to 3p + 2), a page loads at once and never
// fails, and the tiles fade out and in over 0.5 s through the canvas group. The paged list base that
// drives them (page dots, the pool of tiles, the hide/load/show cycle) is not part of the app yet;
// until it is, its owner calls them: Bind and Unbind as tiles come and go. Scene component, main
// thread only.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "core/di/Inject.h"
#include "core/di/InjectedBehaviour.h"
#include "core/settings/SkyboxMenuItem.h"
#include "core/settings/UserAppSettings.h"
#include "engine/kernel/Object.h"
#include "engine/ui/CanvasGroup.h"

namespace corvalin {

class SkyboxMenu : public InjectedBehaviour {
public:
    SkyboxMenu() = default;
    // Scene data: the canvas group that fades the tiles (when null, the first one below the panel).
    explicit SkyboxMenu(engine::CanvasGroup* canvasGroup) : _canvasGroup(canvasGroup) {}
    SkyboxMenu(const SkyboxMenu& other);

    int PerPage() const { return 3; }
    int TotalPages() const { return _totalPages; }
    void SetTotalPages(int totalPages) { _totalPages = totalPages; }
    bool IsPaginationEmulated() const { return true; }
    float AnimationDuration() const { return 0.5f; }
    // Canvas alpha 1 - t: the shown tiles fade out as t goes from 0 to 1.
    void AnimateBeforeLoad(float animationTime);
    // Canvas alpha t: the new tiles fade in.
    void AnimateAfterLoad(float animationTime);
    // Every page is at hand: onSuccess runs at once.
    void LoadPage(int page, const std::function<void()>& onSuccess, const std::function<void(const std::string&)>& onFailure);
    bool CheckBoundaries(int id) const;
    // Shows title `id` on the tile and binds its click to the selection (its other code listeners
    // are removed first).
    void Bind(SkyboxMenuItem* item, int id);
    // Removes every code listener of the tile's click.
    void Unbind(SkyboxMenuItem* item);
    // Refills the titles from the settings' table and recounts the pages (a remainder adds one).
    void PreInit();
    // Runs the action on each bound tile, in binding order.
    void RefreshActiveItems(const std::function<void(SkyboxMenuItem&)>& action);

    // The selection a tile's click makes.
    void SelectSkybox(const std::string& title);

    const std::vector<std::string>& skyboxTitles() const;

    void OnEnable() override;
    void RemapReferences(const engine::CloneMap& map) override;

private:
    engine::CanvasGroup* FadingGroup();

    engine::Ref<engine::CanvasGroup> _canvasGroup;
    Inject<UserAppSettings> _userAppSettings{this};
    std::optional<std::vector<std::string>> _skyboxList;
    int _totalPages = 0;
    std::vector<engine::Ref<SkyboxMenuItem>> _currentActiveItems;
};

}  // namespace corvalin

// The entry to the photo-sharing service, scene object "VimblaWindow": a paged list of the
// service's ports, 9 to a page, each page fetched from the service with the page index counted
// from 0, the page count taken from the reply's total count (rounded up to whole pages). Page
// changes fade the entries out and in over 0.5 s. A failed page shows the error's text (the status
// "500", say) as the list's error and logs it under "VimblaWindow". Clicking an entry opens the 360
// view on that port (PortMenuItem).
//
// The window has a bottom row with the Back button only, built when its object first wakes. Open,
// Show, Hide and Close add nothing: the list reloads its current page each time the window is
// enabled. A reply that arrives after a newer page was asked for is dropped. Scene component, main
// thread only.
#pragma once

#include <memory>
#include <vector>

#include "core/di/Inject.h"
#include "engine/kernel/Object.h"
#include "engine/ui/CanvasGroup.h"
#include "gallery/vimbla/PortMenuItem.h"
#include "gallery/vimbla/VimblaApi.h"
#include "ui/menus/AbstractPaginatedMenu.h"
#include "ui/navigation/IWindow.h"

namespace corvalin {

class BottomPanel;
class PortInfo;

class VimblaWindow : public AbstractPaginatedMenu<PortMenuItem>, public IWindow {
public:
    static constexpr const char* LOG_TAG = "VimblaWindow";
    static constexpr int PER_PAGE = 9;

    // Scene data: the paged list's, the canvas group that fades the entries and the transform the
    // bottom row is built under.
    struct SceneValues : AbstractPaginatedMenu<PortMenuItem>::SceneValues {
        engine::CanvasGroup* canvasGroup = nullptr;
        engine::Transform* bottomPanelTransform = nullptr;
    };

    VimblaWindow() : VimblaWindow(SceneValues{}) {}
    explicit VimblaWindow(const SceneValues& values);
    VimblaWindow(const VimblaWindow& other);
    ~VimblaWindow() override;

    // The window under `parent`, inactive: a 3 x 3 grid of entries that fades, an inactive entry
    // template, page dots, the error display and the bottom row's anchor.
    static VimblaWindow* Build(engine::Transform* parent, const char* name = "VimblaWindow");

    int PerPage() const override { return PER_PAGE; }
    int TotalPages() const override;
    // The page count follows the total count alone.
    void SetTotalPages(int) override {}
    bool IsPaginationEmulated() const override { return false; }
    float AnimationDuration() const override { return 0.5f; }

    void Open() {}
    void Show() override {}
    void Hide() override {}
    void Close() override {}
    EnvironmentType Environment() override { return EnvironmentType::VimblaViewer; }

    // The ports of the page on show and the service's total count of ports.
    const std::vector<std::shared_ptr<PortInfo>>& ports() const { return _ports; }
    int totalCount() const { return _totalCount; }
    const BottomPanel* bottomPanel() const { return _bottomPanel.get(); }

    void Awake() override;
    void RemapReferences(const engine::CloneMap& map) override;

protected:
    void AnimateBeforeLoad(float animationTime) override;
    void AnimateAfterLoad(float animationTime) override;
    void LoadPage(int page, const PageLoaded& onSuccess, const PageFailed& onFailure) override;
    bool CheckBoundaries(int id) const override;
    void Bind(PortMenuItem* item, int id) override;
    void Unbind(PortMenuItem* item) override;

private:
    void SetAlpha(float alpha);

    engine::Ref<engine::CanvasGroup> _canvasGroup;
    engine::Ref<engine::Transform> _bottomPanelTransform;
    Inject<VimblaApi> _vimblaApi{this};
    std::unique_ptr<BottomPanel> _bottomPanel;
    std::vector<std::shared_ptr<PortInfo>> _ports;
    int _totalCount = 0;
    // Counts page requests: only the latest one's reply is taken.
    int _loadCount = 0;
};

}  // namespace corvalin

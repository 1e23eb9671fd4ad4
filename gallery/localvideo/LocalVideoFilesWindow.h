// The videos of one folder, scene object "LocalVideoFilesWindow": the folder's holders as the
// folders window made them, 9 a page (emulated paging, the content fading out and in over 1.0 s).
// Opening it on the folder shown last keeps the page; another folder starts on page 0. A file click
// plays it in the video player as a LocalVideoItemDescription (the player detects the projection).
// Scene component, main thread only.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "core/di/Inject.h"
#include "engine/kernel/Object.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"
#include "gallery/localvideo/LocalVideosFileItem.h"
#include "ui/menus/AbstractPaginatedMenu.h"
#include "ui/navigation/IWindow.h"
#include "ui/navigation/Navigation.h"
#include "ui/widgets/BottomPanel.h"

namespace corvalin {

class LocalVideoFileInfo;

class LocalVideoFilesWindow : public AbstractPaginatedMenu<LocalVideosFileItem>, public IWindow {
public:
    using Files = std::vector<std::shared_ptr<LocalVideoFileInfo>>;

    // Scene data: the paged list's, the title label, the bottom panel's anchor and the group that
    // fades (when null, the first one below the window).
    struct SceneValues : AbstractPaginatedMenu<LocalVideosFileItem>::SceneValues {
        engine::ui::Text* folderName = nullptr;
        engine::Transform* bottomPanelTransform = nullptr;
        engine::CanvasGroup* content = nullptr;
    };

    LocalVideoFilesWindow() : LocalVideoFilesWindow(SceneValues{}) {}
    explicit LocalVideoFilesWindow(const SceneValues& values);
    LocalVideoFilesWindow(const LocalVideoFilesWindow& other);

    int PerPage() const override { return 9; }
    int TotalPages() const override { return (static_cast<int>(_files.size()) + 8) / 9; }
    void SetTotalPages(int) override {}
    bool IsPaginationEmulated() const override { return true; }
    float AnimationDuration() const override { return 1.0f; }

    // The navigator calls it before it activates the window.
    void Open(const Files& files, const std::string& folderName);
    void Show() override {}
    void Hide() override {}
    void Close() override {}
    EnvironmentType Environment() override { return EnvironmentType::Skybox; }

    // Plays the file in the video player.
    void OpenFile(const LocalVideoFileData& data);

    const Files& files() const { return _files; }
    std::string folderName() const;
    const BottomPanel* bottomPanel() const { return _bottomPanel.get(); }

    void Awake() override;
    void OnEnable() override;
    void RemapReferences(const engine::CloneMap& map) override;

protected:
    void AnimateBeforeLoad(float animationTime) override;
    void AnimateAfterLoad(float animationTime) override;
    void LoadPage(int page, const PageLoaded& onSuccess, const PageFailed& onFailure) override;
    bool CheckBoundaries(int id) const override;
    void Bind(LocalVideosFileItem* item, int id) override;
    void Unbind(LocalVideosFileItem* item) override;

private:
    engine::CanvasGroup* Content();

    Inject<Navigation> _navigation{this};
    engine::Ref<engine::ui::Text> _folderName;
    engine::Ref<engine::Transform> _bottomPanelTransform;
    engine::Ref<engine::CanvasGroup> _content;
    std::unique_ptr<BottomPanel> _bottomPanel;
    Files _files;
    bool _toFirstPage = false;
};

}  // namespace corvalin

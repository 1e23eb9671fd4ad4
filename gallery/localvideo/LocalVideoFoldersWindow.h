// The phone's videos by folder, scene object "LocalVideoFoldersWindow": runs the Android side's
// video search once per run (from the window's first activation), groups the found files by their
// folder path in first-seen order (a folder's files in received order) and pages through the
// folders 9 at a time (emulated paging, 1.0 s out and in, no fade of its own). A folder click opens
// the files window on that folder's own holders, so later metadata updates reach its items.
//
// Before the first result the search label shows and a page load waits; only the last waiting one
// completes when the result comes, after which metadata is asked for. Result bytes that do not parse
// are logged; the waiting page (and every later one) then fails with the parse error's text. An
// update that does not parse is dropped; one for an unknown folder or path changes nothing.
// Scene component, main thread only.
#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/di/Inject.h"
#include "engine/java/JavaObject.h"
#include "engine/kernel/Object.h"
#include "gallery/localvideo/ILocalVideo.h"
#include "gallery/localvideo/LocalVideoPageLoad.h"
#include "gallery/localvideo/LocalVideosFolderItem.h"
#include "ui/menus/AbstractPaginatedMenu.h"
#include "ui/menus/SimpleTutorialView.h"
#include "ui/navigation/IModalContainedWindow.h"
#include "ui/navigation/IWindow.h"
#include "ui/navigation/Navigation.h"
#include "ui/widgets/BottomPanel.h"

namespace corvalin {

class LocalVideoFileInfo;

class LocalVideoFoldersWindow : public AbstractPaginatedMenu<LocalVideosFolderItem>,
                                public IWindow,
                                public IModalContainedWindow,
                                public ILocalVideo {
public:
    using Files = std::vector<std::shared_ptr<LocalVideoFileInfo>>;

    struct SceneValues : AbstractPaginatedMenu<LocalVideosFolderItem>::SceneValues {
        engine::GameObject* searchVideoText = nullptr;
        engine::Transform* bottomPanelTransform = nullptr;
        SimpleTutorialView* tutorialView = nullptr;
    };

    LocalVideoFoldersWindow() : LocalVideoFoldersWindow(SceneValues{}) {}
    explicit LocalVideoFoldersWindow(const SceneValues& values);
    LocalVideoFoldersWindow(const LocalVideoFoldersWindow& other);

    int PerPage() const override { return 9; }
    int TotalPages() const override { return (static_cast<int>(_folderNames.size()) + 8) / 9; }
    void SetTotalPages(int) override {}
    bool IsPaginationEmulated() const override { return true; }
    float AnimationDuration() const override { return 1.0f; }

    void Open() {}
    void Show() override {}
    void Hide() override {}
    void Close() override {}
    EnvironmentType Environment() override { return EnvironmentType::Skybox; }
    bool TryCloseModalWindows() override;

    void OnLoadData(const std::optional<Bytes>& data) override;
    void OnUpdateData(const std::optional<Bytes>& data) override;
    // Sample data without the Android side: 20 folders "x/z{i}" of one video each and one folder
    // "x/y/z" of 20. Nothing in the app calls it.
    void GetExampleFolders();

    bool loaded() const { return _pageLoad.loaded(); }
    const std::vector<std::string>& folderNames() const { return _folderNames; }
    const Files& Folder(const std::string& path) const;
    // The folder's name as its tile shows it: the last part of the path ("DCIM/Camera/" gives
    // "Camera"), the whole path when it holds no "/".
    static std::string FolderName(const std::string& path);
    const BottomPanel* bottomPanel() const { return _bottomPanel.get(); }

    void Awake() override;
    void OnEnable() override;
    void RemapReferences(const engine::CloneMap& map) override;

protected:
    void LoadPage(int page, const PageLoaded& onSuccess, const PageFailed& onFailure) override;
    bool CheckBoundaries(int id) const override;
    void Bind(LocalVideosFolderItem* item, int id) override;
    void Unbind(LocalVideosFolderItem* item) override;

private:
    void InitJavaObject();
    // The folders of the result; false (and nothing) when it cannot be read, `error` says why.
    bool ParseResult(const std::optional<Bytes>& data, std::string& error);
    void ShowSearchText(bool show);

    Inject<Navigation> _navigation{this};
    engine::Ref<engine::GameObject> _searchVideoText;
    engine::Ref<engine::Transform> _bottomPanelTransform;
    engine::Ref<SimpleTutorialView> _tutorialView;
    std::unique_ptr<BottomPanel> _bottomPanel;
    LocalVideoPageLoad _pageLoad;
    std::map<std::string, Files> _folders;
    std::vector<std::string> _folderNames;
    engine::java::JavaObject _javaObject;
};

}  // namespace corvalin

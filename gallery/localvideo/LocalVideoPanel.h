// The older panel of all the phone's videos in one paged grid (9 a page, emulated, 0.5 s out and
// in, no fade of its own), in the order the search reported them; nothing in the app opens it. It
// runs the same search once, from its first activation, shows its loading label until the first
// result, and plays a clicked file like the files window. A metadata update reaches the first
// holder with the same path. Bytes that do not parse are handled as in the folders window.
// Scene component, main thread only.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/di/Inject.h"
#include "engine/java/JavaObject.h"
#include "engine/kernel/Object.h"
#include "gallery/localvideo/ILocalVideo.h"
#include "gallery/localvideo/LocalVideoPageLoad.h"
#include "gallery/localvideo/LocalVideosFileItem.h"
#include "ui/menus/AbstractPaginatedMenu.h"
#include "ui/navigation/Navigation.h"

namespace corvalin {

class LocalVideoFileInfo;

class LocalVideoPanel : public AbstractPaginatedMenu<LocalVideosFileItem>, public ILocalVideo {
public:

    struct SceneValues : AbstractPaginatedMenu<LocalVideosFileItem>::SceneValues {
        engine::GameObject* loadingText = nullptr;
    };

    LocalVideoPanel() : LocalVideoPanel(SceneValues{}) {}
    explicit LocalVideoPanel(const SceneValues& values);
    LocalVideoPanel(const LocalVideoPanel& other);

    int PerPage() const override { return 9; }
    int TotalPages() const override { return (static_cast<int>(_files.size()) + 8) / 9; }
    void SetTotalPages(int) override {}
    bool IsPaginationEmulated() const override { return true; }
    float AnimationDuration() const override { return 0.5f; }

    void OnLoadData(const std::optional<Bytes>& data) override;
    void OnUpdateData(const std::optional<Bytes>& data) override;
    // Sample data without the Android side: 20 videos "x/z{i}/c.png" and 20 entries for
    // "x/y/z/b.png". Nothing in the app calls it.
    void GetExampleFolders();

    bool loaded() const { return _pageLoad.loaded(); }
    const std::vector<std::shared_ptr<LocalVideoFileInfo>>& files() const { return _files; }

    void Awake() override;
    void OnEnable() override;
    void RemapReferences(const engine::CloneMap& map) override;

protected:
    void LoadPage(int page, const PageLoaded& onSuccess, const PageFailed& onFailure) override;
    bool CheckBoundaries(int id) const override;
    void Bind(LocalVideosFileItem* item, int id) override;
    void Unbind(LocalVideosFileItem* item) override;

private:
    Inject<Navigation> _navigation{this};
    engine::Ref<engine::GameObject> _loadingText;
    std::vector<std::shared_ptr<LocalVideoFileInfo>> _files;
    LocalVideoPageLoad _pageLoad;
    engine::java::JavaObject _javaObject;
};

}  // namespace corvalin

/*
 * Starts the phone's video search, sorts its first result into folders of shared file holders and
 * pages through them. Awake starts the search with this window as the receiver; OnLoadData
 * rebuilds the folders and then settles the page load, while OnUpdateData replaces messages inside
 * existing holders, so whoever shares them sees the new metadata. The map finds a folder by its
 * path and the name vector gives the page order; ParseResult fills the two together and they must
 * stay in step.
 */
#include "gallery/localvideo/LocalVideoFoldersWindow.h"

#include <utility>

#include "core/util/StringExtensions.h"
#include "engine/kernel/GameObject.h"
#include "engine/kernel/MainThread.h"
#include "gallery/localvideo/LocalVideoFileInfo.h"
#include "gallery/localvideo/LocalVideosSearchResultListener.h"
#include "proto/AndroidMessages.h"
#include "ui/widgets/SimpleBottomButtonInfo.h"

namespace corvalin {

LocalVideoFoldersWindow::LocalVideoFoldersWindow(const SceneValues& values)
    : AbstractPaginatedMenu<LocalVideosFolderItem>(values),
      _searchVideoText(values.searchVideoText),
      _bottomPanelTransform(values.bottomPanelTransform),
      _tutorialView(values.tutorialView) {}

// Search object, folders and page load state are not copied: a copy begins unloaded and starts a
// search of its own in Awake.
LocalVideoFoldersWindow::LocalVideoFoldersWindow(const LocalVideoFoldersWindow& other)
    : AbstractPaginatedMenu<LocalVideosFolderItem>(other),
      _searchVideoText(other._searchVideoText),
      _bottomPanelTransform(other._bottomPanelTransform),
      _tutorialView(other._tutorialView) {}

void LocalVideoFoldersWindow::RemapReferences(const engine::CloneMap& map) {
    AbstractPaginatedMenu<LocalVideosFolderItem>::RemapReferences(map);
    map.Remap(_searchVideoText);
    map.Remap(_bottomPanelTransform);
    map.Remap(_tutorialView);
}

void LocalVideoFoldersWindow::Awake() {
    if (_bottomPanelTransform) {
        engine::Ref<LocalVideoFoldersWindow> self(this);
        BottomPanel::Infos infos{std::make_shared<SimpleBottomButtonInfo>(BottomButtonType::Tutorial, [self] {
            if (self && self->_tutorialView) self->_tutorialView->OpenVideoTutorial();
        })};
        _bottomPanel = std::make_unique<BottomPanel>(_bottomPanelTransform.get(), std::move(infos), true);
        _bottomPanel->CreateButtons();
    }
    // Runs even when there is no bottom panel, since the search does not depend on it.
    InitJavaObject();
}

void LocalVideoFoldersWindow::OnEnable() {
    AbstractPaginatedMenu<LocalVideosFolderItem>::OnEnable();
    // The label is shown only while the search has neither succeeded nor failed, so coming back to
    // the window after a result leaves it hidden.
    ShowSearchText(!_pageLoad.loaded() && !_pageLoad.failed());
}

void LocalVideoFoldersWindow::InitJavaObject() {
    // A search object that already exists is kept, so a repeated call does not start a second
    // search.
    if (!_javaObject.IsNull()) return;
    _javaObject = LocalVideosSearchResultListener::StartSearch(std::make_shared<LocalVideosSearchResultListener>(this));
}

void LocalVideoFoldersWindow::ShowSearchText(bool show) {
    if (_searchVideoText) _searchVideoText->SetActive(show);
}

// True means the tutorial was open and has been closed by this call; false means there was nothing
// to close.
bool LocalVideoFoldersWindow::TryCloseModalWindows() {
    if (_tutorialView && _tutorialView->gameObject()->activeSelf()) {
        _tutorialView->Close();
        return true;
    }
    return false;
}

// The page number is ignored because one search result supplies all pages. The callbacks go to the
// page load, which OnLoadData settles.
void LocalVideoFoldersWindow::LoadPage(int, const PageLoaded& onSuccess, const PageFailed& onFailure) {
    _pageLoad.Load(onSuccess, onFailure);
}

bool LocalVideoFoldersWindow::CheckBoundaries(int id) const {
    return id >= 0 && id < static_cast<int>(_folderNames.size());
}

// Names need not be unique: "a/Camera" and "b/Camera" both give "Camera". Lookups therefore have
// to use the full path.
std::string LocalVideoFoldersWindow::FolderName(const std::string& path) {
    const auto parts = StringExtensions::Split(path, "/");
    return parts && !parts->empty() ? parts->back() : path;
}

// An unknown path gives a shared empty list and adds no entry. The reference to a known folder is
// valid only until the next result clears the map.
const LocalVideoFoldersWindow::Files& LocalVideoFoldersWindow::Folder(const std::string& path) const {
    static const Files none;
    auto it = _folders.find(path);
    return it == _folders.end() ? none : it->second;
}

void LocalVideoFoldersWindow::Bind(LocalVideosFolderItem* item, int id) {
    if (!item || !CheckBoundaries(id)) return;
    const std::string& path = _folderNames[static_cast<std::size_t>(id)];
    const std::string name = FolderName(path);
    // The path comes from the name vector, so its map entry exists and the lookup adds nothing.
    // The list is copied, and the click handler keeps its own copy, so the holders outlive a later
    // clearing of the map.
    Files files = _folders[path];
    item->SetName(name);
    item->SetFolder(files);
    engine::Ref<LocalVideoFoldersWindow> self(this);
    item->SetOpenFolder([self, files, name] {
        if (self && self->_navigation) self->_navigation->OpenLocalVideoFilesWindow(files, name);
    });
}

void LocalVideoFoldersWindow::Unbind(LocalVideosFolderItem* item) {
    if (item) item->Unbind();
}

void LocalVideoFoldersWindow::OnLoadData(const std::optional<Bytes>& data) {
    ENGINE_ASSERT_MAIN_THREAD();
    std::string error;
    if (!ParseResult(data, error)) {
        _pageLoad.Fail(error);
        return;
    }
    // The folders must be in place before this call, because a page completed by it takes its page
    // count and items from them.
    _pageLoad.Succeed();
    // Metadata is requested after the folders are built, since OnUpdateData skips folders it does
    // not find. The null check lets sample data pass through without a Java object.
    if (!_javaObject.IsNull()) _javaObject.Call(LocalVideosSearchResultListener::functionRequestMetadata);
}

bool LocalVideoFoldersWindow::ParseResult(const std::optional<Bytes>& data, std::string& error) {
    ShowSearchText(false);
    // Old folders are dropped before parsing, so an unreadable result leaves the window empty.
    // Holders already shared with items or the files window stay alive there.
    _folders.clear();
    _folderNames.clear();
    std::optional<LocalVideoFileDataList> list = LocalVideosSearchResultListener::ParseResult(data, TAG(), error);
    if (!list) return false;
    for (const LocalVideoFileData& file : list->list()) {
        auto holder = std::make_shared<LocalVideoFileInfo>(file);
        // Only the first file of a folder adds a map entry, and only then is the name recorded.
        // Files from folders A, B, A give the names A, B, with two holders under A.
        auto [it, added] = _folders.try_emplace(file.folder());
        if (added) _folderNames.push_back(file.folder());
        it->second.push_back(std::move(holder));
    }
    return true;
}

void LocalVideoFoldersWindow::OnUpdateData(const std::optional<Bytes>& data) {
    ENGINE_ASSERT_MAIN_THREAD();
    std::string error;
    std::optional<LocalVideoFileDataList> list = LocalVideosSearchResultListener::ParseResult(data, TAG(), error);
    if (!list) return;
    for (const LocalVideoFileData& received : list->list()) {
        auto it = _folders.find(received.folder());
        if (it == _folders.end()) continue;
        // A snapshot: an item's refresh must not change the list under the loop.
        const Files holders = it->second;
        for (const auto& holder : holders) {
            // Folder and path must both match, and the loop goes on after a match, so a path
            // listed twice has both holders updated.
            if (holder->FileData.path() == received.path()) holder->UpdateData(received);
        }
    }
}

void LocalVideoFoldersWindow::GetExampleFolders() {
    LocalVideoFileDataList list;
    // Each round adds one new folder and one more file to "x/y/z", giving 21 folders in the order
    // "x/z0", "x/y/z", "x/z1" and so on. TotalPages is then (21 + 8) / 9 = 3.
    for (int i = 0; i < 20; ++i) {
        LocalVideoFileData* c = list.add_list();
        c->set_folder("x/z" + std::to_string(i));
        c->set_path("x/z" + std::to_string(i) + "/c.png");
        c->mutable_metadata()->set_title("C");
        c->mutable_metadata()->set_duration(7500000);
        LocalVideoFileData* b = list.add_list();
        b->set_folder("x/y/z");
        b->set_path("x/y/z/b" + std::to_string(i) + ".png");
        b->mutable_metadata()->set_title("B");
        b->mutable_metadata()->set_duration(1300);
    }
    // Serialized first so that the sample takes the same parsing and grouping path as a real
    // result.
    OnLoadData(proto::Serialize(list));
}

}  // namespace corvalin

/*
 * Starts the phone's video search and turns its results into holders that the paged grid binds to
 * tiles. The search answers through OnLoadData, which rebuilds _files and then settles the page
 * load that LoadPage left waiting in _pageLoad. Only after that is metadata requested, and it
 * comes back through OnUpdateData, which changes the existing holders without loading a page
 * again. Tiles and click actions share ownership of the holders.
 */
#include "gallery/localvideo/LocalVideoPanel.h"

#include <utility>

#include "engine/kernel/GameObject.h"
#include "engine/kernel/MainThread.h"
#include "gallery/localvideo/LocalVideoFileInfo.h"
#include "gallery/localvideo/LocalVideoItemDescription.h"
#include "gallery/localvideo/LocalVideosSearchResultListener.h"
#include "proto/AndroidMessages.h"

namespace corvalin {

LocalVideoPanel::LocalVideoPanel(const SceneValues& values)
    : AbstractPaginatedMenu<LocalVideosFileItem>(values), _loadingText(values.loadingText) {}

// A copy takes over the label but none of the files, load state or search object, so its own Awake
// starts a search.
LocalVideoPanel::LocalVideoPanel(const LocalVideoPanel& other)
    : AbstractPaginatedMenu<LocalVideosFileItem>(other), _loadingText(other._loadingText) {}

void LocalVideoPanel::RemapReferences(const engine::CloneMap& map) {
    AbstractPaginatedMenu<LocalVideosFileItem>::RemapReferences(map);
    map.Remap(_loadingText);
}

void LocalVideoPanel::Awake() {
    if (_javaObject.IsNull()) {
        _javaObject = LocalVideosSearchResultListener::StartSearch(std::make_shared<LocalVideosSearchResultListener>(this));
    }
}

void LocalVideoPanel::OnEnable() {
    AbstractPaginatedMenu<LocalVideosFileItem>::OnEnable();
    // Recomputed on every enable, because the label must stay hidden once a result or an error has
    // come.
    if (_loadingText) _loadingText->SetActive(!_pageLoad.loaded() && !_pageLoad.failed());
}

void LocalVideoPanel::LoadPage(int, const PageLoaded& onSuccess, const PageFailed& onFailure) {
    _pageLoad.Load(onSuccess, onFailure);
}

// With 40 files the ids 0 to 39 pass; 40 and above are empty places on the last page.
bool LocalVideoPanel::CheckBoundaries(int id) const { return id >= 0 && id < static_cast<int>(_files.size()); }

void LocalVideoPanel::Bind(LocalVideosFileItem* item, int id) {
    if (!item || !CheckBoundaries(id)) return;
    std::shared_ptr<LocalVideoFileInfo> file = _files[static_cast<std::size_t>(id)];
    engine::Ref<LocalVideoPanel> self(this);
    // The action owns the holder, so it outlives a later _files.clear(). The item is built at the
    // click and so includes metadata that arrived after binding.
    item->SetOpenFile([self, file] {
        if (self && self->_navigation) {
            self->_navigation->OpenVideoPlayerWindow(std::make_shared<LocalVideoItemDescription>(file->FileData));
        }
    });
    item->Attach(file);
}

void LocalVideoPanel::Unbind(LocalVideosFileItem* item) {
    if (item) item->Deattach();
}

void LocalVideoPanel::OnLoadData(const std::optional<Bytes>& data) {
    ENGINE_ASSERT_MAIN_THREAD();
    if (_loadingText) _loadingText->SetActive(false);
    std::string error;
    std::optional<LocalVideoFileDataList> list = LocalVideosSearchResultListener::ParseResult(data, TAG(), error);
    // Cleared before the error check, so an unreadable result also drops the earlier list.
    _files.clear();
    if (!list) {
        _pageLoad.Fail(error);
        return;
    }
    for (const LocalVideoFileData& file : list->list()) _files.push_back(std::make_shared<LocalVideoFileInfo>(file));
    // The holders must be in place first, since the success callback may run at once and lead to
    // TotalPages and Bind.
    _pageLoad.Succeed();
    if (!_javaObject.IsNull()) _javaObject.Call(LocalVideosSearchResultListener::functionRequestMetadata);
}

void LocalVideoPanel::OnUpdateData(const std::optional<Bytes>& data) {
    ENGINE_ASSERT_MAIN_THREAD();
    std::string error;
    std::optional<LocalVideoFileDataList> list = LocalVideosSearchResultListener::ParseResult(data, TAG(), error);
    // Unreadable updates leave the list and the page state as they were.
    if (!list) return;
    for (const LocalVideoFileData& received : list->list()) {
        for (const auto& holder : _files) {
            if (holder->FileData.path() == received.path()) {
                holder->UpdateData(received);
                break;
            }
        }
    }
}

// The 40 entries make (40 + 8) / 9 = 5 pages, the last with 4 tiles. They go through serialization
// so that OnLoadData parses them like a real result.
void LocalVideoPanel::GetExampleFolders() {
    LocalVideoFileDataList list;
    for (int i = 0; i < 20; ++i) {
        LocalVideoFileData* c = list.add_list();
        c->set_path("x/z" + std::to_string(i) + "/c.png");
        c->mutable_metadata()->set_title("C");
        c->mutable_metadata()->set_duration(7500000);
    }
    for (int i = 0; i < 20; ++i) {
        LocalVideoFileData* b = list.add_list();
        b->set_path("x/y/z/b.png");
        b->mutable_metadata()->set_title("B");
        b->mutable_metadata()->set_duration(1300);
    }
    OnLoadData(proto::Serialize(list));
}

}  // namespace corvalin

/*
 * Shows one folder's file holders as a paged list: Open receives them, the base menu asks for
 * pages, and Bind ties a visible item to its holder. The holders are already in memory, so a page
 * load succeeds at once and the fade hooks only set the content group's alpha. Open has to run
 * before the window is enabled, because it merely notes that the page must go back to zero and
 * OnEnable acts on that note.
 */
#include "gallery/localvideo/LocalVideoFilesWindow.h"

#include "engine/kernel/GameObject.h"
#include "gallery/localvideo/LocalVideoFileInfo.h"
#include "gallery/localvideo/LocalVideoItemDescription.h"

namespace corvalin {

LocalVideoFilesWindow::LocalVideoFilesWindow(const SceneValues& values)
    : AbstractPaginatedMenu<LocalVideosFileItem>(values),
      _folderName(values.folderName),
      _bottomPanelTransform(values.bottomPanelTransform),
      _content(values.content) {}

// Copies the scene references only. The files, the bottom panel and the page flag start empty, so
// the copy needs its own Awake and Open.
LocalVideoFilesWindow::LocalVideoFilesWindow(const LocalVideoFilesWindow& other)
    : AbstractPaginatedMenu<LocalVideosFileItem>(other),
      _folderName(other._folderName),
      _bottomPanelTransform(other._bottomPanelTransform),
      _content(other._content) {}

void LocalVideoFilesWindow::RemapReferences(const engine::CloneMap& map) {
    AbstractPaginatedMenu<LocalVideosFileItem>::RemapReferences(map);
    map.Remap(_folderName);
    map.Remap(_bottomPanelTransform);
    map.Remap(_content);
}

void LocalVideoFilesWindow::Awake() {
    if (!_bottomPanelTransform) return;
    _bottomPanel = std::make_unique<BottomPanel>(_bottomPanelTransform.get(), BottomPanel::Infos{}, true);
    _bottomPanel->CreateButtons();
}

// Holders are compared by pointer, so a folder rebuilt from a newer search result counts as
// another folder even if its paths are the same.
void LocalVideoFilesWindow::Open(const Files& files, const std::string& folderName) {
    // Another folder's page index means nothing for this one.
    if (files != _files) _toFirstPage = true;
    _files = files;
    if (_folderName) _folderName->SetText(folderName);
}

void LocalVideoFilesWindow::OnEnable() {
    AbstractPaginatedMenu<LocalVideosFileItem>::OnEnable();
    // On page 0 already, the load the enable started is the right one.
    if (_toFirstPage && CurrentPage() != 0) ResetPageToZero();
    // Cleared whether or not a reset was needed, so enabling the window again with the same files
    // keeps the page.
    _toFirstPage = false;
}

std::string LocalVideoFilesWindow::folderName() const { return _folderName ? _folderName->text() : std::string(); }

// The group found is cached; a search that finds none is repeated on the next call.
engine::CanvasGroup* LocalVideoFilesWindow::Content() {
    if (!_content) _content = gameObject()->GetComponentInChildren<engine::CanvasGroup>(true);
    return _content.get();
}

// At 0.25 the alpha is 0.75 here, while AnimateAfterLoad gives 0.25 for the same value.
void LocalVideoFilesWindow::AnimateBeforeLoad(float animationTime) {
    if (engine::CanvasGroup* content = Content()) content->SetAlpha(1 - animationTime);
}

void LocalVideoFilesWindow::AnimateAfterLoad(float animationTime) {
    if (engine::CanvasGroup* content = Content()) content->SetAlpha(animationTime);
}

void LocalVideoFilesWindow::LoadPage(int, const PageLoaded& onSuccess, const PageFailed&) {
    if (onSuccess) onSuccess();
}

bool LocalVideoFilesWindow::CheckBoundaries(int id) const { return id >= 0 && id < static_cast<int>(_files.size()); }

void LocalVideoFilesWindow::Bind(LocalVideosFileItem* item, int id) {
    if (!item || !CheckBoundaries(id)) return;
    std::shared_ptr<LocalVideoFileInfo> file = _files[static_cast<std::size_t>(id)];
    // The handler refers to the window through a checked Ref but shares ownership of the holder.
    // It reads FileData at the click, so a metadata update that arrived after binding is what gets
    // played.
    engine::Ref<LocalVideoFilesWindow> self(this);
    item->SetOpenFile([self, file] {
        if (self) self->OpenFile(file->FileData);
    });
    item->Attach(file);
}

void LocalVideoFilesWindow::Unbind(LocalVideosFileItem* item) {
    if (item) item->Deattach();
}

void LocalVideoFilesWindow::OpenFile(const LocalVideoFileData& data) {
    if (_navigation) _navigation->OpenVideoPlayerWindow(std::make_shared<LocalVideoItemDescription>(data));
}

}  // namespace corvalin

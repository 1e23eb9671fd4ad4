/*
 * Turns the gallery's two events into the success or failure of a page load. LoadPage starts a
 * request and waits on _timer, the event handlers record the result in _alreadyLoaded or _failure,
 * and the wait then reads those fields and calls the page's callback. Tick must keep running for
 * the wait to end. _folderIdentifiers maps an entry's position to a folder's key, and Bind uses
 * that key in both dictionaries.
 */
#include "gallery/photo/PhotoGalleryFoldersWindow.h"

#include "core/async/AppLog.h"
#include "core/async/IPromiseExtentions.h"
#include "engine/kernel/Time.h"
#include "gallery/photo/PhotoSceneParts.h"

namespace corvalin {

PhotoGalleryFoldersWindow::PhotoGalleryFoldersWindow(const SceneValues& values)
    : PhotoListWindow(values), _localImageGallery(values.localImageGallery), _searchPhotoText(values.searchPhotoText) {}

// Data, event tokens and timer are left at their defaults: a clone subscribes for itself in Init
// and does not remove the original's listeners when destroyed.
PhotoGalleryFoldersWindow::PhotoGalleryFoldersWindow(const PhotoGalleryFoldersWindow& other)
    : PhotoListWindow(other), _localImageGallery(other._localImageGallery), _searchPhotoText(other._searchPhotoText) {}

PhotoGalleryFoldersWindow::~PhotoGalleryFoldersWindow() {
    if (_localImageGallery) {
        _localImageGallery->OnImageInfoReceived.Remove(_received);
        _localImageGallery->OnImageInfoFailed.Remove(_failed);
    }
}

PhotoGalleryFoldersWindow* PhotoGalleryFoldersWindow::Build(engine::Transform* parent, LocalImageGallery* gallery,
                                                            SimpleTutorialView* tutorialView, const char* name) {
    engine::GameObject* window = engine::GameObject::Create<engine::RectTransform>(name, parent);
    // The window stays inactive while its parts are made and is returned that way; the caller has
    // to activate it.
    window->SetActive(false);
    photo_scene::ListParts parts = photo_scene::BuildListParts(window->transform());
    SceneValues values;
    values.holder = parts.holder;
    values.pages = parts.pages;
    values.errorHandlingSettings = parts.errorHandlingSettings;
    values.canvasGroup = parts.canvasGroup;
    values.bottomPanelTransform = parts.bottomPanelTransform;
    values.tutorialView = tutorialView;
    values.localImageGallery = gallery;
    engine::ui::Text* search = photo_scene::Label(window->transform(), "SearchPhotoText", {0, 0.2f, 0});
    search->SetText("Searching for photos...");
    search->gameObject()->SetActive(false);
    values.searchPhotoText = search->gameObject();
    PhotoGalleryFolderItem* item = PhotoGalleryFolderItem::Build(window->transform());
    // The template is hidden so that it does not appear as an entry itself.
    item->gameObject()->SetActive(false);
    values.itemTemplate = item;
    return window->AddComponent<PhotoGalleryFoldersWindow>(values);
}

void PhotoGalleryFoldersWindow::RemapReferences(const engine::CloneMap& map) {
    PhotoListWindow::RemapReferences(map);
    map.Remap(_localImageGallery);
    map.Remap(_searchPhotoText);
}

// Has to run before the first LoadPage, which uses _timer without testing it. The tokens are kept
// for the destructor, and the handlers test a Ref in case the window is already gone.
void PhotoGalleryFoldersWindow::Init() {
    if (_localImageGallery) {
        engine::Ref<PhotoGalleryFoldersWindow> self(this);
        _received = _localImageGallery->OnImageInfoReceived.Add([self](FoldersPtr folders, ImagesPtr images) {
            if (self) self->OnImageInfoReceived(std::move(folders), std::move(images));
        });
        _failed = _localImageGallery->OnImageInfoFailed.Add([self](std::string errorText) {
            if (self) self->OnImageInfoFailed(errorText);
        });
    }
    _timer = std::make_unique<engine::PromiseTimer>();
    BuildBottomPanel(&SimpleTutorialView::OpenSimpleTutorial);
}

void PhotoGalleryFoldersWindow::Tick() {
    if (_timer) _timer->Update(engine::Time::deltaTime());
}

void PhotoGalleryFoldersWindow::SetSearchTextShown(bool shown) {
    if (_searchPhotoText) _searchPhotoText->SetActive(shown);
}

void PhotoGalleryFoldersWindow::LoadPage(int, const PageLoaded& onSuccess, const PageFailed& onFailure) {
    if (_alreadyLoaded) {
        if (onSuccess) onSuccess();
        return;
    }
    SetSearchTextShown(true);
    // Cleared before the request, not after it: an old error must not end the new wait, while an
    // error raised during RequestImages itself must survive.
    _failure.reset();
    if (_localImageGallery) _localImageGallery->RequestImages();
    engine::Ref<PhotoGalleryFoldersWindow> self(this);
    // The wait also ends when the window is destroyed, so it does not stay pending; the
    // continuation then returns without calling either callback.
    auto wait =
        _timer->WaitUntil([self](const engine::TimeData&) { return !self || self->_alreadyLoaded || self->_failure; })
            .Then([self, onSuccess, onFailure] {
                if (!self) return;
                // Success is tested first. Past this point the wait can have ended only through
                // _failure, which is why it can be read without another test.
                if (self->_alreadyLoaded) {
                    if (onSuccess) onSuccess();
                    return;
                }
                // The text is copied and the field reset before onFailure runs, since that
                // callback may start another load that uses _failure again.
                const std::string text = *self->_failure;
                self->_failure.reset();
                if (onFailure) onFailure(text);
            });
    IPromiseExtentions::LogCatch(wait);
}

// Rebuilds the position list from nothing, so a second delivery replaces the first. With keys 5, 7
// and 9 and no pictures under 7, the list becomes 5, 9: entry 1 is folder 9, and TotalCount is 2.
void PhotoGalleryFoldersWindow::OnImageInfoReceived(FoldersPtr folders, ImagesPtr images) {
    _folders = std::move(folders);
    _images = std::move(images);
    _folderIdentifiers.clear();
    for (std::int64_t rid : _folders->Keys()) {
        ImageDictionary::Slice slice;
        if (!_images->TryGetValue(rid, slice)) {
            AppLog::w(GetTag(), "folder " + std::to_string(rid) + " has no pictures; left out");
            continue;
        }
        _folderIdentifiers.push_back(rid);
    }
    // Set after the list is complete, because TotalCount and LoadPage rely on it from then on.
    _alreadyLoaded = true;
    SetSearchTextShown(false);
}

void PhotoGalleryFoldersWindow::OnImageInfoFailed(const std::string& errorText) {
    // An error that comes after a successful delivery is ignored; the folders already held stay in
    // use.
    if (_alreadyLoaded) return;
    _failure = errorText;
    SetSearchTextShown(false);
}

void PhotoGalleryFoldersWindow::Bind(PhotoGalleryFolderItem* item, int id) {
    if (!item) return;
    // The id is a position in the filtered list, not a folder key, and at() throws if it is out of
    // range. Keys kept in that list were found in _images, so both lookups below have an entry.
    const std::int64_t key = _folderIdentifiers.at(static_cast<std::size_t>(id));
    item->Init((*_folders)[key], (*_images)[key]);
}

}  // namespace corvalin

/*
 * Connects an asynchronous Java answer to the page loading of the base class. A page asked for too
 * early parks its callback in _onLoading; OnLoad later fills _images, sets _loaded and fires that
 * callback, so Bind finds the list complete. LoadImages makes the handler before the Java object
 * that takes it, and the handler's callback leaves all work to the main thread.
 */
#include "gallery/photo/LocalPhotoPanel.h"

#include "core/async/AppLog.h"
#include "core/async/AsyncManager.h"
#include "engine/kernel/Exceptions.h"
#include "gallery/photo/LocalImageGallery.h"

namespace corvalin {

LocalPhotoPanel::LocalPhotoPanel(const SceneValues& values)
    : AbstractPaginatedMenu<PhotoGalleryImageItemAdvanced>(values), _loadingText(values.loadingText) {}

// The handler, Java object, pictures and _loaded are not copied, so a clone starts unloaded and
// makes its own request when enabled.
LocalPhotoPanel::LocalPhotoPanel(const LocalPhotoPanel& other)
    : AbstractPaginatedMenu<PhotoGalleryImageItemAdvanced>(other), _loadingText(other._loadingText) {}

LocalPhotoPanel::~LocalPhotoPanel() { _localImageGalleryPlugin.Dispose(); }

void LocalPhotoPanel::RemapReferences(const engine::CloneMap& map) {
    AbstractPaginatedMenu<PhotoGalleryImageItemAdvanced>::RemapReferences(map);
    map.Remap(_loadingText);
}

void LocalPhotoPanel::OnEnable() {
    AbstractPaginatedMenu<PhotoGalleryImageItemAdvanced>::OnEnable();
    if (!_loaded) LoadImages();
}

void LocalPhotoPanel::LoadImages() {
    if (_loadingText) _loadingText->SetActive(true);
    _loaded = false;
    _localImageGalleryHandler = std::make_shared<LocalImageGalleryHandler>(
        [](const std::string& errorText) { AppLog::e(TAG, engine::Clip(errorText)); });
    // The posted call can run after the panel is destroyed, so it holds a Ref and tests it on the
    // main thread just before use.
    engine::Ref<LocalPhotoPanel> self(this);
    // Java thread: only posts.
    _localImageGalleryHandler->OnImageInfoReceived.Add([self] {
        AsyncManager::ExecuteOnMainThread([self] {
            if (self) self->OnLoad();
        });
    });
    // An earlier enable that got no pictures may have left its Java object here; it is released
    // before a new one takes its place.
    _localImageGalleryPlugin.Dispose();
    try {
        _localImageGalleryPlugin = engine::java::JavaObject(LocalImageGallery::PLUGIN_CLASS, _localImageGalleryHandler);
        _localImageGalleryPlugin.Call("requestImages");
    } catch (const std::exception& error) {
        AppLog::e(TAG, engine::Clip(error.what()));
    }
}

void LocalPhotoPanel::OnLoad() {
    // Disabling and enabling again before an answer can put two calls in the queue; the first that
    // succeeds wins and later ones stop here.
    if (_loaded) return;
    try {
        const auto bytes = _localImageGalleryPlugin.Call<std::optional<std::vector<std::uint8_t>>>("getImageBytes");
        if (!bytes) throw engine::ArgumentNullException("Value cannot be null. (Parameter 'data')");
        const auto list = proto::Parse<ImageInfoDataList>(std::span<const std::uint8_t>(*bytes));
        auto all = std::make_shared<const std::vector<ImageInfoData>>(list.list().begin(), list.list().end());
        _images = all->empty() ? ArraySlice<ImageInfoData>()
                               : ArraySlice<ImageInfoData>(all, 0, static_cast<std::int32_t>(all->size()));
    } catch (const std::exception& error) {
        AppLog::e(TAG, engine::Clip(error.what()));
        return;
    }
    _loaded = true;
    if (_loadingText) _loadingText->SetActive(false);
    // The callback is taken out and the member cleared before the call, so a LoadPage made from
    // inside it can park a new callback without losing it.
    PageLoaded pending = std::move(_onLoading);
    _onLoading = nullptr;
    if (pending) pending();
}

// The page number is not needed, because the pictures arrive as one list. There is one slot, so a
// later request replaces a parked one.
void LocalPhotoPanel::LoadPage(int, const PageLoaded& onSuccess, const PageFailed&) {
    if (_loaded) {
        if (onSuccess) onSuccess();
        return;
    }
    _onLoading = onSuccess;
}

}  // namespace corvalin

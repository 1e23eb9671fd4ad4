/*
 * Passes the Java gallery's two callbacks on: the data-ready call to the event, the error text to
 * the action given at construction.
 */
#include "gallery/photo/LocalImageGalleryHandler.h"

namespace corvalin {

LocalImageGalleryHandler::LocalImageGalleryHandler(std::function<void(const std::string&)> errorAction)
    : JavaProxy(INTERFACE), _onError(std::move(errorAction)) {
    // The names must match the Java interface's methods.
    On("onImagesReceived", [this] { onImagesReceived(); });
    On("onError", [this](std::string errorText) { onError(errorText); });
}

void LocalImageGalleryHandler::onImagesReceived() {
    if (!OnImageInfoReceived.Empty()) OnImageInfoReceived.Invoke();
}

void LocalImageGalleryHandler::onError(const std::string& errorText) {
    if (_onError) _onError(errorText);
}

}  // namespace corvalin

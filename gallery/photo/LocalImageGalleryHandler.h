// The app's side of the Java gallery's listener interface com.corvalin.image_gallery.
// LocalImageGalleryHandler. The Java gallery calls onImagesReceived() and onError(String) on its own
// threads; so do OnImageInfoReceived's handlers and the error action, which must therefore touch no
// app state (they set an atomic flag or post to the main thread). Subscribe before handing the
// handler to Java: the event is not synchronised and is only read once Java holds the handler.
#pragma once

#include <functional>
#include <string>

#include "engine/java/JavaProxy.h"
#include "engine/kernel/Event.h"

namespace corvalin {

class LocalImageGalleryHandler : public engine::java::JavaProxy {
public:
    static constexpr const char* INTERFACE = "com.corvalin.image_gallery.LocalImageGalleryHandler";

    explicit LocalImageGalleryHandler(std::function<void(const std::string&)> onError);

    // Java thread: the gallery's data is ready to be pulled. No data travels with it.
    engine::Event<> OnImageInfoReceived;

    void onImagesReceived();
    void onError(const std::string& errorText);

private:
    std::function<void(const std::string&)> _onError;
};

}  // namespace corvalin

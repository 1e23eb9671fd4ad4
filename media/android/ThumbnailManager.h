// Tells the Android side the app's persistent data folder, under which the local-video search keeps
// its thumbnails. Static facade over com.corvalin.android_core.storage.ThumbnailManager; start-up
// calls Init once. Main thread only.
#pragma once

namespace corvalin {

class ThumbnailManager {
public:
    static constexpr const char* JAVA_CLASS = "com.corvalin.android_core.storage.ThumbnailManager";

    // A Java failure reaches the caller.
    static void Init();
};

}  // namespace corvalin

// One video file of one search result, as list items see it: the file's current message and an
// event raised when a metadata update replaces it. The folders window makes the holders; the files
// window and the items share them, so an update reaches whatever shows the file. Main thread only.
#pragma once

#include "engine/kernel/Event.h"
#include "proto/AndroidMessages.h"

namespace corvalin {

class LocalVideoFileInfo {
public:
    explicit LocalVideoFileInfo(LocalVideoFileData fileData) : FileData(std::move(fileData)) {}

    // Replaces the message, then raises OnUpdateFileData. Assigning FileData directly raises nothing.
    void UpdateData(LocalVideoFileData newData) {
        FileData = std::move(newData);
        OnUpdateFileData.Invoke();
    }

    LocalVideoFileData FileData;
    engine::Event<> OnUpdateFileData;
};

}  // namespace corvalin

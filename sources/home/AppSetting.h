// One entry of the home launcher: what it opens, the key of its title and its picture, authored
// with the scene (the list order is the display order). AppKind's numbers are what a button opens.
// Any thread: plain values.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "engine/render/Sprite.h"

namespace corvalin {

enum class AppKind : std::int32_t {
    Youku2D = 0,
    Youku360 = 1,
    Youku3D = 2,
    Browser = 3,
    MyVideos = 4,
    MyPhotos = 5,
    MyVRApplications = 6,
    Youtube2D = 7,
    Youtube360 = 8,
    Youtube3D = 9,
    EditorsChoice = 10,
    Vimeo = 11,
    Vimbla = 12,
    OvloApp = 13,
};

// The kind's name as written above ("MyVRApplications"); "" for a value outside 0 to 13.
const char* AppKindName(AppKind kind);

struct AppSetting {
    AppKind Kind = AppKind::Youku2D;
    std::string LocalizationKey;
    std::shared_ptr<engine::Sprite> Sprite;
};

}  // namespace corvalin

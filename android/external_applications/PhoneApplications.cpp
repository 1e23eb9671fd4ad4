/*
 * Fills a State with a fixed set of phone applications and gives each a generated icon file.
 * Install walks the table, writes one PNG per row, then hands the folder and the finished list to
 * the State. It does not mark any package as VR: VrPackages only offers those names, and the State
 * learns them through SetKnownVrPackages or its saved file.
 */
#include "android/external_applications/PhoneApplications.h"

#include <filesystem>

#include "android/support/ImageCodec.h"

namespace android_side {

namespace {

using InstalledApp = ApplicationManagerWrapperObject::InstalledApp;

constexpr int ICON_SIZE = 16;

// A row's position also picks its icon colour, so inserting a row recolours those after it.
struct Fixture {
    const char* packageName;
    const char* title;
};

// Sorted by title, as a launcher lists them.
constexpr Fixture APPLICATIONS[] = {
    {"com.android.calculator", "Calculator"},
    {"com.android.calendar", "Calendar"},
    {"com.android.camera", "Camera"},
    {"com.android.clock", "Clock"},
    {"com.android.contacts", "Contacts"},
    {"com.example.cosmosdrift", "Cosmos Drift"},
    {"com.example.deepdive", "Deep Dive"},
    {"com.example.echopeaks", "Echo Peaks"},
    {"com.android.gallery", "Gallery"},
    {"com.android.mail", "Mail"},
    {"com.android.maps", "Maps"},
    {"com.android.messages", "Messages"},
    {"com.android.music", "Music"},
    {"com.example.orbitracer", "Orbit Racer"},
    {ApplicationManagerWrapperObject::kCompanionPackage, "Ovlo"},
    {"com.example.skylanterns", "Sky Lanterns"},
    {"com.example.vrcinema", "VR Cinema"},
};

// Derives one opaque colour from the table index. The last row, index 16, gives r = 40 + 192 =
// 232, g = 230 - 176 = 54 and b = 592 % 256 = 80. Red reaches 256 at index 18 and would wrap to 0,
// so a longer table needs other factors.
RgbaImage Icon(std::size_t index) {
    RgbaImage image;
    image.width = ICON_SIZE;
    image.height = ICON_SIZE;
    // 16 x 16 pixels of 4 bytes, 1024 in all.
    image.pixels.reserve(ICON_SIZE * ICON_SIZE * 4);
    const auto r = static_cast<std::uint8_t>(40 + index * 12);
    const auto g = static_cast<std::uint8_t>(230 - index * 11);
    const auto b = static_cast<std::uint8_t>(index * 37 % 256);
    for (int i = 0; i < ICON_SIZE * ICON_SIZE; ++i) image.pixels.insert(image.pixels.end(), {r, g, b, 255});
    return image;
}

}  // namespace

// Built on the first call and kept for the rest of the program, so the reference stays valid. The
// names must match rows of the table above, or they select nothing from the installed list.
const std::vector<std::string>& PhoneApplications::VrPackages() {
    static const std::vector<std::string> packages{"com.example.cosmosdrift", "com.example.deepdive",
                                                   "com.example.echopeaks",   "com.example.orbitracer",
                                                   "com.example.skylanterns", "com.example.vrcinema"};
    return packages;
}

std::vector<InstalledApp> PhoneApplications::Install(ApplicationManagerWrapperObject::State& state,
                                                     const std::string& filesDir) {
    const std::filesystem::path icons = std::filesystem::path(filesDir) / "app-icons";
    // An existing folder is not an error, and a failure to create one does not stop the
    // installation.
    std::error_code ignored;
    std::filesystem::create_directories(icons, ignored);
    std::vector<InstalledApp> installed;
    for (std::size_t i = 0; i < std::size(APPLICATIONS); ++i) {
        const std::string path = (icons / (std::string(APPLICATIONS[i].packageName) + ".png")).string();
        WritePng(path, Icon(i));
        installed.push_back({APPLICATIONS[i].packageName, APPLICATIONS[i].title, path});
    }
    state.SetStorageFolder(filesDir);
    // Passes a copy, since the same list is returned below.
    state.SetInstalled(installed);
    return installed;
}

}  // namespace android_side

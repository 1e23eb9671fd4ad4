// The user's settings file as it is found on disk (edited, damaged or left by another version):
// read by UserAppSettings::LoadSettings, written back and read again, which must give the same
// file text.
#include <string>

#include "core/settings/UserAppSettings.h"
#include "engine/io/File.h"
#include "engine/kernel/Exceptions.h"
#include "fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    (void)fuzzsupport::DataFolder();
    const std::string path = corvalin::UserAppSettings::SettingsFileName();
    engine::File::WriteAllText(path, std::string(fuzzsupport::Text(data, size)));
    auto settings = corvalin::UserAppSettings::LoadSettings();
    fuzzsupport::FuzzCheck(settings != nullptr, "the settings load");
    (void)settings->AutoclickEnabled();
    (void)settings->CurrentSkybox();
    settings->SaveSettings();
    const std::string written = settings->ToJson();
    auto again = corvalin::UserAppSettings::LoadSettings();
    fuzzsupport::FuzzCheck(again->ToJson() == written, "saved settings read back as they were written");
    return 0;
}

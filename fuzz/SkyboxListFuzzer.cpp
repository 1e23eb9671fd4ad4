// The skybox list resource as start-up reads it (StandartSkyboxListAsset::Load from a resources
// folder that holds only the input), turned into the skybox table, and the file name each
// downloadable skybox would be stored under. Pictures the input names are missing or not
// pictures, so those paths run too. A file name, when there is one, is one plain segment.
#include <filesystem>
#include <string>

#include "core/settings/DownloadableSkybox.h"
#include "core/settings/StandartSkyboxListAsset.h"
#include "engine/io/File.h"
#include "engine/kernel/Resources.h"
#include "fuzz/FuzzSupport.h"

namespace {

void CheckFileName(const std::string& url) {
    const std::optional<std::string> name = corvalin::DownloadableSkybox::LocalFileName(url);
    if (!name) return;
    fuzzsupport::FuzzCheck(!name->empty() && *name != "." && *name != "..", "the file name is not empty or a dot");
    fuzzsupport::FuzzCheck(name->find_first_of(std::string("/\\\0", 3)) == std::string::npos,
                           "the file name holds no separator or NUL");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const std::string folder = [] {
        const std::string path = (std::filesystem::path(fuzzsupport::DataFolder()) / "resources").string();
        std::filesystem::create_directories(path);
        engine::Resources::SetRoot(path);
        return path;
    }();
    const std::string text(fuzzsupport::Text(data, size));
    engine::File::WriteAllText(folder + "/StandartSkyboxList.json", text);
    const auto list = corvalin::StandartSkyboxListAsset::Load("StandartSkyboxList");
    fuzzsupport::FuzzCheck(list != nullptr, "the list loads");
    const corvalin::SkyboxTable table = list->GetSkyboxes();
    (void)table;
    for (const auto& skybox : list->downloadableSkyboxes()) CheckFileName(skybox.Url);
    CheckFileName(text);
    return 0;
}

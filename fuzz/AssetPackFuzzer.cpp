// The asset-pack check (AssetPackFormat::Verify) on what the static content host could send. The
// pack file is binary (a PNG and a font inside), so the input is text read three ways:
//   - as the whole pack file;
//   - as the manifest, framed as a pack and followed by the file bodies of the sample pack
//     devservices builds from devservices/data/static/apps/asset-bundles/demo/ (its manifest is a
//     seed; the font's digest is the installed font's, so elsewhere that seed stops at the digest);
//   - as the template of the sample pack, every other asset kept.
// Verify may refuse only with the engine's FormatException. A pack it accepts is written again
// from what it read and must pass again with the same entries.
#include <string>
#include <vector>

#include "devservices/AssetPackService.h"
#include "devservices/Fixtures.h"
#include "engine/kernel/Exceptions.h"
#include "engine/pack/AssetPackFormat.h"
#include "fuzz/FuzzSupport.h"

namespace {

using engine::AssetPackFormat;

struct SamplePack {
    std::vector<AssetPackFormat::SourceAsset> assets;
    std::string bodies;  // every distinct file, in pack order
};

std::vector<AssetPackFormat::SourceAsset> SourcesOf(const engine::VerifiedAssetPack& pack) {
    std::vector<AssetPackFormat::SourceAsset> assets;
    for (const engine::AssetPackEntry& entry : pack.entries) {
        assets.push_back({entry.kind, entry.name, entry.file, std::string(pack.File(entry.fileIndex)), entry.options});
    }
    return assets;
}

const SamplePack& Sample() {
    static const SamplePack sample = [] {
        const devservices::Fixtures fixtures(devservices::Fixtures::DefaultDataDir());
        const engine::VerifiedAssetPack pack = AssetPackFormat::Verify(*devservices::AssetPackService::BuildPack(fixtures, "demo"), "");
        SamplePack built{SourcesOf(pack), {}};
        for (std::size_t i = 0; i < pack.files.size(); ++i) built.bodies += pack.File(i);
        return built;
    }();
    return sample;
}

std::string Framed(const std::string& manifest) {
    std::string pack(AssetPackFormat::MAGIC);
    const auto length = static_cast<std::uint32_t>(manifest.size());
    for (int shift = 24; shift >= 0; shift -= 8) pack += static_cast<char>((length >> shift) & 0xFF);
    return pack + manifest;
}

void Check(std::string bytes) {
    engine::VerifiedAssetPack pack;
    try {
        pack = AssetPackFormat::Verify(std::move(bytes), "");
    } catch (const engine::FormatException&) {
        return;
    }
    const engine::VerifiedAssetPack again = AssetPackFormat::Verify(AssetPackFormat::Write(pack.name, SourcesOf(pack)), "");
    fuzzsupport::FuzzCheck(again.entries.size() == pack.entries.size() && again.files.size() == pack.files.size(),
                           "an accepted pack written again is accepted with the same entries");
    for (std::size_t i = 0; i < pack.entries.size(); ++i) {
        fuzzsupport::FuzzCheck(again.entries[i].sha256 == pack.entries[i].sha256 &&
                                   again.entries[i].options == pack.entries[i].options,
                               "an accepted pack written again keeps each entry");
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    (void)fuzzsupport::DataFolder();
    const SamplePack& sample = Sample();
    const std::string input(fuzzsupport::Text(data, size));
    Check(input);
    Check(Framed(input) + sample.bodies);
    std::vector<AssetPackFormat::SourceAsset> assets = sample.assets;
    for (auto& asset : assets) {
        if (asset.kind == engine::AssetPackKind::Template) asset.bytes = input;
    }
    Check(AssetPackFormat::Write("demo", assets));
    return 0;
}

// The asset-pack file: what the static content host serves under apps/asset-bundles/NAME.
//
//   "CVPACK1\n"                        8 bytes
//   manifest length                    4 bytes, big endian
//   manifest                           UTF-8 JSON (below)
//   file bodies                        back to back, each distinct file once, in the order in which
//                                      the manifest's assets first name it; nothing after the last
//
//   {"format": 1, "name": "demo", "assets": [
//     {"kind": "texture", "name": "logo", "file": "logo.png", "size": 1234, "sha256": "<64 hex>"},
//     {"kind": "sprite",  "name": "logo", "file": "logo.png", "size": 1234, "sha256": "...",
//      "rect": [x, y, w, h], "pivot": [0.5, 0.5], "pixelsPerUnit": 100},   (all three optional)
//     {"kind": "font", ...}, {"kind": "template", ...}, {"kind": "text", ...}]}
//
// Kinds: "texture" and "sprite" take a PNG or JPEG, "font" a TrueType or OpenType file, "template"
// a JSON object tree (ObjectTemplate), "text" UTF-8 text. No kind carries code.
//
// Verify checks the whole pack before anything is made from it, and refuses it (FormatException
// with the reason) when the pack's SHA-256 is not the one expected, the layout or manifest is
// malformed or its JSON nested past the bound, a name is not a plain segment ([A-Za-z0-9_.-], not starting with "."), an asset's
// name repeats within its kind, a file's size or digest does not match its bytes, a picture is not
// a PNG or JPEG or its header is over the pixel bounds, a sprite's rectangle leaves its picture, a
// font has no font signature, or a template is malformed, too big or names an asset the pack has
// not. Any thread: pure functions.
#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

namespace engine {

enum class AssetPackKind { Texture, Sprite, Font, Template, Text };

struct AssetPackLimits {
    std::size_t maxPackBytes = 64u << 20;
    std::size_t maxManifestBytes = 256u << 10;
    std::size_t maxFileBytes = 16u << 20;
    std::size_t maxAssets = 256;
    int maxImageSide = 4096;
    std::uint64_t maxPackPixels = 32ull << 20;  // all pictures together
    std::size_t maxTemplateNodes = 1024;
    int maxTemplateDepth = 32;
    // Arrays and objects within one another in the manifest or a template's text: the JSON library
    // copies and compares values recursively, so deeper text would overflow the stack.
    int maxJsonNesting = 128;
};

// One asset as the manifest lists it, checked.
struct AssetPackEntry {
    AssetPackKind kind = AssetPackKind::Text;
    std::string name;
    std::string file;
    std::size_t size = 0;
    std::string sha256;
    nlohmann::json options;  // the entry's other members (sprite rectangle, pivot, ...)
    std::size_t fileIndex = 0;
};

// A pack that passed every check, with the bytes it was checked on.
struct VerifiedAssetPack {
    std::string name;
    std::vector<AssetPackEntry> entries;
    std::shared_ptr<const std::string> bytes;
    std::vector<std::pair<std::size_t, std::size_t>> files;  // offset and size of each distinct file
    std::map<std::size_t, nlohmann::json> templates;         // parsed template per entry index

    std::string_view File(std::size_t fileIndex) const;
};

class AssetPackFormat {
public:
    static constexpr std::string_view MAGIC = "CVPACK1\n";

    // `expectedSha256`: lowercase hex of the whole pack's SHA-256; empty skips that comparison only.
    static VerifiedAssetPack Verify(std::string bytes, const std::string& expectedSha256,
                                    const AssetPackLimits& limits = {});

    // What a pack is built from: the manifest entry's kind, name, file and options, and the file's
    // bytes (entries naming the same file give the same bytes).
    struct SourceAsset {
        AssetPackKind kind;
        std::string name;
        std::string file;
        std::string bytes;
        nlohmann::json options = nlohmann::json::object();
    };
    // The pack file of `assets`, in order; writes what it is given, checked or not (tests make bad
    // packs with it).
    static std::string Write(const std::string& packName, const std::vector<SourceAsset>& assets);

    static std::string Sha256Hex(std::string_view bytes);
    static bool IsPlainSegment(std::string_view name);
    static const char* KindName(AssetPackKind kind);
    static std::optional<AssetPackKind> KindByName(std::string_view name);

private:
    static VerifiedAssetPack VerifyBytes(std::string bytes, const std::string& expectedSha256,
                                         const AssetPackLimits& limits);
};

}  // namespace engine

/*
 * Reads and writes packs laid out as a magic, a four-byte big-endian manifest length, a JSON
 * manifest and then the file bodies back to back. Verification goes from the outside in: total
 * size and digest, manifest, each listed file's range and digest, and last what the files hold.
 * The first rule broken throws through Refuse, so a VerifiedAssetPack is returned only after each
 * step has passed, and AssetPack builds on that without repeating the checks. Write makes the same
 * layout, and both sides place a file's body by the first entry that names it.
 */
#include "engine/pack/AssetPackFormat.h"

#include <openssl/evp.h>

#include <cmath>
#include <optional>
#include <set>

#include "engine/json/JSONNode.h"
#include "engine/kernel/Exceptions.h"
#include "engine/render/ImageDecoder.h"

namespace engine {
namespace {

// Never returns, so callers can use a value right after the test that refuses it. The reason may
// quote names from the pack, hence the cut at 512.
[[noreturn]] void Refuse(const std::string& reason) {
    throw FormatException("asset pack refused: " + Clip(reason, 512));
}

// The caller makes sure that four bytes exist from `at` on. The bytes 00 00 01 2C give 300.
std::uint32_t ReadBigEndian32(std::string_view bytes, std::size_t at) {
    std::uint32_t value = 0;
    // The cast matters where char is signed: a byte of 0x80 or more would otherwise be
    // sign-extended and set all the higher bits.
    for (std::size_t i = 0; i < 4; ++i) value = (value << 8) | static_cast<std::uint8_t>(bytes[at + i]);
    return value;
}

// Lowercase only, because digests are compared as text with the output of Sha256Hex, which writes
// lowercase.
bool IsLowerHex(const std::string& text, std::size_t length) {
    if (text.size() != length) return false;
    for (char c : text) {
        if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return false;
    }
    return true;
}

// A missing key and a value of another type are refused alike. The result refers into `object`, so
// it is valid only as long as that value is.
const std::string& StringMember(const nlohmann::json& object, const char* key, const std::string& where) {
    auto found = object.find(key);
    if (found == object.end() || !found->is_string()) Refuse(where + ": \"" + key + "\" is not a text");
    return found->get_ref<const std::string&>();
}

// A finite number array of `count` members, when present.
void CheckNumbers(const nlohmann::json& object, const char* key, std::size_t count, const std::string& where) {
    auto found = object.find(key);
    // Absent is fine: these keys are optional, and MakeSprite has defaults for its own.
    if (found == object.end()) return;
    bool ok = found->is_array() && found->size() == count;
    if (ok) {
        // Once `ok` is false the rest is skipped, and get<double> is reached only for a number, so
        // it cannot throw here.
        for (const auto& n : *found) ok = ok && n.is_number() && std::isfinite(n.get<double>());
    }
    if (!ok) Refuse(where + ": \"" + key + "\" is not " + std::to_string(count) + " numbers");
}

// Between 1 and 128 characters. The ranges are spelled out so that the answer does not depend on
// the locale.
bool IsTypeName(const std::string& name) {
    if (name.empty() || name.size() > 128) return false;
    for (char c : name) {
        const bool ok = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_' ||
                        c == '.' || c == ':';
        if (!ok) return false;
    }
    return true;
}

bool IsObjectName(const std::string& name) {
    if (name.empty() || name.size() > 128) return false;
    // Read as unsigned so that the bytes of UTF-8 text, 0x80 and up, pass. As signed chars they
    // would be below 0x20 and refused. The limit of 128 therefore counts bytes, not characters.
    for (unsigned char c : name) {
        if (c < 0x20 || c == 0x7F) return false;
    }
    return true;
}

// The text parsed as JSON, or a discarded value when it is not JSON or nests arrays and objects
// deeper than `maxNesting` (counted before parsing).
nlohmann::json ParseBounded(std::string_view text, int maxNesting) {
    std::optional<nlohmann::json> value = JSONNode::ParseValue(text, nullptr, maxNesting);
    // Failure becomes a discarded value, which stays distinct from a text that is just `null`:
    // that one parses and is turned down later for not being an object.
    return value ? std::move(*value) : nlohmann::json(nlohmann::json::value_t::discarded);
}

using NamesByKind = std::map<AssetPackKind, std::set<std::string>>;

// Checks one template tree. It only refers to the limits, names and label of its caller, so it
// must not outlive them; `nodes` counts over the whole tree, not per level.
struct TemplateCheck {
    const AssetPackLimits& limits;
    const NamesByKind& names;
    const std::string& where;
    std::size_t nodes = 0;

    // An optional reference to another asset. It must name an entry of the right kind in this same
    // pack, as those are the only assets MakeAssets hands to a template.
    void Reference(const nlohmann::json& component, const char* key, AssetPackKind kind) {
        auto found = component.find(key);
        if (found == component.end()) return;
        // The string test comes first so that get<std::string> is not reached for another type.
        // at() finds every kind because VerifyBytes creates a set for each, even an empty one.
        if (!found->is_string() || names.at(kind).count(found->get<std::string>()) == 0) {
            Refuse(where + ": \"" + key + "\" names no " + AssetPackFormat::KindName(kind) + " of the pack");
        }
    }

    // Checks a node, then its children, the root being depth 1. With a depth limit of 2, a child
    // of the root passes and a grandchild is refused.
    void Node(const nlohmann::json& node, int depth) {
        // Tested before anything else, so the recursion stops one level past the limit.
        if (depth > limits.maxTemplateDepth) Refuse(where + ": nested too deep");
        // Counted on entry: with a limit of 3, the fourth object raises the count to 4 and is
        // refused before its members are read.
        if (++nodes > limits.maxTemplateNodes) Refuse(where + ": too many objects");
        if (!node.is_object()) Refuse(where + ": an object is not a JSON object");
        if (!IsObjectName(StringMember(node, "name", where))) Refuse(where + ": an object name is not plain text");
        // contains() has to come first: operator[] on a const object needs the key to exist.
        if (node.contains("active") && !node["active"].is_boolean()) Refuse(where + ": \"active\" is not a flag");
        if (node.contains("rect")) {
            const nlohmann::json& rect = node["rect"];
            if (!rect.is_object()) Refuse(where + ": \"rect\" is not an object");
            for (const char* key : {"anchorMin", "anchorMax", "pivot", "anchoredPosition", "sizeDelta"}) {
                CheckNumbers(rect, key, 2, where);
            }
        }
        if (node.contains("components")) {
            const nlohmann::json& components = node["components"];
            if (!components.is_array()) Refuse(where + ": \"components\" is not a list");
            for (const auto& component : components) {
                if (!component.is_object()) Refuse(where + ": a component is not an object");
                if (!IsTypeName(StringMember(component, "type", where))) Refuse(where + ": a component type is malformed");
                CheckNumbers(component, "color", 4, where);
                for (const char* key : {"fontSize", "alpha"}) {
                    auto found = component.find(key);
                    if (found != component.end() && !(found->is_number() && std::isfinite(found->get<double>()))) {
                        Refuse(where + ": \"" + key + "\" is not a number");
                    }
                }
                auto text = component.find("text");
                // size() counts bytes, so text outside ASCII reaches the limit with fewer
                // characters.
                if (text != component.end() && (!text->is_string() || text->get_ref<const std::string&>().size() > 4096)) {
                    Refuse(where + ": \"text\" is not a text of at most 4096 bytes");
                }
                Reference(component, "sprite", AssetPackKind::Sprite);
                Reference(component, "texture", AssetPackKind::Texture);
                Reference(component, "font", AssetPackKind::Font);
            }
        }
        if (node.contains("children")) {
            const nlohmann::json& children = node["children"];
            if (!children.is_array()) Refuse(where + ": \"children\" is not a list");
            for (const auto& child : children) Node(child, depth + 1);
        }
    }
};

// Looks at the first four bytes only; whether the font can really be opened shows in MakeFont.
// Anything under 12 bytes is shorter than the header such a font starts with.
bool HasFontSignature(std::string_view bytes) {
    if (bytes.size() < 12) return false;
    const std::string_view tag = bytes.substr(0, 4);
    // The length is given because this tag begins with a zero byte; taken as a C string it would
    // be empty.
    return tag == std::string_view("\x00\x01\x00\x00", 4) || tag == "OTTO" || tag == "true" || tag == "ttcf";
}

// A PNG or JPEG within the bounds (and a sprite's rectangle inside it); its pixel count.
std::uint64_t CheckPicture(const AssetPackEntry& entry, std::string_view body, const AssetPackLimits& limits,
                           const std::string& where) {
    const std::span<const std::uint8_t> data(reinterpret_cast<const std::uint8_t*>(body.data()), body.size());
    // Only the header is read, so the size limits apply before any memory is spent on pixels.
    auto header = ImageDecoder::ReadHeader(data);
    if (!header || (header->type != ImageFileType::Png && header->type != ImageFileType::Jpeg)) {
        Refuse(where + ": not a PNG or JPEG picture");
    }
    if (header->width < 1 || header->height < 1 || header->width > limits.maxImageSide ||
        header->height > limits.maxImageSide) {
        Refuse(where + ": the picture's size is out of bounds");
    }
    if (entry.kind == AssetPackKind::Sprite) {
        // These two come before the members are read below: they guarantee four and two finite
        // numbers, for this function and for MakeSprite.
        CheckNumbers(entry.options, "rect", 4, where);
        CheckNumbers(entry.options, "pivot", 2, where);
        if (entry.options.contains("rect")) {
            const auto& r = entry.options["rect"];
            const double x = r[0], y = r[1], w = r[2], h = r[3];
            // The far edge may touch the border. In a picture 64 wide, x 32 with width 32 ends at
            // 64 and passes, while x 33 ends at 65 and is refused. Empty rectangles are refused
            // too.
            if (x < 0 || y < 0 || w <= 0 || h <= 0 || x + w > header->width || y + h > header->height) {
                Refuse(where + ": the rectangle leaves the picture");
            }
        }
        auto ppu = entry.options.find("pixelsPerUnit");
        // Zero is refused as well as negative values. is_number() stands first so that get<double>
        // is not tried on another type.
        if (ppu != entry.options.end() &&
            !(ppu->is_number() && ppu->get<double>() > 0 && std::isfinite(ppu->get<double>()))) {
            Refuse(where + ": \"pixelsPerUnit\" is not a positive number");
        }
    }
    // Widened before multiplying, so the product cannot overflow an int.
    return static_cast<std::uint64_t>(header->width) * static_cast<std::uint64_t>(header->height);
}

// What each file holds, once every name of the pack is known.
void CheckContents(VerifiedAssetPack& pack, std::string_view all, const NamesByKind& names,
                   const AssetPackLimits& limits) {
    // Summed per entry, not per file: a texture and a sprite on one 100 by 100 picture add 20000.
    std::uint64_t pixels = 0;
    for (std::size_t i = 0; i < pack.entries.size(); ++i) {
        const AssetPackEntry& entry = pack.entries[i];
        const std::string where = std::string(AssetPackFormat::KindName(entry.kind)) + " " + entry.name;
        // Taken from `all` and not through File(), because pack.bytes is not set until these
        // checks are over.
        const std::string_view body = all.substr(pack.files[entry.fileIndex].first, entry.size);
        switch (entry.kind) {
            case AssetPackKind::Texture:
            case AssetPackKind::Sprite:
                pixels += CheckPicture(entry, body, limits, where);
                // Tested after each picture, so the sum stops growing at the first one that
                // exceeds the limit.
                if (pixels > limits.maxPackPixels) Refuse("the pack's pictures hold too many pixels");
                break;
            case AssetPackKind::Font:
                if (!HasFontSignature(body)) Refuse(where + ": not a TrueType or OpenType font");
                break;
            case AssetPackKind::Template: {
                nlohmann::json tree = ParseBounded(body, limits.maxJsonNesting);
                if (tree.is_discarded()) Refuse(where + ": not JSON or nested too deep");
                TemplateCheck{limits, names, where}.Node(tree, 1);
                // Stored under the entry's index, which is how MakeAssets finds it again; the tree
                // is parsed just this once.
                pack.templates.emplace(i, std::move(tree));
                break;
            }
            case AssetPackKind::Text:
                // Any bytes will do for a text, an empty file included.
                break;
        }
    }
}

}  // namespace

// Returns a view without copying, valid as long as the shared bytes are. An index outside the list
// throws std::out_of_range.
std::string_view VerifiedAssetPack::File(std::size_t fileIndex) const {
    const auto& [offset, size] = files.at(fileIndex);
    return std::string_view(*bytes).substr(offset, size);
}

// These words are the spelling in the manifest as well as in messages and in the keys of template
// references, so changing one changes which packs can be read.
const char* AssetPackFormat::KindName(AssetPackKind kind) {
    switch (kind) {
        case AssetPackKind::Texture: return "texture";
        case AssetPackKind::Sprite: return "sprite";
        case AssetPackKind::Font: return "font";
        case AssetPackKind::Template: return "template";
        case AssetPackKind::Text: return "text";
    }
    // Reached only by a value outside the enum.
    return "?";
}

// Searches through KindName, so each spelling exists once. A new kind has to be added to this
// list, or packs that use it are refused as unknown.
std::optional<AssetPackKind> AssetPackFormat::KindByName(std::string_view name) {
    for (AssetPackKind kind : {AssetPackKind::Texture, AssetPackKind::Sprite, AssetPackKind::Font,
                               AssetPackKind::Template, AssetPackKind::Text}) {
        if (name == KindName(kind)) return kind;
    }
    return std::nullopt;
}

// No separator can occur, and a leading dot is refused, which rules out "." and "..". So
// "icon.png" passes while "../icon.png" and ".icon" do not.
bool AssetPackFormat::IsPlainSegment(std::string_view name) {
    if (name.empty() || name.size() > 128 || name.front() == '.') return false;
    for (char c : name) {
        const bool ok = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_' ||
                        c == '.' || c == '-';
        if (!ok) return false;
    }
    return true;
}

std::string AssetPackFormat::Sha256Hex(std::string_view bytes) {
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    if (EVP_Digest(bytes.data(), bytes.size(), digest, &length, EVP_sha256(), nullptr) != 1) {
        throw Exception("SHA-256 is not available");
    }
    static const char HEX[] = "0123456789abcdef";
    std::string hex;
    for (unsigned int i = 0; i < length; ++i) {
        // High half first: the byte 0xAF becomes "af". The 32 bytes of a SHA-256 thus give the 64
        // digits that IsLowerHex asks for.
        hex += HEX[digest[i] >> 4];
        hex += HEX[digest[i] & 15];
    }
    return hex;
}

// Turns exceptions of the JSON library into the same FormatException as other refusals, so callers
// need not know about that library. Other exceptions, such as the one from Sha256Hex, pass through
// unchanged.
VerifiedAssetPack AssetPackFormat::Verify(std::string bytes, const std::string& expectedSha256,
                                          const AssetPackLimits& limits) {
    try {
        return VerifyBytes(std::move(bytes), expectedSha256, limits);
    } catch (const nlohmann::json::exception& e) {
        Refuse(std::string("the manifest is malformed: ") + e.what());
    }
}

VerifiedAssetPack AssetPackFormat::VerifyBytes(std::string bytes, const std::string& expectedSha256,
                                               const AssetPackLimits& limits) {
    // The size comes before the digest, so no more than the permitted number of bytes is ever
    // hashed.
    if (bytes.size() > limits.maxPackBytes) Refuse("the pack is over " + std::to_string(limits.maxPackBytes) + " bytes");
    // An empty `expectedSha256` skips this comparison. Otherwise the texts must match exactly, so
    // the expected digest has to be lowercase.
    if (!expectedSha256.empty() && Sha256Hex(bytes) != expectedSha256) Refuse("the pack's digest is not the one expected");
    const std::string_view all(bytes);
    // Also guarantees that the four length bytes exist and that the subtraction below cannot wrap.
    if (all.size() < MAGIC.size() + 4 || all.substr(0, MAGIC.size()) != MAGIC) Refuse("not an asset pack");
    const std::size_t manifestLength = ReadBigEndian32(all, MAGIC.size());
    const std::size_t manifestStart = MAGIC.size() + 4;
    // Compared with what is left instead of adding to the start, so a huge length cannot overflow.
    // If 100 bytes follow the length field, 100 passes and 101 is refused.
    if (manifestLength > limits.maxManifestBytes || manifestLength > all.size() - manifestStart) {
        Refuse("the manifest's length is out of bounds");
    }
    const nlohmann::json manifest = ParseBounded(all.substr(manifestStart, manifestLength), limits.maxJsonNesting);
    if (manifest.is_discarded() || !manifest.is_object()) Refuse("the manifest is not a JSON object (or nested too deep)");
    auto format = manifest.find("format");
    // The number must be written as an integer: 1 passes, 1.0 does not.
    if (format == manifest.end() || !format->is_number_integer() || format->get<int>() != 1) Refuse("unknown pack format");

    VerifiedAssetPack pack;
    pack.name = StringMember(manifest, "name", "manifest");
    if (!IsPlainSegment(pack.name)) Refuse("the pack's name is not a plain segment");
    auto assets = manifest.find("assets");
    if (assets == manifest.end() || !assets->is_array()) Refuse("the manifest has no asset list");
    if (assets->size() > limits.maxAssets) Refuse("the pack holds too many assets");

    std::map<std::string, std::size_t> fileIndex;  // file name -> index in pack.files
    NamesByKind names;
    for (AssetPackKind kind : {AssetPackKind::Texture, AssetPackKind::Sprite, AssetPackKind::Font,
                               AssetPackKind::Template, AssetPackKind::Text}) {
        // Creates an empty set for each kind, which Reference relies on when it calls at().
        names[kind];
    }
    // Where the next new file begins. The manifest stores no offsets; they follow from the sizes
    // and the order in which files are first named. It never passes the end of the pack.
    std::size_t offset = manifestStart + manifestLength;
    for (const auto& item : *assets) {
        if (!item.is_object()) Refuse("an asset entry is not an object");
        AssetPackEntry entry;
        const std::string& kindName = StringMember(item, "kind", "an asset");
        auto kind = KindByName(kindName);
        if (!kind) Refuse("unknown asset kind \"" + kindName + "\"");
        entry.kind = *kind;
        entry.name = StringMember(item, "name", "an asset");
        entry.file = StringMember(item, "file", "asset " + entry.name);
        if (!IsPlainSegment(entry.name) || !IsPlainSegment(entry.file)) {
            Refuse("asset or file name \"" + entry.name + "\" / \"" + entry.file + "\" is not a plain segment");
        }
        const std::string where = std::string(KindName(entry.kind)) + " " + entry.name;
        // Names are unique per kind, so a texture and a sprite may both be called "icon" but two
        // sprites may not.
        if (!names[entry.kind].insert(entry.name).second) Refuse(where + " is listed twice");
        auto size = item.find("size");
        // Unsigned only: a value such as -1 is refused here and does not turn into a huge size.
        if (size == item.end() || !size->is_number_unsigned()) Refuse(where + ": no size");
        entry.size = size->get<std::size_t>();
        entry.sha256 = StringMember(item, "sha256", where);
        if (!IsLowerHex(entry.sha256, 64)) Refuse(where + ": the digest is not 64 lowercase hex digits");
        if (entry.size > limits.maxFileBytes) Refuse(where + ": the file is over the size limit");
        entry.options = item;
        // What remains are the settings of the kind, such as "rect" or "pivot", which CheckPicture
        // and MakeSprite read.
        for (const char* key : {"kind", "name", "file", "size", "sha256"}) entry.options.erase(key);

        // A body is stored once, however many entries name it. If a texture and a sprite both list
        // a 500-byte "ui.png" and the first finds it at 1000, `offset` moves to 1500 and the
        // second reuses the index without moving it.
        auto known = fileIndex.find(entry.file);
        if (known == fileIndex.end()) {
            // `offset` is at most the total size, so the subtraction cannot wrap.
            if (entry.size > all.size() - offset) Refuse(where + ": the file runs past the end of the pack");
            fileIndex.emplace(entry.file, pack.files.size());
            // The index the file is about to get, so it has to be read before the emplace_back.
            entry.fileIndex = pack.files.size();
            pack.files.emplace_back(offset, entry.size);
            if (Sha256Hex(all.substr(offset, entry.size)) != entry.sha256) Refuse(where + ": the file's digest does not match");
            offset += entry.size;
        } else {
            entry.fileIndex = known->second;
            // A repeated entry must agree with the first on the size, and its own digest is
            // checked against the bytes already placed.
            if (pack.files[entry.fileIndex].second != entry.size ||
                Sha256Hex(all.substr(pack.files[entry.fileIndex].first, entry.size)) != entry.sha256) {
                Refuse(where + ": the file is listed with another size or digest");
            }
        }
        pack.entries.push_back(std::move(entry));
    }
    // Every byte must belong to the header, the manifest or a listed file.
    if (offset != all.size()) Refuse("bytes follow the last file");

    // Runs after the loop so that a template may name an asset listed after it.
    CheckContents(pack, all, names, limits);
    // Last, because `all` is a view of `bytes` and may not be used after the move. The pack keeps
    // offsets, not views, so its file list stays valid.
    pack.bytes = std::make_shared<const std::string>(std::move(bytes));
    return pack;
}

// Names and limits are not checked here; Verify does that when the pack is read.
std::string AssetPackFormat::Write(const std::string& packName, const std::vector<SourceAsset>& assets) {
    nlohmann::json list = nlohmann::json::array();
    std::set<std::string> written;
    std::string bodies;
    for (const SourceAsset& asset : assets) {
        // The options go in first, so the five fixed keys below win over options of the same name.
        nlohmann::json entry = asset.options.is_object() ? asset.options : nlohmann::json::object();
        entry["kind"] = KindName(asset.kind);
        entry["name"] = asset.name;
        entry["file"] = asset.file;
        entry["size"] = asset.bytes.size();
        entry["sha256"] = Sha256Hex(asset.bytes);
        list.push_back(std::move(entry));
        // Bodies follow the order in which files are first named, which is the order VerifyBytes
        // counts offsets in. For a repeated file only the first asset's bytes are written, so
        // later ones must be identical or Verify refuses the pack.
        if (written.insert(asset.file).second) bodies += asset.bytes;
    }
    const std::string manifest = nlohmann::json{{"format", 1}, {"name", packName}, {"assets", list}}.dump();
    std::string pack(MAGIC);
    const auto length = static_cast<std::uint32_t>(manifest.size());
    // Highest byte first, to match ReadBigEndian32: a length of 300 is written as 00 00 01 2C.
    for (int shift = 24; shift >= 0; shift -= 8) pack += static_cast<char>((length >> shift) & 0xFF);
    return pack + manifest + bodies;
}

}  // namespace engine

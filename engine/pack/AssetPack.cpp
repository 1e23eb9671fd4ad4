/*
 * Turns the entries of a verified pack into engine assets in two stages. A pool task decodes the
 * pictures into a map keyed by file index, and a frame hook polls that task, removes itself once
 * the task is over and builds the assets from the map. Textures are cached per file, and templates
 * are built after the other kinds because they look those up by "kind/name". An exception in the
 * second stage leaves an empty list and an error text, and the operation completes in either case.
 */
#include "engine/pack/AssetPack.h"

#include <map>
#include <optional>

#include "engine/async/ThreadPool.h"
#include "engine/kernel/Runtime.h"
#include "engine/pack/FontAsset.h"
#include "engine/pack/ObjectTemplate.h"
#include "engine/pack/TextAsset.h"
#include "engine/render/ImageDecoder.h"
#include "engine/render/Sprite.h"
#include "engine/text/FontFace.h"

namespace engine {
namespace {

using DecodedFiles = std::map<std::size_t, std::optional<DecodedPixels>>;  // by file index

// Pool thread: the pictures of the pack, each file once.
DecodedFiles DecodePictures(const VerifiedAssetPack& pack) {
    // Reads the pack without changing it; the caller's closure keeps the pack alive until the task
    // ends.
    DecodedFiles decoded;
    for (const AssetPackEntry& entry : pack.entries) {
        if (entry.kind != AssetPackKind::Texture && entry.kind != AssetPackKind::Sprite) continue;
        if (decoded.count(entry.fileIndex)) continue;
        const std::string_view body = pack.File(entry.fileIndex);
        const std::span<const std::uint8_t> data(reinterpret_cast<const std::uint8_t*>(body.data()), body.size());
        // JPEG has no alpha, so three channels do; other pictures are decoded to four. MakeTexture
        // picks the texture format from the same number.
        const int channels = ImageDecoder::Sniff(data) == ImageFileType::Jpeg ? 3 : 4;
        // A failed decode is stored as an empty optional and not thrown, so that the main thread
        // can name the asset it belongs to.
        decoded[entry.fileIndex] = ImageDecoder::Decode(data, channels);
    }
    return decoded;
}

std::shared_ptr<Texture2D> MakeTexture(const DecodedPixels& pixels, const std::string& name) {
    auto texture = Texture2D::Create(pixels.width, pixels.height,
                                     pixels.channels == 3 ? TextureFormat::RGB24 : TextureFormat::RGBA32, false);
    // The engine's rows go bottom first.
    const std::size_t row = static_cast<std::size_t>(pixels.width) * static_cast<std::size_t>(pixels.channels);
    // Rows are taken as tightly packed, with no padding between them.
    std::vector<std::uint8_t> flipped(pixels.data.size());
    for (int y = 0; y < pixels.height; ++y) {
        // For a picture 2 wide and 3 high with 4 channels a row is 8 bytes, so source row 0 (bytes
        // 0 to 7) lands at byte 16 and source row 2 at byte 0.
        std::copy_n(pixels.data.begin() + static_cast<std::ptrdiff_t>(row * static_cast<std::size_t>(y)), row,
                    flipped.begin() + static_cast<std::ptrdiff_t>(row * static_cast<std::size_t>(pixels.height - 1 - y)));
    }
    texture->LoadRawTextureData(flipped);
    texture->Apply(false, false);
    // The name of the entry that first needed the file; when only sprites use the file, it stays
    // that of the first sprite.
    texture->SetName(name);
    return texture;
}

// The fallback covers a missing key only. A key that is present must hold an array longer than
// `index`, which CheckNumbers has made sure of for "rect" and "pivot".
float Number(const nlohmann::json& options, const char* key, std::size_t index, float fallback) {
    auto found = options.find(key);
    return found == options.end() ? fallback : (*found)[index].get<float>();
}

// Without options a sprite covers the whole picture, with a centred pivot and 100 pixels per unit:
// a 64 by 32 picture gives the rectangle 0, 0, 64, 32 and the pivot 0.5, 0.5.
std::shared_ptr<Sprite> MakeSprite(const VerifiedAssetPack& pack, const AssetPackEntry& entry,
                                   const std::shared_ptr<Texture2D>& texture) {
    const auto& o = entry.options;
    const Rect rect(Number(o, "rect", 0, 0), Number(o, "rect", 1, 0),
                    Number(o, "rect", 2, static_cast<float>(texture->width())),
                    Number(o, "rect", 3, static_cast<float>(texture->height())));
    const Vector2 pivot(Number(o, "pivot", 0, 0.5f), Number(o, "pivot", 1, 0.5f));
    const float ppu = o.contains("pixelsPerUnit") ? o["pixelsPerUnit"].get<float>() : 100.0f;
    auto sprite = Sprite::Create(texture, rect, pivot, ppu);
    if (!sprite) throw Exception("asset pack " + pack.name + ": sprite " + entry.name + " cannot be made");
    return sprite;
}

// The font's own face only: a character it lacks is measured as its missing-glyph box.
std::shared_ptr<FontAsset> MakeFont(const VerifiedAssetPack& pack, const AssetPackEntry& entry) {
    const auto& [offset, size] = pack.files[entry.fileIndex];
    // A copy of just this file's bytes, so a font does not hold on to the buffer of the whole
    // pack.
    auto bytes = std::make_shared<const std::string>(pack.bytes->substr(offset, size));
    std::vector<std::unique_ptr<text::FontFace>> faces;
    try {
        faces.push_back(text::FontFace::OpenMemory(std::move(bytes), pack.name + "/" + entry.file));
    } catch (const std::exception&) {
        // Replaces the reader's own message with one that names the pack and the font.
        throw Exception("asset pack " + pack.name + ": font " + entry.name + " cannot be read");
    }
    return FontAsset::Create(entry.name, std::make_shared<text::Font>(entry.name, std::move(faces)));
}

// Main thread: every asset, in manifest order. Throws engine::Exception naming the asset that
// cannot be made.
std::vector<std::shared_ptr<Asset>> MakeAssets(const VerifiedAssetPack& pack, const DecodedFiles& decoded) {
    std::vector<std::shared_ptr<Asset>> assets;
    std::map<std::size_t, std::shared_ptr<Texture2D>> textures;  // by file index
    std::map<std::string, std::shared_ptr<Asset>> references;    // "kind/name" for templates
    auto textureOf = [&](const AssetPackEntry& entry) {
        // A reference into the map: filling it below also fills the cache, so a later entry on the
        // same file gets the same texture.
        auto& texture = textures[entry.fileIndex];
        if (!texture) {
            // Cannot miss, since DecodePictures stores a result for the file of each texture and
            // sprite entry.
            const auto& pixels = decoded.at(entry.fileIndex);
            if (!pixels) throw Exception("asset pack " + pack.name + ": the picture of " + entry.name + " does not decode");
            texture = MakeTexture(*pixels, entry.name);
        }
        return texture;
    };
    std::vector<std::size_t> templateEntries;
    for (std::size_t i = 0; i < pack.entries.size(); ++i) {
        const AssetPackEntry& entry = pack.entries[i];
        std::shared_ptr<Asset> asset;
        switch (entry.kind) {
            case AssetPackKind::Texture:
                asset = textureOf(entry);
                break;
            case AssetPackKind::Sprite:
                asset = MakeSprite(pack, entry, textureOf(entry));
                break;
            case AssetPackKind::Font:
                asset = MakeFont(pack, entry);
                break;
            case AssetPackKind::Template:
                // Leaves `asset` null here; the slot is filled after the loop.
                templateEntries.push_back(i);
                break;
            case AssetPackKind::Text: {
                const std::string_view body = pack.File(entry.fileIndex);
                asset = TextAsset::Create(entry.name, std::string(body));
                break;
            }
        }
        if (asset) {
            asset->SetName(entry.name);
            // The kind is part of the key because a texture and a sprite may have the same name.
            // Has to come before the move below, which empties `asset`.
            references[std::string(AssetPackFormat::KindName(entry.kind)) + "/" + entry.name] = asset;
        }
        // Null for a template, which keeps index i of `assets` equal to index i of the entries.
        // With a template listed before a sprite the list is [null, sprite] until the last loop
        // sets slot 0.
        assets.push_back(std::move(asset));
    }
    // Templates last, once everything they may name exists; they keep their place in the list.
    for (std::size_t i : templateEntries) {
        // Templates are stored under their entry index. They are not added to `references`, so one
        // template cannot name another.
        assets[i] = ObjectTemplate::Create(pack.entries[i].name, pack.templates.at(i), references);
    }
    return assets;
}

}  // namespace

std::shared_ptr<AssetPackLoadOperation> AssetPack::LoadAllAssetsAsync() {
    auto operation = std::make_shared<AssetPackLoadOperation>();
    auto self = shared_from_this();
    // Capturing `self` keeps the pack alive while the pool reads it, even if the caller lets go of
    // it.
    auto task = ThreadPool::Shared().Run([self] { return DecodePictures(self->_pack); });
    // The hook needs its own token to remove itself, but the token exists only after AddFrameHook
    // returns; the shared box is captured empty and filled then.
    auto token = std::make_shared<EventToken>();
    *token = Runtime::AddFrameHook(FramePhase::Routines, [self, operation, task, token] {
        // Polls once per run of the hook, so the frame never blocks on the decoding.
        if (!task.IsCompleted()) return;
        // Removing the hook destroys this closure: work on copies from here on.
        auto pack = self;
        auto loading = operation;
        auto decoded = task;
        Runtime::RemoveFrameHook(FramePhase::Routines, *token);
        try {
            // Tested before Result() is read, so a fault becomes an error that names the pack.
            if (decoded.IsFaulted()) throw Exception("asset pack " + pack->name() + ": the pictures could not be decoded");
            loading->_assets = MakeAssets(pack->_pack, decoded.Result());
        } catch (const std::exception& e) {
            loading->_assets.clear();
            loading->_error = e.what();
        }
        // Comes after the assets or the error are in place, and outside the try, so whoever is
        // told of completion sees the final state on success and on failure.
        loading->Complete();
    });
    return operation;
}

}  // namespace engine

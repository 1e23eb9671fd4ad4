/*
 * Reads the skybox list from a JSON resource and turns each entry into a definition. Load checks
 * the root, then goes through the two arrays; small helpers replace whatever is absent or of the
 * wrong type with an empty value, so one bad entry does not stop the rest. Thumbnails and built-in
 * pictures are loaded here, while a downloadable skybox gets only the address of its picture.
 */
#include "core/settings/StandartSkyboxListAsset.h"

#include <nlohmann/json.hpp>

#include "core/async/AppLog.h"
#include "core/config/ServiceAddresses.h"
#include "engine/kernel/Resources.h"

namespace corvalin {

namespace {

constexpr const char* SKYBOX_LIST_TAG = "StandartSkyboxList";

std::shared_ptr<engine::Texture2D> LoadPicture(const std::string& name) {
    std::optional<std::vector<std::uint8_t>> bytes = name.empty() ? std::nullopt : engine::Resources::LoadBytes(name);
    std::shared_ptr<engine::Texture2D> texture = engine::Texture2D::Create(2, 2);
    if (bytes && texture->LoadImage(*bytes, true)) return texture;
    // The texture was created before the bytes were checked, so both failures, no bytes and
    // undecodable ones, end here and must destroy it.
    engine::Object::Destroy(texture.get());
    AppLog::e(SKYBOX_LIST_TAG, "The skybox picture \"" + name + "\" is missing or no picture");
    return nullptr;
}

std::shared_ptr<engine::Sprite> LoadThumbnail(const std::string& name) {
    std::shared_ptr<engine::Texture2D> texture = LoadPicture(name);
    if (!texture) return nullptr;
    const engine::Rect whole(0, 0, static_cast<float>(texture->width()), static_cast<float>(texture->height()));
    return engine::Sprite::Create(texture, whole, engine::Vector2(0.5f, 0.5f));
}

std::string Text(const nlohmann::json& entry, const char* key) {
    auto it = entry.find(key);
    return it != entry.end() && it->is_string() ? it->get<std::string>() : std::string();
}

std::string Address(const std::string& url) {
    if (url.starts_with("http://") || url.starts_with("https://")) return url;
    // Joined as it stands: no slash is added between the base and the path.
    return ServiceAddresses::StaticContentBase + url;
}

const nlohmann::json& ListOf(const nlohmann::json& root, const char* key) {
    // Static because a reference to it is returned; a local array would be gone when the caller's
    // loop begins.
    static const nlohmann::json empty = nlohmann::json::array();
    auto it = root.find(key);
    return it != root.end() && it->is_array() ? *it : empty;
}

}  // namespace

std::shared_ptr<StandartSkyboxList> StandartSkyboxListAsset::Load(const std::string& resourceName) {
    std::optional<std::string> text = engine::Resources::LoadText(resourceName);
    // With exceptions off, broken JSON gives a discarded value, and a missing resource gives null;
    // neither is an object, so one check covers both.
    nlohmann::json root = text ? nlohmann::json::parse(*text, nullptr, false) : nlohmann::json();
    if (!root.is_object()) {
        AppLog::e(SKYBOX_LIST_TAG, "The skybox list \"" + resourceName + "\" is missing or not a JSON object");
        return std::make_shared<StandartSkyboxList>();
    }
    std::vector<BuiltInSkyboxDefinition> builtIn;
    for (const nlohmann::json& entry : ListOf(root, "builtInSkyboxes")) {
        if (!entry.is_object()) continue;
        builtIn.push_back({Text(entry, "Title"), LoadThumbnail(Text(entry, "Thumbnail")), LoadPicture(Text(entry, "Texture"))});
    }
    std::vector<DownloadableSkyboxDefinition> downloadable;
    for (const nlohmann::json& entry : ListOf(root, "downloadableSkyboxes")) {
        if (!entry.is_object()) continue;
        downloadable.push_back({Text(entry, "Title"), LoadThumbnail(Text(entry, "Thumbnail")), Address(Text(entry, "Url"))});
    }
    return std::make_shared<StandartSkyboxList>(std::move(builtIn), std::move(downloadable));
}

}  // namespace corvalin

/*
 * Builds asset packs from source folders on demand and serves them from memory. A request goes to
 * the handler set up in Register, which looks in _built under the lock and calls BuildPack on a
 * miss. BuildPack reads pack.json, collects the bytes of each asset from a drawn picture, a system
 * font or a plain file, and hands them to AssetPackFormat::Write.
 */
#include "devservices/AssetPackService.h"

#include <fstream>
#include <iterator>
#include <sstream>
#include <stdexcept>
#include <vector>

#include <nlohmann/json.hpp>

#include "devservices/DevServer.h"
#include "devservices/PngEncoder.h"
#include "engine/pack/AssetPackFormat.h"
#include "engine/text/FontLibrary.h"

namespace devservices {
namespace {

// A text picture: "W H", palette lines "letter RRGGBBAA", then H rows of W letters, top first.
std::string PngOfTextPicture(const std::string& text) {
    std::istringstream in(text);
    int width = 0, height = 0;
    std::string line;
    // Both sides must be from 1 to 1024, which also bounds the pixel buffer.
    if (!std::getline(in, line) || !(std::istringstream(line) >> width >> height) || width < 1 || height < 1 ||
        width > 1024 || height > 1024) {
        throw std::runtime_error("text picture: bad size line");
    }
    std::map<char, std::uint32_t> palette;
    std::vector<std::string> rows;
    while (std::getline(in, line)) {
        std::istringstream fields(line);
        std::string first, colour;
        if (!(fields >> first)) continue;
        // The number of fields tells the lines apart: two make a palette entry, one a row. So a
        // space cannot serve as a picture letter, and blank lines are skipped. Colours are looked
        // up after all lines are read, so palette lines may also follow the rows.
        if (fields >> colour) {
            if (first.size() != 1 || colour.size() != 8) throw std::runtime_error("text picture: bad palette line");
            palette[first[0]] = static_cast<std::uint32_t>(std::stoul(colour, nullptr, 16));
        } else {
            rows.push_back(first);
        }
    }
    if (static_cast<int>(rows.size()) != height) throw std::runtime_error("text picture: wrong number of rows");
    std::vector<std::uint8_t> rgba;
    for (const std::string& row : rows) {
        if (static_cast<int>(row.size()) != width) throw std::runtime_error("text picture: a row of the wrong width");
        for (char letter : row) {
            auto colour = palette.find(letter);
            if (colour == palette.end()) throw std::runtime_error("text picture: a letter without colour");
            // Takes the bytes from the highest down, so FF8000FF is pushed as FF, 80, 00, FF: red,
            // green, blue, alpha.
            for (int shift = 24; shift >= 0; shift -= 8) rgba.push_back(static_cast<std::uint8_t>(colour->second >> shift));
        }
    }
    return EncodePng(width, height, rgba);
}

// Binary mode keeps the bytes as they are on platforms that would otherwise translate line ends.
std::string ReadWhole(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    if (!file) throw std::runtime_error("cannot read " + path);
    return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

}  // namespace

std::optional<std::string> AssetPackService::BuildPack(const Fixtures& fixtures, const std::string& name) {
    // Checked before the name becomes part of a folder path.
    if (!engine::AssetPackFormat::IsPlainSegment(name)) return std::nullopt;
    const std::string folder = "static/apps/asset-bundles/" + name + "/";
    auto listing = fixtures.Read(folder + "pack.json");
    // No pack.json means there is no such pack. From here on, a missing or bad source is an error
    // and throws.
    if (!listing) return std::nullopt;
    const nlohmann::json source = nlohmann::json::parse(*listing);
    std::vector<engine::AssetPackFormat::SourceAsset> assets;
    for (const auto& item : source.at("assets")) {
        auto kind = engine::AssetPackFormat::KindByName(item.at("kind").get<std::string>());
        if (!kind) throw std::runtime_error("pack " + name + ": unknown kind");
        nlohmann::json options = item;
        // Removes the members this function handles itself; whatever else the item holds goes into
        // the pack as the asset's options.
        for (const char* key : {"kind", "name", "file", "picture", "systemFont", "source"}) options.erase(key);
        std::string bytes;
        // If an item has several of these members, "picture" wins over "systemFont", and "source"
        // is required only when both are absent.
        if (item.contains("picture")) {
            auto text = fixtures.Read(folder + item["picture"].get<std::string>());
            if (!text) throw std::runtime_error("pack " + name + ": no picture file");
            bytes = PngOfTextPicture(*text);
        } else if (item.contains("systemFont")) {
            bytes = ReadWhole(engine::text::FontLibrary::FindFile(item["systemFont"].get<std::string>()));
        } else {
            auto file = fixtures.Read(folder + item.at("source").get<std::string>());
            if (!file) throw std::runtime_error("pack " + name + ": no source file");
            bytes = std::move(*file);
        }
        assets.push_back({*kind, item.at("name").get<std::string>(), item.at("file").get<std::string>(),
                          std::move(bytes), std::move(options)});
    }
    return engine::AssetPackFormat::Write(source.at("name").get<std::string>(), assets);
}

void AssetPackService::Register(RouteTable& routes) {
    const Fixtures* fixtures = &routes.server().fixtures();
    routes.Get("([A-Za-z0-9_-][A-Za-z0-9_.-]*)", [this, fixtures](const httplib::Request& req, httplib::Response& res) {
        const std::string name = req.matches[1].str();
        std::optional<std::string> pack;
        {
            // Held during the build too, so simultaneous requests for one pack build it once,
            // while requests for other packs wait.
            std::lock_guard<std::mutex> guard(_lock);
            auto built = _built.find(name);
            // An absent pack is cached as well, so its name stays 404 even if the folder is added
            // later. If BuildPack throws, nothing is stored and the next request tries again.
            if (built == _built.end()) built = _built.emplace(name, BuildPack(*fixtures, name)).first;
            // Copied so that the response can be filled after the lock is released.
            pack = built->second;
        }
        if (!pack) {
            RouteTable::SendError(res, 404, "no such file");
            return;
        }
        res.set_content(*pack, "application/octet-stream");
    });
}

}  // namespace devservices

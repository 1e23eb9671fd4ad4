/*
 * Builds gallery data from a folder on disk instead of from the Java gallery: one fixed bucket,
 * and a picture for each matching file in the Panoramas folder. Title, width and height come from
 * the file name, so no image is opened. The folder is listed again on every call of getPictures,
 * getFiles and getAllFiles.
 */
#include "gallery/photo/LocalImageTestDirectories.h"

#include <filesystem>
#include <string>

#include "core/util/ArgumentOutOfRangeError.h"
#include "engine/kernel/Application.h"
#include "engine/kernel/Exceptions.h"

namespace corvalin {

namespace fs = std::filesystem;

namespace {

bool EndsWith(const std::string& text, const std::string& end) {
    return text.size() >= end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
}

std::vector<std::string> Split(const std::string& text, char separator) {
    // Starts with one empty part, so empty text gives one part and "a__b" gives "a", "" and "b".
    std::vector<std::string> parts(1);
    for (char c : text) {
        if (c == separator) {
            parts.emplace_back();
        } else {
            parts.back() += c;
        }
    }
    return parts;
}

// A decimal integer and nothing else, as the managed parse reads it.
std::int32_t ParseDecimal(const std::string& text) {
    std::size_t used = 0;
    std::int32_t value = 0;
    try {
        value = std::stoi(text, &used, 10);
    } catch (const std::exception&) {
        used = 0;
    }
    // "12px" stops after 2 of 4 characters and is refused; a number too large for int makes stoi
    // throw and ends here as well.
    if (used == 0 || used != text.size()) throw engine::FormatException("Input string was not in a correct format.");
    return value;
}

}  // namespace

FoldersPtr LocalImageTestDirectories::getDirectories() {
    BucketInfoData bucket;
    bucket.set_rid(BUCKET_RID);
    bucket.set_name("Panoramic");
    bucket.set_id("abc");
    return std::make_shared<const BucketDictionary>(std::vector<BucketInfoData>{bucket});
}

std::vector<ImageInfoData> LocalImageTestDirectories::getPictures() {
    const std::string folder = engine::Application::persistentDataPath() + "/Panoramas";
    std::vector<ImageInfoData> pictures;
    // A missing folder throws the listing's own error.
    for (const fs::directory_entry& entry : fs::directory_iterator(folder)) {
        const std::string path = entry.path().string();
        if (!EndsWith(path, ".png") && !EndsWith(path, ".jpg") && !EndsWith(path, ".gif")) continue;
        // Thumbnails lie in the same folder and would otherwise be listed as pictures.
        if (path.find("_thumbnail") != std::string::npos) continue;
        const std::string extension = entry.path().extension().string().substr(1);
        const std::vector<std::string> parts = Split(entry.path().stem().string(), '_');
        if (parts.size() < 2) throw ArgumentOutOfRangeError("index");
        std::string title;
        // "Sea_View_4096_2048.jpg" splits into four parts: the first two join to the title
        // "Sea_View", 4096 is the width, 2048 the height, and the thumbnail is
        // "Sea_View_thumbnail.jpg".
        for (std::size_t i = 0; i + 2 < parts.size(); ++i) title += (i ? "_" : "") + parts[i];
        ImageInfoData image;
        // Numbered from 1 in listing order, which the directory iterator leaves unspecified, so a
        // picture's rid may differ between listings.
        image.set_rid(static_cast<std::int64_t>(pictures.size()) + 1);
        image.set_bucketrowid(BUCKET_RID);
        image.set_datapath(path);
        image.set_title(title);
        image.set_width(ParseDecimal(parts[parts.size() - 2]));
        image.set_height(ParseDecimal(parts.back()));
        image.set_thumbnailurl(folder + "/" + title + "_thumbnail." + extension);
        pictures.push_back(std::move(image));
    }
    return pictures;
}

ImagesPtr LocalImageTestDirectories::getFiles() {
    return std::make_shared<const ImageDictionary>(getPictures(),
                                                   [](const ImageInfoData& image) { return image.bucketrowid(); });
}

ArraySlice<ImageInfoData> LocalImageTestDirectories::getAllFiles() {
    auto all = std::make_shared<const std::vector<ImageInfoData>>(getPictures());
    if (all->empty()) return {};
    return ArraySlice<ImageInfoData>(all, 0, static_cast<std::int32_t>(all->size()));
}

}  // namespace corvalin

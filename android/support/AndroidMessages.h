// The records the Java side hands to the app as protocol-buffers bytes, and their encoders, written
// by field number: photo buckets and images (package com.corvalin.image_gallery.data), local videos
// and the projection verdict (com.corvalin.local_video.data), installed applications
// (com.corvalin.android_core.external_applications).
// Threads: plain values and pure functions.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace android_side {

using Bytes = std::vector<std::uint8_t>;

struct BucketInfo {
    std::int64_t rid = 0;
    std::string name;
    std::string id;
};

struct ImageInfo {
    std::int64_t rid = 0;
    std::int64_t bucketRowId = 0;
    std::string dataPath;
    std::string title;
    std::int32_t width = 0;
    std::int32_t height = 0;
    std::string thumbnailUrl;  // a file path; the app puts "file://" in front
};

struct LocalVideoMetadata {
    std::string title;
    std::int64_t durationMs = 0;
    std::string thumbnailPath;
};

struct LocalVideoFile {
    std::string path;
    std::string folder;
    std::optional<LocalVideoMetadata> metadata;  // absent until the metadata pass
};

// The projection verdict: stereo MONO 0, VERTICAL 1, HORIZONTAL 2; spherical ST360 0, ST270 1, ST180 2.
struct RecognizerVerdict {
    std::int32_t stereoMode = 0;
    bool isPanoramic = false;
    std::int32_t sphericalMode = 0;
};

struct AppItem {
    std::string packageName;
    std::string iconPath;
    std::string title;
    bool isAdded = false;
};

Bytes EncodeBucketList(const std::vector<BucketInfo>& buckets);
Bytes EncodeImageInfo(const ImageInfo& image);
Bytes EncodeImageList(const std::vector<ImageInfo>& images);
Bytes EncodeLocalVideoFile(const LocalVideoFile& file);
Bytes EncodeLocalVideoList(const std::vector<LocalVideoFile>& files);
Bytes EncodeRecognizerResult(const RecognizerVerdict& verdict);
Bytes EncodeAppItemList(const std::vector<AppItem>& items);

}  // namespace android_side

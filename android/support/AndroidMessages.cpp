#include "android/support/AndroidMessages.h"

#include "android/support/ProtoWriter.h"

namespace android_side {

namespace {

Bytes EncodeBucket(const BucketInfo& bucket) {
    ProtoWriter w;
    w.Int64(1, bucket.rid).String(2, bucket.name).String(3, bucket.id);
    return w.Bytes();
}

Bytes EncodeMetadata(const LocalVideoMetadata& metadata) {
    ProtoWriter w;
    w.String(1, metadata.title).Int64(2, metadata.durationMs).String(3, metadata.thumbnailPath);
    return w.Bytes();
}

Bytes EncodeAppItem(const AppItem& item) {
    ProtoWriter w;
    w.String(1, item.packageName).String(2, item.iconPath).String(3, item.title).Bool(4, item.isAdded);
    return w.Bytes();
}

template <class T, class Encode>
Bytes EncodeList(const std::vector<T>& entries, Encode encode) {
    ProtoWriter w;
    for (const T& entry : entries) w.Message(1, encode(entry));
    return w.Bytes();
}

}  // namespace

Bytes EncodeBucketList(const std::vector<BucketInfo>& buckets) { return EncodeList(buckets, EncodeBucket); }

Bytes EncodeImageInfo(const ImageInfo& image) {
    ProtoWriter w;
    w.Int64(1, image.rid)
        .Int64(2, image.bucketRowId)
        .String(3, image.dataPath)
        .String(4, image.title)
        .Int32(5, image.width)
        .Int32(6, image.height)
        .String(7, image.thumbnailUrl);
    return w.Bytes();
}

Bytes EncodeImageList(const std::vector<ImageInfo>& images) { return EncodeList(images, EncodeImageInfo); }

Bytes EncodeLocalVideoFile(const LocalVideoFile& file) {
    ProtoWriter w;
    w.String(1, file.path).String(2, file.folder);
    if (file.metadata) w.Message(3, EncodeMetadata(*file.metadata));
    return w.Bytes();
}

Bytes EncodeLocalVideoList(const std::vector<LocalVideoFile>& files) {
    return EncodeList(files, EncodeLocalVideoFile);
}

Bytes EncodeRecognizerResult(const RecognizerVerdict& verdict) {
    ProtoWriter w;
    w.Enum(1, verdict.stereoMode).Bool(2, verdict.isPanoramic).Enum(3, verdict.sphericalMode);
    return w.Bytes();
}

Bytes EncodeAppItemList(const std::vector<AppItem>& items) { return EncodeList(items, EncodeAppItem); }

}  // namespace android_side

// What the phone's photo gallery delivers: the folders ("buckets") by rid in the order the Java side
// listed them, and the pictures grouped by their bucket's rid (one sorted array, a slice a bucket).
// Built once on a worker task and never changed, so any thread may read them afterwards; receivers
// keep shared references to them and slices of them.
#pragma once

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "core/util/SlicedReadOnlyDictionary.h"
#include "proto/AndroidMessages.h"

namespace corvalin {

class BucketDictionary {
public:
    BucketDictionary() = default;
    // Inserts the buckets in list order; a rid seen before throws engine::ArgumentException.
    explicit BucketDictionary(const std::vector<BucketInfoData>& buckets);

    // The rids, in the list's order.
    const std::vector<std::int64_t>& Keys() const { return _keys; }
    std::size_t Count() const { return _keys.size(); }
    // A missing rid throws (naming "key").
    const BucketInfoData& operator[](std::int64_t rid) const;

private:
    std::vector<std::int64_t> _keys;
    std::unordered_map<std::int64_t, BucketInfoData> _buckets;
};

using ImageDictionary = SlicedReadOnlyDictionary<std::int64_t, ImageInfoData>;
using FoldersPtr = std::shared_ptr<const BucketDictionary>;
using ImagesPtr = std::shared_ptr<const ImageDictionary>;

struct ImageGalleryData {
    FoldersPtr folders;
    ImagesPtr images;
};

}  // namespace corvalin

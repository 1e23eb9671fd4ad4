/*
 * Stores the phone's picture folders for lookup by rid, while a separate key list keeps their
 * original order, which the hash map alone would lose.
 */
#include "gallery/photo/ImageGalleryData.h"

#include <string>

#include "core/util/ArgumentOutOfRangeError.h"
#include "engine/kernel/Exceptions.h"

namespace corvalin {

BucketDictionary::BucketDictionary(const std::vector<BucketInfoData>& buckets) {
    _keys.reserve(buckets.size());
    for (const BucketInfoData& bucket : buckets) {
        // The key is appended only after a successful insert, so both containers hold the same
        // rids; the second of two equal rids ends the construction.
        if (!_buckets.emplace(bucket.rid(), bucket).second) {
            throw engine::ArgumentException("An item with the same key has already been added. Key: " +
                                            std::to_string(bucket.rid()));
        }
        _keys.push_back(bucket.rid());
    }
}

const BucketInfoData& BucketDictionary::operator[](std::int64_t rid) const {
    auto it = _buckets.find(rid);
    if (it == _buckets.end()) {
        throw ArgumentOutOfRangeError("key",
                                      "The key \"" + std::to_string(rid) + "\" is not present in the dictionary");
    }
    return it->second;
}

}  // namespace corvalin

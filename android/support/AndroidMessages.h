// The records the Java side hands to the app as protocol-buffers bytes: installed applications,
// photo buckets and images, and the local videos with their projection verdict are the generated
// messages of proto/; the stand-ins fill and serialize them as the Java side does.
// Threads: plain values and pure functions.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "proto/AndroidMessages.h"

namespace android_side {

using Bytes = std::vector<std::uint8_t>;

using corvalin::AppItem;
using corvalin::AppItemList;
using corvalin::BucketInfoData;
using corvalin::BucketInfoDataList;
using corvalin::ImageInfoData;
using corvalin::ImageInfoDataList;
using corvalin::LocalVideoFileData;
using corvalin::LocalVideoFileDataList;
using corvalin::LocalVideoFileMetadata;
using corvalin::RecognizerResult;
using corvalin::proto::Serialize;

}  // namespace android_side

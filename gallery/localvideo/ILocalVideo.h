// The receiver of the phone's video search. Both calls come on the main thread, in the order the
// Java side made them; the bytes are as the Java side sent them (a serialized
// LocalVideoFileDataList, or null), parsing them is the receiver's work.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

namespace corvalin {

class ILocalVideo {
public:
    using Bytes = std::vector<std::uint8_t>;

    virtual ~ILocalVideo() = default;
    // The first result: every video file found, metadata possibly missing.
    virtual void OnLoadData(const std::optional<Bytes>& data) = 0;
    // A later result: files whose metadata has been read, in any grouping.
    virtual void OnUpdateData(const std::optional<Bytes>& data) = 0;
};

}  // namespace corvalin

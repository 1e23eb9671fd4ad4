// The media clock of the Java side's players and what their network reads may wait. Playback
// advances only when the host or a test advances the clock (nothing reads a wall clock for the
// picture), by the same frame time the engine gets. The time-outs are wall-clock bounds of the
// players' network reads, since a server answers in real time.
// Threads: any thread.
#pragma once

#include <cstdint>
#include <memory>
#include <mutex>
#include <vector>

namespace android_side {

// A back end that the media clock drives.
class ClockedPlayer {
public:
    virtual ~ClockedPlayer() = default;
    virtual void Advance(std::int64_t ms) = 0;
};

class MediaLibrary {
public:
    static constexpr int DEFAULT_CONNECT_TIMEOUT_MS = 8000;
    static constexpr int DEFAULT_READ_TIMEOUT_MS = 10000;

    // Applies to streams opened afterwards.
    void SetTimeouts(int connectMs, int readMs);
    int ConnectTimeoutMs() const;
    int ReadTimeoutMs() const;

    // Moves every live back end on by `ms`.
    void Advance(std::int64_t ms);
    void Track(const std::shared_ptr<ClockedPlayer>& player);

private:
    mutable std::mutex _lock;
    int _connectTimeoutMs = DEFAULT_CONNECT_TIMEOUT_MS;
    int _readTimeoutMs = DEFAULT_READ_TIMEOUT_MS;
    std::vector<std::weak_ptr<ClockedPlayer>> _players;
};

}  // namespace android_side

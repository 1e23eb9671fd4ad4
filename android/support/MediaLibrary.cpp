/*
 * Keeps the players' time-outs and a weak list of players under one lock, and passes clock steps
 * on to the players still alive.
 */
#include "android/support/MediaLibrary.h"

namespace android_side {

void MediaLibrary::SetTimeouts(int connectMs, int readMs) {
    std::lock_guard guard(_lock);
    _connectTimeoutMs = connectMs;
    _readTimeoutMs = readMs;
}

int MediaLibrary::ConnectTimeoutMs() const {
    std::lock_guard guard(_lock);
    return _connectTimeoutMs;
}

int MediaLibrary::ReadTimeoutMs() const {
    std::lock_guard guard(_lock);
    return _readTimeoutMs;
}

void MediaLibrary::Advance(std::int64_t ms) {
    std::vector<std::shared_ptr<ClockedPlayer>> live;
    {
        std::lock_guard guard(_lock);
        std::erase_if(_players, [](const auto& weak) { return weak.expired(); });
        for (auto& weak : _players) {
            if (auto player = weak.lock()) live.push_back(std::move(player));
        }
    }
    // Called without the lock, so a player may call Track or read the time-outs from its Advance;
    // the shared pointers keep it alive meanwhile.
    for (auto& player : live) player->Advance(ms);
}

void MediaLibrary::Track(const std::shared_ptr<ClockedPlayer>& player) {
    std::lock_guard guard(_lock);
    _players.push_back(player);
}

}  // namespace android_side

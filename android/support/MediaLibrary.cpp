#include "android/support/MediaLibrary.h"

namespace android_side {

void MediaLibrary::SetLength(const std::string& address, std::int64_t ms) {
    std::lock_guard guard(_lock);
    _lengths[address] = ms;
}

std::int64_t MediaLibrary::LengthOf(const std::string& address) const {
    std::lock_guard guard(_lock);
    auto found = _lengths.find(address);
    return found == _lengths.end() ? kDefaultLengthMs : found->second;
}

void MediaLibrary::SetFailing(const std::string& address, bool fails) {
    std::lock_guard guard(_lock);
    if (fails) {
        _failing.insert(address);
    } else {
        _failing.erase(address);
    }
}

bool MediaLibrary::Fails(const std::string& address) const {
    std::lock_guard guard(_lock);
    return _failing.count(address) > 0;
}

void MediaLibrary::SetBuffering(bool buffering) {
    std::lock_guard guard(_lock);
    _buffering = buffering;
}

bool MediaLibrary::Buffering() const {
    std::lock_guard guard(_lock);
    return _buffering;
}

void MediaLibrary::Advance(std::int64_t ms) {
    std::vector<std::shared_ptr<SimulatedPlayer>> live;
    {
        std::lock_guard guard(_lock);
        std::erase_if(_players, [](const auto& weak) { return weak.expired(); });
        for (auto& weak : _players) {
            if (auto player = weak.lock()) live.push_back(std::move(player));
        }
    }
    for (auto& player : live) player->Advance(ms);
}

void MediaLibrary::Track(const std::shared_ptr<SimulatedPlayer>& player) {
    std::lock_guard guard(_lock);
    _players.push_back(player);
}

}  // namespace android_side

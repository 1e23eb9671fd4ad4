// What the simulated video back ends play: the length of each address (60 s unless set), the
// addresses that fail to load, whether the network buffers, and the media clock. Playback
// advances only when the host or a test advances the clock (nothing reads a wall clock), by the
// same frame time the engine gets.
// Threads: any thread.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <vector>

namespace android_side {

// A back end that the media clock drives.
class SimulatedPlayer {
public:
    virtual ~SimulatedPlayer() = default;
    virtual void Advance(std::int64_t ms) = 0;
};

class MediaLibrary {
public:
    static constexpr std::int64_t kDefaultLengthMs = 60000;

    void SetLength(const std::string& address, std::int64_t ms);
    std::int64_t LengthOf(const std::string& address) const;
    void SetFailing(const std::string& address, bool fails);
    bool Fails(const std::string& address) const;
    void SetBuffering(bool buffering);
    bool Buffering() const;

    // Moves every playing back end on by `ms`.
    void Advance(std::int64_t ms);
    void Track(const std::shared_ptr<SimulatedPlayer>& player);

private:
    mutable std::mutex _lock;
    std::map<std::string, std::int64_t> _lengths;
    std::set<std::string> _failing;
    bool _buffering = false;
    std::vector<std::weak_ptr<SimulatedPlayer>> _players;
};

}  // namespace android_side

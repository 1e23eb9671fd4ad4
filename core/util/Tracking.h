// Usage tracking over the maker's statistics inbox: one fire-and-forget request per event, whose
// payload is the event's compact JSON text and whose type is "statistics/" followed by the
// application identifier. Built once by start-up and kept for the run; Active follows the remote
// switch "enable_tracking" from the moment the main scene is attached. Threads as ITracking: the
// send itself always happens on the main thread (a call from another thread is handed over to it).
#pragma once

#include <atomic>
#include <memory>
#include <string>

#include "core/util/ITracking.h"

namespace corvalin {

class SocialApi;

class Tracking : public ITracking {
public:
    static constexpr const char* TAG = "Tracking";
    static constexpr const char* TYPE_PREFIX = "statistics/";

    explicit Tracking(std::shared_ptr<SocialApi> socialApi);

    bool Active() const override { return _active.load(std::memory_order_relaxed); }
    void SetActive(bool active) override { _active.store(active, std::memory_order_relaxed); }
    void TrackZolt(Table& table) override;
    // The request text itself is not logged (it may carry the user's search words).
    void TrackYoutube(const std::string& request) override;
    void TrackVideo(const std::string& schemeId) override;

    // Sends one event body. On the main thread at once; from any other thread the send (and the
    // reading of the application identifier) is queued to the main thread.
    void SendToInbox(const std::string& body);

private:
    std::shared_ptr<SocialApi> _socialApi;
    std::atomic<bool> _active{false};
};

}  // namespace corvalin

// Constants shared by the start-up's advert offer and the advert loader. Any thread.
#pragma once

namespace corvalin {

struct MopubConstants {
    // The unit id that means no adverts (offline, or money features switched off).
    static constexpr const char* NO_ADS = "NO_ADS";
};

}  // namespace corvalin

// Why the streaming back end's position jumped. Any thread: a plain value.
#pragma once

namespace corvalin {

enum class ExoPlayerPositionDiscontinuity {
    PeriodChanged = 0,
    AdvertisementEnter = 1,
    SeekOccured = 2,
    SeekAdjusted = 3,
    InternalMediaPurpose = 4,
};

}  // namespace corvalin

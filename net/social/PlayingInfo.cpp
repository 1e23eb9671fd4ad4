/*
 * Turns a playback snapshot into post parameters, doing every check before the first write.
 */
#include "net/social/PlayingInfo.h"

#include <string>
#include <vector>

#include "engine/kernel/Exceptions.h"
#include "net/social/VideoPayloads.h"

namespace corvalin {

void PlayingInfo::WriteToPayloads(Table* payloads) const {
    if (!payloads) return;
    // Stays null for a value outside the three cases, which the throw below catches.
    const char* layout = nullptr;
    switch (StereoMode) {
        case StereoVideoType::Mono: layout = "flat"; break;
        case StereoVideoType::VerticalStereo: layout = "vertical3d"; break;
        case StereoVideoType::HorizontalStereo: layout = "horizontal3d"; break;
    }
    if (!layout) throw engine::ArgumentOutOfRangeException("StereoMode");
    // All four keys are tested up front, so a clash on the last cannot leave the first three
    // written.
    VideoPayloads::RequireAbsent(*payloads, {"position", "duration", "isplaying", "metaTags"});
    (*payloads)["position"] = Position;
    (*payloads)["duration"] = Duration;
    (*payloads)["isplaying"] = IsPlaying;
    (*payloads)["metaTags"] = std::vector<std::string>{IsPanoramic ? "360" : "2d", layout};
}

}  // namespace corvalin

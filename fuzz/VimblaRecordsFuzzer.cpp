// A reply body of the photo-sharing service as its client reads it: every record an operation
// answers with (ports, users, tags, comments), as one object and as an array, then the whole port
// tree walked as the screens walk it; and the input as an "X-Total-Count" value. The only failures
// allowed are the engine's own exceptions; a direction is whole (three numbers) or absent.
#include <string>

#include "fuzz/FuzzSupport.h"
#include "gallery/vimbla/CommentInfo.h"
#include "gallery/vimbla/PortInfo.h"
#include "gallery/vimbla/VimblaApi.h"
#include "gallery/vimbla/VimblaUserInfo.h"

namespace {

using namespace corvalin;

template <typename Record>
void CheckDirection(const Record& record) {
    fuzzsupport::FuzzCheck(!record.Position() || record.Position()->size() >= 3, "a short position reads as none");
    fuzzsupport::FuzzCheck(record.PositionVec().has_value() == record.Position().has_value(),
                           "a direction exactly when a position");
}

void Walk(const std::shared_ptr<PortInfo>& port) {
    if (!port || !port->Slides()) return;
    for (const auto& slide : *port->Slides()) {
        if (!slide) continue;
        if (slide->Points() && slide->Points()->Comments()) {
            for (const auto& point : *slide->Points()->Comments()) {
                if (point) CheckDirection(*point);
            }
        }
        if (slide->Transitions()) {
            for (const auto& link : *slide->Transitions()) {
                if (link) CheckDirection(*link);
            }
        }
        if (slide->GridInfo() && slide->GridInfo()->Tiles()) {
            for (const auto& tile : *slide->GridInfo()->Tiles()) (void)(tile ? tile->ImageUrl().size() : 0);
        }
    }
}

template <typename T>
void ReadBoth(std::string_view text) {
    fuzzsupport::Tolerating([&] { (void)T::Parse(text); });
    fuzzsupport::Tolerating([&] { (void)T::ParseItems(text); });
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text = fuzzsupport::Text(data, size);
    fuzzsupport::Tolerating([&] { Walk(PortInfo::Parse(text)); });
    fuzzsupport::Tolerating([&] {
        for (const auto& port : PortInfo::ParseItems(text)) Walk(port);
    });
    ReadBoth<Vimbla::UserInfo>(text);
    ReadBoth<Vimbla::Tag>(text);
    ReadBoth<CommentInfo>(text);
    (void)VimblaApi::ParseTotalCount(std::string(text));
    return 0;
}

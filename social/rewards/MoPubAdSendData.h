// The data of one advert-activity report: what happened and to which advert unit. A plain value;
// any thread.
#pragma once

#include <string>

#include "social/rewards/MopubAdAction.h"
#include "social/rewards/OfferData.h"

namespace corvalin {

class MoPubAdSendData final : public OfferData {
public:
    MoPubAdSendData(MopubAdAction action, std::string unitId) : Action(action), UnitId(std::move(unitId)) {}

    MopubAdAction Action;
    std::string UnitId;

    // {"action": the action's name, "unitId": text}.
    Table Serialize() const override;
};

}  // namespace corvalin

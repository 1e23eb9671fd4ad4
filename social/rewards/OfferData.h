// The data an offer carries, and what goes into a request body as its member "data". Offers hold
// their data through a shared handle; a subclass per kind of offer. Main thread for data an offer
// of the local rewards state holds; building and serialising are pure.
#pragma once

#include "core/util/Table.h"

namespace corvalin {

class OfferData {
public:
    virtual ~OfferData() = default;
    // The parameter table of the request body's "data"; empty here.
    virtual Table Serialize() const { return {}; }
};

// The data of every offer but the native-advert one: reads nothing, serialises as {}.
class EmptyModelData final : public OfferData {};

}  // namespace corvalin

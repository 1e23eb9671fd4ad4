// The advert network behind the native-ads plug-in's stand-in, under /ads/:
//   GET native?unit=ID&n=N   one advert: the N-th (counted from 0, in turn) of data/ads/adverts.json,
//                            with "{base}" in its addresses replaced by this service's address;
//                            204 without a body (no fill) for the unit NO_FILL_UNIT or when the
//                            list is empty
//   GET images/NAME.png      the advert's pictures, PNGs drawn on request: NAME ending "-main"
//                            MAIN_WIDTH x MAIN_HEIGHT, "-icon" ICON_SIZE square, "privacy"
//                            PRIVACY_SIZE square; 404 for any other name
//   GET landing/ID           the click destination: a small HTML page titled after the advert
// Handlers run on the server's worker threads and share no state (the plug-in counts its requests).
#pragma once

#include <string>

#include "devservices/Service.h"

namespace devservices {

class AdvertService : public Service {
public:
    static constexpr const char* NO_FILL_UNIT = "no-fill-unit";
    static constexpr int MAIN_WIDTH = 320;
    static constexpr int MAIN_HEIGHT = 180;
    static constexpr int ICON_SIZE = 64;
    static constexpr int PRIVACY_SIZE = 16;

    std::string prefix() const override { return "/ads/"; }
    void Register(RouteTable& routes) override;

    // The picture of NAME (without ".png"); empty for a name that is not one.
    static std::string Picture(const std::string& name);
};

}  // namespace devservices

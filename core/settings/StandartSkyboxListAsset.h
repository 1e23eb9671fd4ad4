// The skybox list asset as the platform scene holds it: the resource "StandartSkyboxList" (JSON)
// names each skybox's title and thumbnail and, for a built-in skybox, its picture among the
// resources, for a downloadable one the address of its picture: a path on the maker's static
// content host (ServiceAddresses::StaticContentBase, read when the asset is loaded) or a whole
// http(s) address. Main thread only.
#pragma once

#include <memory>
#include <string>

#include "core/settings/Constants.h"
#include "core/settings/StandartSkyboxList.h"

namespace corvalin {

class StandartSkyboxListAsset {
public:
    // An asset that is missing or unreadable gives an empty list; an entry whose pictures are missing
    // keeps its place without them. Both are logged as errors.
    static std::shared_ptr<StandartSkyboxList> Load(const std::string& resourceName = Constants::STANDART_SKYBOX_LIST);
};

}  // namespace corvalin

// Pieces shared by the home grids' tests: the remote switches a test sets, and a navigator over the
// main scene's whole window root (the home window's grids among it).
#pragma once

#include <memory>
#include <string>

#include "core/config/Configuration.h"
#include "core/di/Container.h"
#include "engine/kernel/GameObject.h"
#include "ui/navigation/Navigation.h"
#include "ui/scenes/BottomButtonsBuilder.h"
#include "ui/scenes/WindowRoot.h"

namespace corvalin::testing {

class HomeSwitches : public Configuration {
public:
    HomeSwitches() : Configuration(nullptr) {}
    bool EnableYoukuApp() const override { return youku; }
    bool EnableYoutubeApp() const override { return youtube; }
    bool EnableVimeoApp() const override { return vimeo; }
    bool CorvalinSafeFilter() const override { return safeFilter; }
    bool EnableZoltPageLimit() const override { return pageLimitOn; }
    int ZoltPageLimit() const override { return pageLimit; }
    std::string PromoVideoId() const override { return promoVideoId; }
    bool youku = true;
    bool youtube = true;
    bool vimeo = true;
    bool safeFilter = false;
    bool pageLimitOn = false;
    int pageLimit = 10000;
    std::string promoVideoId = "youtube:promo42";
};

// Builds the window root under the bottom-button assets and registers a navigator over it.
inline std::shared_ptr<Navigation> MakeNavigation() {
    BottomButtons* bottomButtons = BuildBottomButtons();
    Container::RegisterInstance<BottomButtons>(std::shared_ptr<BottomButtons>(bottomButtons, [](BottomButtons*) {}));
    auto navigation = std::make_shared<Navigation>();
    navigation->Init(BuildWindowRoot());
    Container::RegisterInstance<Navigation>(navigation);
    return navigation;
}

inline std::string TopWindow(const Navigation& navigation) {
    return navigation.OpenedWindows().empty() ? std::string() : navigation.NameOf(navigation.OpenedWindows().back());
}

}  // namespace corvalin::testing

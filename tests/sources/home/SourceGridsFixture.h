// Fixture of the source grids' tests: the social scenes' window root and navigator on devservices
// (the video hosts pointed at it, the fetcher and the script store registered as start-up does),
// a text input over a view the test drives, and helpers that turn frames until a grid settles.
#pragma once

#include <memory>
#include <optional>

#include "core/config/IRemoteConfiguration.h"
#include "media/player/VideoPlayerComponent.h"
#include "net/fetch/GeneralFetcher.h"
#include "net/fetch/IFetcher.h"
#include "net/scripts/IRemoteScriptLoader.h"
#include "tests/social/SocialSceneTest.h"
#include "tests/sources/fetchers/ServedScriptLoader.h"
#include "tests/sources/home/SourceGridsTestSupport.h"
#include "tests/sources/youtube/YoutubeTestSupport.h"
#include "ui/menus/PaginatedMenuBase.h"
#include "ui/text/TextInput.h"

namespace corvalin::testing {

class SourceGridsTest : public SocialSceneTest {
protected:
    void SetUp() override {
        hosts.emplace(server().baseUrl() + "/");
        SocialSceneTest::SetUp();
        ASSERT_TRUE(loader->LoadServed(server()));
        Container::RegisterInstance<IRemoteConfiguration>(std::make_shared<SwitchableRemoteConfiguration>());
        Container::RegisterInstance<IFetcher>(std::make_shared<GeneralFetcher>());
        Container::RegisterInstance<IRemoteScriptLoader>(loader);
        Container::RegisterInstance<INetworkingManager>(manager);
        Container::RegisterInstance<TextInput>(std::make_shared<TextInput>(&input));
        // Windows with scripted bridges stand beside the scene's own.
        scripted = engine::GameObject::Create("ScriptedWindows");
    }
    void TearDown() override {
        SocialSceneTest::TearDown();
        hosts.reset();
    }

    // Frames until the paged grid has loaded (or failed) and shown its page.
    void Settle(PaginatedMenuBase& menu) {
        Frames(2);
        ASSERT_TRUE(TickUntil([&] {
            const int state = menu.CurrentState();
            return state == PaginatedMenuBase::Ready || state == PaginatedMenuBase::Error;
        }, 20000));
    }
    static std::string ErrorText(const PaginatedMenuBase& menu) {
        const auto& errors = menu.errorHandlingSettings();
        return errors.ErrorDataHolder->activeSelf() ? errors.ErrorText->text() : std::string();
    }
    std::size_t Sent(const std::string& path) const {
        std::size_t n = 0;
        for (const auto& request : server().requests()) n += request.path == path;
        return n;
    }

    std::optional<ScopedVideoHosts> hosts;
    std::shared_ptr<ServedScriptLoader> loader = std::make_shared<ServedScriptLoader>();
    TypedInput input;
    engine::GameObject* scripted = nullptr;
};

}  // namespace corvalin::testing

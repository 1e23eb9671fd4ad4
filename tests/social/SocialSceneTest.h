// Fixture of the social screens' tests: the API fixture's networking manager on devservices, plus
// the pump, the English localisation, the placeholder pictures, a window root with its navigator and
// the social facade, all registered as the start-up would.
#pragma once

#include <memory>

#include "core/async/AsyncManager.h"
#include "core/config/IPlatformConfiguration.h"
#include "core/di/Container.h"
#include "engine/kernel/GameObject.h"
#include "engine/render/Texture2D.h"
#include "media/android/WrappedExternalTexturesPool.h"
#include "media/player/VideoSpheres.h"
#include "media/player/VideoSpheresComponent.h"
#include "net/social/SocialApi.h"
#include "tests/net/ApiTestFixture.h"
#include "ui/l10n/LocalisationProvider.h"
#include "ui/l10n/LocalisationTable.h"
#include "ui/navigation/Navigation.h"
#include "ui/scenes/BottomButtonsBuilder.h"
#include "ui/scenes/WindowRoot.h"
#include "ui/widgets/LoadingImages.h"

namespace corvalin::testing {

// Platform with constant answers: no microphone, an exit dialog that does nothing, and bookmarks
// available. The null input origin agrees with HasPlatformSpecificOrigin returning false; change
// the two together.
class SocialScenePlatform : public IPlatformConfiguration {
public:
    bool MicrophoneAvailable() const override { return false; }
    void ShowExitApplicationDialog() override {}
    std::shared_ptr<IOrigin> PlatformInputOrigin() override { return nullptr; }
    bool HasPlatformSpecificOrigin() const override { return false; }
    bool BookmarksAvailable() const override { return true; }
};

// Fixture that builds a complete window scene for the screens under test. The order in SetUp
// matters: the base comes first because it provides the manager that SocialApi needs, and services
// are registered before the window root is built and the navigator started.
class SocialSceneTest : public ApiTest {
protected:
    void SetUp() override {
        ApiTest::SetUp();
        AsyncManager::Create();
        engine::GameObject::Create("Localisation")
            ->AddComponent<LocalisationProvider>(LocalisationTable::LoadResource(), "en", "en");
        // Three separate textures, though equal in size, so a test can tell by pointer which
        // placeholder a picture shows.
        avatarPlaceholder = engine::Texture2D::Create(2, 2);
        videoPlaceholder = engine::Texture2D::Create(2, 2);
        articlePlaceholder = engine::Texture2D::Create(2, 2);
        engine::GameObject::Create("LoadingImages")
            ->AddComponent<LoadingImages>(avatarPlaceholder, videoPlaceholder, articlePlaceholder);
        Container::RegisterInstance<IPlatformConfiguration>(std::make_shared<SocialScenePlatform>());
        BottomButtons* bottomButtons = BuildBottomButtons();
        // The empty deleter makes this a non-owning entry: releasing it from the container does
        // not delete the buttons, which must therefore live as long as the container may hand them
        // out.
        Container::RegisterInstance<BottomButtons>(std::shared_ptr<BottomButtons>(bottomButtons, [](BottomButtons*) {}));
        // Registered here but initialised only further down, once there is a root to navigate in.
        // Until Init has run, the container holds a navigator without a window.
        navigation = std::make_shared<Navigation>();
        Container::RegisterInstance<Navigation>(navigation);
        // The player applies an opening's projection to the scene's spheres and takes its pictures
        // from the texture pool.
        Container::RegisterInstance<IExternalTexturesPool>(std::make_shared<WrappedExternalTexturesPool>());
        engine::GameObject* root = BuildWindowRoot();
        // Taken from the root just built, so the container and the tests work on the spheres that
        // are part of this scene rather than on a second set.
        spheres = root->GetComponentInChildren<VideoSpheresComponent>(true)->Presenter();
        Container::RegisterInstance<VideoSpheres>(spheres);
        navigation->Init(root);
        api = std::make_shared<SocialApi>(manager);
        Container::RegisterInstance<SocialApi>(api);
    }
    void TearDown() override {
        // Gives up the fixture's own references before the base tears down, so they do not keep
        // these objects alive past it. The placeholder textures are held until the fixture itself
        // is destroyed.
        navigation.reset();
        spheres.reset();
        api.reset();
        ApiTest::TearDown();
    }

    std::shared_ptr<engine::Texture2D> avatarPlaceholder, videoPlaceholder, articlePlaceholder;
    std::shared_ptr<VideoSpheres> spheres;
    std::shared_ptr<Navigation> navigation;
    std::shared_ptr<SocialApi> api;
};

}  // namespace corvalin::testing

// Fixture of the rewards screens' tests: the API fixture on devservices with the pump, the English
// localisation, the main scene's dialogs (the toast) and the social facade registered, logged in.
#pragma once

#include <memory>
#include <string>

#include "core/async/AsyncManager.h"
#include "core/di/Container.h"
#include "engine/kernel/GameObject.h"
#include "engine/ui/Text.h"
#include "net/social/SocialApi.h"
#include "tests/net/ApiTestFixture.h"
#include "ui/input/AppInput.h"
#include "ui/l10n/LocalisationProvider.h"
#include "ui/scenes/DialogsBuilder.h"

namespace corvalin::testing {

class RewardsScreenTest : public ApiTest {
protected:
    void SetUp() override {
        ApiTest::SetUp();
        AsyncManager::Create();
        engine::GameObject::Create("Localisation")
            ->AddComponent<LocalisationProvider>(LocalisationTable::LoadResource(), "en", "en");
        input = std::make_shared<AppInput>();
        Container::RegisterInstance<AppInput>(input);
        Container::RegisterInstance<INetworkingManager>(manager);
        dialogs = BuildDialogs(engine::GameObject::Create("NavigationRoot")->transform());
        api = std::make_shared<SocialApi>(manager);
        Container::RegisterInstance<SocialApi>(api);
        LogInAndClear(*api);
    }
    // The next request of the method to the path (without "/api/") is answered with this reply.
    void Script(const std::string& method, const std::string& path, int status, const std::string& body) {
        devservices::ScriptedReply reply;
        reply.status = status;
        reply.body = body;
        reply.contentType = "application/json";
        reply.times = 1;
        server().ScriptReply(method, "/api/" + path, reply);
    }
    std::string ToastText() const {
        return dialogs.toast->gameObject()->GetComponentInChildren<engine::ui::Text>()->text();
    }
    int Balance() const { return api->BrimtokensClient()->Profile()->earningStatus.total; }

    std::shared_ptr<AppInput> input;
    Dialogs dialogs;
    std::shared_ptr<SocialApi> api;
};

}  // namespace corvalin::testing

// Fixture of the comment screens' tests: the social scene on devservices with the toast, the
// networking manager as the login state, the device account logged in, and a player over a fake
// back end whose position and length the test sets, playing an online video.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "core/di/Container.h"
#include "engine/kernel/GameObject.h"
#include "engine/store/SecretStore.h"
#include "engine/ui/Text.h"
#include "media/player/IVideoPlayer.h"
#include "media/player/VideoPlayback.h"
#include "media/player/VideoPlayerSession.h"
#include "net/login/ILoginManager.h"
#include "sources/items/RemoteVideoItemDescription.h"
#include "tests/media/player/PlayerFakes.h"
#include "tests/social/SocialSceneTest.h"
#include "ui/scenes/DialogsBuilder.h"

namespace corvalin::testing {

class CommentsSceneTest : public SocialSceneTest {
protected:
    void SetUp() override {
        SocialSceneTest::SetUp();
        Container::RegisterInstance<ILoginManager>(manager);
        dialogs = BuildDialogs(engine::GameObject::Create("Dialogs")->transform());
        LogInAndClear(*api);
        backEnd = std::make_shared<FakeBackEnd>(story, "back end");
        player.playback = std::make_shared<VideoPlayback>(backEnd, nullptr, [] {});
        Play("youtube", "zt17");
    }
    void TearDown() override {
        player = {};
        backEnd.reset();
        SocialSceneTest::TearDown();
    }
    // The player's session moves to the online video TYPE:ID, streamed at 640x360.
    void Play(const std::string& type, const std::string& id) {
        video = std::make_shared<RemoteVideoItemDescription>();
        video->type = type;
        video->id = id;
        video->title = "Video " + id;
        std::vector<VideoStream> streams{VideoStream("http://127.0.0.1/clip.mp4", 640, 360, "360p", "")};
        player.session = std::make_shared<VideoPlayerSession>(
            player.playback, video, std::make_shared<const std::vector<VideoStream>>(std::move(streams)), 0);
    }
    // Links the phone's Facebook login to the account (the provider login comments need).
    void LinkProvider() {
        engine::SecretStore::SetString("facebook_token", "fb-android-1");
        ASSERT_TRUE(Settle(manager->LinkProvider()));
        ASSERT_EQ(manager->AuthorizationType(), AuthorizationType::WithProvider);
        server().ClearRequests();
    }
    // The next request of the method to the path (without "/api/") gets this reply.
    static void Script(const std::string& method, const std::string& path, int status, const std::string& body,
                       int delayMs = 0) {
        devservices::ScriptedReply reply;
        reply.status = status;
        reply.body = body;
        reply.contentType = "application/json";
        reply.delayMs = delayMs;
        reply.times = 1;
        server().ScriptReply(method, "/api/" + path, reply);
    }
    std::string ToastText() const {
        return dialogs.toast->gameObject()->GetComponentInChildren<engine::ui::Text>()->text();
    }
    // The requests sent to the path (without "/api/").
    static std::vector<devservices::LoggedRequest> RequestsTo(const std::string& method, const std::string& path) {
        std::vector<devservices::LoggedRequest> found;
        for (const auto& request : server().requests()) {
            if (request.method == method && request.path == "/api/" + path) found.push_back(request);
        }
        return found;
    }

    Dialogs dialogs;
    Story story;
    std::shared_ptr<FakeBackEnd> backEnd;
    FakeVideoPlayer player;
    std::shared_ptr<RemoteVideoItemDescription> video;
};

}  // namespace corvalin::testing

#include "net/api/SocialApi.h"

#include "core/util/Table.h"
#include "engine/kernel/MainThread.h"
#include "net/request/INetworkingRequest.h"

namespace corvalin {

SocialApi::SocialApi(std::shared_ptr<INetworkingManager> networking) : _networking(std::move(networking)) {}

void SocialApi::RequestInbox(const std::string& payload, const std::string& type) {
    ENGINE_ASSERT_MAIN_THREAD();
    if (!_networking) return;
    // Split at its commas the event text would reach the server as an array of JSON fragments.
    _networking->Post("inbox")
        ->SetAuthType(AuthType::Token)
        ->AddParameter("type", type)
        ->AddParameter("payload", VerbatimText{payload})
        ->PerformChecked()
        .Catch([](const std::exception_ptr&) {});
}

}  // namespace corvalin

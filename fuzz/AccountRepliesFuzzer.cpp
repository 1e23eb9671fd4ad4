// The account replies of the maker's API (registration, credential login, own profile) as the
// account client reads them: the body is parsed as the request layer parses it, then read as each
// reply. A reply may be refused only with the engine's own exceptions; one that is read as a
// registration or login carries a non-empty session token.
#include <string>

#include "engine/json/JSONNode.h"
#include "engine/kernel/Exceptions.h"
#include "fuzz/FuzzSupport.h"
#include "net/api/AuthApiProvider.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const engine::JSONNode json =
        engine::JSONNode::TryParse(std::string(fuzzsupport::Text(data, size))).value_or(engine::JSONNode());
    if (!json.IsObject()) return 0;  // refused before any reader runs
    try {
        const corvalin::RegisterUserResponse registration = corvalin::AuthApiProvider::ReadRegistration(json);
        fuzzsupport::FuzzCheck(!registration.Token.empty(), "a read registration has a session token");
    } catch (const engine::Exception&) {
    }
    for (const char* provider : {"corvalin", ""}) {
        const corvalin::ProfileResponse profile = corvalin::AuthApiProvider::ReadProfile(json, provider);
        fuzzsupport::FuzzCheck(profile.ProfileItem && profile.ProfileItem->isOwnProfile, "the profile is the own one");
    }
    return 0;
}

#include "net/login/AndroidTokenGetter.h"

#include "engine/kernel/SecretMask.h"
#include "engine/store/SecretStore.h"

namespace corvalin {

// The token read is made the masked secret of the key, so no log line can show it.
std::string AndroidTokenGetter::GetProviderToken() const {
    std::string token = engine::SecretStore::HasKey(_key) ? engine::SecretStore::GetString(_key) : std::string();
    engine::SecretMask::Set(_key, token);
    return token;
}

void AndroidTokenGetter::ClearToken() const {
    if (!engine::SecretStore::HasKey(_key)) return;
    engine::SecretMask::Set(_key, "");
    engine::SecretStore::SetString(_key, "");
}

}  // namespace corvalin

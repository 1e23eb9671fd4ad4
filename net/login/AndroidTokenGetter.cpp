#include "net/login/AndroidTokenGetter.h"

#include "engine/store/SecretStore.h"

namespace corvalin {

std::string AndroidTokenGetter::GetProviderToken() const {
    return engine::SecretStore::HasKey(_key) ? engine::SecretStore::GetString(_key) : std::string();
}

void AndroidTokenGetter::ClearToken() const {
    if (engine::SecretStore::HasKey(_key)) engine::SecretStore::SetString(_key, "");
}

}  // namespace corvalin

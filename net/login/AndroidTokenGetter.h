// The token that the Android side leaves in the store's sealed entries after a provider login made
// there, under the provider's name followed by "_token" ("facebook_token"). Never logged.
// Any thread, like the store.
#pragma once

#include <string>

namespace corvalin {

class AndroidTokenGetter {
public:
    explicit AndroidTokenGetter(std::string provider) : _provider(std::move(provider)), _key(_provider + "_token") {}

    const std::string& provider() const { return _provider; }
    const std::string& key() const { return _key; }

    // The stored token, "" when the key is absent.
    std::string GetProviderToken() const;
    // Writes "" under the key when it exists; otherwise nothing.
    void ClearToken() const;

private:
    std::string _provider;
    std::string _key;
};

}  // namespace corvalin

/*
 * Seals secret values on their way into the secrets table and opens them on the way out. Each call
 * takes one snapshot of the backend, so the database and the cipher it uses belong to the same
 * store. Both reading methods go through one helper, which looks the value up, opens it and logs a
 * failure.
 */
#include "engine/store/SecretStore.h"

#include <optional>

#include "engine/kernel/Debug.h"
#include "engine/store/SettingsBackend.h"

namespace engine {
namespace {

using Table = SettingsDatabase::Table;

std::optional<std::string> Read(const std::string& key) {
    auto store = SettingsBackend::Instance().Get();
    auto stored = store.database->Find(Table::Secrets, key);
    if (!stored) return std::nullopt;
    // An integer or real in the row leaves this null, and the secret is then handled like one that
    // fails to open.
    const auto* sealed = std::get_if<std::string>(&*stored);
    std::optional<std::string> plain = sealed ? store.cipher->Open(*sealed, key) : std::nullopt;
    if (!plain && !store.unreadableAtOpen->count(key)) Debug::LogWarning("The stored secret '" + key + "' cannot be opened; it reads as absent.");
    return plain;
}

}  // namespace

void SecretStore::SetString(const std::string& key, const std::string& value) {
    auto store = SettingsBackend::Instance().Get();
    store.database->Put(Table::Secrets, key, store.cipher->Seal(value, key));
}

std::string SecretStore::GetString(const std::string& key, const std::string& defaultValue) {
    return Read(key).value_or(defaultValue);
}

bool SecretStore::HasKey(const std::string& key) { return Read(key).has_value(); }

void SecretStore::DeleteKey(const std::string& key) {
    SettingsBackend::Instance().Get().database->Remove(Table::Secrets, key);
}

}  // namespace engine

/*
 * Maps typed settings calls onto the settings table of whichever database is current. The database
 * is fetched from the backend on each call and not kept, so calls made after Open or Close reach
 * the new store. Setters choose the kind that is stored; each getter accepts that one kind and
 * otherwise returns the caller's default.
 */
#include "engine/store/StoredSettings.h"

#include "engine/store/SettingsBackend.h"

namespace engine {
namespace {
using Table = SettingsDatabase::Table;
std::shared_ptr<SettingsDatabase> Database() { return SettingsBackend::Instance().Get().database; }
}  // namespace

void StoredSettings::Open(const std::string& databasePath, const std::string& keyFilePath) {
    SettingsBackend::Instance().OpenFile(databasePath, keyFilePath);
}

void StoredSettings::Close() { SettingsBackend::Instance().UseMemory(); }

bool StoredSettings::isOpen() { return SettingsBackend::Instance().fileBacked(); }

void StoredSettings::SetString(const std::string& key, const std::string& value) {
    Database()->Put(Table::Settings, key, value);
}

std::string StoredSettings::GetString(const std::string& key, const std::string& defaultValue) {
    auto value = Database()->Find(Table::Settings, key);
    // A stored empty string is still text, so it is returned as it is and does not give way to the
    // default.
    const auto* text = value ? std::get_if<std::string>(&*value) : nullptr;
    return text ? *text : defaultValue;
}

void StoredSettings::SetInt(const std::string& key, int value) {
    Database()->Put(Table::Settings, key, static_cast<std::int64_t>(value));
}

int StoredSettings::GetInt(const std::string& key, int defaultValue) {
    auto value = Database()->Find(Table::Settings, key);
    const auto* number = value ? std::get_if<std::int64_t>(&*value) : nullptr;
    return number ? static_cast<int>(*number) : defaultValue;
}

void StoredSettings::SetFloat(const std::string& key, float value) {
    // Widening to double loses nothing, so 0.1f is narrowed back to exactly the same float in
    // GetFloat.
    Database()->Put(Table::Settings, key, static_cast<double>(value));
}

float StoredSettings::GetFloat(const std::string& key, float defaultValue) {
    auto value = Database()->Find(Table::Settings, key);
    const auto* real = value ? std::get_if<double>(&*value) : nullptr;
    return real ? static_cast<float>(*real) : defaultValue;
}

// The kind does not matter here: after SetInt this is true, although GetString still gives its
// default for that key.
bool StoredSettings::HasKey(const std::string& key) { return Database()->Find(Table::Settings, key).has_value(); }

void StoredSettings::DeleteKey(const std::string& key) { Database()->Remove(Table::Settings, key); }

void StoredSettings::DeleteAll() { Database()->Clear(Table::Settings); }

}  // namespace engine

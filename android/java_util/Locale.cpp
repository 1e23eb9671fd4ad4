/*
 * Answers the Java side's question for the device language from a locked setting that starts out
 * from the environment. getDefault() builds a new Locale with the language of that moment, so a
 * Locale already handed out keeps its old language after SetLanguage().
 */
#include "android/java_util/Locale.h"

#include <cctype>
#include <cstdlib>

#include "engine/java/DesktopJavaRuntime.h"

namespace android_side {

Locale::State::State() : _language(FromEnvironment()) {}

void Locale::State::SetLanguage(std::string language) {
    std::lock_guard guard(_lock);
    _language = std::move(language);
}

std::string Locale::State::Language() const {
    std::lock_guard guard(_lock);
    return _language;
}

// Lower-cases everything up to the first separator: "pt-BR" gives "pt", and "C.UTF-8" gives "c",
// which then becomes "en" like an empty name.
std::string Locale::State::LanguageOfLocaleName(const std::string& localeName) {
    std::string code;
    for (char c : localeName) {
        if (c == '_' || c == '-' || c == '.' || c == '@') break;
        code += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    if (code.empty() || code == "c" || code == "posix") return "en";
    return code;
}

std::string Locale::State::FromEnvironment() {
    // The first variable that is set and not empty decides, even if it only says "C"; later ones
    // are then not looked at.
    for (const char* variable : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = std::getenv(variable);
        if (value != nullptr && *value != '\0') return LanguageOfLocaleName(value);
    }
    return "en";
}

Locale::Locale(std::string language) : HostObject(kClassName), _language(std::move(language)) {}

void Locale::Register(engine::java::DesktopJavaRuntime& runtime, std::shared_ptr<State> state) {
    runtime.Register(kClassName)
        .Constructor([](std::string language) { return std::make_shared<Locale>(language); })
        .StaticMethod("getDefault", [state] { return std::make_shared<Locale>(state->Language()); })
        .Method("getLanguage", &Locale::GetLanguage);
}

}  // namespace android_side

// Stand-in of java.util.Locale, as far as the app uses it: static getDefault() and getLanguage()
// (the lower-case language code, e.g. "ru"). The default language is the host's: set by the host
// or a test, else taken from the environment (LC_ALL, LC_MESSAGES, LANG), "en" for C or POSIX.
// Threads: any thread.
#pragma once

#include <memory>
#include <mutex>
#include <string>

#include "engine/java/HostObject.h"

namespace engine::java {
class DesktopJavaRuntime;
}

namespace android_side {

class Locale : public engine::java::HostObject {
public:
    static constexpr const char* kClassName = "java.util.Locale";

    // The device's language setting. Any thread.
    class State {
    public:
        State();
        void SetLanguage(std::string language);
        std::string Language() const;

        // The language code of a POSIX locale name ("de_DE.UTF-8" -> "de"); "en" when there is none.
        static std::string LanguageOfLocaleName(const std::string& localeName);
        static std::string FromEnvironment();

    private:
        mutable std::mutex _lock;
        std::string _language;
    };

    explicit Locale(std::string language);

    std::string GetLanguage() const { return _language; }

    static void Register(engine::java::DesktopJavaRuntime& runtime, std::shared_ptr<State> state);

private:
    std::string _language;
};

}  // namespace android_side

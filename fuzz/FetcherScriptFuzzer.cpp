// A downloaded fetcher script run by the script engine, with no command handlers (so it reaches
// nothing outside its interpreter) under tight limits: any source text ends in a result or an
// error result, never a crash, and the interpreter it ran in comes back usable or is replaced.
#include <string>

#include "fuzz/FuzzSupport.h"
#include "net/scripts/DynamicScriptEngine.h"
#include "net/scripts/JSEnginePool.h"
#include "net/scripts/ScriptSettings.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    (void)fuzzsupport::DataFolder();
    static const bool configured = [] {
        corvalin::ScriptSettings settings;
        settings.timeLimitSeconds = 0.05;
        settings.memoryLimitBytes = 4u * 1024 * 1024;
        corvalin::ScriptSettings::Set(settings);
        return true;
    }();
    (void)configured;
    static corvalin::DynamicScriptEngine scriptEngine(std::make_shared<corvalin::DynamicScriptEngine::Handlers>());
    corvalin::ScriptCommand script(std::string(fuzzsupport::Text(data, size)), std::string("execute"));
    auto result = scriptEngine.Exec(script, {{"videoId", "abc"}, {"skip", 0}, {"limit", 10}});
    fuzzsupport::FuzzCheck(result != nullptr, "every run has a result");
    fuzzsupport::FuzzCheck(corvalin::JSEnginePool::PooledCount() > 0, "the interpreter came back");
    return 0;
}

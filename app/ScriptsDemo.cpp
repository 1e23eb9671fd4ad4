/*
 * Prints a line once the fetcher scripts have loaded, and runs one source's streams script on
 * request. A watcher asks the container for the loader on each pass until it reports itself
 * loaded, then stays quiet. The streams command builds its own engine and fetcher around the
 * container's shared loader and returns; the list or the error is printed by the callbacks
 * attached to the result. Both need services that start-up registers, so both allow for them not
 * being there yet.
 */
#include "app/ScriptsDemo.h"

#include <memory>

#include "app/DesktopHost.h"
#include "core/di/Container.h"
#include "engine/kernel/Exceptions.h"
#include "net/fetch/IFetcher.h"
#include "net/scripts/DownloadCommandHandler.h"
#include "net/scripts/DynamicScriptEngine.h"
#include "net/scripts/FetcherScriptedBase.h"
#include "net/scripts/RemoteScriptLoader.h"

namespace corvalin::host {
namespace {

// A fetcher whose streams script is "SOURCE:streams".
class SourceStreamsFetcher : public FetcherScriptedBase {
public:
    SourceStreamsFetcher(std::shared_ptr<IDynamicScriptEngine> scriptEngine, std::shared_ptr<IRemoteScriptLoader> loader,
                         std::string source)
        : FetcherScriptedBase(std::move(scriptEngine), std::move(loader)), _source(std::move(source)) {}
    // The source is the command's first argument as typed, so its case matters: "youtube" asks for
    // "youtube:streams", not "Youtube:streams".
    std::string StreamsScriptName() const override { return _source + ":streams"; }

private:
    std::string _source;
};

}  // namespace

void InstallScriptsDemo(DesktopHost& host) {
    // Shared because the lambda's own captures are const: it can still set the flag through the
    // pointer, and the flag outlives this function.
    auto printed = std::make_shared<bool>(false);
    host.AddWatcher([printed](DesktopHost& h) {
        if (*printed) return;
        // loaded(), Count() and origin() are called on the concrete class; a loader of another
        // class casts to null and nothing is printed.
        auto loader = std::dynamic_pointer_cast<RemoteScriptLoader>(Container::GetInstance<IRemoteScriptLoader>());
        if (!loader || !loader->loaded()) return;
        *printed = true;
        h.Print("fetcher scripts: " + std::to_string(loader->Count()) + " (" +
                RemoteScriptLoader::OriginName(loader->origin()) + ")");
    });
}

void RunStreamsCommand(DesktopHost& host, const std::vector<std::string>& args) {
    if (args.size() != 2) {
        host.Print("api streams: give a source and a video id (api streams Youtube ID)");
        return;
    }
    auto loader = Container::GetInstance<IRemoteScriptLoader>();
    auto fetcher = Container::GetInstance<IFetcher>();
    if (!loader || !fetcher) {
        host.Print("api streams failed: start-up has not made the script store yet");
        return;
    }
    // The handler list and the engine are new for each command, so two commands running at once
    // share only the loader and the fetcher.
    auto handlers = std::make_shared<DynamicScriptEngine::Handlers>();
    handlers->push_back(std::make_shared<DownloadCommandHandler>(fetcher));
    auto streams = std::make_shared<SourceStreamsFetcher>(std::make_shared<DynamicScriptEngine>(handlers), loader, args[0]);
    const std::string label = "api streams " + args[0] + " " + args[1];
    host.Print(label);
    try {
        // The callback captures the fetcher so that it lives until the list arrives. The host is
        // held by reference and must outlive both callbacks.
        streams->GetStreamsByVideoIdAsync(args[1])
            .Then([&host, label, streams](const FetcherScriptedBase::Streams& list) {
                // A null list is reported apart from an empty one, which prints "0 streams".
                if (!list) return host.Print(label + ": no stream list");
                host.Print(label + ": " + std::to_string(list->size()) + " streams");
                for (const VideoStream& stream : *list) {
                    host.Print(label + ":   " + stream.Quality() + " " + std::to_string(stream.Width()) + "x" +
                               std::to_string(stream.Height()) + " " + stream.Url() +
                               (stream.AudioUrl().empty() ? "" : " (audio " + stream.AudioUrl() + ")"));
                }
            })
            .Catch([&host, label](const std::exception_ptr& error) {
                // A failed script's message starts with its source; its last line is the error.
                std::string message = engine::Message(error);
                // Without a line break the search gives npos, and npos + 1 wraps to 0, so the
                // whole message is kept. A last line ": bad id" becomes "bad id" below.
                std::string last = message.substr(message.find_last_of('\n') + 1);
                if (last.rfind(": ", 0) == 0) last.erase(0, 2);
                host.Print(label + " failed: " + engine::Clip(last));
            });
    } catch (const std::exception&) {
        // Reached when the call itself throws: there is then no result whose Catch could report
        // it.
        host.Print(label + " failed: " + engine::Message(std::current_exception()));
    }
}

}  // namespace corvalin::host

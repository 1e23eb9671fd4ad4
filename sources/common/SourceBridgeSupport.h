// What the script-backed source bridges (YouTube, Youku, Vimeo) share: making their scripted
// fetcher, reporting a streams script's outcome and answering a single-stream request.
// Main thread only.
#pragma once

#include <memory>
#include <string>

#include "core/async/AppLog.h"
#include "core/async/AsyncManager.h"
#include "core/di/Container.h"
#include "engine/async/Promise.h"
#include "engine/kernel/Exceptions.h"
#include "net/fetch/IFetcher.h"
#include "net/scripts/DownloadCommandHandler.h"
#include "net/scripts/DynamicScriptEngine.h"
#include "net/scripts/FetcherScriptedBase.h"
#include "net/scripts/IRemoteScriptLoader.h"
#include "sources/common/RequestReporter.h"
#include "sources/common/StreamRequestParams.h"

namespace corvalin {

struct SourceBridgeSupport {
    // A fetcher over a script engine whose only command handler downloads through the container's
    // IFetcher, and the script store. Throws engine::InvalidOperationException while either is
    // missing.
    template <typename Fetcher>
    static std::shared_ptr<Fetcher> MakeScriptedFetcher(const std::shared_ptr<IRemoteScriptLoader>& scriptLoader) {
        auto fetcher = Container::GetInstance<IFetcher>();
        if (!fetcher) throw engine::InvalidOperationException("No fetcher is registered for the stream scripts.");
        if (!scriptLoader) throw engine::InvalidOperationException("The script store is not there yet.");
        auto handlers = std::make_shared<DynamicScriptEngine::Handlers>();
        handlers->push_back(std::make_shared<DownloadCommandHandler>(std::move(fetcher)));
        return std::make_shared<Fetcher>(std::make_shared<DynamicScriptEngine>(handlers), scriptLoader);
    }

    // The streams of one video by the fetcher's streams script on a worker task. An empty id logs
    // "Couldn't load streams for empty video identifier" and fails, running nothing. The fetcher
    // is taken (made on first use) here, on the main thread, so the task touches no bridge state;
    // one that cannot be made fails. `loading`: Loading is reported before the script runs.
    template <typename MakeFetcher>
    static void RequestScriptStreams(const std::string& videoId, MakeFetcher&& makeFetcher,
                                     const StreamsReporter& reporter, const char* tag, bool loading) {
        if (videoId.empty()) {
            AppLog::e(tag, "Couldn't load streams for empty video identifier");
            reporter.Failed();
            return;
        }
        std::shared_ptr<FetcherScriptedBase> fetcher;
        try {
            fetcher = makeFetcher();
        } catch (...) {
            FailStreams(std::current_exception(), reporter, tag);
            return;
        }
        if (loading) reporter.Loading();
        ReportScriptStreams(
            AsyncManager::ExecuteOnAnotherThread([fetcher, videoId] { return fetcher->GetStreamsByVideoId(videoId); }),
            reporter, tag);
    }

    // Complete with the script's playable streams (those not http(s) dropped and logged), or, for a
    // rejection, the error line "Couldn't load streams " + its message and Failed.
    static void ReportScriptStreams(engine::Promise<FetcherScriptedBase::Streams> streams,
                                    const StreamsReporter& reporter, const char* tag);
    // The error line and Failed for a failure caught on the main thread (the store's, the fetcher's).
    static void FailStreams(const std::exception_ptr& failure, const StreamsReporter& reporter, const char* tag);

    // The single-stream request: no stream logs `nullText` and fails; otherwise Loading, the
    // debug line "Loading stream url...", then Complete with the stream's address, or, when it is
    // empty, the error line "Error occured when loading streams for video (VideoStream): StreamUrls
    // is empty!" and Failed.
    static void ReportStreamAddress(const StreamRequestParams& params, const StreamReporter& reporter, const char* tag,
                                    const char* nullText);

    // What a worker task threw, as a log line may carry it: its message, cut to 1 KiB.
    static std::string FailureText(const std::exception_ptr& failure);
};

}  // namespace corvalin

/*
 * Turns the outcome of a stream request into calls on a reporter. A script's promise settles later
 * into Complete or, through FailStreams, into an error line and Failed. A single-stream request is
 * answered before its call returns, because the stream already holds its address.
 */
#include "sources/common/SourceBridgeSupport.h"

#include "core/async/AppLog.h"
#include "net/scripts/TaskFailure.h"
#include "sources/common/ServerApiBridge.h"

namespace corvalin {

std::string SourceBridgeSupport::FailureText(const std::exception_ptr& failure) {
    return engine::Clip(engine::Message(TaskFailure(failure)));
}

void SourceBridgeSupport::FailStreams(const std::exception_ptr& failure, const StreamsReporter& reporter,
                                      const char* tag) {
    AppLog::e(tag, "Couldn't load streams " + FailureText(failure));
    reporter.Failed();
}

void SourceBridgeSupport::ReportScriptStreams(engine::Promise<FetcherScriptedBase::Streams> streams,
                                              const StreamsReporter& reporter, const char* tag) {
    // Both callbacks copy the reporter, since the promise may settle after the caller's reference
    // is gone. The tag is copied only as a pointer, so its text must outlive the request, as a
    // string literal does.
    streams.Done(
        [reporter, tag](const FetcherScriptedBase::Streams& list) {
            // A script that fulfils with a null list completes with no streams; only a rejection
            // counts as a failure.
            reporter.Complete(list ? ServerApiBridge::PlayableStreams(*list, tag) : RequestResult<VideoStream>::List{});
        },
        [reporter, tag](const std::exception_ptr& failure) { FailStreams(failure, reporter, tag); });
}

void SourceBridgeSupport::ReportStreamAddress(const StreamRequestParams& params, const StreamReporter& reporter,
                                              const char* tag, const char* nullText) {
    if (!params.Stream) {
        AppLog::e(tag, nullText);
        reporter.Failed();
        return;
    }
    reporter.Loading();
    AppLog::d(tag, "Loading stream url...");
    if (!params.Stream->Url().empty()) {
        reporter.Complete(params.Stream->Url());
        return;
    }
    AppLog::e(tag, "Error occured when loading streams for video (" + params.Stream->ToString() +
                       "): StreamUrls is empty!");
    reporter.Failed();
}

}  // namespace corvalin

// The reports of one source-bridge operation as a test reads them. Main thread (the bridges
// report there).
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "sources/common/IRemoteVideoSourceApiBridge.h"

namespace corvalin::testing {

// The reports one operation gave, as text: "L" Loading, "C<count>" (or "C:<address>" for a single
// stream) Complete, "F" Failed, separated by blanks; the last list kept for a closer look.
struct Reports {
    std::string text;
    std::vector<std::shared_ptr<RemoteVideoItemDescription>> items;
    RequestResult<VideoStream>::List streams;
    bool finished = false;

    void Add(RequestStatus status, const std::string& completeText) {
        text += std::string(text.empty() ? "" : " ") +
                (status == RequestStatus::Loading ? "L" : status == RequestStatus::Complete ? completeText : "F");
        finished = finished || status != RequestStatus::Loading;
    }
    IRemoteVideoSourceApiBridge::ItemsCallback ForItems() {
        return [this](const RequestResult<RemoteVideoItemDescription>& r) {
            if (r.resultList()) items = *r.resultList();
            Add(r.status(), "C" + std::to_string(r.resultList() ? r.resultList()->size() : 0));
        };
    }
    IRemoteVideoSourceApiBridge::StreamsCallback ForStreams() {
        return [this](const RequestResult<VideoStream>& r) {
            if (r.resultList()) streams = *r.resultList();
            Add(r.status(), "C" + std::to_string(r.resultList() ? r.resultList()->size() : 0));
        };
    }
    IRemoteVideoSourceApiBridge::StreamCallback ForStream() {
        return [this](const StreamRequestResult& r) { Add(r.status, "C:" + r.streamUrl); };
    }
};

}  // namespace corvalin::testing

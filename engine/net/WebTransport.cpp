/*
 * Keeps a list of transfers on one curl multi handle and moves them on from the frame loop. Start
 * lists a transfer, Pump lets curl work, marks the ended ones and then runs the reports, and
 * Cancel or CancelAll takes entries out early. Both the lookup map and the ordered list hold the
 * same shared entries, and Remove is the one place that takes an entry out of both, so the two
 * stay in step. A report may call back into Start or Cancel, which is why loops over entries here
 * work on copies.
 */
#include "engine/net/WebTransport.h"

#include <algorithm>
#include <unordered_map>
#include <vector>

#include "engine/kernel/Debug.h"
#include "engine/kernel/Exceptions.h"
#include "engine/kernel/MainThread.h"
#include "engine/kernel/Runtime.h"

namespace engine {
namespace {

// Shared between the map, the order list and the temporary lists of Pump and CancelAll, so an
// entry and its transfer outlive their removal while a loop still holds them.
struct Entry {
    std::shared_ptr<CurlTransfer> transfer;
    WebTransport::Report onDone;
    WebTransport::Report onProgress;
    // The byte count at the last progress report; a difference from received() is what makes
    // progress due.
    std::int64_t reported = 0;
    // True just while the easy handle is attached to the multi handle, so that it is detached once
    // and not again.
    bool inMulti = false;
    bool over = false;  // done or cancelled: no report runs any more
};

struct TransportState {
    CURLM* multi = nullptr;
    // Keyed by the transfer's address. The entry owns the transfer, so the address cannot be
    // reused by another one while it is listed.
    std::unordered_map<const CurlTransfer*, std::shared_ptr<Entry>> entries;
    std::vector<std::shared_ptr<Entry>> order;  // start order, for reports
    bool installed = false;

    TransportState() {
        EnsureCurlReady();
        multi = curl_multi_init();
    }
};

TransportState& Get() {
    // Never destroyed: transfers may still be listed when the process exits.
    static TransportState* state = new TransportState();
    return *state;
}

// Pass a pointer held outside `entries` and `order`: both containers drop theirs here, and a
// reference into either would dangle halfway through.
void Remove(TransportState& state, const std::shared_ptr<Entry>& entry) {
    // Tells a Pump that is still walking its own list to skip this entry.
    entry->over = true;
    if (entry->inMulti) {
        curl_multi_remove_handle(state.multi, entry->transfer->easy());
        entry->inMulti = false;
    }
    state.entries.erase(entry->transfer.get());
    state.order.erase(std::remove(state.order.begin(), state.order.end(), entry), state.order.end());
}

void SafeReport(const WebTransport::Report& report, CurlTransfer& transfer) {
    if (!report) return;
    try {
        report(transfer);
    } catch (...) {
        // A throwing report is logged and goes no further, so the remaining reports of the same
        // pump still run.
        Debug::LogException(std::current_exception());
    }
}

}  // namespace

void WebTransport::Start(std::shared_ptr<CurlTransfer> transfer, Report onDone, Report onProgress) {
    ENGINE_ASSERT_MAIN_THREAD();
    ENGINE_ASSERT(transfer != nullptr, "WebTransport::Start without a transfer");
    TransportState& state = Get();
    if (!state.installed) {
        // Installs itself into the frame loop on first use; both survive Runtime::Reset, which
        // cancels whatever is still in flight.
        state.installed = true;
        Runtime::AddFrameHook(FramePhase::Input, &WebTransport::Pump, true);
        Runtime::resetting().Add(&WebTransport::CancelAll);
    }
    auto entry = std::make_shared<Entry>();
    entry->transfer = std::move(transfer);
    entry->onDone = std::move(onDone);
    entry->onProgress = std::move(onProgress);
    // A transfer with a start error never reaches curl but is listed all the same, so its onDone
    // comes from Pump like any other and not from inside Start.
    if (entry->transfer->startError().empty()) {
        if (curl_multi_add_handle(state.multi, entry->transfer->easy()) == CURLM_OK) {
            entry->inMulti = true;
        } else {
            entry->transfer->Finish(CURLE_FAILED_INIT);
        }
    }
    state.entries[entry->transfer.get()] = entry;
    state.order.push_back(entry);
}

void WebTransport::Cancel(const CurlTransfer* transfer) {
    ENGINE_ASSERT_MAIN_THREAD();
    TransportState& state = Get();
    auto it = state.entries.find(transfer);
    if (it == state.entries.end()) return;
    // A copy, since Remove erases the map element that `it` points to.
    auto entry = it->second;
    Remove(state, entry);
}

void WebTransport::Pump() {
    ENGINE_ASSERT_MAIN_THREAD();
    TransportState& state = Get();
    if (state.order.empty()) return;
    int running = 0;
    curl_multi_perform(state.multi, &running);
    int left = 0;
    while (CURLMsg* message = curl_multi_info_read(state.multi, &left)) {
        if (message->msg != CURLMSG_DONE) continue;
        CurlTransfer* transfer = nullptr;
        curl_easy_getinfo(message->easy_handle, CURLINFO_PRIVATE, &transfer);
        auto it = state.entries.find(transfer);
        if (it == state.entries.end()) continue;
        curl_multi_remove_handle(state.multi, message->easy_handle);
        it->second->inMulti = false;
        transfer->Finish(message->data.result);
    }
    // Reports run on a list of the entries that have one, taken first: a report may start or
    // cancel transfers.
    std::vector<std::shared_ptr<Entry>> due;
    for (const auto& entry : state.order) {
        const CurlTransfer& transfer = *entry->transfer;
        // Bytes and ending are tested separately. With 1000 bytes reported, 1500 received and the
        // transfer finished, one pass runs onProgress for the 1500 and then onDone.
        if (transfer.received() != entry->reported || transfer.finished() || !transfer.startError().empty()) {
            due.push_back(entry);
        }
    }
    for (const auto& entry : due) {
        // A report earlier in this pass may have cancelled this entry.
        if (entry->over) continue;
        CurlTransfer& transfer = *entry->transfer;
        if (transfer.received() != entry->reported) {
            entry->reported = transfer.received();
            SafeReport(entry->onProgress, transfer);
        }
        // Checked again because onProgress may have cancelled its own transfer.
        if (entry->over) continue;
        if (transfer.finished() || !transfer.startError().empty()) {
            // Removed before onDone runs, so activeCount no longer counts it and a Cancel from the
            // report finds nothing. `due` keeps the transfer alive for the call.
            Remove(state, entry);
            SafeReport(entry->onDone, transfer);
        }
    }
}

void WebTransport::Wait(int maxMs) {
    ENGINE_ASSERT_MAIN_THREAD();
    TransportState& state = Get();
    // With nothing listed, curl_multi_poll would sit out the whole timeout.
    if (state.order.empty()) return;
    // Waits only; the bytes are moved by the next Pump.
    curl_multi_poll(state.multi, nullptr, 0, maxMs, nullptr);
}

std::size_t WebTransport::activeCount() { return Get().order.size(); }

void WebTransport::CancelAll() {
    ENGINE_ASSERT_MAIN_THREAD();
    TransportState& state = Get();
    // Remove edits `order`, so the loop needs its own copy.
    std::vector<std::shared_ptr<Entry>> snapshot = state.order;
    for (const auto& entry : snapshot) Remove(state, entry);
}

}  // namespace engine

namespace engine {

void WebTransport::CloseConnections() {
    // Detaches every easy handle first, as curl asks before a multi handle is cleaned up.
    CancelAll();
    TransportState& state = Get();
    curl_multi_cleanup(state.multi);
    // The connection cache went with the old handle; a new one lets later Starts work, and the
    // installed hooks stay as they are.
    state.multi = curl_multi_init();
}

}  // namespace engine

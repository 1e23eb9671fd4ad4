/*
 * Plays the advert plug-in by splitting each call in two: the calling thread updates the shared
 * state under its lock, and a task on the plug-in's thread calls the listener. The request
 * counter, forced failures and reports live in State and are shared by the plug-ins built on it,
 * while the advert index and the network counter belong to one plug-in and need no lock, being
 * touched only on its thread.
 */
#include "android/ads/MoPubNativeAdPlugin.h"

#include <cctype>
#include <cstdio>

#include "engine/java/DesktopJavaRuntime.h"
#include "engine/net/SyncHttpClient.h"

namespace android_side {

void MoPubNativeAdPlugin::State::SetInventory(std::vector<Advert> adverts) {
    std::lock_guard guard(_lock);
    _inventory = std::move(adverts);
}

void MoPubNativeAdPlugin::State::FailNextRequests(int count) {
    std::lock_guard guard(_lock);
    _failNext = count;
}

void MoPubNativeAdPlugin::State::SetAdvertNetwork(std::string baseUrl) {
    std::lock_guard guard(_lock);
    _network = std::move(baseUrl);
}

int MoPubNativeAdPlugin::State::Requests() const {
    std::lock_guard guard(_lock);
    return _requests;
}

std::vector<std::string> MoPubNativeAdPlugin::State::Reports() const {
    std::lock_guard guard(_lock);
    return _reports;
}

std::vector<std::uint8_t> MoPubNativeAdPlugin::State::LastEventData() const {
    std::lock_guard guard(_lock);
    return _lastEventData;
}

MoPubNativeAdPlugin::MoPubNativeAdPlugin(std::shared_ptr<State> state, std::string unitId,
                                         engine::java::JavaObject listener, std::int32_t logLevel)
    : HostObject(kClassName), _state(std::move(state)), _unitId(std::move(unitId)), _listener(std::move(listener)) {
    // Posted rather than called, so the listener isn't entered from inside the constructor. It is
    // queued first, ahead of the answer to any request.
    _thread.Post([this, logLevel] { _listener.Call("onInitializationFinished", _unitId, logLevel); });
}

// Queued tasks use this object through a plain this, so the thread has to stop while the members
// are still alive.
MoPubNativeAdPlugin::~MoPubNativeAdPlugin() { _thread.Stop(); }

void MoPubNativeAdPlugin::RequestNativeAd() {
    bool fail;
    Advert advert;
    std::string network;
    {
        // The outcome is settled when the request is made, so later changes to the inventory or
        // network don't affect a request already queued.
        std::lock_guard guard(_state->_lock);
        // Failed requests use up a turn too. With two adverts, requests 0, 1 and 2 get adverts 0,
        // 1 and 0; if request 0 is made to fail, the first advert shown is number 1.
        const int request = _state->_requests++;
        network = _state->_network;
        // An empty inventory without a network counts as a failure, which also keeps the modulo
        // below from dividing by zero.
        fail = _state->_failNext > 0 || (network.empty() && _state->_inventory.empty());
        if (_state->_failNext > 0) --_state->_failNext;
        if (!fail && network.empty()) {
            advert = _state->_inventory[static_cast<std::size_t>(request) % _state->_inventory.size()];
        }
    }
    _thread.Post([this, fail, advert, network] {
        std::optional<nlohmann::json> record;
        if (!fail && !network.empty()) {
            record = FetchAdvert(network);
        } else if (!fail) {
            // The rating and privacy fields carry the text "null", not a JSON null.
            record = nlohmann::json{
                {"mainImageUrl", advert.mainImageUrl},
                {"iconImageUrl", advert.iconImageUrl},
                {"clickDestinationUrl", advert.clickDestinationUrl},
                {"callToAction", advert.callToAction},
                {"title", advert.title},
                {"text", advert.text},
                {"starRating", "null"},
                {"privacyInformationIconClickThroughUrl", "null"},
                {"privacyInformationIconImageUrl", "null"},
            };
        }
        // A failure returns before the index is taken, so a load, a failure and another load give
        // adIndex 0 and 1 with no gap.
        if (!record) {
            _listener.Call("onNativeFail", _unitId, std::string("NETWORK_NO_FILL"));
            return;
        }
        (*record)["adIndex"] = _nextIndex++;
        _listener.Call("onNativeLoad", _unitId, record->dump());
    });
}

std::optional<nlohmann::json> MoPubNativeAdPlugin::FetchAdvert(const std::string& network) {
    std::string unit;
    // Percent-encodes the unit id for the query: "a/b" becomes "a%2Fb". The unsigned type matters,
    // since isalnum is undefined for negative values, and it keeps %02X to two digits, so four
    // bytes hold the escape and its terminator.
    for (unsigned char c : _unitId) {
        if (std::isalnum(c) || c == '-' || c == '_' || c == '.' || c == '~') {
            unit += static_cast<char>(c);
        } else {
            char escaped[4];
            std::snprintf(escaped, sizeof escaped, "%%%02X", c);
            unit += escaped;
        }
    }
    engine::SyncHttpRequest request;
    // The base address must end in a slash, because the path is appended directly. The counter n
    // starts at 0 and also advances for requests that fail.
    request.url = network + "native?unit=" + unit + "&n=" + std::to_string(_networkRequests++);
    engine::SyncHttpResponse reply;
    try {
        reply = engine::SyncHttpClient::Send(request);
    } catch (const std::exception&) {
        return std::nullopt;
    }
    if (!reply.received || reply.status != 200) return std::nullopt;
    // With exceptions turned off, unreadable text gives a discarded value, which the object check
    // rejects along with arrays and plain values.
    nlohmann::json record = nlohmann::json::parse(reply.body, nullptr, false);
    if (!record.is_object()) return std::nullopt;
    return record;
}

void MoPubNativeAdPlugin::Report(std::string what) {
    std::lock_guard guard(_state->_lock);
    _state->_reports.push_back(std::move(what));
}

void MoPubNativeAdPlugin::OnImpressionAd(std::int32_t adIndex) {
    Report("impression " + std::to_string(adIndex));
    _thread.Post([this] {
        // The listener is called without the lock held, since State's own methods take the same
        // non-recursive mutex and would deadlock if the listener used them.
        auto data = _listener.Call<std::vector<std::uint8_t>>("getEventData", 0);
        {
            std::lock_guard guard(_state->_lock);
            _state->_lastEventData = std::move(data);
        }
        _listener.Call("onNativeImpression", _unitId);
    });
}

void MoPubNativeAdPlugin::OnClickAd(std::int32_t adIndex) {
    Report("click " + std::to_string(adIndex));
    _thread.Post([this] { _listener.Call("onClick", _unitId); });
}

void MoPubNativeAdPlugin::OnCloseAd(std::int32_t adIndex) { Report("close " + std::to_string(adIndex)); }

void MoPubNativeAdPlugin::Register(engine::java::DesktopJavaRuntime& runtime, std::shared_ptr<State> state) {
    runtime.Register(kClassName)
        .Constructor([state](std::string unitId, engine::java::JavaObject listener, std::int32_t logLevel) {
            // Plug-ins built by this constructor share the captured state, so their requests take
            // turns through one inventory.
            return std::make_shared<MoPubNativeAdPlugin>(state, unitId, listener, logLevel);
        })
        .Method("requestNativeAd", &MoPubNativeAdPlugin::RequestNativeAd)
        .Method("onImpressionAd", &MoPubNativeAdPlugin::OnImpressionAd)
        .Method("onClickAd", &MoPubNativeAdPlugin::OnClickAd)
        .Method("onCloseAd", &MoPubNativeAdPlugin::OnCloseAd);
}

}  // namespace android_side

/*
 * Answers the app's connectivity questions from a state that can be preset, falling back to this
 * machine's network interfaces when no answer is set. A check is counted under the lock, and the
 * interfaces are read after the lock is released, so the slower system call doesn't hold up other
 * users of the state.
 */
#include "android/android_core/network_connectivity/NetworkConnectivityDetector.h"

#include <ifaddrs.h>
#include <net/if.h>
#include <sys/socket.h>

#include "engine/java/DesktopJavaRuntime.h"

namespace android_side {

void NetworkConnectivityDetector::State::SetAccessGranted(bool granted) {
    std::lock_guard guard(_lock);
    _accessGranted = granted;
}

void NetworkConnectivityDetector::State::SetConnected(std::optional<bool> connected) {
    std::lock_guard guard(_lock);
    _connected = connected;
}

int NetworkConnectivityDetector::State::ConnectivityChecks() const {
    std::lock_guard guard(_lock);
    return _checks;
}

NetworkConnectivityDetector::NetworkConnectivityDetector(std::shared_ptr<State> state)
    : HostObject(kClassName), _state(std::move(state)) {}

bool NetworkConnectivityDetector::IsNetworkStateAccessGranted() {
    std::lock_guard guard(_state->_lock);
    return _state->_accessGranted;
}

bool NetworkConnectivityDetector::CheckInternetConnectivity() {
    std::optional<bool> connected;
    {
        std::lock_guard guard(_state->_lock);
        ++_state->_checks;
        connected = _state->_connected;
    }
    // A preset false is an answer too: only an unset value asks the machine. SetConnected(false)
    // gives false even on a connected machine, and SetConnected(std::nullopt) returns to the real
    // network.
    return connected ? *connected : MachineIsConnected();
}

// Judges by interface flags alone and sends no traffic, so a running local link counts as
// connected even if it leads nowhere further. Failing to list the interfaces counts as not
// connected.
bool NetworkConnectivityDetector::MachineIsConnected() {
    ifaddrs* list = nullptr;
    if (getifaddrs(&list) != 0) return false;
    bool connected = false;
    for (ifaddrs* entry = list; entry != nullptr && !connected; entry = entry->ifa_next) {
        // An interface may have no address, and its family can't be read then.
        if (entry->ifa_addr == nullptr) continue;
        const int family = entry->ifa_addr->sa_family;
        const unsigned flags = entry->ifa_flags;
        // One IPv4 or IPv6 address on an interface that is up and running is enough. Loopback is
        // left out because it is present even on a machine with no network.
        connected = (family == AF_INET || family == AF_INET6) && (flags & IFF_UP) && (flags & IFF_RUNNING) &&
                    !(flags & IFF_LOOPBACK);
    }
    // The loop ends through its condition rather than a return, so the list is freed on a match as
    // well.
    freeifaddrs(list);
    return connected;
}

void NetworkConnectivityDetector::Register(engine::java::DesktopJavaRuntime& runtime,
                                           std::shared_ptr<State> state) {
    runtime.Register(kClassName)
        .Constructor([state] { return std::make_shared<NetworkConnectivityDetector>(state); })
        .Method("isNetworkStateAccessGranted", &NetworkConnectivityDetector::IsNetworkStateAccessGranted)
        .Method("checkInternetConnectivity", &NetworkConnectivityDetector::CheckInternetConnectivity);
}

}  // namespace android_side

// Stand-in of com.corvalin.android_core.network_connectivity.NetworkConnectivityDetector: answers
// isNetworkStateAccessGranted() and checkInternetConnectivity(), both without arguments. A test or
// the host sets the answers; until the connection state is set, the machine's own network state is
// asked (an interface other than loopback that is up and has an address).
// Threads: any thread.
#pragma once

#include <memory>
#include <mutex>
#include <optional>

#include "engine/java/HostObject.h"

namespace engine::java {
class DesktopJavaRuntime;
}

namespace android_side {

class NetworkConnectivityDetector : public engine::java::HostObject {
public:
    static constexpr const char* kClassName =
        "com.corvalin.android_core.network_connectivity.NetworkConnectivityDetector";

    // The phone's network state. Any thread.
    class State {
    public:
        void SetAccessGranted(bool granted);
        // Null: ask the machine (the default).
        void SetConnected(std::optional<bool> connected);
        int ConnectivityChecks() const;

    private:
        friend class NetworkConnectivityDetector;
        mutable std::mutex _lock;
        bool _accessGranted = true;
        std::optional<bool> _connected;
        int _checks = 0;
    };

    explicit NetworkConnectivityDetector(std::shared_ptr<State> state);

    bool IsNetworkStateAccessGranted();
    bool CheckInternetConnectivity();

    // Whether this machine has a usable non-loopback network interface.
    static bool MachineIsConnected();

    static void Register(engine::java::DesktopJavaRuntime& runtime, std::shared_ptr<State> state);

private:
    std::shared_ptr<State> _state;
};

}  // namespace android_side

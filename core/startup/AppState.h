// The application-wide flags consulted before network work: WorkOffline (the app works without the
// maker's API) and IsInitialized (start-up has finished); and the connectivity probe on the Android
// side with the checker that rewrites WorkOffline every 2 s. Main thread only: the routines run on
// the main-thread pump and the Java calls are synchronous.
#pragma once

#include <memory>
#include <string>

#include "engine/async/RoutineHandle.h"
#include "engine/java/JavaObject.h"

namespace corvalin {

class AppState {
public:
    static constexpr float NETWORK_CONNECTIVITY_UPDATE_RATE = 2000.0f;   // milliseconds
    static constexpr float UNUSED_ASSET_UNLOADING_UPDATE_RATE = 5000.0f;  // milliseconds
    static constexpr const char* DETECTOR_CLASS =
        "com.corvalin.android_core.network_connectivity.NetworkConnectivityDetector";

    static bool WorkOffline() { return _workOffline; }
    static void SetWorkOffline(bool value) { _workOffline = value; }
    static bool IsInitialized() { return _isInitialized; }
    static void SetIsInitialized(bool value) { _isInitialized = value; }

    // Calls a Java method without arguments on the detector; a Java failure reaches the caller.
    static bool CallConnectivityFunc(const std::string& funcName);
    static bool NetworkConnectivityPermissionGranted() { return CallConnectivityFunc("isNetworkStateAccessGranted"); }
    static bool ConnectedToInternet() { return CallConnectivityFunc("checkInternetConnectivity"); }
    static bool CheckConnectivityImmediate() { return ConnectedToInternet(); }

    // The checker: ends at once without network-state access, else sets WorkOffline = not connected
    // every 2 s for the rest of the run.
    static engine::RoutineHandle StartWorkOfflineChecker();
    // Releases unreferenced assets every 5 s (nothing in the app starts it).
    static engine::RoutineHandle StartUnloadUnusedAssetsPeriodically();

    // Tests only: a new process's state (flags false, a new detector on first use).
    static void ResetForTests();

private:
    static engine::java::JavaObject& Detector();

    static inline bool _workOffline = false;
    static inline bool _isInitialized = false;
    static inline std::unique_ptr<engine::java::JavaObject> _networkConnectivityJObject;
};

}  // namespace corvalin

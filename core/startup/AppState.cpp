/*
 * Runs two endless timed routines through AsyncManager: one stores the negated connectivity answer
 * in WorkOffline, the other releases unused assets. The permission and connectivity questions go
 * through one Java detector object, made on first use and kept until ResetForTests.
 */
#include "core/startup/AppState.h"

#include "core/async/AsyncManager.h"
#include "engine/async/Routine.h"
#include "engine/kernel/Resources.h"

namespace corvalin {
namespace {

engine::Routine WorkOfflineChecker() {
    if (!AppState::NetworkConnectivityPermissionGranted()) co_return;
    for (;;) {
        // The wait comes before the probe, so WorkOffline keeps its earlier value for the first 2
        // s (2000 / 1000.0f).
        co_await engine::WaitForSeconds(AppState::NETWORK_CONNECTIVITY_UPDATE_RATE / 1000.0f);
        AppState::SetWorkOffline(!AppState::ConnectedToInternet());
    }
}

engine::Routine UnloadUnusedAssets() {
    for (;;) {
        co_await engine::WaitForSeconds(AppState::UNUSED_ASSET_UNLOADING_UPDATE_RATE / 1000.0f);
        // Awaiting the unload delays the next 5 s wait until it has completed, so this routine's
        // unloads don't overlap.
        co_await engine::Resources::UnloadUnusedAssets();
    }
}

}  // namespace

engine::java::JavaObject& AppState::Detector() {
    if (!_networkConnectivityJObject) {
        _networkConnectivityJObject = std::make_unique<engine::java::JavaObject>(DETECTOR_CLASS);
    }
    return *_networkConnectivityJObject;
}

bool AppState::CallConnectivityFunc(const std::string& funcName) { return Detector().Call<bool>(funcName); }

engine::RoutineHandle AppState::StartWorkOfflineChecker() { return AsyncManager::EvaluateRoutine(WorkOfflineChecker()); }

engine::RoutineHandle AppState::StartUnloadUnusedAssetsPeriodically() {
    return AsyncManager::EvaluateRoutine(UnloadUnusedAssets());
}

void AppState::ResetForTests() {
    _workOffline = false;
    _isInitialized = false;
    _networkConnectivityJObject.reset();
}

}  // namespace corvalin

/*
 * Forwards each operation to the Java manager by method name and keeps no other state. A listing
 * takes two steps: a request with a listener, then, once that listener has been told, the matching
 * getResultArray call for the bytes.
 */
#include "media/android/ApplicationManagerWrapperObject.h"

namespace corvalin {

void ApplicationManagerWrapperObject::RequestVRApplications(const std::optional<std::vector<std::string>>& allPackageString,
                                                            const Listener& listener) {
    _manager.Call("requestVRApplications", allPackageString, listener);
}

void ApplicationManagerWrapperObject::RequestApplications(const Listener& listener) {
    _manager.Call("requestApplications", listener);
}

// The optional keeps a null result apart from an empty array, so test it before decoding.
std::optional<ApplicationManagerWrapperObject::Bytes> ApplicationManagerWrapperObject::GetResultArrayVRApplications() const {
    return _manager.Call<std::optional<Bytes>>("getResultArrayVRApplications");
}

std::optional<ApplicationManagerWrapperObject::Bytes> ApplicationManagerWrapperObject::GetResultArrayApplications() const {
    return _manager.Call<std::optional<Bytes>>("getResultArrayApplications");
}

// Does not ask HasApplication first; the name goes to Java as given.
void ApplicationManagerWrapperObject::OpenApplication(const std::string& packageName) {
    _manager.Call("openApplication", packageName);
}

void ApplicationManagerWrapperObject::AddApplication(const std::string& packageName) {
    _manager.Call("addApplication", packageName);
}

bool ApplicationManagerWrapperObject::HasApplication(const std::string& applicationId) const {
    return _manager.Call<bool>("hasApplication", applicationId);
}

void ApplicationManagerWrapperObject::Dismiss() { _manager.Call("dismiss"); }

bool ApplicationManagerWrapperObject::HasOvlo() const { return _manager.Call<bool>("hasOvlo"); }

// Does not check HasOvlo; choosing between this and DownloadOvlo is left to the caller.
void ApplicationManagerWrapperObject::OpenOvlo() { _manager.Call("openOvlo"); }

void ApplicationManagerWrapperObject::DownloadOvlo() { _manager.Call("downloadOvlo"); }

}  // namespace corvalin

// The applications installed on the phone the desktop host plays: seventeen, six of them VR
// applications (the packages the maker's server lists as such) and the maker's companion app, each
// with its own icon, a PNG of one colour that this writes into the phone's files folder.
// Threads: any thread (the state is locked; the files are written before the list is installed).
#pragma once

#include <string>
#include <vector>

#include "android/external_applications/ApplicationManagerWrapperObject.h"

namespace android_side {

class PhoneApplications {
public:
    // The six VR packages, in the order the phone lists them.
    static const std::vector<std::string>& VrPackages();

    // Writes the icons under `filesDir`/app-icons, installs the seventeen applications (sorted by
    // title) and keeps the user's list and the server's last list in `filesDir`. Returns what was
    // installed. An icon that cannot be written leaves its path pointing at nothing (the app then
    // logs the failed load, as for a removed file).
    static std::vector<ApplicationManagerWrapperObject::InstalledApp> Install(ApplicationManagerWrapperObject::State& state,
                                                                               const std::string& filesDir);
};

}  // namespace android_side

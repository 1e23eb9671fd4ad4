// Asks the Android side to make sure that runtime permissions are granted (it may ask the user).
// Static facade over com.corvalin.android_core.permissions.PermissionsHelper. Main thread only.
#pragma once

#include "media/android/Permissions.h"

namespace corvalin {

class PermissionsHelper {
public:
    static constexpr const char* JAVA_CLASS = "com.corvalin.android_core.permissions.PermissionsHelper";
    static constexpr int EXTERNAL_STORAGE_CODE = 1;
    static constexpr int SPEECH_CODE = 2;

    // One ensurePermission call per flag set (storage first), each made even when an earlier one
    // was refused; true when every call answered true, and at once, without a call, for None.
    static bool EnsurePermission(Permissions permissions);
};

}  // namespace corvalin

/*
 * Turns each requested flag into a blocking Java call and combines the answers.
 */
#include "media/android/PermissionsHelper.h"

#include <cstdint>

#include "media/android/KeptJavaClass.h"

namespace corvalin {

namespace {

KeptJavaClass& Java() {
    static KeptJavaClass java(PermissionsHelper::JAVA_CLASS);
    return java;
}

}  // namespace

bool PermissionsHelper::EnsurePermission(Permissions permissions) {
    bool granted = true;
    if (HasFlag(permissions, Permissions::ExternalStorage)) {
        // The call stands left of && so that short-circuiting cannot skip it. With both flags set
        // (1 | 2 = 3), a refused storage request still lets speech be asked, and the result is
        // false.
        granted = Java().Get().CallStatic<bool>("ensurePermission", std::int32_t{EXTERNAL_STORAGE_CODE}) && granted;
    }
    if (HasFlag(permissions, Permissions::Speech)) {
        granted = Java().Get().CallStatic<bool>("ensurePermission", std::int32_t{SPEECH_CODE}) && granted;
    }
    return granted;
}

}  // namespace corvalin

/*
 * Forwards volume reads and writes to static Java methods.
 */
#include "media/android/VolumeManager.h"

#include "media/android/KeptJavaClass.h"

namespace corvalin {

namespace {

// Made on first use and shared by both calls, so the class is bound once.
KeptJavaClass& Java() {
    static KeptJavaClass java(VolumeManager::JAVA_CLASS);
    return java;
}

}  // namespace

float VolumeManager::GetVolume() { return Java().Get().CallStatic<float>("getVolume"); }

void VolumeManager::SetVolume(float volume) { Java().Get().CallStatic("setVolume", volume); }

}  // namespace corvalin

// Stand-in of in.corvalin.pinyin.PinyinNativeLibWrapper, the pinyin decoder's static native
// methods, backed by Debian's libgooglepinyin (the decoder of the Android pinyin input method) and
// the system dictionary it ships (dict_pinyin.dat, the activity's raw resource "dict_pinyin"):
//   nativeImOpenDecoderFd(FileDescriptor, long offset, long length, byte[] userDictPath) -> boolean
//   nativeImSearch(byte[] pinyin, int length) -> int, nativeImGetChoice(int) -> String,
//   nativeImGetPredictsNum(String history) -> int, nativeImGetPredictItem(int) -> String,
//   nativeImResetSearch(), nativeImGetFixedLen() -> int, nativeImGetPyStr(boolean decoded) -> String,
//   nativeImCloseDecoder() -> boolean.
// The library keeps one decoder per process, so the class is one decoder too. Calls before a
// successful open answer 0, empty strings and false.
// Threads: any thread; calls are serialised.
#pragma once

#include <string>

namespace engine::java {
class DesktopJavaRuntime;
}

namespace android_side {

class PinyinNativeLibWrapper {
public:
    static constexpr const char* kClassName = "in.corvalin.pinyin.PinyinNativeLibWrapper";

    // Where Debian installs the system dictionary; empty when it is not installed.
    static std::string InstalledDictionaryPath();

    static void Register(engine::java::DesktopJavaRuntime& runtime);
};

}  // namespace android_side

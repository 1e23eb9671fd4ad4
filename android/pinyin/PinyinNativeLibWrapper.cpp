/*
 * Bridges the Java class's static methods to the pinyin library, whose state is global to the
 * process. An open comes first; Search then sets the state that GetChoice, GetFixedLen and
 * GetPyStr read, while GetPredictsNum fills the list GetPredictItem reads from. Every call that
 * reaches the library holds the one lock throughout, and results are copied out before it is
 * released. Text is UTF-16 on the library's side and UTF-8 in the strings returned, with two
 * converters between.
 */
#include "android/pinyin/PinyinNativeLibWrapper.h"

#include <fcntl.h>
#include <glob.h>
#include <unistd.h>

#include <cstdint>
#include <mutex>
#include <optional>
#include <vector>

#include <pinyinime.h>

#include "android/activity/FileDescriptor.h"
#include "engine/java/DesktopJavaRuntime.h"
#include "engine/java/JavaException.h"

namespace android_side {

using engine::java::JavaObject;

namespace {

// The decoder's state beside the library's own: whether it is open, and the last predictions.
struct Decoder {
    std::mutex lock;
    // Tested before the library is asked for anything, so a closed decoder is answered here.
    bool open = false;
    // Copies of the library's results, so later library calls cannot change them.
    std::vector<std::u16string> predictions;
};

Decoder& TheDecoder() {
    static Decoder decoder;
    return decoder;
}

std::string ToUtf8(const std::u16string& text) {
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        std::uint32_t c = text[i];
        // Joins a surrogate pair and steps over its second half: D83D DE00 becomes 0x10000 + (0x3D
        // << 10) + 0x200 = 0x1F600.
        if (c >= 0xD800 && c <= 0xDBFF && i + 1 < text.size() && text[i + 1] >= 0xDC00 && text[i + 1] <= 0xDFFF) {
            c = 0x10000 + ((c - 0xD800) << 10) + (text[++i] - 0xDC00);
        }
        if (c < 0x80) {
            out += static_cast<char>(c);
        } else if (c < 0x800) {
            out += static_cast<char>(0xC0 | (c >> 6));
            out += static_cast<char>(0x80 | (c & 0x3F));
        } else if (c < 0x10000) {
            // Three bytes carry 4, 6 and 6 bits: U+4F60 becomes E4 BD A0.
            out += static_cast<char>(0xE0 | (c >> 12));
            out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (c & 0x3F));
        } else {
            out += static_cast<char>(0xF0 | (c >> 18));
            out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
            out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (c & 0x3F));
        }
    }
    return out;
}

std::u16string ToUtf16(const std::string& text) {
    std::u16string out;
    for (std::size_t i = 0; i < text.size();) {
        unsigned char lead = static_cast<unsigned char>(text[i]);
        std::uint32_t c = lead;
        // The lead byte tells how many bytes follow; the mask below then strips its length bits,
        // keeping 5, 4 or 3 bits for one, two or three followers.
        std::size_t extra = lead >= 0xF0 ? 3 : lead >= 0xE0 ? 2 : lead >= 0xC0 ? 1 : 0;
        if (extra > 0) c = lead & (0x3F >> extra);
        // The bound on the text's size stops a sequence cut off at the end from reading past it.
        for (std::size_t k = 1; k <= extra && i + k < text.size(); ++k) {
            c = (c << 6) | (static_cast<unsigned char>(text[i + k]) & 0x3F);
        }
        i += extra + 1;
        if (c >= 0x10000) {
            // The reverse of the joining in ToUtf8: 0x1F600 leaves 0xF600, which splits into D83D
            // and DE00.
            c -= 0x10000;
            out += static_cast<char16_t>(0xD800 + (c >> 10));
            out += static_cast<char16_t>(0xDC00 + (c & 0x3FF));
        } else {
            out += static_cast<char16_t>(c);
        }
    }
    return out;
}

bool OpenDecoderFd(JavaObject descriptor, std::int64_t offset, std::int64_t length,
                   std::optional<std::vector<std::uint8_t>> userDictPath) {
    auto* fd = dynamic_cast<FileDescriptor*>(descriptor.Instance().get());
    // Null arguments become a Java exception, while an invalid descriptor just answers false. Both
    // are settled before the lock, so a decoder already open stays open.
    if (fd == nullptr || !userDictPath) {
        throw engine::java::JavaException("java.lang.NullPointerException", "descriptor or user dictionary is null");
    }
    if (!fd->Valid()) return false;
    std::string userDict(userDictPath->begin(), userDictPath->end());
    Decoder& decoder = TheDecoder();
    std::lock_guard guard(decoder.lock);
    // The library has room for one decoder, so the old one closes first. The flag is cleared at
    // once because the returns below must leave it false.
    if (decoder.open) ime_pinyin::im_close_decoder();
    decoder.open = false;
    if (offset < 0 || length <= 0) return false;
    // The library takes the descriptor over and closes it when it has read the dictionary, so it
    // gets its own copy: the caller closes the asset descriptor afterwards, as on Android. The copy
    // is never touched again here (its number may be reused once the library has closed it).
    int own = ::fcntl(fd->Fd(), F_DUPFD_CLOEXEC, 0);
    if (own < 0) return false;
    decoder.open = ime_pinyin::im_open_decoder_fd(own, static_cast<long>(offset), static_cast<long>(length),
                                                  userDict.c_str());
    decoder.predictions.clear();
    return decoder.open;
}

std::int32_t Search(std::optional<std::vector<std::uint8_t>> pinyin, std::int32_t length) {
    Decoder& decoder = TheDecoder();
    std::lock_guard guard(decoder.lock);
    if (!decoder.open || !pinyin || length <= 0) return 0;
    // A length beyond the array is cut to the array: 10 for three bytes searches three.
    std::size_t used = std::min<std::size_t>(static_cast<std::size_t>(length), pinyin->size());
    std::string text(pinyin->begin(), pinyin->begin() + used);
    return static_cast<std::int32_t>(ime_pinyin::im_search(text.c_str(), text.size()));
}

std::string GetChoice(std::int32_t index) {
    Decoder& decoder = TheDecoder();
    std::lock_guard guard(decoder.lock);
    if (!decoder.open || index < 0) return {};
    // The extra zeroed element keeps the text terminated even if all kMaxSearchSteps units are
    // filled.
    char16_t buffer[ime_pinyin::kMaxSearchSteps + 1] = {};
    auto* result = ime_pinyin::im_get_candidate(static_cast<std::size_t>(index),
                                                reinterpret_cast<ime_pinyin::char16*>(buffer),
                                                ime_pinyin::kMaxSearchSteps);
    if (result == nullptr) return {};
    return ToUtf8(std::u16string(buffer));
}

std::int32_t GetPredictsNum(std::optional<std::string> history) {
    Decoder& decoder = TheDecoder();
    std::lock_guard guard(decoder.lock);
    // Emptied before the tests, so a refused request leaves no earlier predictions to be read.
    decoder.predictions.clear();
    if (!decoder.open || !history || history->empty()) return 0;
    std::u16string text = ToUtf16(*history);
    // Keeps the end of the history, the part next to the word being predicted.
    if (text.size() > ime_pinyin::kMaxPredictSize) text = text.substr(text.size() - ime_pinyin::kMaxPredictSize);
    ime_pinyin::char16(*items)[ime_pinyin::kMaxPredictSize + 1] = nullptr;
    std::size_t count = ime_pinyin::im_get_predicts(reinterpret_cast<const ime_pinyin::char16*>(text.c_str()), items);
    for (std::size_t i = 0; i < count && items != nullptr; ++i) {
        decoder.predictions.emplace_back(reinterpret_cast<const char16_t*>(items[i]));
    }
    return static_cast<std::int32_t>(decoder.predictions.size());
}

std::string GetPredictItem(std::int32_t index) {
    Decoder& decoder = TheDecoder();
    std::lock_guard guard(decoder.lock);
    // Checked against the copied list alone, so an index stays good across searches until the list
    // is refilled or cleared.
    if (index < 0 || static_cast<std::size_t>(index) >= decoder.predictions.size()) return {};
    return ToUtf8(decoder.predictions[static_cast<std::size_t>(index)]);
}

void ResetSearch() {
    Decoder& decoder = TheDecoder();
    std::lock_guard guard(decoder.lock);
    if (decoder.open) ime_pinyin::im_reset_search();
}

std::int32_t GetFixedLen() {
    Decoder& decoder = TheDecoder();
    std::lock_guard guard(decoder.lock);
    return decoder.open ? static_cast<std::int32_t>(ime_pinyin::im_get_fixed_len()) : 0;
}

std::string GetPyStr(bool decoded) {
    Decoder& decoder = TheDecoder();
    std::lock_guard guard(decoder.lock);
    if (!decoder.open) return {};
    std::size_t decodedLength = 0;
    const char* text = ime_pinyin::im_get_sps_str(&decodedLength);
    if (text == nullptr) return {};
    std::string all(text);
    // The library reports how much of the spelling it has decoded: "nihao" with a length of 2
    // gives "ni" when only the decoded part is wanted.
    return decoded ? all.substr(0, std::min(decodedLength, all.size())) : all;
}

bool CloseDecoder() {
    Decoder& decoder = TheDecoder();
    std::lock_guard guard(decoder.lock);
    // Closing twice is harmless: the library is called only when open, and the answer is true
    // either way.
    if (decoder.open) ime_pinyin::im_close_decoder();
    decoder.open = false;
    decoder.predictions.clear();
    return true;
}

}  // namespace

std::string PinyinNativeLibWrapper::InstalledDictionaryPath() {
    // Zeroed so that globfree can run even when nothing matched. The wildcard stands for the
    // architecture's library directory, and the first match is copied before the list is freed.
    glob_t found{};
    std::string path;
    if (::glob("/usr/lib/*/googlepinyin/data/dict_pinyin.dat", 0, nullptr, &found) == 0 && found.gl_pathc > 0) {
        path = found.gl_pathv[0];
    }
    ::globfree(&found);
    return path;
}

void PinyinNativeLibWrapper::Register(engine::java::DesktopJavaRuntime& runtime) {
    // The strings are the names Java calls and must match it exactly; the optional parameters of
    // the functions are where a Java null arrives.
    runtime.Register(kClassName)
        .StaticMethod("nativeImOpenDecoderFd", OpenDecoderFd)
        .StaticMethod("nativeImSearch", Search)
        .StaticMethod("nativeImGetChoice", GetChoice)
        .StaticMethod("nativeImGetPredictsNum", GetPredictsNum)
        .StaticMethod("nativeImGetPredictItem", GetPredictItem)
        .StaticMethod("nativeImResetSearch", ResetSearch)
        .StaticMethod("nativeImGetFixedLen", GetFixedLen)
        .StaticMethod("nativeImGetPyStr", GetPyStr)
        .StaticMethod("nativeImCloseDecoder", CloseDecoder);
}

}  // namespace android_side

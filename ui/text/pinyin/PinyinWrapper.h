// The app's side of the pinyin decoder, the static Java class in.corvalin.pinyin.PinyinNativeLibWrapper.
// The decoder is one per process and keeps the state of its last search, so searches must not
// interleave: PinyinManager runs one candidate routine at a time. Main thread only.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/async/Routine.h"
#include "engine/java/JavaObject.h"

namespace corvalin {

class PinyinWrapper {
public:
    static constexpr const char* TAG = "PinyinWrapper";
    static constexpr const char* JAVA_CLASS = "in.corvalin.pinyin.PinyinNativeLibWrapper";
    // Candidates read per frame, so a long list never stalls a frame.
    static constexpr int BATCH = 100;

    using Candidates = std::vector<std::string>;
    using OnCandidatesReceived = std::function<void(const Candidates&)>;

    // Opens the system dictionary (the activity's raw resource "dict_pinyin") and the user
    // dictionary ("usr_dict.dat" in the files folder); false, logged, on any failure.
    static bool InitPinyin();
    // Fills `outList` frame by frame: the typed input first, then the decoder's candidates for it
    // (none for a single letter) or, with no input, predictions following `history`; then calls
    // `onCandidatesReceived`. Stopping the routine delivers nothing.
    static engine::Routine GetCandidatesRoutine(std::shared_ptr<Candidates> outList, std::string history,
                                                std::string currentInput, OnCandidatesReceived onCandidatesReceived);
    static void Cleanup();

    static bool ImOpenDecoderFd(const engine::java::JavaObject& fd, std::int64_t startOffset, std::int64_t length,
                                const std::vector<std::uint8_t>& usrDictPath);
    static int ImSearch(const std::string& pinyin);
    static int ImGetPredictsNum(const std::string& history);
    static int ImGetFixedLen();
    static std::string ImGetPyStr(bool decoded);
    static void ImResetSearch();
    static bool ImCloseDecoder();
    static void ImAppendChoiceList(Candidates& outList, int choicesStart, int choicesNum);
    static void ImAppendPredictList(Candidates& outList, int predictStart, int predictNum);
    static void PrintPinyinStateToLog(const std::string& prefix);
};

}  // namespace corvalin

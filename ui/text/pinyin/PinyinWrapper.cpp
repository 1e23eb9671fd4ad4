/*
 * Opens the Java decoder on its two dictionaries, turns a search or a prediction into a list of
 * words, and closes it again. GetCandidatesRoutine first asks the decoder how many results it has,
 * then reads them by index in batches with a frame between, resets the search and hands over the
 * list. Those reads depend on the state left by the counting call, so no other search may come
 * between them. The Im functions all go through one cached class handle, which Java() makes on
 * first use.
 */
#include "ui/text/pinyin/PinyinWrapper.h"

#include <algorithm>
#include <exception>
#include <optional>

#include "core/async/AppLog.h"
#include "engine/java/EnginePlayer.h"
#include "engine/java/JavaClass.h"
#include "engine/kernel/Runtime.h"
#include "engine/text/Utf8.h"

namespace corvalin {

namespace {

// The handle is dropped when the engine runtime resets, so the next Java() call makes a fresh one.
// The `watching` flag keeps the reset handler from being added more than once.
std::optional<engine::java::JavaClass>& Wrapper() {
    static std::optional<engine::java::JavaClass> wrapper;
    static bool watching = false;
    if (!watching) {
        watching = true;
        engine::Runtime::resetting().Add([] { wrapper.reset(); });
    }
    return wrapper;
}

const engine::java::JavaClass& Java() {
    if (!Wrapper()) Wrapper().emplace(PinyinWrapper::JAVA_CLASS);
    return *Wrapper();
}

std::vector<std::uint8_t> Bytes(const std::string& text) { return {text.begin(), text.end()}; }

}  // namespace

bool PinyinWrapper::InitPinyin() {
    try {
        // Makes the class handle first, so a failure here ends the method before any descriptor is
        // opened.
        Java();
        auto activity = engine::java::JavaClass(engine::java::kEnginePlayerClass)
                            .GetStatic<engine::java::JavaObject>(engine::java::kCurrentActivityField);
        auto file = activity.Call<engine::java::JavaObject>("getFileStreamPath", std::string("usr_dict.dat"));
        std::optional<std::vector<std::uint8_t>> path;
        if (!file.IsNull()) path = Bytes(file.Call<std::string>("getPath"));
        auto resources = activity.Call<engine::java::JavaObject>("getResources");
        const auto id = resources.Call<std::int32_t>("getIdentifier", std::string("dict_pinyin"), std::string("raw"),
                                                     activity.Call<std::string>("getPackageName"));
        auto descriptor = resources.Call<engine::java::JavaObject>("openRawResourceFd", id);
        // Errors from closing stay inside this lambda: they are logged, but cannot reach the outer
        // catch and turn an opened decoder into a false result.
        auto close = [&descriptor] {
            try {
                descriptor.Call("close");
            } catch (const std::exception& error) {
                AppLog::e(TAG, error.what());
            }
        };
        if (!path) {
            AppLog::e(TAG, "usrDict is null!");
            close();
            return false;
        }
        // A raw resource lies inside the app package, so the descriptor refers to the package
        // file, and the start offset and length mark the dictionary's part of it.
        const bool opened = ImOpenDecoderFd(descriptor.Call<engine::java::JavaObject>("getFileDescriptor"),
                                            descriptor.Call<std::int64_t>("getStartOffset"),
                                            descriptor.Call<std::int64_t>("getLength"), *path);
        if (opened) AppLog::d(TAG, "dictionaries are loaded");
        else AppLog::e(TAG, "nativeImOpenDecoderFD returned false");
        close();
        return opened;
    } catch (const std::exception& error) {
        AppLog::e(TAG, std::string("Error occured: ") + error.what());
        return false;
    }
}

// The strings, the list pointer and the callback are taken by value because the coroutine still
// uses them after its frame waits, when the caller's arguments may be gone.
engine::Routine PinyinWrapper::GetCandidatesRoutine(std::shared_ptr<Candidates> outList, std::string history,
                                                    std::string currentInput,
                                                    OnCandidatesReceived onCandidatesReceived) {
    outList->clear();
    if (!currentInput.empty()) {
        outList->push_back(currentInput);
        // Counts characters, not bytes. "ni" has two and is searched; "n" has one, so the list
        // holds just "n" itself.
        if (engine::text::Utf8Length(currentInput) > 1) {
            const int count = ImSearch(currentInput);
            // A count of 250 is read as 0 to 99, 100 to 199 and 200 to 249, with a frame after
            // each batch; a count of zero skips the loop.
            for (int i = 0; i < count; i += BATCH) {
                ImAppendChoiceList(*outList, i, std::min(count - i, BATCH));
                co_await engine::NextFrame();
            }
            // Comes only after the last batch, because the choices are read from the search that
            // this resets.
            ImResetSearch();
        }
        co_await engine::NextFrame();
    } else if (!history.empty()) {
        const int count = ImGetPredictsNum(history);
        for (int i = 0; i < count; i += BATCH) {
            ImAppendPredictList(*outList, i, std::min(count - i, BATCH));
            co_await engine::NextFrame();
        }
        ImResetSearch();
        co_await engine::NextFrame();
    } else {
        // With neither input nor history the callback still runs, one frame later, with an empty
        // list.
        co_await engine::NextFrame();
    }
    // The callback gets a reference to the shared list, which the next request clears, so a
    // receiver that needs the words for longer must copy them.
    if (onCandidatesReceived) onCandidatesReceived(*outList);
}

void PinyinWrapper::Cleanup() {
    if (!ImCloseDecoder()) AppLog::e(TAG, "Closing pinyin decoder failed");
    // Dropped after the close call, which still needs the handle.
    Wrapper().reset();
}

bool PinyinWrapper::ImOpenDecoderFd(const engine::java::JavaObject& fd, std::int64_t startOffset, std::int64_t length,
                                    const std::vector<std::uint8_t>& usrDictPath) {
    return Java().CallStatic<bool>("nativeImOpenDecoderFd", fd, startOffset, length, usrDictPath);
}

// The decoder takes the UTF-8 bytes with their count and no terminating zero.
int PinyinWrapper::ImSearch(const std::string& pinyin) {
    return Java().CallStatic<std::int32_t>("nativeImSearch", Bytes(pinyin), static_cast<std::int32_t>(pinyin.size()));
}

int PinyinWrapper::ImGetPredictsNum(const std::string& history) {
    return Java().CallStatic<std::int32_t>("nativeImGetPredictsNum", history);
}

int PinyinWrapper::ImGetFixedLen() { return Java().CallStatic<std::int32_t>("nativeImGetFixedLen"); }

std::string PinyinWrapper::ImGetPyStr(bool decoded) { return Java().CallStatic<std::string>("nativeImGetPyStr", decoded); }

void PinyinWrapper::ImResetSearch() { Java().CallStatic("nativeImResetSearch"); }

bool PinyinWrapper::ImCloseDecoder() { return Java().CallStatic<bool>("nativeImCloseDecoder"); }

// `choicesStart` counts from the first result of the whole search, not of the batch: a start of
// 100 with 50 choices appends numbers 100 to 149 behind what the list already holds.
void PinyinWrapper::ImAppendChoiceList(Candidates& outList, int choicesStart, int choicesNum) {
    for (int i = choicesStart; i < choicesStart + choicesNum; ++i) {
        outList.push_back(Java().CallStatic<std::string>("nativeImGetChoice", static_cast<std::int32_t>(i)));
    }
}

void PinyinWrapper::ImAppendPredictList(Candidates& outList, int predictStart, int predictNum) {
    for (int i = predictStart; i < predictStart + predictNum; ++i) {
        outList.push_back(Java().CallStatic<std::string>("nativeImGetPredictItem", static_cast<std::int32_t>(i)));
    }
}

void PinyinWrapper::PrintPinyinStateToLog(const std::string& prefix) {
    AppLog::d(TAG, prefix + " fixed length " + std::to_string(ImGetFixedLen()) + ", pinyin " + ImGetPyStr(false));
}

}  // namespace corvalin

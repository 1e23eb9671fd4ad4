/*
 * Gates candidate requests on whether the decoder opened, and keeps at most one candidate routine
 * going by cancelling an unfinished one before the next starts.
 */
#include "ui/text/pinyin/PinyinManager.h"

#include "core/async/AsyncManager.h"

namespace corvalin {

void PinyinManager::Init() { _isAvailible = PinyinWrapper::InitPinyin(); }

void PinyinManager::GetCandidates(const std::string& history, const std::string& currentInput,
                                  PinyinWrapper::OnCandidatesReceived onCandidatesReceived) {
    if (!_routine.isDone()) AsyncManager::CancelRoutine(_routine);
    _routine = {};
    if (!_isAvailible) return;
    _routine = AsyncManager::EvaluateRoutine(
        PinyinWrapper::GetCandidatesRoutine(_candidateList, history, currentInput, std::move(onCandidatesReceived)));
}

void PinyinManager::OnDestroy() {
    // The routine calls the decoder whenever it resumes, so it is stopped before Cleanup closes
    // the decoder.
    if (!_routine.isDone()) AsyncManager::CancelRoutine(_routine);
    if (_isAvailible) PinyinWrapper::Cleanup();
    _isAvailible = false;
}

}  // namespace corvalin

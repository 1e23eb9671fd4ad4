// The one pinyin decoder of the app: opened once by Init, closed when the manager is destroyed.
// Only the latest request runs: a new GetCandidates stops the previous candidate routine, which
// then delivers nothing. Scene component (a Singleton), main thread only.
#pragma once

#include <memory>
#include <string>

#include "core/util/Singleton.h"
#include "engine/async/RoutineHandle.h"
#include "ui/text/pinyin/PinyinWrapper.h"

namespace corvalin {

class PinyinManager : public Singleton<PinyinManager> {
public:
    void Init();
    bool IsAvailable() const { return _isAvailible; }
    // Delivers on a later frame, on the main thread, unless a newer request comes first; nothing
    // when the decoder is not open.
    void GetCandidates(const std::string& history, const std::string& currentInput,
                       PinyinWrapper::OnCandidatesReceived onCandidatesReceived);

    // A request's routine is still reading candidates.
    bool IsSearching() const { return !_routine.isDone(); }

    void OnDestroy() override;

private:
    bool _isAvailible = false;
    std::shared_ptr<PinyinWrapper::Candidates> _candidateList = std::make_shared<PinyinWrapper::Candidates>();
    engine::RoutineHandle _routine;
};

}  // namespace corvalin

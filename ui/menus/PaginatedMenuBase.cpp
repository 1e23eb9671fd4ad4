/*
 * Drives a paged list through its states. While the menu is enabled, requests only set
 * _pageCandidate or _invalidateCurrentPage; a Ready or Error tick takes them through
 * TakePageSwitch, so a page change made during an animation or a load waits. A successful load
 * binds the items and raises _readyToShow, which the Loading tick turns into Show. PreInit has to
 * run before the state handlers, since it makes the timer and the load callbacks they use.
 */
#include "ui/menus/PaginatedMenuBase.h"

#include <algorithm>
#include <cctype>

#include "core/async/AppLog.h"
#include "core/async/IPromiseExtentions.h"
#include "engine/kernel/Exceptions.h"
#include "engine/kernel/GameObject.h"
#include "engine/kernel/Time.h"

namespace corvalin {
namespace {

bool ContainsIgnoringCase(const std::string& text, const std::string& part) {
    auto equal = [](char a, char b) {
        return std::toupper(static_cast<unsigned char>(a)) == std::toupper(static_cast<unsigned char>(b));
    };
    return std::search(text.begin(), text.end(), part.begin(), part.end(), equal) != text.end();
}

}  // namespace

std::string PaginatedMenuBase::ErrorDisplayText(const std::string& errorText) {
    if (ContainsIgnoringCase(errorText, "Object reference not set")) return NETWORK_ERROR_TEXT;
    return engine::Clip(errorText);
}

PaginatedMenuBase::PaginatedMenuBase(const SceneValues& values)
    : _pages(values.pages), _holder(values.holder), _errorHandlingSettings(values.errorHandlingSettings) {}

// The page numbers, timer and _isInit take their defaults, so the copy does its own first-enable
// set-up. The delegates must not be copied: they capture the source menu.
PaginatedMenuBase::PaginatedMenuBase(const PaginatedMenuBase& other)
    : AbstractFSM(other),
      _pages(other._pages),
      _holder(other._holder),
      _errorHandlingSettings(other._errorHandlingSettings) {}

void PaginatedMenuBase::RemapReferences(const engine::CloneMap& map) {
    map.Remap(_pages);
    map.Remap(_holder);
    map.Remap(_errorHandlingSettings.ErrorDataHolder);
    map.Remap(_errorHandlingSettings.ErrorText);
}

const char* PaginatedMenuBase::StateName(int stateId) {
    switch (stateId) {
        case Entry: return "Entry";
        case Ready: return "Ready";
        case Hide: return "Hide";
        case Show: return "Show";
        case Loading: return "Loading";
        case Error: return "Error";
        default: return nullptr;
    }
}

std::string PaginatedMenuBase::ConvertStateIdToString(int stateId) const {
    const char* name = StateName(stateId);
    return name ? name : AbstractFSM::ConvertStateIdToString(stateId);
}

AbstractFSM::StateHandlers PaginatedMenuBase::StateEnterHandlers() {
    return {
        {Entry,
         [this] {
             AnimateBeforeLoad(1);
             SetCurrentState(Loading);
         }},
        {Hide, [this] { RunAnimation(true, Loading); }},
        {Show, [this] { RunAnimation(false, Ready); }},
        {Loading, [this] { EnterLoading(); }},
    };
}

AbstractFSM::StateHandlers PaginatedMenuBase::StateTickHandlers() {
    return {
        {Ready, [this] { CheckPageSwitch(); }},
        {Loading,
         [this] {
             // LoadPage may call back at once, while Loading is still being entered, so
             // OnPageLoaded only raises the flag and the move to Show waits for this tick.
             if (!_readyToShow) return;
             _readyToShow = false;
             SetCurrentState(Show);
         }},
        {Error, [this] { CheckErrorRecovery(); }},
    };
}

void PaginatedMenuBase::PreInit() {
    if (!_isInit) {
        _promiseTimer = std::make_unique<engine::PromiseTimer>();
        if (!_holder) _holder = gameObject();
        CreatePool();
        Init();
        // Looked up after Init, so a VRPages that Init puts on the menu's object is found.
        if (!_pages) _pages = GetComponent<VRPages>();
        _onPageChangedDelegate = [this](int page) { OnPageChanged(page); };
        _isInit = true;
    }
    if (_pages) _pageListener = _pages->OnPageChanged.AddListener(_onPageChangedDelegate);
    // Made once per enable: what a load started before a disable reports is dropped.
    engine::Ref<PaginatedMenuBase> self(this);
    // Delegates made at generation 0 are ignored once a disable raises the count to 1; the next
    // enable makes new ones carrying 1.
    const int generation = _generation;
    _pageLoadedDelegate = [self, generation] {
        if (self && self->_generation == generation) self->OnPageLoaded();
    };
    _onErrorDelegate = [self, generation](const std::string& errorText) {
        if (self && self->_generation == generation) self->OnError(errorText);
    };
}

void PaginatedMenuBase::OnDisable() {
    if (_pages) _pages->OnPageChanged.RemoveListener(_pageListener);
    _pageListener = 0;
    _readyToShow = false;
    ++_generation;
    if (_animation.IsPending() && _promiseTimer) _promiseTimer->Cancel(_animation);
    // Error is entered only from a failed load, and EnterLoading had already given the items back,
    // so just the display has to go.
    if (CurrentState() == Error && _errorHandlingSettings.Configured()) {
        HideError();
    } else {
        ClearItems();
    }
}

void PaginatedMenuBase::Update() {
    // Qualified, because plain Tick() is the subclass hook. An animation that ends in the timer
    // update below changes the state after this call, so the new state's tick handler first runs
    // on the next frame.
    AbstractFSM::Tick();
    if (_promiseTimer) _promiseTimer->Update(engine::Time::deltaTime());
    Tick();
}

void PaginatedMenuBase::EnterLoading() {
    // The load starting now is the reload asked for before it, and the page it binds is the only
    // one that may reach Show.
    _readyToShow = false;
    _invalidateCurrentPage = false;
    ClearItems();
    LoadPage(_page, _pageLoadedDelegate, _onErrorDelegate);
}

void PaginatedMenuBase::OnPageLoaded() {
    if (_errorHandlingSettings.Configured()) HideError();
    if (_pages) _pages->SetTotalPages(TotalPages());
    ClearItems();
    for (int i = 0; i < PerPage(); ++i) {
        // Page 2 with 6 items a page and i = 1 gives id 13 when emulated, else 1. The first id
        // that does not exist ends the loop, which leaves a last page short.
        const int id = IsPaginationEmulated() ? _page * PerPage() + i : i;
        if (!CheckBoundaries(id)) break;
        BindItem(id);
    }
    _readyToShow = true;
}

void PaginatedMenuBase::OnError(const std::string& errorText) {
    if (!_errorHandlingSettings.Configured()) {
        AppLog::e(GetTag(), NO_ERROR_DISPLAY_TEXT);
        SetCurrentState(Ready);
        return;
    }
    SetCurrentState(Error);
    _errorHandlingSettings.ErrorDataHolder->SetActive(true);
    _errorHandlingSettings.ErrorText->SetText(ErrorDisplayText(errorText));
    if (_pages) _pages->SetTotalPages(1);
}

bool PaginatedMenuBase::TakePageSwitch() {
    if (_page == _pageCandidate && !_invalidateCurrentPage) return false;
    _invalidateCurrentPage = false;
    _previousPage = _page;
    _page = _pageCandidate;
    return true;
}

void PaginatedMenuBase::CheckPageSwitch() {
    if (TakePageSwitch()) SetCurrentState(Hide);
}

void PaginatedMenuBase::CheckErrorRecovery() {
    if (!TakePageSwitch()) return;
    if (_errorHandlingSettings.Configured()) HideError();
    ClearItems();
    // There are no items to move out after a failure, so the hidden pose is set at once instead of
    // running Hide.
    AnimateBeforeLoad(1);
    SetCurrentState(Loading);
}

void PaginatedMenuBase::RunAnimation(bool beforeLoad, int nextState) {
    _animation = _promiseTimer->WaitUntil([this, beforeLoad](const engine::TimeData& time) {
        const float duration = AnimationDuration();
        // The floor on the duration avoids a division by zero, and the clamp stops an overshooting
        // frame at 1: 0.6 s elapsed of 0.5 s gives 1, not 1.2.
        const float value = std::clamp(time.elapsedTime / std::max(duration, 0.00001f), 0.0f, 1.0f);
        if (beforeLoad) {
            AnimateBeforeLoad(value);
        } else {
            AnimateAfterLoad(value);
        }
        return time.elapsedTime >= duration;
    });
    // A cancelled wait (the menu was disabled) moves nothing; a throw from the next state's handlers
    // is logged.
    IPromiseExtentions::LogCatch(_animation.Then([this, nextState] { SetCurrentState(nextState); },
                                                 [](const std::exception_ptr&) {}));
}

void PaginatedMenuBase::HideError() {
    _errorHandlingSettings.ErrorDataHolder->SetActive(false);
    _errorHandlingSettings.ErrorText->SetText("");
}

void PaginatedMenuBase::OnPageChanged(int page) {
    const int last = (_pages ? _pages->TotalPages() : 1) - 1;
    // With 4 pages, 7 becomes 3 and -2 becomes 0; without dots the result is 0 for any page.
    _pageCandidate = page < 0 ? 0 : (page > last ? last : page);
}

void PaginatedMenuBase::UpdateActivePage() {
    _invalidateCurrentPage = true;
    if (!_pages) return;
    // The dots learn the page count only from a load; the subclass may know of a shrink before it.
    if (_page > 0 && (_page >= _pages->TotalPages() || _page >= TotalPages())) {
        // For example, on page 2 with TotalPages() down to 2, the last page is now 1, so the dots
        // step back.
        _pages->PrevPage();
    } else {
        _pages->UpdateActivePage();
    }
}

void PaginatedMenuBase::ResetPageToZero() {
    if (_errorHandlingSettings.Configured() && _errorHandlingSettings.ErrorDataHolder->activeSelf()) {
        if (_pages) _pages->ToBeginning();
        // Needed when the failed page is already 0: the candidate then equals _page, and only this
        // flag makes the Error tick load again.
        _invalidateCurrentPage = true;
    } else if (CurrentPage() != 0) {
        if (_pages) _pages->ToBeginning();
    } else {
        UpdateActivePage();
    }
}

void PaginatedMenuBase::RestartAtFirstPage() {
    if (isActiveAndEnabled()) {
        ResetPageToZero();
        return;
    }
    // Written directly, because the dots' listener is removed while the menu is disabled and
    // ToBeginning cannot reach OnPageChanged.
    _previousPage = _page = _pageCandidate = 0;
    if (_pages) _pages->ToBeginning();
}

void PaginatedMenuBase::Refresh() {
    if (!isActiveAndEnabled()) return;
    // _page survives the disable, so the restart loads the same page, and a load still running is
    // dropped as stale.
    OnDisable();
    OnEnable();
}

}  // namespace corvalin

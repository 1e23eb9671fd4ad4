// The paged list of the social screens (the profile's tabs, the rewards lists): a subclass fetches
// one page from the maker's API as a promise of (elements, page count), an adapter binds each element
// to a pooled view, the page indicator chooses the page, and every page change fades the old page out
// and the new one in through AnimateBeforeLoad / AnimateAfterLoad. A failed load shows its message in
// the error display (when the scene sets one) until the page changes or a reload is asked for.
//
// States run on AbstractFSM: Entry -> Loading -> Show -> Ready; a page change noticed by a Ready tick
// goes Hide -> Loading -> Show -> Ready; a failure goes to Error (or back to Ready without a
// display), and a page change noticed by an Error tick jumps straight to Loading without a fade-out.
// A page asked for while Loading, Hide or Show waits in the candidate until the next Ready tick.
// Each enable restarts in Entry and loads the current page again; a load or fade still running at a
// disable reports to nothing when it ends.
//
// Views are never made per page: the pool holds 2 x PerPage copies of the template from the first
// enable and grows by one when empty. Scene component, main thread only; LoadFromSocial's promise is
// settled on the main thread.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "core/async/AppLog.h"
#include "core/async/AsyncManager.h"
#include "core/async/IPromiseExtentions.h"
#include "core/di/Inject.h"
#include "engine/async/Promise.h"
#include "engine/kernel/Event.h"
#include "engine/kernel/Exceptions.h"
#include "engine/kernel/GameObject.h"
#include "engine/kernel/Object.h"
#include "net/social/SocialApi.h"
#include "social/lists/ISocialMenuAdapter.h"
#include "ui/menus/AbstractFSM.h"
#include "ui/menus/ErrorHandlingSettings.h"
#include "ui/menus/PaginatedMenuBase.h"
#include "ui/menus/TemplatePool.h"
#include "ui/widgets/VRPages.h"

namespace corvalin {

// The state ids, shared by every instantiation.
struct SocialMenuStates {
    enum States { Entry = 0, Ready = 1, Hide = 2, Show = 3, Loading = 4, Error = 5 };
};
static_assert(int(SocialMenuStates::Entry) == int(PaginatedMenuBase::Entry) &&
                  int(SocialMenuStates::Ready) == int(PaginatedMenuBase::Ready) &&
                  int(SocialMenuStates::Hide) == int(PaginatedMenuBase::Hide) &&
                  int(SocialMenuStates::Show) == int(PaginatedMenuBase::Show) &&
                  int(SocialMenuStates::Loading) == int(PaginatedMenuBase::Loading) &&
                  int(SocialMenuStates::Error) == int(PaginatedMenuBase::Error),
              "the state names are shared with the toolkit's paged menu");

template <typename TView, typename TElement>
class AbstractSocialMenu : public AbstractFSM, public SocialMenuStates {
public:
    using Adapter = ISocialMenuAdapter<TView, TElement>;
    // One loaded page: its elements and the list's page count.
    using Page = std::pair<std::vector<TElement>, int>;

    // Scene data. Without page indicator, the VRPages on the list's own object. The holder must be
    // set: the pool is made on it.
    struct SceneValues {
        TView* viewTemplate = nullptr;
        VRPages* pages = nullptr;
        engine::GameObject* holder = nullptr;
        ErrorHandlingSettings errorHandlingSettings;
    };

    int CurrentPage() const { return _page; }
    int PreviousPage() const { return _previousPage; }
    // The concrete class's name, the tag of the list's log lines.
    std::string TAG() const { return GetTag(); }

    // Reloads the current page at the next Ready (or Error) tick, or steps back one page when the
    // current one is past the indicator's page count.
    void UpdateActivePage() {
        _invalidateCurrentPage = true;
        if (CheckForPageCountConsistency() && _pages) _pages->UpdateActivePage();
    }
    // True when the current page exists on the indicator; otherwise steps the indicator back one
    // page (which reports it) and answers false.
    bool CheckForPageCountConsistency() {
        if (_page <= 0 || !_pages || _page < _pages->TotalPages()) return true;
        _pages->PrevPage();
        return false;
    }
    // Page 0 for the next enable, with no event: callers activate the list right after.
    void ResetPageToZeroSilently() {
        if (_pages) _pages->ResetPageAndDotSilently();
        _previousPage = 0;
        _page = 0;
    }
    // Back to page 0 and loads it; a list showing an error on page 0 reloads it.
    void ResetPageToZero() {
        const bool errorShown = _errorHandlingSettings.Configured() && _errorHandlingSettings.ErrorDataHolder->activeSelf();
        if (errorShown || _page != 0) {
            // The indicator reports page 0, which an error on page 0 would not take as a change.
            if (errorShown) _invalidateCurrentPage = true;
            if (_pages) _pages->ToBeginning();
        } else {
            UpdateActivePage();
        }
    }
    // The indicator's page-changed listener: the page clamped to 0 .. TotalPages - 1, the lower bound
    // tested first.
    void SetPageCandidate(int value) {
        const int last = (_pages ? _pages->TotalPages() : 1) - 1;
        if (value < 0) {
            _pageCandidate = 0;
        } else {
            _pageCandidate = value > last ? last : value;
        }
    }
    // Runs the action on each bound view, in binding order; an empty action does nothing.
    void RefreshActiveItems(const std::function<void(TView&)>& action) {
        if (!action) return;
        const std::vector<engine::Ref<TView>> views = _currentActiveItems;
        for (const engine::Ref<TView>& view : views) {
            if (view) action(*view);
        }
    }
    // Gives every bound view back, last first: to the pool, then Unbind.
    void ClearItems() {
        for (std::size_t i = _currentActiveItems.size(); i-- > 0;) {
            TView* view = _currentActiveItems[i].get();
            // A copy destroyed by someone else has nothing left to give back.
            if (!view || !_viewPool) continue;
            _viewPool->RecycleInstance(view);
            if (_adapter) _adapter->Unbind(view);
        }
        _currentActiveItems.clear();
    }

    const std::vector<engine::Ref<TView>>& currentActiveItems() const { return _currentActiveItems; }
    const std::vector<TElement>& elements() const { return _elements; }
    int totalPages() const { return _totalPages; }
    int pageCandidate() const { return _pageCandidate; }
    // Null before the first enable.
    const TemplatePool<TView>* viewPool() const { return _viewPool.get(); }
    Adapter* adapter() const { return _adapter.get(); }
    VRPages* pages() const { return _pages.get(); }
    engine::GameObject* holder() const { return _holder.get(); }
    const ErrorHandlingSettings& errorHandlingSettings() const { return _errorHandlingSettings; }

    void Update() override {
        AbstractFSM::Tick();
        Tick();
    }

    void OnDisable() override {
        if (_pages) _pages->OnPageChanged.RemoveListener(_pageListener);
        _pageListener = 0;
        _readyToShow = false;
        ++_generation;
        if (_errorHandlingSettings.Configured() && CurrentState() == Error) {
            HideError();
            return;
        }
        ClearItems();
    }

    void RemapReferences(const engine::CloneMap& map) override {
        map.Remap(_template);
        map.Remap(_pages);
        map.Remap(_holder);
        map.Remap(_errorHandlingSettings.ErrorDataHolder);
        map.Remap(_errorHandlingSettings.ErrorText);
    }

protected:
    explicit AbstractSocialMenu(const SceneValues& values)
        : _template(values.viewTemplate),
          _pages(values.pages),
          _holder(values.holder),
          _errorHandlingSettings(values.errorHandlingSettings) {}
    // A copy keeps the scene data and starts afresh.
    AbstractSocialMenu(const AbstractSocialMenu& other)
        : AbstractFSM(other),
          _template(other._template),
          _pages(other._pages),
          _holder(other._holder),
          _errorHandlingSettings(other._errorHandlingSettings) {}

    // Made once, on the first enable.
    virtual std::unique_ptr<Adapter> CreateAdapter() = 0;
    // The 0-based page's elements and the page count. A rejection's message becomes the error text.
    // `socialApi` is the injected facade (null when none is registered).
    virtual engine::Promise<Page> LoadFromSocial(SocialApi* socialApi, int page, int perPage) = 0;
    // Views per page.
    virtual int PerPage() const = 0;
    // Seconds of each fade.
    virtual float AnimationDuration() const = 0;
    // t rises from 0 to 1: the page fades out.
    virtual void AnimateBeforeLoad(float t) { (void)t; }
    // t rises from 0 to 1: the page fades in.
    virtual void AnimateAfterLoad(float t) { (void)t; }
    // Once, at the first enable, once the pool exists.
    virtual void Init() {}
    // Each frame, after the state's tick.
    virtual void Tick() {}

    int InitialState() const override { return Entry; }
    StateHandlers StateEnterHandlers() override {
        return {
            {Entry,
             [this] {
                 AnimateBeforeLoad(1);
                 SetCurrentState(Loading);
             }},
            {Loading, [this] { EnterLoading(); }},
            {Hide, [this] { Fade(true, Loading); }},
            {Show, [this] { Fade(false, Ready); }},
        };
    }
    StateHandlers StateTickHandlers() override {
        return {
            {Ready,
             [this] {
                 if (TakePageSwitch()) SetCurrentState(Hide);
             }},
            {Loading,
             [this] {
                 if (!_readyToShow) return;
                 _readyToShow = false;
                 SetCurrentState(Show);
             }},
            {Error,
             [this] {
                 if (!TakePageSwitch()) return;
                 if (_errorHandlingSettings.Configured()) HideError();
                 ClearItems();
                 AnimateBeforeLoad(1);
                 SetCurrentState(Loading);
             }},
        };
    }
    StateHandlers StateQuitHandlers() override { return {}; }
    // The same six states as the toolkit's paged menu, under the same names.
    std::string ConvertStateIdToString(int stateId) const override {
        const char* name = PaginatedMenuBase::StateName(stateId);
        return name ? name : AbstractFSM::ConvertStateIdToString(stateId);
    }

    void PreInit() override {
        if (!_isInit) {
            _adapter = CreateAdapter();
            _viewPool = std::make_unique<TemplatePool<TView>>(
                _template.get(), _holder ? _holder->transform() : nullptr, 2 * PerPage(), true);
            Init();
            if (!_pages) _pages = GetComponent<VRPages>();
            engine::Ref<AbstractSocialMenu> self(this);
            _onPageChangedDelegate = [self](int page) {
                if (self) self->SetPageCandidate(page);
            };
            _isInit = true;
        }
        if (_pages) _pageListener = _pages->OnPageChanged.AddListener(_onPageChangedDelegate);
    }

private:
    // True (and the page numbers moved on) when the candidate differs or a reload is pending.
    bool TakePageSwitch() {
        if (_page == _pageCandidate && !_invalidateCurrentPage) return false;
        _invalidateCurrentPage = false;
        _previousPage = _page;
        _page = _pageCandidate;
        return true;
    }

    // A callback made now acts only while the list is still alive and has not been disabled since.
    template <typename F>
    auto WhileCurrent(F action) {
        engine::Ref<AbstractSocialMenu> self(this);
        const int generation = _generation;
        return [self, generation, action = std::move(action)](auto&&... args) {
            if (self && self->_generation == generation) action(*self, std::forward<decltype(args)>(args)...);
        };
    }

    void EnterLoading() {
        ClearItems();
        engine::Promise<Page> loading;
        try {
            loading = LoadFromSocial(_socialApi.get(), _page, PerPage());
        } catch (...) {
            loading = engine::Promise<Page>::Rejected(std::current_exception());
        }
        IPromiseExtentions::LogCatch(
            loading.Then(WhileCurrent([](AbstractSocialMenu& menu, const Page& page) { menu.OnPageLoaded(page); }))
                .Catch(WhileCurrent(
                    [](AbstractSocialMenu& menu, const std::exception_ptr& error) { menu.OnError(error); })));
    }

    void OnPageLoaded(const Page& page) {
        _elements = page.first;
        _totalPages = page.second;
        if (_errorHandlingSettings.Configured() && _errorHandlingSettings.ErrorDataHolder->activeSelf()) HideError();
        if (_pages) _pages->SetTotalPages(_totalPages);
        ClearItems();
        const int perPage = PerPage();
        for (std::size_t i = 0; perPage >= 1 && i < _elements.size() && i < static_cast<std::size_t>(perPage); ++i) {
            TView* view = _viewPool->ObtainInstance();
            // Kept before binding, so a view whose Bind throws still goes back to the pool.
            _currentActiveItems.emplace_back(view);
            _adapter->Bind(view, _elements[i]);
        }
        _readyToShow = true;
    }

    void OnError(const std::exception_ptr& error) {
        if (!_errorHandlingSettings.Configured()) {
            AppLog::e(GetTag(), PaginatedMenuBase::NO_ERROR_DISPLAY_TEXT);
            SetCurrentState(Ready);
            return;
        }
        SetCurrentState(Error);
        _errorHandlingSettings.ErrorDataHolder->SetActive(true);
        _errorHandlingSettings.ErrorText->SetText(PaginatedMenuBase::ErrorDisplayText(engine::Message(error)));
    }

    // t from 0 to 1 over AnimationDuration on the pump's timer, then the next state.
    void Fade(bool beforeLoad, int nextState) {
        auto step = WhileCurrent([beforeLoad](AbstractSocialMenu& menu, float t) {
            if (beforeLoad) {
                menu.AnimateBeforeLoad(t);
            } else {
                menu.AnimateAfterLoad(t);
            }
        });
        IPromiseExtentions::LogCatch(
            AsyncManager::Tween({}, [step](float t) { step(t); }, 1.0f, AnimationDuration())
                .Then(WhileCurrent([nextState](AbstractSocialMenu& menu) { menu.SetCurrentState(nextState); })));
    }

    void HideError() {
        _errorHandlingSettings.ErrorDataHolder->SetActive(false);
        _errorHandlingSettings.ErrorText->SetText("");
    }

    engine::Ref<TView> _template;
    engine::Ref<VRPages> _pages;
    engine::Ref<engine::GameObject> _holder;
    ErrorHandlingSettings _errorHandlingSettings;
    Inject<SocialApi> _socialApi{this};
    int _totalPages = 0;
    std::vector<TElement> _elements;
    std::unique_ptr<Adapter> _adapter;
    std::unique_ptr<TemplatePool<TView>> _viewPool;
    int _previousPage = 0;
    int _page = 0;
    int _pageCandidate = 0;
    bool _readyToShow = false;
    std::vector<engine::Ref<TView>> _currentActiveItems;
    bool _isInit = false;
    std::function<void(int)> _onPageChangedDelegate;
    bool _invalidateCurrentPage = false;

    engine::EventToken _pageListener = 0;
    // Counts disables: what a load or fade started before the last one reports is dropped.
    int _generation = 0;
};

}  // namespace corvalin

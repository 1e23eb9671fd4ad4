// The part of the paged list panel (AbstractPaginatedMenu<T>) that does not depend on the item type:
// the page dots, the page numbers, the hide / load / show cycle on the state machine, the menu's own
// animation timer and the error display. The item half (pool, binding, the bound items) is
// AbstractPaginatedMenu<T>'s; subclasses derive from that.
//
// Each enable restarts in Entry, which goes straight to Loading and loads the page the menu was on.
// A page change from the dots is noticed by the next Ready (or Error) tick; it runs the hide
// animation over AnimationDuration, clears the items, loads and binds the page, and runs the show
// animation. The timer runs only while the menu is enabled. Disabling drops the pending animation
// and any load still running: its callbacks, whenever they come, change nothing.
// LoadPage's callbacks must be called on the main thread. Scene component, main thread only.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/async/Promise.h"
#include "engine/async/PromiseTimer.h"
#include "engine/kernel/Event.h"
#include "ui/menus/AbstractFSM.h"
#include "ui/menus/ErrorHandlingSettings.h"
#include "ui/widgets/VRPages.h"

namespace corvalin {

class PaginatedMenuBase : public AbstractFSM {
public:
    enum States { Entry = 0, Ready = 1, Hide = 2, Show = 3, Loading = 4, Error = 5 };

    using PageLoaded = std::function<void()>;
    using PageFailed = std::function<void(const std::string&)>;

    // Scene data. Without page dots, the VRPages on the menu's own object; without a holder, the
    // menu's own object.
    struct SceneValues {
        VRPages* pages = nullptr;
        engine::GameObject* holder = nullptr;
        ErrorHandlingSettings errorHandlingSettings;
    };

    // The name of a state id, or null for an id outside States (the paged lists' trace lines).
    static const char* StateName(int stateId);
    // The text the error display shows for a failure: a fixed networking message for a null-reference
    // failure, else the failure's own text cut to 1 KiB.
    static std::string ErrorDisplayText(const std::string& errorText);
    static constexpr const char* NETWORK_ERROR_TEXT =
        "Error occured while loading.\nIt was probably caused by networking instability.\n Please check your connection";
    static constexpr const char* NO_ERROR_DISPLAY_TEXT =
        "It appears that menu panel is not configured to handle errors properly yet";

    // Items a page holds.
    virtual int PerPage() const = 0;
    // Number of pages, read after every successful load; the menu never writes it.
    virtual int TotalPages() const = 0;
    virtual void SetTotalPages(int totalPages) = 0;
    // True when the subclass holds every item and the menu pages through them (item ids are then
    // global, page × PerPage + i; otherwise they are within the loaded page).
    virtual bool IsPaginationEmulated() const = 0;
    // Seconds of each hide and of each show animation.
    virtual float AnimationDuration() const = 0;

    int CurrentPage() const { return _page; }
    int PreviousPage() const { return _previousPage; }
    // Reloads the current page (after the data behind it changed), or the one before when the
    // current one no longer exists.
    void UpdateActivePage();
    // Back to page 0, and loads it.
    void ResetPageToZero();
    // The same for a menu about to be shown: while it is disabled, its next enable loads page 0
    // (without first showing the page it was on); while enabled, ResetPageToZero.
    void RestartAtFirstPage();
    // Restarts the menu as if it had been disabled and enabled again; only while it is enabled.
    void Refresh();
    // The page dots' listener: the page asked for, clamped to the dots' pages.
    void OnPageChanged(int page);
    // The concrete class's name, the tag of the menu's log lines.
    std::string TAG() const { return GetTag(); }

    VRPages* pages() const { return _pages.get(); }
    engine::GameObject* holder() const { return _holder.get(); }
    const ErrorHandlingSettings& errorHandlingSettings() const { return _errorHandlingSettings; }

    void Update() override;
    void OnDisable() override;
    void RemapReferences(const engine::CloneMap& map) override;

protected:
    explicit PaginatedMenuBase(const SceneValues& values);
    // A copy keeps the scene data and starts afresh.
    PaginatedMenuBase(const PaginatedMenuBase& other);

    // The outgoing items' pose: 0 fully shown, 1 fully hidden.
    virtual void AnimateBeforeLoad(float animationTime) { (void)animationTime; }
    // The incoming items' pose: 0 at the start, 1 fully shown.
    virtual void AnimateAfterLoad(float animationTime) { (void)animationTime; }
    // One-time set-up, on the first enable, once the pool exists.
    virtual void Init() {}
    // Fetches or prepares the page, then calls exactly one of the callbacks, at once or later.
    virtual void LoadPage(int page, const PageLoaded& onSuccess, const PageFailed& onFailure) = 0;
    // Whether item `id` exists.
    virtual bool CheckBoundaries(int id) const = 0;
    // Runs each frame after the state machine and the timer.
    virtual void Tick() {}

    int InitialState() const override { return Entry; }
    StateHandlers StateEnterHandlers() override;
    StateHandlers StateTickHandlers() override;
    StateHandlers StateQuitHandlers() override { return {}; }
    std::string ConvertStateIdToString(int stateId) const override;
    // On the first enable: the timer, the holder, the pool, Init and the page dots; on every enable
    // the page listener and fresh load callbacks. Subclasses call it first.
    void PreInit() override;

    // The item half, in AbstractPaginatedMenu<T>.
    virtual void CreatePool() = 0;
    // Gives every bound item back, last first.
    virtual void ClearItems() = 0;
    // Takes a copy, binds item `id` on it and keeps it as the page's next item.
    virtual void BindItem(int id) = 0;

private:
    void OnPageLoaded();
    void OnError(const std::string& errorText);
    void EnterLoading();
    void CheckPageSwitch();
    void CheckErrorRecovery();
    // True (and the page numbers moved on) when the candidate differs or a reload is pending.
    bool TakePageSwitch();
    void RunAnimation(bool beforeLoad, int nextState);
    void HideError();

    engine::Ref<VRPages> _pages;
    engine::Ref<engine::GameObject> _holder;
    ErrorHandlingSettings _errorHandlingSettings;
    int _previousPage = 0;
    int _page = 0;
    int _pageCandidate = 0;
    bool _readyToShow = false;
    std::unique_ptr<engine::PromiseTimer> _promiseTimer;
    bool _isInit = false;
    PageLoaded _pageLoadedDelegate;
    PageFailed _onErrorDelegate;
    std::function<void(int)> _onPageChangedDelegate;
    bool _invalidateCurrentPage = false;

    engine::EventToken _pageListener = 0;
    // Counts disables: load callbacks made before the last one are stale.
    int _generation = 0;
    engine::Promise<> _animation = engine::Promise<>::Resolved();
};

}  // namespace corvalin

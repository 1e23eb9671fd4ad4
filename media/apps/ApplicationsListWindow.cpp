/*
 * Turns the Java manager's single answer into a list shown page by page. A subclass sets the
 * manager, asks it with the proxy from NewRequest and then calls ReadWhenLoaded, while LoadPage
 * waits for the parsed list to appear in _applications. The request number separates answers: the
 * latch and the reading step compare the number they were made with to the current one. NewRequest
 * must therefore run before ReadWhenLoaded, which takes its number on starting.
 */
#include "media/apps/ApplicationsListWindow.h"

#include "core/async/AppLog.h"
#include "core/async/AsyncManager.h"
#include "core/di/Container.h"
#include "engine/kernel/Exceptions.h"
#include "media/android/ApplicationManagerWrapperProxy.h"
#include "ui/widgets/SimpleBottomButtonInfo.h"

namespace corvalin {

// The answer of one request: reaches the window only while that request is its current one.
class ApplicationsListWindow::ResultLatch : public IApplicationManagerWrapperProxy {
public:
    ResultLatch(ApplicationsListWindow* window, int request) : _window(window), _request(request) {}

    void OnResult() override {
        // A latch made for request 1 does nothing once _request is 2, so _loaded stays false until
        // the second answer comes.
        if (_window && _window->_request == _request) _window->OnResult();
    }

private:
    engine::Ref<ApplicationsListWindow> _window;
    int _request;
};

ApplicationsListWindow::ApplicationsListWindow(const SceneValues& values, BottomButtonType extraButton)
    : AbstractPaginatedMenu<AppItemView>(values),
      _searchingText(values.searchingText),
      _canvasGroup(values.canvasGroup),
      _bottomPanelTransform(values.bottomPanelTransform),
      _extraButton(extraButton) {}

// The clone takes over just the scene references and the button type. It starts without a bottom
// panel, manager, list or latch, so it builds its own row and shares no pending answer.
ApplicationsListWindow::ApplicationsListWindow(const ApplicationsListWindow& other)
    : AbstractPaginatedMenu<AppItemView>(other),
      IWindow(other),
      IApplicationManagerWrapperProxy(other),
      _searchingText(other._searchingText),
      _canvasGroup(other._canvasGroup),
      _bottomPanelTransform(other._bottomPanelTransform),
      _extraButton(other._extraButton) {}

void ApplicationsListWindow::RemapReferences(const engine::CloneMap& map) {
    AbstractPaginatedMenu<AppItemView>::RemapReferences(map);
    map.Remap(_searchingText);
    map.Remap(_canvasGroup);
    map.Remap(_bottomPanelTransform);
}

int ApplicationsListWindow::TotalPages() const {
    const int countLessOne = _applications ? _applications->list_size() - 1 : 0;
    // Rounds up: 9 entries give (8 + 8) / 8 = 2 pages, 8 give 15 / 8 = 1, and an empty list gives
    // 7 / 8 = 0.
    return (countLessOne + PER_PAGE) / PER_PAGE;
}

void ApplicationsListWindow::Init() {
    // An existing panel ends a repeated call here; a call that comes before the button assets are
    // registered leaves _bottomPanel null, so a later one can still build it.
    if (_bottomPanel || !_bottomPanelTransform || !Container::GetInstance<BottomButtons>()) return;
    engine::Ref<ApplicationsListWindow> self(this);
    auto extra = std::make_shared<SimpleBottomButtonInfo>(_extraButton, [self] {
        if (self) self->OnExtraButton();
    });
    _bottomPanel = std::make_unique<BottomPanel>(_bottomPanelTransform.get(), BottomPanel::Infos{extra}, true);
    _bottomPanel->CreateButtons();
}

void ApplicationsListWindow::AnimateBeforeLoad(float t) {
    if (_canvasGroup) _canvasGroup->SetAlpha(1 - t);
}

void ApplicationsListWindow::AnimateAfterLoad(float t) {
    if (_canvasGroup) _canvasGroup->SetAlpha(t);
}

void ApplicationsListWindow::LoadPage(int, const PageLoaded& onSuccess, const PageFailed& onFailure) {
    engine::Ref<ApplicationsListWindow> self(this);
    // The page number is unused because the whole list arrives at once. The wait also ends when
    // the window is gone, and then onSuccess is not called.
    AsyncManager::WaitWhile([self](const engine::TimeData&) { return self && !self->_applications; })
        .Then([self, onSuccess] {
            if (!self) return;
            self->SetSearchingTextShown(false);
            if (onSuccess) onSuccess();
        })
        .Catch([onFailure](const std::exception_ptr& error) {
            if (onFailure) onFailure(engine::Message(error));
        });
}

bool ApplicationsListWindow::CheckBoundaries(int id) const {
    return _applications ? id < _applications->list_size() : id <= 0;
}

void ApplicationsListWindow::Unbind(AppItemView* view) {
    if (view) view->OnButtonClick.RemoveAllListeners();
}

void ApplicationsListWindow::SetSearchingTextShown(bool shown) {
    if (_searchingText) _searchingText->SetActive(shown);
}

std::shared_ptr<engine::java::JavaProxy> ApplicationsListWindow::NewRequest() {
    ++_request;
    _loaded = false;
    _latch = std::make_shared<ResultLatch>(this, _request);
    return std::make_shared<ApplicationManagerWrapperProxy>(_latch);
}

engine::Promise<> ApplicationsListWindow::AwaitResult(std::function<void()> read) {
    engine::Ref<ApplicationsListWindow> self(this);
    const int request = _request;
    auto current = [self, request] { return self && self->_request == request; };
    // An overtaken wait must end too, so the step after it checks again which of the two
    // conditions ended it.
    return AsyncManager::WaitUntil([current, self](const engine::TimeData&) { return !current() || self->_loaded; })
        .Then([current, read = std::move(read)] {
            // A wait that another request or a hide overtook ends here, unseen.
            if (current()) read();
        });
}

void ApplicationsListWindow::ReadWhenLoaded(
    std::optional<ApplicationManagerWrapperObject::Bytes> (ApplicationManagerWrapperObject::*result)() const) {
    engine::Ref<ApplicationsListWindow> self(this);
    AwaitResult([self, result] {
        if (self && self->_applicationManager) self->ReadResult(((*self->_applicationManager).*result)());
    }).Catch([self](const std::exception_ptr& error) {
        AppLog::e(self ? self->GetTag() : "ApplicationsListWindow",
                  "the applications could not be read: " + engine::Clip(engine::Message(error)));
    });
}

void ApplicationsListWindow::ReadResult(const std::optional<ApplicationManagerWrapperObject::Bytes>& bytes) {
    // Cleared before anything below can throw, so a failed answer is not taken for a waiting one.
    // The exception ends in the Catch of ReadWhenLoaded.
    _loaded = false;
    if (!bytes) throw engine::ArgumentNullException("Value cannot be null. (Parameter 'data')");
    _applications = proto::Parse<AppItemList>(*bytes);
}

void ApplicationsListWindow::Forget() {
    // The new number ends a wait in AwaitResult and silences the old latch. A wait in LoadPage
    // does not look at the number and goes on until a later list is read.
    ++_request;
    _loaded = false;
    _latch.reset();
    _applications.reset();
    _applicationManager.reset();
}

}  // namespace corvalin

// What the two applications windows share: a paged list of AppItemView entries, 8 a page, cut from
// the whole list that the Java application manager gives (emulated paging); the entries' canvas
// group fades out and in over 1 s around each page load; a searching text shows while the list is
// awaited; the skybox environment; a bottom row of Back and one more button, built on the first
// enable (when the bottom-button assets are registered).
//
// A page load waits, checked on each advance of the main-thread promise timer and with no time
// limit, until the list is there. Each request to the manager answers through a result latch of its
// own, which the window lets go of when it is hidden or asks again: a result that comes for an
// earlier request is never read as the current one.
// Scene component, main thread only.
#pragma once

#include <functional>
#include <memory>
#include <optional>

#include "engine/kernel/GameObject.h"
#include "engine/kernel/Object.h"
#include "engine/ui/CanvasGroup.h"
#include "media/android/ApplicationManagerWrapperObject.h"
#include "media/android/IApplicationManagerWrapperProxy.h"
#include "media/apps/AppItemView.h"
#include "proto/AndroidMessages.h"
#include "ui/menus/AbstractPaginatedMenu.h"
#include "ui/navigation/IWindow.h"
#include "ui/widgets/BottomButtonType.h"
#include "ui/widgets/BottomPanel.h"

namespace corvalin {

class ApplicationsListWindow : public AbstractPaginatedMenu<AppItemView>,
                               public IWindow,
                               public IApplicationManagerWrapperProxy {
public:
    struct SceneValues : AbstractPaginatedMenu<AppItemView>::SceneValues {
        engine::GameObject* searchingText = nullptr;
        engine::CanvasGroup* canvasGroup = nullptr;
        engine::Transform* bottomPanelTransform = nullptr;
    };

    static constexpr int PER_PAGE = 8;

    int PerPage() const override { return PER_PAGE; }
    // A list not read yet counts as one page; an empty one as none.
    int TotalPages() const override;
    void SetTotalPages(int) override {}
    bool IsPaginationEmulated() const override { return true; }
    float AnimationDuration() const override { return 1.0f; }

    void Close() override {}
    EnvironmentType Environment() override { return EnvironmentType::Skybox; }

    // Sets loaded: the manager's result can be read.
    void OnResult() override { _loaded = true; }

    // The list read from the manager; null until then.
    const AppItemList* applications() const { return _applications ? &*_applications : nullptr; }
    ApplicationManagerWrapperObject* applicationManager() const { return _applicationManager.get(); }
    const BottomPanel* bottomPanel() const { return _bottomPanel.get(); }
    engine::GameObject* searchingText() const { return _searchingText.get(); }

    void RemapReferences(const engine::CloneMap& map) override;

protected:
    ApplicationsListWindow(const SceneValues& values, BottomButtonType extraButton);
    ApplicationsListWindow(const ApplicationsListWindow& other);

    void Init() override;
    void AnimateBeforeLoad(float t) override;
    void AnimateAfterLoad(float t) override;
    void LoadPage(int page, const PageLoaded& onSuccess, const PageFailed& onFailure) override;
    bool CheckBoundaries(int id) const override;
    void Unbind(AppItemView* view) override;

    // The action of the bottom row's second button.
    virtual void OnExtraButton() = 0;

    void SetSearchingTextShown(bool shown);
    // A fresh request: earlier latches and the loaded flag are dropped. The returned proxy hands the
    // manager's answer to this request only.
    std::shared_ptr<engine::java::JavaProxy> NewRequest();
    // Once the current request's result has come (loaded), and unless another request or a hide came
    // first, parses one AppItemList from what `result` reads on the manager and keeps it as the list,
    // clearing loaded. Bytes that do not parse (or null) are logged and leave no list.
    void ReadWhenLoaded(std::optional<ApplicationManagerWrapperObject::Bytes> (ApplicationManagerWrapperObject::*result)() const);
    // Forgets the list, the manager and the pending request.
    void Forget();
    const AppItem& ItemAt(int id) const { return _applications->list(id); }
    // The current request's number: it changes with every request and every Forget.
    int requestNumber() const { return _request; }

    std::shared_ptr<ApplicationManagerWrapperObject> _applicationManager;

private:
    class ResultLatch;

    engine::Promise<> AwaitResult(std::function<void()> read);
    void ReadResult(const std::optional<ApplicationManagerWrapperObject::Bytes>& bytes);

    engine::Ref<engine::GameObject> _searchingText;
    engine::Ref<engine::CanvasGroup> _canvasGroup;
    engine::Ref<engine::Transform> _bottomPanelTransform;
    BottomButtonType _extraButton;
    std::unique_ptr<BottomPanel> _bottomPanel;
    std::optional<AppItemList> _applications;
    bool _loaded = false;
    int _request = 0;
    std::shared_ptr<IApplicationManagerWrapperProxy> _latch;
};

}  // namespace corvalin

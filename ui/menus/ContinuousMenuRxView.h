// The panel around a change-driven carousel (the browser's bookmark list derives from it): on every
// enable it hides the menu holder, reloads its elements through LoadElements and shows the holder
// when they have loaded, which makes the presenter take and bind the views. A rejected load is
// logged and leaves the holder hidden. The scroll buttons move the target by the scroll step, and
// only while the holder is shown. Scene component, main thread only; the presenter, adapter and
// animator are made on the first enable and live as long as the panel.
#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "core/async/IPromiseExtentions.h"
#include "core/di/InjectedBehaviour.h"
#include "engine/kernel/GameObject.h"
#include "engine/kernel/Object.h"
#include "ui/menus/ContinuousMenuRxPresenter.h"
#include "ui/menus/IContinuousMenuRxView.h"
#include "ui/widgets/VRButton.h"

namespace corvalin {

template <typename TView, typename TElement>
class ContinuousMenuRxView : public InjectedBehaviour, public IContinuousMenuRxView<TView, TElement> {
public:
    struct SceneValues {
        TView* viewTemplate = nullptr;
        engine::GameObject* menuHolder = nullptr;
        engine::GameObject* contentHolder = nullptr;
        VRButton* scrollDownButton = nullptr;
        VRButton* scrollUpButton = nullptr;
        float scrollStep = 1.0f;
    };

    // Null before the first enable.
    ContinuousMenuRxPresenter<TView>* presenter() const { return _presenter.get(); }

    void OnEnable() override {
        InjectedBehaviour::OnEnable();
        if (_menuHolder) _menuHolder->SetActive(false);
        if (!_isInit) FirstEnable();
        _elements.clear();
        engine::Ref<ContinuousMenuRxView> self(this);
        IPromiseExtentions::LogCatch(this->LoadElements(_elements).Then([self] {
            if (self && self->_menuHolder) self->_menuHolder->SetActive(true);
        }));
    }

    void RemapReferences(const engine::CloneMap& map) override {
        map.Remap(_template);
        map.Remap(_menuHolder);
        map.Remap(_contentHolder);
        map.Remap(_scrollDownButton);
        map.Remap(_scrollUpButton);
    }

protected:
    explicit ContinuousMenuRxView(const SceneValues& values)
        : _template(values.viewTemplate),
          _menuHolder(values.menuHolder),
          _contentHolder(values.contentHolder),
          _scrollDownButton(values.scrollDownButton),
          _scrollUpButton(values.scrollUpButton),
          _scrollStep(values.scrollStep) {}
    // A copy is a new panel: scene data only, made again on its own first enable.
    ContinuousMenuRxView(const ContinuousMenuRxView& other)
        : InjectedBehaviour(other),
          _template(other._template),
          _menuHolder(other._menuHolder),
          _contentHolder(other._contentHolder),
          _scrollDownButton(other._scrollDownButton),
          _scrollUpButton(other._scrollUpButton),
          _scrollStep(other._scrollStep) {}

private:
    class Adapter final : public IMenuAdapter<TView> {
    public:
        explicit Adapter(const std::vector<TElement>& elements) : _elements(elements) {}
        int Count() const override { return static_cast<int>(_elements.size()); }
        void Bind(TView* view, int index) override {
            if (OnBind) OnBind(view, index);
        }
        void Unbind(TView* view) override {
            if (OnUnbind) OnUnbind(view);
        }
        std::function<void(TView*, int)> OnBind;
        std::function<void(TView*)> OnUnbind;

    private:
        const std::vector<TElement>& _elements;
    };

    class Animator final : public IMenuAnimator<TView> {
    public:
        explicit Animator(float animationSpeed) : _animationSpeed(animationSpeed) {}
        void Animate(TView* view, float parameter) override {
            if (OnAnimate) OnAnimate(view, parameter);
        }
        float ParameterChangeSpeed() const override { return _animationSpeed; }
        std::function<void(TView*, float)> OnAnimate;

    private:
        float _animationSpeed;
    };

    void FirstEnable() {
        _adapter = std::make_unique<Adapter>(_elements);
        _adapter->OnBind = [this](TView* view, int index) { this->Bind(view, _elements[static_cast<std::size_t>(index)]); };
        _adapter->OnUnbind = [this](TView* view) { this->Unbind(view); };
        _animator = std::make_unique<Animator>(this->AnimationSpeed());
        _animator->OnAnimate = [this](TView* view, float a) { this->Animate(view, a); };
        _presenter = std::make_shared<ContinuousMenuRxPresenter<TView>>(_contentHolder.get(), _template.get(),
                                                                         _adapter.get(), _animator.get());
        // The buttons belong to the panel's tree: the handlers end with it.
        if (_scrollDownButton) _scrollDownButton->OnButtonClick.AddListener([this] { Scroll(_scrollStep); });
        if (_scrollUpButton) _scrollUpButton->OnButtonClick.AddListener([this] { Scroll(-_scrollStep); });
        this->Init();
        _presenter->StartOperating(_menuHolder.get());
        _isInit = true;
    }

    void Scroll(float by) {
        if (!_menuHolder || !_menuHolder->activeInHierarchy()) return;
        _presenter->SetTargetParameter(_presenter->TargetParameter() + by);
    }

    engine::Ref<TView> _template;
    engine::Ref<engine::GameObject> _menuHolder;
    engine::Ref<engine::GameObject> _contentHolder;
    engine::Ref<VRButton> _scrollDownButton;
    engine::Ref<VRButton> _scrollUpButton;
    float _scrollStep = 1.0f;
    std::vector<TElement> _elements;
    std::shared_ptr<ContinuousMenuRxPresenter<TView>> _presenter;
    bool _isInit = false;
    std::unique_ptr<Adapter> _adapter;
    std::unique_ptr<Animator> _animator;
};

}  // namespace corvalin

// What the profile's three paged tabs (reactions, bookmarks, history) share on top of the paged
// social list: the fade between the content's canvas group and the "loading" label, the fade
// duration setting, and the way a SocialApi request becomes the page's promise. Scene component,
// main thread only.
#pragma once

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/kernel/Exceptions.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"
#include "social/lists/AbstractSocialMenu.h"

namespace corvalin {

template <typename TView, typename TElement>
class ProfileSectionList : public AbstractSocialMenu<TView, TElement> {
    using Base = AbstractSocialMenu<TView, TElement>;

public:
    using typename Base::Page;

    struct SceneValues : Base::SceneValues {
        engine::CanvasGroup* canvasGroup = nullptr;
        float animationDuration = 0.5f;
        engine::ui::Text* loadingText = nullptr;
    };

    // Deactivates the list's object.
    void Hide() { this->SetObjectActive(false); }

    engine::CanvasGroup* canvasGroup() const { return _canvasGroup.get(); }
    engine::ui::Text* loadingText() const { return _loadingText.get(); }

    void RemapReferences(const engine::CloneMap& map) override {
        Base::RemapReferences(map);
        map.Remap(_canvasGroup);
        map.Remap(_loadingText);
    }

protected:
    ProfileSectionList() : Base(typename Base::SceneValues{}) {}
    explicit ProfileSectionList(const SceneValues& values)
        : Base(values),
          _canvasGroup(values.canvasGroup),
          _animationDuration(values.animationDuration),
          _loadingText(values.loadingText) {}
    ProfileSectionList(const ProfileSectionList& other)
        : Base(other),
          _canvasGroup(other._canvasGroup),
          _animationDuration(other._animationDuration),
          _loadingText(other._loadingText) {}

    float AnimationDuration() const override { return _animationDuration; }
    void AnimateBeforeLoad(float t) override { SetLook(t); }
    void AnimateAfterLoad(float t) override { SetLook(1 - t); }

    // Resets the page to 0 without an event, then activates the list, which loads page 0.
    void ShowFromFirstPage() {
        this->ResetPageToZeroSilently();
        this->SetObjectActive(true);
    }

    // The page's promise, and the SocialApi failure callback that rejects it: the loading label
    // goes transparent and the failure's text becomes the error text.
    struct Request {
        engine::Promise<Page> promise;
        SocialApi::Failure failure;
    };
    Request StartRequest() {
        Request request;
        engine::Ref<ProfileSectionList> self(this);
        engine::Promise<Page> promise = request.promise;
        request.failure = [self, promise](const std::string& failure) {
            if (self) self->HideLoadingLabel();
            promise.Reject(engine::Exception(failure));
        };
        return request;
    }
    // A list without the social facade fails the way a missing object does.
    static engine::Promise<Page> NoSocialApi() {
        return engine::Promise<Page>::Rejected(engine::NullReferenceException());
    }
    void HideLoadingLabel() {
        if (_loadingText) _loadingText->SetAlpha(0);
    }

private:
    // 1: the "loading" look; 0: the content.
    void SetLook(float loading) {
        if (_loadingText) _loadingText->SetAlpha(loading);
        if (_canvasGroup) _canvasGroup->SetAlpha(1 - loading);
    }

    engine::Ref<engine::CanvasGroup> _canvasGroup;
    float _animationDuration = 0.5f;
    engine::Ref<engine::ui::Text> _loadingText;
};

}  // namespace corvalin

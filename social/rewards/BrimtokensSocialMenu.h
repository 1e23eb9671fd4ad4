// What both lists of the rewards tab share on top of the paged social list: 4 a page, fades of
// 0.2 s that show the loading label before a load and hide it after, and the paging of a whole list
// fetched at once (the server does not page the rewards lists): a reply hides the loading label and
// settles the load with the asked page on (BrimtokensListPages), a failure with its text.
// Scene component base, main thread only.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "engine/kernel/Object.h"
#include "engine/ui/Text.h"
#include "social/lists/AbstractSocialMenu.h"
#include "social/rewards/BrimtokensListPages.h"

namespace corvalin {

template <typename TView, typename TElement>
class BrimtokensSocialMenu : public AbstractSocialMenu<TView, TElement> {
    using Base = AbstractSocialMenu<TView, TElement>;

public:
    using typename Base::Page;
    using typename Base::SceneValues;
    static constexpr int PER_PAGE = 4;
    static constexpr float ANIMATION_SECONDS = 0.2f;

    engine::ui::Text* loadingText() const { return _loadingText.get(); }

    void RemapReferences(const engine::CloneMap& map) override {
        Base::RemapReferences(map);
        map.Remap(_loadingText);
    }

protected:
    BrimtokensSocialMenu(const SceneValues& values, engine::ui::Text* loadingText)
        : Base(values), _loadingText(loadingText) {}
    BrimtokensSocialMenu(const BrimtokensSocialMenu& other) : Base(other), _loadingText(other._loadingText) {}

    int PerPage() const override { return PER_PAGE; }
    float AnimationDuration() const override { return ANIMATION_SECONDS; }
    void AnimateBeforeLoad(float t) override {
        if (_loadingText) _loadingText->SetAlpha(t);
    }
    void AnimateAfterLoad(float t) override {
        if (_loadingText) _loadingText->SetAlpha(1 - t);
    }

    // The reply's callbacks for a load of `page`: `OnList` with the whole list, `OnFailure` with a
    // failure text. Both hide the loading label if it is still there.
    struct Reply {
        engine::Promise<Page> load;
        engine::Ref<engine::ui::Text> label;
        int page;

        void OnList(std::vector<TElement> all) const {
            if (label) label->SetAlpha(0);
            BrimtokensListPages::Settle(load, std::move(all), page, PER_PAGE);
        }
        void OnFailure(const std::string& failure) const {
            if (label) label->SetAlpha(0);
            load.Reject(std::make_exception_ptr(engine::Exception(failure)));
        }
    };
    Reply ReplyFor(int page) const {
        return Reply{engine::Promise<Page>(), engine::Ref<engine::ui::Text>(_loadingText.get()), page};
    }
    // Without the facade a load fails as a null reference would (the list shows its networking text).
    static engine::Promise<Page> NoApi() {
        return engine::Promise<Page>::Rejected(engine::NullReferenceException(BrimtokensListPages::NO_API));
    }

private:
    engine::Ref<engine::ui::Text> _loadingText;
};

}  // namespace corvalin

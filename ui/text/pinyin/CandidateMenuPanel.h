// The candidate bar: shows up to 100 of the provider's latest list as text buttons from a pool made
// in advance, a few entries per frame, and hands a clicked candidate back to the provider. A new
// list arriving while the buttons are being made ends that pass; the next frame starts afresh.
// The population runs on this component, so it stops with it. Candidates after the first (the typed
// pinyin) are shown only when every character is in the accepted character sets (the resource
// "text/CjkCharacters": simplified Chinese and the lists' punctuation); without that resource every
// candidate is shown. Scene component, main thread only.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/async/Routine.h"
#include "engine/kernel/CloneMap.h"
#include "engine/kernel/Component.h"
#include "engine/kernel/Object.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "ui/menus/TemplatePool.h"
#include "ui/text/pinyin/AbstractCandidateProvider.h"
#include "ui/text/pinyin/ICandidateReceiver.h"
#include "ui/widgets/ITextButtonListener.h"
#include "ui/widgets/TextButton.h"

namespace corvalin {

class CandidateMenuPanel : public engine::Component, public ITextButtonListener, public ICandidateReceiver {
public:
    static constexpr int MAX_BUTTONS = 100;
    // Source entries looked at per frame.
    static constexpr int ENTRIES_PER_FRAME = 25;

    CandidateMenuPanel() = default;
    // `provider` null: the provider on the same object, looked up on first use.
    CandidateMenuPanel(TextButton* buttonTemplate, engine::GameObject* contentPanel, AbstractCandidateProvider* provider,
                       engine::ui::ScrollRect* scrollRect)
        : _template(buttonTemplate), _contentPanel(contentPanel), _candidateProvider(provider), _scrollRect(scrollRect) {}
    CandidateMenuPanel(const CandidateMenuPanel& other)
        : engine::Component(other), _template(other._template), _contentPanel(other._contentPanel),
          _candidateProvider(other._candidateProvider), _scrollRect(other._scrollRect) {}

    void SetTextCandidatesList(const std::vector<std::string>& list) override;
    void OnTextButtonClicked(const std::string& textContent) override;
    TemplatePool<TextButton>& Pool();
    const std::vector<engine::Ref<TextButton>>& CurrentActiveItems() const { return _currentActiveItems; }
    AbstractCandidateProvider* CandidateProvider();
    void ClearCurrentCandidatesList();
    // A list is waiting for its buttons or they are being made.
    bool IsPopulating() const { return _isCandidatesChanged || _isRoutineStartedAlready; }
    // Whether every character of `candidate` is in one of the accepted sets.
    static bool IsAccepted(const std::string& candidate);

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    void RemapReferences(const engine::CloneMap& map) override {
        map.Remap(_template);
        map.Remap(_contentPanel);
        map.Remap(_candidateProvider);
        map.Remap(_scrollRect);
    }

private:
    struct CharacterSets;
    // Read from the resource on first use; empty sets when it is missing.
    static const CharacterSets& Sets();
    engine::Routine PopulateCandidatesList();

    engine::Ref<TextButton> _template;
    engine::Ref<engine::GameObject> _contentPanel;
    engine::Ref<AbstractCandidateProvider> _candidateProvider;
    engine::Ref<engine::ui::ScrollRect> _scrollRect;
    std::vector<engine::Ref<TextButton>> _currentActiveItems;
    std::unique_ptr<TemplatePool<TextButton>> _itemPool;
    bool _isCandidatesChanged = false;
    bool _isRoutineStartedAlready = false;
    std::vector<std::string> _candidatesListInternal;
};

}  // namespace corvalin

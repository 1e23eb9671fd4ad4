// Offers Chinese words for the pinyin typed into the field since the last choice, or, with no
// pinyin pending, words predicted to follow the ones just chosen. The current phrase starts at
// _currentInputStart; the pinyin not yet converted starts at _pinyinInputStart (both character
// indices). White space ends a phrase. Choosing a candidate replaces only the pending pinyin the
// user typed: up to the caret when the caret stands inside the text after the pinyin's start; with
// the caret before it the phrase restarts at the caret and nothing is replaced.
// Scene component, main thread only.
#pragma once

#include <string>
#include <vector>

#include "engine/kernel/GameObject.h"
#include "engine/ui/CanvasGroup.h"
#include "ui/text/pinyin/AbstractCandidateProvider.h"

namespace corvalin {

class PinyinCandidateProvider : public AbstractCandidateProvider {
public:
    static constexpr const char* TAG = "PinyinCandidateProvider";
    static constexpr int MAX_HISTORY = 5;
    static constexpr int MAX_CURRENT_INPUT = 15;

    PinyinCandidateProvider() = default;
    PinyinCandidateProvider(TextFieldComponent* field, engine::Transform* holder, engine::GameObject* navigationButtons,
                            engine::CanvasGroup* canvasGroup)
        : AbstractCandidateProvider(field), _holderTransform(holder), _navigationButtonsContainer(navigationButtons),
          _canvasGroup(canvasGroup) {}
    PinyinCandidateProvider(const PinyinCandidateProvider& other)
        : AbstractCandidateProvider(other), _holderTransform(other._holderTransform),
          _navigationButtonsContainer(other._navigationButtonsContainer), _canvasGroup(other._canvasGroup) {}

    std::string HistoryInput() const;
    std::string CurrentInput() const;
    void RequestCandidates() override;
    void ChooseCandidate(const std::string& contentString) override;
    void PullCandidates(const std::vector<std::string>& list);
    void UpdatePositioning();
    void OnTextChanged();

    void OnEnable() override;
    void OnDisable() override;
    void RemapReferences(const engine::CloneMap& map) override {
        AbstractCandidateProvider::RemapReferences(map);
        map.Remap(_holderTransform);
        map.Remap(_navigationButtonsContainer);
        map.Remap(_canvasGroup);
    }

private:
    std::u32string FieldText() const;

    engine::Ref<engine::Transform> _holderTransform;
    engine::Ref<engine::GameObject> _navigationButtonsContainer;
    engine::Ref<engine::CanvasGroup> _canvasGroup;
    std::vector<std::string> _dotCandidates{".", "。"};
    std::vector<std::string> _commaCandidates{",", "、"};
    std::vector<std::string> _ellipsisCandidates{"...", "……", "…"};
    int _currentInputStart = 0;
    int _pinyinInputStart = 0;
    engine::EventToken _textChanged{};
    bool _listening = false;
};

}  // namespace corvalin

#include "ui/text/pinyin/CandidateMenuPanel.h"

namespace corvalin {

void CandidateMenuPanel::SetTextCandidatesList(const std::vector<std::string>& list) {
    _candidatesListInternal = list;
    _isCandidatesChanged = true;
}

void CandidateMenuPanel::OnTextButtonClicked(const std::string& textContent) {
    AbstractCandidateProvider* provider = CandidateProvider();
    if (provider == nullptr) return;
    provider->ChooseCandidate(textContent);
    provider->RequestCandidates();
}

TemplatePool<TextButton>& CandidateMenuPanel::Pool() {
    if (!_itemPool) {
        _itemPool = std::make_unique<TemplatePool<TextButton>>(
            _template.get(), _contentPanel ? _contentPanel->transform() : nullptr, MAX_BUTTONS, true);
    }
    return *_itemPool;
}

AbstractCandidateProvider* CandidateMenuPanel::CandidateProvider() {
    if (!_candidateProvider) _candidateProvider = gameObject()->GetComponent<AbstractCandidateProvider>();
    return _candidateProvider.get();
}

void CandidateMenuPanel::ClearCurrentCandidatesList() {
    while (!_currentActiveItems.empty()) {
        Pool().RecycleInstance(_currentActiveItems.back());
        _currentActiveItems.pop_back();
    }
}

void CandidateMenuPanel::OnEnable() {
    if (AbstractCandidateProvider* provider = CandidateProvider()) {
        provider->SetReceiver(this);
        provider->RequestCandidates();
    }
}

void CandidateMenuPanel::OnDisable() {
    ClearCurrentCandidatesList();
    if (AbstractCandidateProvider* provider = CandidateProvider()) provider->SetReceiver(nullptr);
    _isRoutineStartedAlready = false;  // deactivation stopped the population
}

void CandidateMenuPanel::Update() {
    if (_isCandidatesChanged && !_isRoutineStartedAlready) StartRoutine(PopulateCandidatesList());
}

engine::Routine CandidateMenuPanel::PopulateCandidatesList() {
    if (_isRoutineStartedAlready) co_return;
    _isCandidatesChanged = false;
    _isRoutineStartedAlready = true;
    if (_scrollRect) _scrollRect->SetVerticalNormalizedPosition(0);
    ClearCurrentCandidatesList();
    int added = 0;
    for (std::size_t i = 0; i < _candidatesListInternal.size() && !_isCandidatesChanged; ++i) {
        TextButton* button = Pool().ObtainInstance();
        if (button != nullptr) {
            button->SetListenerAndText(this, _candidatesListInternal[i]);
            _currentActiveItems.emplace_back(button);
            ++added;
        }
        if (added >= MAX_BUTTONS) break;
        if (i % ENTRIES_PER_FRAME == 0) co_await engine::NextFrame();
    }
    _isRoutineStartedAlready = false;
}

}  // namespace corvalin

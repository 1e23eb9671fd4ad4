/*
 * Turns the provider's latest list into pooled buttons over several frames.
 * SetTextCandidatesList() stores the list and raises _isCandidatesChanged; Update() sees the flag
 * and starts the routine, and _isRoutineStartedAlready keeps a second one from running beside it.
 * A click goes to the provider, whose next list comes back the same way.
 */
#include "ui/text/pinyin/CandidateMenuPanel.h"

#include <optional>
#include <sstream>
#include <unordered_set>

#include "core/async/AppLog.h"
#include "engine/kernel/Resources.h"
#include "engine/text/Utf8.h"

namespace corvalin {

namespace {
constexpr const char* TAG = "CandidateMenuPanel";
constexpr const char* CHARACTERS_RESOURCE = "text/CjkCharacters";
}  // namespace

// One set per line of the resource; disjoint, so a character is looked up until the first hit.
struct CandidateMenuPanel::CharacterSets {
    std::unordered_set<char32_t> _cjkSet1, _cjkSet2, _cjkSet3;
    bool loaded = false;
};

const CandidateMenuPanel::CharacterSets& CandidateMenuPanel::Sets() {
    // The static is initialized once, so a missing resource is logged a single time and not looked
    // for again.
    static const CharacterSets sets = [] {
        CharacterSets made;
        std::optional<std::string> text = engine::Resources::LoadText(CHARACTERS_RESOURCE);
        if (!text) {
            AppLog::w(TAG, std::string("no ") + CHARACTERS_RESOURCE + " resource: every candidate is shown");
            return made;
        }
        std::istringstream lines(*text);
        std::unordered_set<char32_t>* targets[] = {&made._cjkSet1, &made._cjkSet2, &made._cjkSet3};
        std::string line;
        for (auto* target : targets) {
            // A resource with fewer than three lines leaves the remaining sets empty but still
            // counts as loaded, so filtering applies.
            if (!std::getline(lines, line)) break;
            for (char32_t c : engine::text::DecodeUtf8(line)) target->insert(c);
        }
        made.loaded = true;
        return made;
    }();
    return sets;
}

bool CandidateMenuPanel::IsAccepted(const std::string& candidate) {
    const CharacterSets& sets = Sets();
    if (!sets.loaded) return true;
    // One character outside the three sets rejects the whole candidate; an empty candidate passes.
    for (char32_t c : engine::text::DecodeUtf8(candidate)) {
        if (!sets._cjkSet1.contains(c) && !sets._cjkSet2.contains(c) && !sets._cjkSet3.contains(c)) return false;
    }
    return true;
}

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
        // The receiver is set before the request because a provider may answer at once, and a list
        // delivered without a receiver would be lost.
        provider->SetReceiver(this);
        provider->RequestCandidates();
    }
}

void CandidateMenuPanel::OnDisable() {
    ClearCurrentCandidatesList();
    if (AbstractCandidateProvider* provider = CandidateProvider()) provider->SetReceiver(nullptr);
    // Left true, the flag would keep Update() from starting another pass after the next
    // activation.
    _isRoutineStartedAlready = false;  // deactivation stopped the population
}

void CandidateMenuPanel::Update() {
    if (_isCandidatesChanged && !_isRoutineStartedAlready) StartRoutine(PopulateCandidatesList());
}

engine::Routine CandidateMenuPanel::PopulateCandidatesList() {
    if (_isRoutineStartedAlready) co_return;
    // Cleared before the loop, so that a list arriving during a wait raises it again. The loop
    // tests it on resuming, before it indexes the replaced list, and Update() then starts a new
    // pass.
    _isCandidatesChanged = false;
    _isRoutineStartedAlready = true;
    if (_scrollRect) _scrollRect->SetVerticalNormalizedPosition(0);
    ClearCurrentCandidatesList();
    int added = 0;
    for (std::size_t i = 0; i < _candidatesListInternal.size() && !_isCandidatesChanged; ++i) {
        if (i > 0 && !IsAccepted(_candidatesListInternal[i])) continue;  // a skipped entry never waits
        TextButton* button = Pool().ObtainInstance();
        if (button != nullptr) {
            button->SetListenerAndText(this, _candidatesListInternal[i]);
            _currentActiveItems.emplace_back(button);
            ++added;
        }
        // Counts buttons, not entries, so rejected candidates do not use up the limit.
        if (added >= MAX_BUTTONS) break;
        // If all entries are accepted, entry 0 appears in the first frame, entries 1 to 25 in the
        // next and 26 to 50 in the one after.
        if (i % ENTRIES_PER_FRAME == 0) co_await engine::NextFrame();
    }
    _isRoutineStartedAlready = false;
}

}  // namespace corvalin

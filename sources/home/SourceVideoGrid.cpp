/*
 * Turns a keyword change into a fresh list request. SetKeywordValue writes the observed keyword,
 * whose handler raises _shouldRequestFromServer and calls Reset; Completed lowers the flag once a
 * list has arrived. The keyword object is made on first use, by Show or by SetKeywordValue.
 */
#include "sources/home/SourceVideoGrid.h"

#include "engine/kernel/GameObject.h"

namespace corvalin {

SourceVideoGrid::SourceVideoGrid(const SceneValues& values) : SourceGridWindow(values), _search(values.search) {}

void SourceVideoGrid::InitIfNotAlready() {
    // Later calls stop here, so reopening the window keeps the keyword and its handler.
    if (_keyWordsFilter) return;
    engine::Ref<SourceVideoGrid> self(this);
    _keyWordsFilter = std::make_unique<ObservedObject<std::string>>("", [self](const std::string&) {
        if (!self) return;
        self->_shouldRequestFromServer = true;
        self->Reset();
    });
}

const std::string& SourceVideoGrid::keywordsFilter() const {
    static const std::string none;
    return _keyWordsFilter ? _keyWordsFilter->Value() : none;
}

void SourceVideoGrid::Reset() {
    // A just-shown or inactive window keeps its page; the flag raised by the handler stays up, so
    // the next load still asks the source.
    if (!_search.justShown() && gameObject()->activeInHierarchy()) ResetPageToZero();
}

void SourceVideoGrid::SetKeywordValue(const std::string& keyword) {
    InitIfNotAlready();
    _keyWordsFilter->SetValue(keyword);
}

void SourceVideoGrid::Show() {
    InitIfNotAlready();
    engine::Ref<SourceVideoGrid> self(this);
    _search.Show([self] {
        if (self) self->OpenInputPanel();
    });
}

void SourceVideoGrid::Hide() { _search.Hide(); }

void SourceVideoGrid::ClearKeywordIfJustShown() {
    if (!_search.justShown()) return;
    if (!keywordsFilter().empty()) {
        // The change handler asks for the list again; its Reset waits, as the window was just shown.
        SetKeywordValue("");
        // The keyword's handler does not touch the label or headers, so they are cleared
        // separately.
        _search.ShowKeyword("");
    }
    _search.ClearJustShown();
}

void SourceVideoGrid::Completed() {
    _shouldRequestFromServer = false;
    _search.ClearJustShown();
}

void SourceVideoGrid::OpenInputPanel() {
    if (!_textInput) return;
    engine::Ref<SourceVideoGrid> self(this);
    KeywordSearch::Ask(*_textInput, gameObject(), _search.LabelText(), [self](const std::string& keyword) {
        if (self) self->SetKeyword(keyword);
    });
}

void SourceVideoGrid::SetKeyword(const std::string& keyword) {
    // Showing the window runs its page load first, which takes up a pending just-shown.
    gameObject()->SetActive(true);
    SetKeywordValue(keyword);
    _search.ShowKeyword(keyword);
}

}  // namespace corvalin

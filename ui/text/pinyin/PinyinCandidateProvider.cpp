/*
 * Tracks which part of the field's text is still pinyin and requests candidates for it. Two
 * indices split the text: from _currentInputStart to _pinyinInputStart lies the history, from
 * there on the current input. Typing and choosing a candidate both adjust the indices, then place
 * the bar and request a new list, which reaches the receiver through PullCandidates().
 */
#include "ui/text/pinyin/PinyinCandidateProvider.h"

#include <algorithm>

#include "engine/text/Utf8.h"
#include "ui/text/pinyin/PinyinManager.h"

namespace corvalin {

namespace {
bool IsWhiteSpace(char32_t c) {
    return c == U' ' || c == U'\t' || c == U'\n' || c == U'\r' || c == U'\v' || c == U'\f' || c == U'\u00A0' ||
           c == U'\u3000' || (c >= U'\u2000' && c <= U'\u200A');
}
}  // namespace

// Decoding makes the indices count code points instead of bytes: "你好" has length 2, not 6.
std::u32string PinyinCandidateProvider::FieldText() const {
    return _keyboardStatus ? engine::text::DecodeUtf8(_keyboardStatus->Text()) : std::u32string();
}

// Indices are clamped to the text, so a start the text has shrunk under reads as empty.
std::string PinyinCandidateProvider::HistoryInput() const {
    const std::u32string text = FieldText();
    const int length = static_cast<int>(text.size());
    const int end = std::clamp(_pinyinInputStart, 0, length);
    int start = std::clamp(_currentInputStart, 0, end);
    // A long history loses its oldest characters. For "你好ma" with starts 0 and 2 the history is
    // "你好" and the current input "ma".
    start = std::max(start, end - MAX_HISTORY);
    return engine::text::EncodeUtf8(text.substr(start, end - start));
}

std::string PinyinCandidateProvider::CurrentInput() const {
    const std::u32string text = FieldText();
    // The clamp is required: substr() throws for a start beyond the end, while a start at the end
    // gives an empty string.
    const int start = std::clamp(_pinyinInputStart, 0, static_cast<int>(text.size()));
    return engine::text::EncodeUtf8(text.substr(start, MAX_CURRENT_INPUT));
}

void PinyinCandidateProvider::RequestCandidates() {
    const std::string current = CurrentInput();
    // These three inputs are answered from fixed lists, immediately and without the manager.
    if (current == ".") return PullCandidates(_dotCandidates);
    if (current == ",") return PullCandidates(_commaCandidates);
    if (current == "...") return PullCandidates(_ellipsisCandidates);
    PinyinManager* manager = PinyinManager::Instance();
    if (manager == nullptr) return;
    engine::Ref<PinyinCandidateProvider> self(this);
    manager->GetCandidates(HistoryInput(), current, [self](const std::vector<std::string>& list) {
        if (self) self->PullCandidates(list);
    });
}

void PinyinCandidateProvider::PullCandidates(const std::vector<std::string>& list) {
    if (Receiver != nullptr) Receiver->SetTextCandidatesList(list);
}

void PinyinCandidateProvider::ChooseCandidate(const std::string& contentString) {
    if (!_keyboardStatus) return;
    const std::u32string text = FieldText();
    const int length = static_cast<int>(text.size());
    const int caret = _keyboardStatus->CaretPosition();
    if (caret >= length) {
        _keyboardStatus->ReplaceAfterPosWithAWord(_pinyinInputStart, contentString);
        // The new end of the text becomes the start of the next input, so the chosen word now
        // belongs to the history.
        _pinyinInputStart = static_cast<int>(engine::text::Utf8Length(_keyboardStatus->Text()));
    } else {
        // A caret before the pinyin pulls both starts back to it, so the word is inserted there
        // and nothing is replaced.
        if (caret < _pinyinInputStart) _currentInputStart = _pinyinInputStart = caret;
        const std::u32string word = engine::text::DecodeUtf8(contentString);
        // Replaces the text between the pinyin start and the caret. In "你hao吗" with start 1 and
        // caret 4, choosing "好" gives "你好吗", and start and caret both become 2.
        std::u32string edited = text.substr(0, _pinyinInputStart);
        edited += word;
        edited += text.substr(caret);
        _keyboardStatus->SetText(engine::text::EncodeUtf8(edited));
        _pinyinInputStart += static_cast<int>(word.size());
        _keyboardStatus->SetCaretPosition(_pinyinInputStart);
    }
    UpdatePositioning();
    RequestCandidates();
}

void PinyinCandidateProvider::OnTextChanged() {
    const std::u32string text = FieldText();
    const int length = static_cast<int>(text.size());
    // With starts 2 and 4, shrinking to length 3 moves just the pinyin start to 3, while shrinking
    // to 1 moves both to 1.
    if (length < _currentInputStart) _currentInputStart = _pinyinInputStart = length;
    else if (length < _pinyinInputStart) _pinyinInputStart = length;
    // Trailing white space finishes the input: what is typed next starts without history.
    if (!text.empty() && IsWhiteSpace(text.back())) _currentInputStart = _pinyinInputStart = length;
    UpdatePositioning();
    RequestCandidates();
}

void PinyinCandidateProvider::UpdatePositioning() {
    if (HistoryInput().empty() && CurrentInput().empty()) {
        if (_canvasGroup) _canvasGroup->SetAlpha(0);
        if (_navigationButtonsContainer) _navigationButtonsContainer->SetActive(false);
        return;
    }
    if (_canvasGroup && _canvasGroup->alpha() < 0.1f) _canvasGroup->SetAlpha(1);
    if (_navigationButtonsContainer) _navigationButtonsContainer->SetActive(true);
    engine::ui::Text* label = TextTarget();
    // A start at the end of the label has no character to stand at, so the holder keeps its last
    // position.
    if (!_holderTransform || label == nullptr || _pinyinInputStart >= label->characterCount()) return;
    const engine::ui::CharacterCorners corners = label->GetCharacterCorners(_pinyinInputStart);
    // The y term equals the top plus half the character's height: top 2 and bottom 1 give 2.5.
    const engine::Vector3 local(corners.topLeft.x - 0.25f, 1.5f * corners.topLeft.y - 0.5f * corners.bottomLeft.y,
                                -0.025f);
    _holderTransform->SetPosition(label->transform()->TransformPoint(local));
}

void PinyinCandidateProvider::OnEnable() {
    const int length = static_cast<int>(FieldText().size());
    // Text already in the field counts as finished, so both inputs are empty and the bar starts
    // hidden.
    _currentInputStart = _pinyinInputStart = length;
    UpdatePositioning();
    if (_keyboardStatus && !_listening) {
        _textChanged = _keyboardStatus->OnTextChanged().Add([this] { OnTextChanged(); });
        _listening = true;
    }
}

void PinyinCandidateProvider::OnDisable() {
    // Removing the handler matters because it captures this; clearing _listening lets the next
    // OnEnable() subscribe again.
    if (_keyboardStatus && _listening) _keyboardStatus->OnTextChanged().Remove(_textChanged);
    _listening = false;
}

}  // namespace corvalin

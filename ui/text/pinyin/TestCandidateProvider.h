// A provider for trying the candidate bar without the decoder: it alternates between two fixed
// lists and appends a chosen word and a space straight to the label (no field event, caret left
// alone). Scene component, main thread only.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "ui/text/pinyin/AbstractCandidateProvider.h"

namespace corvalin {

class TestCandidateProvider : public AbstractCandidateProvider {
public:
    static const std::array<std::vector<std::string>, 2> Lists;

    TestCandidateProvider() = default;
    explicit TestCandidateProvider(TextFieldComponent* field) : AbstractCandidateProvider(field) {}
    TestCandidateProvider(const TestCandidateProvider& other) = default;

    void RequestCandidates() override {
        if (Receiver != nullptr) Receiver->SetTextCandidatesList(Lists[_listId]);
        _listId = (_listId + 1) % 2;
    }
    void ChooseCandidate(const std::string& content) override {
        if (engine::ui::Text* label = TextTarget()) label->SetText(label->text() + content + " ");
    }

private:
    int _listId = 0;
};

}  // namespace corvalin

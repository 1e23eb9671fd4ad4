/*
 * Runs pinyin lookup from keystroke to chosen word. Letters typed into a text field reach the
 * provider, which searches with the decoder and hands lists of candidates to its receiver;
 * choosing a candidate writes it back into the field. Decoder results need frames to arrive, so
 * the tests step frames by hand, while punctuation lists are there without any. Later tests put
 * the candidate bar over the same provider, or use the test provider in its place.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include <unistd.h>

#include "android/Device.h"
#include "android/pinyin/PinyinNativeLibWrapper.h"
#include "core/async/AsyncManager.h"
#include "engine/kernel/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "tests/support/EngineFixture.h"
#include "ui/text/TextFieldComponent.h"
#include "ui/text/pinyin/CandidateMenuPanel.h"
#include "ui/text/pinyin/PinyinCandidateProvider.h"
#include "ui/text/pinyin/PinyinManager.h"
#include "ui/text/pinyin/TestCandidateProvider.h"

using namespace corvalin;
using engine::GameObject;

namespace {

// Keeps the lists in order of arrival, so a test can count deliveries as well as read the latest
// one.
class Receiver : public ICandidateReceiver {
public:
    void SetTextCandidatesList(const std::vector<std::string>& list) override { lists.push_back(list); }
    std::vector<std::vector<std::string>> lists;
};

// A text field watched by the provider, over the real decoder opened from the activity.
class PinyinCandidatesTest : public corvalin::testing::EngineTest {
protected:
    // The asserts end the set-up early when no dictionary is installed or the decoder does not
    // open. GoogleTest then skips the test body but still runs TearDown.
    void SetUp() override {
        EngineTest::SetUp();
        ASSERT_FALSE(android_side::PinyinNativeLibWrapper::InstalledDictionaryPath().empty());
        // The process id keeps test processes running side by side out of each other's directory:
        // process 4210 uses pinyin-ui-test-4210.
        files = std::filesystem::temp_directory_path() / ("pinyin-ui-test-" + std::to_string(::getpid()));
        std::filesystem::create_directories(files);
        device.App().SetFilesDir(files.string());
        AsyncManager::Create();
        PinyinManager::Instance()->Init();
        ASSERT_TRUE(PinyinManager::Instance()->IsAvailable());
        GameObject* fieldObject = GameObject::Create<engine::RectTransform>("Field");
        auto* label = fieldObject->AddComponent<engine::ui::Text>();
        // No collider and no caret marker are given: these tests set the caret by index and do not
        // point at the field.
        field = fieldObject->AddComponent<TextFieldComponent>(nullptr, label, fieldObject->transform(), nullptr);
        provider = GameObject::Create("Candidates")->AddComponent<PinyinCandidateProvider>(field, nullptr, nullptr, nullptr);
        provider->SetReceiver(&receiver);
    }
    void TearDown() override {
        EngineTest::TearDown();  // destroys the manager, which closes the decoder
        std::filesystem::remove_all(files);
    }
    // Sends the characters one by one, as separate keystrokes, with no frame between them. Only
    // ASCII works here, because each byte is cast to a whole character and a multi-byte one would
    // be split.
    void Type(const std::string& letters) {
        for (char c : letters) field->Presenter().AddCharacter(static_cast<char32_t>(c));
    }
    // Frames until a list arrives (at most 20); the number of frames it took.
    int AwaitList() {
        // The count is taken on entry, so a list that came before the call does not end the wait.
        // Giving up returns -1, which fails the callers' check for more than 0.
        const std::size_t before = receiver.lists.size();
        for (int frame = 1; frame <= 20; ++frame) {
            Frames(1);
            if (receiver.lists.size() > before) return frame;
        }
        return -1;
    }

    android_side::Device device;
    std::filesystem::path files;
    TextFieldComponent* field = nullptr;
    PinyinCandidateProvider* provider = nullptr;
    // The provider is given this object's address. As a fixture member it outlives TearDown, so
    // the pointer holds while the scene is destroyed.
    Receiver receiver;
};

TEST_F(PinyinCandidatesTest, OneLetterSearchesNothingAndNihaoOffersNihaoThatReplacesExactlyThePinyin) {
    Type("n");
    ASSERT_GT(AwaitList(), 0);
    EXPECT_EQ(receiver.lists.back(), std::vector<std::string>{"n"});

    Type("ihao");  // each keystroke stops the search before it: one list for "nihao"
    // Cleared after the typing, so that whatever came during the keystrokes is not counted below.
    receiver.lists.clear();
    ASSERT_GT(AwaitList(), 0);
    // Three more frames give an overtaken search time to show itself: a late list for "niha" would
    // raise the count to 2.
    Frames(3);
    ASSERT_EQ(receiver.lists.size(), 1u);
    const auto& list = receiver.lists.back();
    // The typed text leads the list. The place of the word after it is up to the decoder, so it is
    // searched for instead of indexed.
    EXPECT_EQ(list.front(), "nihao");
    EXPECT_NE(std::find(list.begin(), list.end(), "你好"), list.end());

    provider->ChooseCandidate("你好");
    EXPECT_EQ(field->Text(), "你好");
    EXPECT_EQ(provider->HistoryInput(), "你好");
    EXPECT_EQ(provider->CurrentInput(), "");
}

TEST_F(PinyinCandidatesTest, PunctuationGivesItsListsAtOnce) {
    struct Case {
        std::string typed;
        std::vector<std::string> list;
    };
    const std::vector<Case> cases = {{".", {".", "。"}}, {",", {",", "、"}}, {"...", {"...", "……", "…"}}};
    // No frame runs in this loop, so the list has to be delivered during the keystroke itself.
    // "..." is three keystrokes, and the last list received is the one for all three. Without
    // Clear, the comma would be typed behind the full stop of the case before.
    for (const Case& c : cases) {
        field->Clear();
        Type(c.typed);
        EXPECT_EQ(receiver.lists.back(), c.list) << c.typed;
    }
}

TEST_F(PinyinCandidatesTest, LongListsArriveAcrossFramesInBatches) {
    Type("ji");
    const int frames = AwaitList();
    ASSERT_GT(frames, 0);
    const std::size_t size = receiver.lists.back().size();
    // More than 100 candidates behind the typed text, so at least two batches are needed and a
    // delivery in one go cannot pass.
    ASSERT_GT(size, 101u);
    // One batch of 100 per frame, then a frame after the reset.
    EXPECT_EQ(frames, static_cast<int>((size - 1 + 99) / 100) + 1);
}

TEST_F(PinyinCandidatesTest, ACandidateChosenWithTheCaretInsideKeepsTheRest) {
    Type("nihao");
    field->SetText("nihao!");
    // Position 5 is right behind the pinyin and in front of "!", so the five letters before the
    // caret are what gets replaced.
    field->SetCaretPosition(5);
    provider->ChooseCandidate("你好");
    EXPECT_EQ(field->Text(), "你好!");
    // The caret counts characters, not bytes: it is 2 after a word that takes 6 bytes in UTF-8.
    EXPECT_EQ(field->CaretPosition(), 2);

    field->SetCaretPosition(0);  // caret before the pending pinyin: nothing typed is deleted
    provider->ChooseCandidate("我");
    EXPECT_EQ(field->Text(), "我你好!");
}

// The bar over the same provider: over 100 candidates give exactly 100 buttons, made across frames,
// and a clicked button chooses its word.
TEST_F(PinyinCandidatesTest, TheBarShowsAtMostOneHundredButtonsBuiltAcrossFrames) {
    GameObject* buttonObject = GameObject::Create("Candidate");
    auto* buttonTemplate = buttonObject->AddComponent<TextButton>();
    GameObject::Create("Label", buttonObject->transform())->AddComponent<engine::ui::Text>();
    // The template is switched off so that it does not stand in the scene as a button of its own.
    buttonObject->SetActive(false);
    GameObject* content = GameObject::Create("Content");
    auto* bar = GameObject::Create("Bar")->AddComponent<CandidateMenuPanel>(buttonTemplate, content, provider, nullptr);
    Type("ji");
    std::vector<std::size_t> shown;
    // Twelve frames have to cover the search, the batches of the list and the making of the
    // buttons. The count is noted after each one to show how the bar fills.
    for (int frame = 0; frame < 12; ++frame) {
        Frames(1);
        shown.push_back(bar->CurrentActiveItems().size());
    }
    EXPECT_EQ(shown.back(), static_cast<std::size_t>(CandidateMenuPanel::MAX_BUTTONS));
    // 25 entries a frame; an entry skipped by the character filter never waits, so a frame may make
    // more buttons than that, but never all of them.
    EXPECT_NE(std::find_if(shown.begin(), shown.end(), [](std::size_t n) { return n > 0 && n < 100; }), shown.end())
        << ::testing::PrintToString(shown);
    EXPECT_LE(*std::find_if(shown.begin(), shown.end(), [](std::size_t n) { return n > 0; }), 26u)
        << "the first frame of buttons: at most the typed text and the next 25 entries";
    EXPECT_EQ(bar->CurrentActiveItems().front()->LabelText()->text(), "ji");
    // Entry 0 is the typed text, so entry 1 is the first real candidate. Its word is copied before
    // the click, since the click changes the field and the bar may change with it.
    const std::string word = bar->CurrentActiveItems()[1]->LabelText()->text();
    bar->CurrentActiveItems()[1]->TextButtonClicked();
    EXPECT_EQ(field->Text(), word);
}

// Only simplified Chinese and the lists' punctuation pass the bar's filter; the first entry, the
// typed text, always shows.
TEST_F(PinyinCandidatesTest, TheBarSkipsCandidatesWithCharactersOutsideItsSets) {
    GameObject* buttonObject = GameObject::Create("Candidate");
    auto* buttonTemplate = buttonObject->AddComponent<TextButton>();
    GameObject::Create("Label", buttonObject->transform())->AddComponent<engine::ui::Text>();
    buttonObject->SetActive(false);
    auto* bar = GameObject::Create("Bar")->AddComponent<CandidateMenuPanel>(buttonTemplate, GameObject::Create("Content"),
                                                                          provider, nullptr);
    Frames(2);  // the bar's own first request settles
    // Given straight to the bar, past the provider. Of eight entries six remain: "們好" falls to its
    // traditional character and "ni hao" to its Latin letters, while "們" stays only because it is
    // first.
    bar->SetTextCandidatesList({"們", "你好", "們好", "ni hao", "……", "。", "、", "..."});
    Frames(3);
    std::vector<std::string> shown;
    for (const auto& button : bar->CurrentActiveItems()) shown.push_back(button->LabelText()->text());
    EXPECT_EQ(shown, (std::vector<std::string>{"們", "你好", "……", "。", "、", "..."}));
    // The check sees one string and not its place in the list, so the typed text would fail it;
    // the exception for the first entry lies outside it.
    EXPECT_FALSE(CandidateMenuPanel::IsAccepted("nihao"));
    EXPECT_TRUE(CandidateMenuPanel::IsAccepted("齄"));  // the last character of the second set
}

TEST_F(PinyinCandidatesTest, TheTestProviderAlternatesItsListsAndWritesStraightToTheLabel) {
    auto* test = GameObject::Create("Test")->AddComponent<TestCandidateProvider>(field);
    test->SetReceiver(&receiver);
    // Each request answers during the call, with no frame needed. The third one shows the
    // alternation returning to the first list.
    test->RequestCandidates();
    test->RequestCandidates();
    test->RequestCandidates();
    ASSERT_EQ(receiver.lists.size(), 3u);
    EXPECT_EQ(receiver.lists[0], TestCandidateProvider::Lists[0]);
    EXPECT_EQ(receiver.lists[1], TestCandidateProvider::Lists[1]);
    EXPECT_EQ(receiver.lists[2], TestCandidateProvider::Lists[0]);
    int changes = 0;
    field->OnTextChanged().Add([&] { ++changes; });
    test->ChooseCandidate("你好");
    EXPECT_EQ(field->Text(), "你好 ");
    // The word and its trailing space can be read from the field, yet no change was raised, so
    // listeners to the field do not learn of this write.
    EXPECT_EQ(changes, 0);
}

}  // namespace

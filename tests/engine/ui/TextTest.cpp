#include "engine/ui/Text.h"

#include "engine/kernel/Exceptions.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/VerticalLayoutGroup.h"
#include "tests/engine/ui/UiTestSupport.h"

namespace engine::ui::testing {
namespace {

const char* const COMMENT =
    "What a view from up here! I could watch the waves all day, and the birds too, if they stayed.";

class TextTest : public corvalin::testing::EngineTest {
protected:
    Text* Label(const std::string& text, Vector2 size, float fontSize = 1) {
        RectTransform* rect = MakeRect("label", nullptr, size);
        auto* label = rect->gameObject()->AddComponent<Text>();
        label->SetFontSize(fontSize);
        label->SetText(text);
        return label;
    }
};

TEST_F(TextTest, LabelWrapsToItsRectangleAndFollowsItsSize) {
    Text* label = Label(COMMENT, {12, 3});
    const float lineHeight = label->font()->lineHeight();
    const std::size_t lines = label->textInfo().lines.size();
    EXPECT_GT(lines, 3u);
    EXPECT_NEAR(label->preferredHeight(), lines * lineHeight, 1e-4f);
    EXPECT_GT(label->preferredWidth(), 12 * 3);  // the whole text on one line
    EXPECT_EQ(label->characterCount(), static_cast<int>(std::string(COMMENT).size()));

    // A wider rectangle: fewer lines, without touching the text.
    auto* rect = static_cast<RectTransform*>(label->transform());
    rect->SetSizeWithCurrentAnchors(RectTransform::Axis::Horizontal, 24);
    EXPECT_LT(label->textInfo().lines.size(), lines);

    // Positions are in the label's local space: the rectangle runs from -12 to 12 around the pivot.
    EXPECT_NEAR(label->GetCharacterCorners(0).topLeft.y, 1.5f, 1e-4f);
    EXPECT_NEAR(label->textInfo().characters[0].origin, -12, 1e-4f);
}

TEST_F(TextTest, PagesAndCharacterCornersOfAWrappedParagraph) {
    Text* label = Label(COMMENT, {12, 2.5f});
    label->SetOverflowMode(TextOverflowMode::Page);
    const int lines = static_cast<int>(label->textInfo().lines.size());
    EXPECT_EQ(label->pageCount(), (lines + 1) / 2);  // two lines fit a page
    EXPECT_EQ(label->displayedPage(), 1);

    label->SetPageToDisplay(2);
    EXPECT_EQ(label->displayedPage(), 2);
    const text::TextInfo& info = label->textInfo();
    const int firstOnPage2 = info.lines[2].firstCharacter;
    EXPECT_TRUE(info.characters[static_cast<std::size_t>(firstOnPage2)].isVisible);
    EXPECT_FALSE(info.characters[0].isVisible);
    // The page's first line is where the first page's was.
    EXPECT_NEAR(label->GetCharacterCorners(firstOnPage2).topLeft.y, label->GetCharacterCorners(0).topLeft.y, 1e-4f);

    label->SetPageToDisplay(99);
    EXPECT_EQ(label->pageToDisplay(), 99);
    EXPECT_EQ(label->displayedPage(), label->pageCount());

    // Within a word the corners run left to right; each box has its ink between left and right.
    float lastRight = -100;
    for (int i = 0; i < 4; ++i) {  // "What"
        const CharacterCorners c = label->GetCharacterCorners(i);
        EXPECT_LT(c.bottomLeft.x, c.bottomRight.x);
        EXPECT_EQ(c.topLeft.x, c.bottomLeft.x);
        EXPECT_GT(c.topLeft.y, c.bottomLeft.y);
        EXPECT_GT(c.bottomRight.x, lastRight);
        lastRight = c.bottomRight.x;
    }
    EXPECT_THROW(label->GetCharacterCorners(label->characterCount()), ArgumentOutOfRangeException);
    EXPECT_THROW(label->GetCharacterCorners(-1), ArgumentOutOfRangeException);

    // A longer text needs more pages.
    const int pages = label->pageCount();
    label->SetText(std::string(COMMENT) + " " + COMMENT);
    EXPECT_GT(label->pageCount(), pages);
}

TEST_F(TextTest, TextIsShownAsItStandsAndChangesAreAnnounced) {
    Text* label = Label("", {50, 5});
    int changes = 0;
    label->textChanged().Add([&] { ++changes; });
    label->SetText("<b>Ann</b> & {0}");
    label->SetText("<b>Ann</b> & {0}");
    EXPECT_EQ(changes, 1);
    // Markup is not interpreted: every character is laid out, tags included.
    EXPECT_EQ(label->characterCount(), 16);
    EXPECT_EQ(label->textInfo().characters[0].character, U'<');

    // The box of the shown text; its right edge is where a caret at the end goes.
    const TextBounds bounds = label->textBounds();
    EXPECT_NEAR(bounds.center.x + bounds.size.x / 2, label->textInfo().characters.back().xAdvance, 1e-4f);

    // A copy (Instantiate) keeps the text but not the listeners.
    GameObject* copy = GameObject::Instantiate(label->gameObject());
    auto* copied = copy->GetComponent<Text>();
    EXPECT_EQ(copied->text(), label->text());
    copied->SetText("other");
    EXPECT_EQ(changes, 1);
}

TEST_F(TextTest, LabelsSizeTheLayoutAroundThem) {
    RectTransform* list = MakeRect("list", nullptr, {10, 10});
    auto* column = list->gameObject()->AddComponent<VerticalLayoutGroup>();
    column->SetChildForceExpandHeight(false);
    list->gameObject()->AddComponent<ContentSizeFitter>()->SetVerticalFit(ContentSizeFitter::FitMode::PreferredSize);
    RectTransform* rect = MakeRect("row", list, {10, 1});
    auto* label = rect->gameObject()->AddComponent<Text>();
    label->SetFontSize(1);
    label->SetText("short");
    Frames(1);
    const float lineHeight = label->font()->lineHeight();
    EXPECT_NEAR(list->rect().height, lineHeight, 1e-4f);
    EXPECT_NEAR(rect->rect().height, lineHeight, 1e-4f);

    label->SetText(COMMENT);
    Frames(1);
    EXPECT_GT(list->rect().height, 3 * lineHeight);
    EXPECT_NEAR(rect->rect().height, label->preferredHeight(), 1e-4f);
    EXPECT_EQ(label->textInfo().lines.size() * lineHeight, label->preferredHeight());
}

TEST_F(TextTest, ChineseLabelsAreMeasuredAndALabelWithoutRectangleStaysOnOneLine) {
    Text* label = Label("\u4F60\u597D", {50, 5}, 2);
    EXPECT_NEAR(label->preferredWidth(), 4, 1e-4f);
    EXPECT_GT(label->GetCharacterCorners(1).bottomRight.x - label->GetCharacterCorners(1).bottomLeft.x, 1);

    GameObject* plain = GameObject::Create("loading");
    auto* loose = plain->AddComponent<Text>();
    loose->SetFontSize(1);
    loose->SetText(COMMENT);
    EXPECT_EQ(loose->textInfo().lines.size(), 1u);
    EXPECT_EQ(loose->textInfo().characters[0].origin, 0);
}

}  // namespace
}  // namespace engine::ui::testing

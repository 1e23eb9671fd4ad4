/*
 * Two paging widgets are tested: an indicator with dots, arrows and a page event, and a list that
 * shows one page of its elements at a time. The fixtures turn visible state into short strings and
 * index lists, so that a whole row of dots or elements is compared at once. The indicator keeps
 * its dot and its page as separate positions, and many checks here are about where the two part.
 * Page numbers start at 0 in both widgets.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/kernel/Exceptions.h"
#include "engine/kernel/GameObject.h"
#include "engine/ui/Image.h"
#include "tests/support/EngineFixture.h"
#include "ui/widgets/VRListPage.h"
#include "ui/widgets/VRPages.h"

using namespace corvalin;
using engine::GameObject;

namespace {

// The two colours must differ, because Dots tells the active dot from the others by colour alone.
const engine::Color ACTIVE = engine::Color::green();
const engine::Color INACTIVE = engine::Color::gray();

// The buttons and dot images belong to the indicator made last, whereas events gathers from every
// indicator made in a test until it is cleared.
class PagesTest : public corvalin::testing::EngineTest {
protected:
    // A page indicator with `dots` dots and both arrows; `pages` set before it is first enabled.
    VRPages* MakePages(int dots, int pages) {
        VRPages::SceneValues values;
        for (int i = 0; i < dots; ++i) {
            GameObject* dot = GameObject::Create("dot" + std::to_string(i));
            values.dotImages.push_back(dot->AddComponent<engine::ui::Image>());
        }
        values.activeColor = ACTIVE;
        values.inactiveColor = INACTIVE;
        values.leftButton = left = GameObject::Create("left")->AddComponent<VRButton>();
        values.rightButton = right = GameObject::Create("right")->AddComponent<VRButton>();
        dotImages = values.dotImages;
        GameObject* object = GameObject::Create("pages");
        // Inactive while it is set up, so that the page count and the listener are in place when
        // activation raises the first page event. On an active object that event would come before
        // anyone listens.
        object->SetActive(false);
        VRPages* made = object->AddComponent<VRPages>(values);
        made->SetTotalPages(pages);
        made->OnPageChanged.AddListener([this](int page) { events.push_back(page); });
        object->SetActive(true);
        return made;
    }
    // "-" for a hidden dot, "o" for an inactive one, "*" for the active one.
    std::string Dots() const {
        std::string row;
        for (engine::ui::Image* dot : dotImages) {
            if (!dot->gameObject()->activeSelf()) {
                row += '-';
            } else {
                row += dot->color() == ACTIVE ? '*' : 'o';
            }
        }
        return row;
    }
    // A hidden arrow becomes a space, so the result is two characters long and the position tells
    // left from right.
    std::string Arrows() const {
        return std::string(left->gameObject()->activeSelf() ? "<" : " ") +
               (right->gameObject()->activeSelf() ? ">" : " ");
    }

    std::vector<engine::ui::Image*> dotImages;
    VRButton* left = nullptr;
    VRButton* right = nullptr;
    std::vector<int> events;
};

// What an indicator with three dots shows when it is enabled with 0, 1 or many pages.
TEST_F(PagesTest, TheDotsTheArrowsAndThePageEventOverNoneOneAndManyPages) {
    struct Case {
        int pages;
        std::string dots;
        std::string arrows;
        int firstEvent;
    };
    // Dots beyond the page count are hidden, and ten pages still get just three dots. The first
    // event carries page 0, or -1 when there are no pages. The left arrow is hidden in each row
    // because the indicator opens on its first page.
    const std::vector<Case> cases = {
        {0, "---", "  ", -1},
        {1, "*--", "  ", 0},
        {2, "*o-", " >", 0},
        {10, "*oo", " >", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pages);
        // Removes the event of the previous case's indicator, so the comparison below also proves
        // that enabling raises exactly one.
        events.clear();
        MakePages(3, c.pages);
        EXPECT_EQ(Dots(), c.dots);
        EXPECT_EQ(Arrows(), c.arrows);
        EXPECT_EQ(events, (std::vector<int>{c.firstEvent}));
    }
}

TEST_F(PagesTest, WithMorePagesThanDotsTheDotStopsAtTheLastDotWhileThePagesGoOn) {
    VRPages* pages = MakePages(3, 10);
    events.clear();
    // The dot goes 0, 1, 2 and stays at the last one, while the page goes on to 5.
    for (int i = 0; i < 5; ++i) pages->NextPage();
    EXPECT_EQ(pages->ActiveDotId(), 2);
    EXPECT_EQ(pages->ActivePageId(), 5);
    EXPECT_EQ(Dots(), "oo*");
    EXPECT_EQ(Arrows(), "<>");
    // Dot and page each go back by one, to 1 and 4. The dot is not worked out from the page
    // number.
    pages->PrevPage();
    EXPECT_EQ(pages->ActiveDotId(), 1);
    EXPECT_EQ(pages->ActivePageId(), 4);
    EXPECT_EQ(events, (std::vector<int>{1, 2, 3, 4, 5, 4}));

    // From page 4 the fifth call reaches page 9, the last; the other four have no effect.
    for (int i = 0; i < 9; ++i) pages->NextPage();
    EXPECT_EQ(pages->ActivePageId(), 9);
    EXPECT_EQ(Arrows(), "< ");
    EXPECT_EQ(events.back(), 9);
}

TEST_F(PagesTest, ToBeginningRaisesThePageEventExactlyOnce) {
    VRPages* pages = MakePages(3, 10);
    // Moves only the dot. Going to the beginning must then raise its event although the page is
    // already 0.
    pages->SetActiveDotId(2);  // on page 0
    events.clear();
    pages->ToBeginning();
    EXPECT_EQ(events, (std::vector<int>{0}));
    EXPECT_EQ(Dots(), "*oo");

    pages->NextPage();
    pages->NextPage();
    events.clear();
    // The same single event is expected when the page does change, here from 2 to 0.
    pages->ToBeginning();
    EXPECT_EQ(events, (std::vector<int>{0}));
    EXPECT_EQ(pages->ActivePageId(), 0);
    EXPECT_EQ(Arrows(), "<>");  // the arrows are not refreshed
}

TEST_F(PagesTest, ANewPageCountShowsTheArrowsAtOnceAndTheDotsInTheNextFrame) {
    VRPages* pages = MakePages(5, 1);
    EXPECT_EQ(Dots(), "*----");
    pages->SetTotalPages(4);
    EXPECT_EQ(Arrows(), " >");
    EXPECT_EQ(Dots(), "*----");
    // One frame redraws the dots: four pages on five dots leave the last one hidden.
    Frames(1);
    EXPECT_EQ(Dots(), "*ooo-");
}

TEST_F(PagesTest, ThePageIsKeptAcrossDisableAndEnableButTheDotGoesBackToTheFirst) {
    VRPages* pages = MakePages(3, 10);
    pages->NextPage();
    pages->NextPage();
    events.clear();
    pages->gameObject()->SetActive(false);
    pages->gameObject()->SetActive(true);
    EXPECT_EQ(pages->ActivePageId(), 2);
    EXPECT_EQ(Dots(), "*oo");
    // Enabling announces the kept page 2, although the dot has gone back to the first.
    EXPECT_EQ(events, (std::vector<int>{2}));
    pages->ResetPageAndDotSilently();
    EXPECT_EQ(pages->ActivePageId(), 0);
    // Still the one event from enabling, so the reset has raised none.
    EXPECT_EQ(events, (std::vector<int>{2}));
}

class ListPageTest : public corvalin::testing::EngineTest {
protected:
    VRListPage* MakeListPage(bool withContent = true) {
        left = GameObject::Create("left")->AddComponent<VRButton>();
        right = GameObject::Create("right")->AddComponent<VRButton>();
        content = withContent ? GameObject::Create("content")->transform() : nullptr;
        return GameObject::Create("list")->AddComponent<VRListPage>(left, right, content);
    }
    // The list is held through a shared pointer, so the caller and the list page work on the same
    // vector and a change by one is seen by the other.
    std::shared_ptr<VRListPage::Elements> MakeElements(int count) {
        auto elements = std::make_shared<VRListPage::Elements>();
        for (int i = 0; i < count; ++i) elements->emplace_back(GameObject::Create("item" + std::to_string(i)));
        return elements;
    }
    static std::vector<int> Shown(const VRListPage::Elements& elements) {
        std::vector<int> shown;
        for (std::size_t i = 0; i < elements.size(); ++i) {
            if (elements[i]->activeSelf()) shown.push_back(static_cast<int>(i));
        }
        return shown;
    }
    std::string Arrows() const {
        return std::string(left->gameObject()->activeSelf() ? "<" : " ") +
               (right->gameObject()->activeSelf() ? ">" : " ");
    }

    VRButton* left = nullptr;
    VRButton* right = nullptr;
    engine::Transform* content = nullptr;
};

TEST_F(ListPageTest, SeventeenElementsAtEightPerPageMakeThreePagesPagedByTheArrows) {
    VRListPage* list = MakeListPage();
    auto elements = MakeElements(17);
    list->SetElements(elements, 8);
    // Two full pages of 8 and one page for the remaining element: 17 = 8 + 8 + 1.
    EXPECT_EQ(list->maxPages(), 3);
    EXPECT_EQ((*elements)[16]->transform()->parent(), content);
    EXPECT_EQ(Shown(*elements), (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7}));
    EXPECT_EQ(Arrows(), " >");

    right->Click();
    right->Click();
    // Page 2 starts at index 2 * 8 = 16, which is also the last element.
    EXPECT_EQ(Shown(*elements), (std::vector<int>{16}));
    EXPECT_EQ(Arrows(), "< ");
    list->NextPage();  // the last page: nothing changes
    EXPECT_EQ(list->currentPage(), 2);
    left->Click();
    EXPECT_EQ(Shown(*elements), (std::vector<int>{8, 9, 10, 11, 12, 13, 14, 15}));
    EXPECT_EQ(Arrows(), "<>");
}

TEST_F(ListPageTest, APageSizeOfZeroPutsAllOnOnePageAndHidesBothArrows) {
    VRListPage* list = MakeListPage();
    auto elements = MakeElements(5);
    // Zero means no paging here, not an empty page or a division by zero: the five elements share
    // one page.
    list->SetElements(elements, 0);
    EXPECT_EQ(list->maxPages(), 1);
    EXPECT_EQ(Shown(*elements), (std::vector<int>{0, 1, 2, 3, 4}));
    EXPECT_EQ(Arrows(), "  ");
}

TEST_F(ListPageTest, WithoutContentTheElementsVisibilityIsLeftAloneUntilAPageChangeAndClearEmptiesTheSharedList) {
    VRListPage* list = MakeListPage(false);
    auto elements = MakeElements(10);
    list->SetElements(elements, 4);
    // With no content to put them under, the elements all stay active, although a page holds only
    // 4.
    EXPECT_EQ(Shown(*elements).size(), 10u);
    // The page change applies visibility for the first time: page 1 covers indexes 4 to 7 and the
    // rest are hidden.
    list->NextPage();
    EXPECT_EQ(Shown(*elements), (std::vector<int>{4, 5, 6, 7}));

    list->Clear();
    EXPECT_TRUE(elements->empty());  // the caller's list itself
    // An empty list still counts as one page, so page 0 remains a valid current page.
    EXPECT_EQ(list->maxPages(), 1);
    EXPECT_EQ(list->currentPage(), 0);
}

TEST_F(ListPageTest, AListPageWithoutArrowsIsASceneError) {
    // Adding the component without buttons succeeds; the exception comes only when elements are
    // set.
    auto* list = GameObject::Create("list")->AddComponent<VRListPage>();
    EXPECT_THROW(list->SetElements(MakeElements(3), 2), engine::NullReferenceException);
}

}  // namespace

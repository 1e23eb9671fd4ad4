/*
 * Drives comment markers through simulated gaze, button clicks and frame ticks, and checks their
 * text, placement and popup state. The fixture supplies the text format, the navigation and a
 * holder object; each marker is built under that holder and bound to a point and comments parsed
 * from JSON. Gaze changes are followed by Frames before the flags are read, while the expand click
 * is checked at once. Closing takes time, so several tests act in the middle of the fade-out.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "core/async/AsyncManager.h"
#include "core/di/Container.h"
#include "engine/kernel/GameObject.h"
#include "gallery/vimbla/CommentInfo.h"
#include "gallery/vimbla/CommentPoint.h"
#include "gallery/vimbla/PortInfo.h"
#include "gallery/vimbla/VimblaComments.h"
#include "tests/support/EngineFixture.h"
#include "ui/l10n/LocalisationProvider.h"
#include "ui/navigation/Navigation.h"
#include "ui/scenes/WindowRoot.h"

using namespace corvalin;

namespace {

class CommentPointTest : public corvalin::testing::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        AsyncManager::Create();
        engine::GameObject::Create("Localisation")
            ->AddComponent<LocalisationProvider>(
                std::make_shared<LocalisationTable>(*LocalisationTable::FromJson(
                    R"({"cultures":[{"key":"en","values":{"total_comments_format":"{0} comments"}}]})")),
                "en", "en");
        navigation = std::make_shared<Navigation>();
        // The expand test reads the comments window from this same instance, so it must be the one
        // found through the container.
        Container::RegisterInstance<Navigation>(navigation);
        navigation->Init(BuildWindowRoot());
        holder = engine::GameObject::Create("Points");
    }
    void TearDown() override {
        // Dropped before the base tear-down, so the fixture's own reference cannot keep the
        // navigation alive beyond the engine.
        navigation.reset();
        EngineTest::TearDown();
    }

    // A pair whose point stands at `position` with `comments` comments and a `total` of 99.
    static PointComments Pair(const std::string& id, const std::string& position, int comments) {
        // `id` lands inside quotes but `position` is pasted as raw JSON, so it has to be array
        // text such as [1, 0, 0]. The total of 99 differs from the comment counts used, which
        // reveals which number is displayed.
        auto port = PortInfo::Parse(R"({"_id": "p", "slides": [{"_id": "s", "points": {"comments": [{"_id": ")" +
                                    id + R"(", "position": )" + position + R"(, "total": 99}]}}]})");
        std::string body = "[";
        // A comma precedes each item but the first: 2 gives c0 and c1, and 0 leaves an empty
        // array.
        for (int i = 0; i < comments; ++i) body += std::string(i ? "," : "") + R"({"_id": "c)" + std::to_string(i) + R"("})";
        return {port->Slides()->front()->Points()->Comments()->front(), CommentInfo::ParseItems(body + "]")};
    }
    CommentPoint* Marker(const std::string& id, const std::string& position = "[1, 0, 0]", int comments = 3) {
        CommentPoint* marker = CommentPoint::Build(holder->transform());
        marker->Bind(nullptr, Pair(id, position, comments));
        return marker;
    }

    std::shared_ptr<Navigation> navigation;
    engine::GameObject* holder = nullptr;
};

TEST_F(CommentPointTest, BindPlacesTheMarkerAlongItsPointAndCountsTheCommentsReceived) {
    CommentPoint* marker = Marker("a", "[1, 0, 0]", 3);
    EXPECT_EQ(marker->countText()->text(), "3 comments");  // not the point's total of 99
    // The unit direction is scaled by 100, and the marker's forward axis keeps pointing away from
    // the origin.
    EXPECT_EQ(marker->transform()->localPosition(), engine::Vector3(100, 0, 0));
    EXPECT_EQ(marker->transform()->forward(), engine::Vector3(1, 0, 0));
    EXPECT_FALSE(marker->popup()->gameObject()->activeSelf());
    marker->Unbind();
    EXPECT_EQ(marker->countText()->text(), "");
}

TEST_F(CommentPointTest, OnlyOneMarkerHoldsItsPopupAndTheGazeMayMoveOntoThePopup) {
    CommentPoint* a = Marker("a");
    CommentPoint* b = Marker("b", "[0, 0, 1]");
    a->focusable()->FocusIn();
    Frames(2);
    EXPECT_TRUE(a->isShown());
    EXPECT_TRUE(a->popup()->gameObject()->activeSelf());

    // Gaze from the marker onto its open popup: it stays open.
    a->focusable()->FocusOut();
    a->popupFocusable()->FocusIn();
    // Twice the 60 frames that suffice for a fade-out elsewhere, so a popup that had begun to
    // close would be gone by now.
    Frames(120);
    EXPECT_TRUE(a->isShown());
    EXPECT_FALSE(a->closedByFocusLost());
    EXPECT_TRUE(a->popup()->gameObject()->activeSelf());

    // Straight onto B: B opens, A closes although its popup still has the gaze.
    b->focusable()->FocusIn();
    Frames(2);
    EXPECT_TRUE(b->isShown());
    EXPECT_TRUE(a->closedByFocusLost());
    // A closing marker reports no focus, although its popup has not yet received FocusOut.
    EXPECT_FALSE(a->IsFocused());
    // While A fades out it does not reopen, even with the gaze back on it.
    b->focusable()->FocusOut();
    a->popupFocusable()->FocusOut();
    a->focusable()->FocusIn();
    // Two frames end well before the fade does, so the closing flag must still be set.
    Frames(2);
    EXPECT_TRUE(a->closedByFocusLost());
    Frames(60);  // the fade-out (0.25 s) has ended: both flags cleared, and A's gaze opens it anew
    EXPECT_FALSE(a->closedByFocusLost());
    Frames(2);
    EXPECT_TRUE(a->isShown());
    EXPECT_FALSE(a->closedByFocusLost());
}

TEST_F(CommentPointTest, ExpandOpensTheCommentsWindowAndClosesThePopup) {
    CommentPoint* marker = Marker("a", "[0, 1, 0]", 4);
    marker->focusable()->FocusIn();
    Frames(2);
    marker->expandButton()->OnButtonClick.Invoke();
    EXPECT_TRUE(marker->closedByFocusLost());
    // Asserted rather than expected, because the next line dereferences the window.
    ASSERT_TRUE(navigation->VimblaCommentsWindowField);
    EXPECT_EQ(navigation->VimblaCommentsWindowField->comments().size(), 4u);
    EXPECT_FALSE(marker->IsFocused());  // closing even while the gaze is still on the marker
    // Without this the marker would open again after the fade, as A does in the test above.
    marker->focusable()->FocusOut();    // the comments window opens where the user looks
    Frames(60);
    EXPECT_FALSE(marker->popup()->gameObject()->activeSelf());
    EXPECT_FALSE(marker->isShown());
}

TEST_F(CommentPointTest, AMarkerRecycledWhileClosingClearsItsFlagsWhenTheFadeEnds) {
    CommentPoint* marker = Marker("a");
    marker->focusable()->FocusIn();
    Frames(2);
    marker->focusable()->FocusOut();
    // One frame lets the closing begin but not finish, so Unbind and Bind both happen during the
    // fade.
    Frames(1);
    marker->Unbind();
    marker->Bind(nullptr, Pair("b", "[0, 0, 1]", 1));
    Frames(60);
    EXPECT_FALSE(marker->isShown());
    EXPECT_FALSE(marker->closedByFocusLost());
    // The format has no singular form, and the text must come from the second binding, not from
    // the three comments of the first.
    EXPECT_EQ(marker->countText()->text(), "1 comments");
}

}  // namespace

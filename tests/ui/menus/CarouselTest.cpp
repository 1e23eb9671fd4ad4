/*
 * Exercises a scrolling carousel that shows many elements through a few reused views, first as the
 * bare menu and then inside a panel that loads its elements through a promise. The menu moves its
 * current position towards a target, asks an adapter to bind and unbind views as whole indexes are
 * crossed, and hands each view's offset to an animator. The tests read that traffic from a
 * recorded log and from the slots. Objects are built inactive and wired before activation, because
 * enabling is what starts the binding or the load.
 */
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "core/async/AppLog.h"
#include "engine/async/Promise.h"
#include "engine/kernel/GameObject.h"
#include "tests/support/EngineFixture.h"
#include "ui/menus/ContinuousMenu.h"
#include "ui/menus/ContinuousMenuRxView.h"

using namespace corvalin;
using engine::GameObject;

namespace {

// One carousel view: remembers the element it shows (-1 when unbound).
class CardView : public engine::Component {
public:
    CardView() = default;
    CardView(const CardView& other) = default;
    int element = -1;
};

// Adapter and animator of a test carousel: records binds, unbinds and the last animation values.
class RecordingOwner : public IMenuAdapter<CardView>, public IMenuAnimator<CardView> {
public:
    int Count() const override { return count; }
    void Bind(CardView* view, int index) override {
        view->element = index;
        log.push_back("+" + std::to_string(index));
    }
    // The element is logged before it is reset; the other way round each entry would read "--1"
    // and the log could not tell which element left.
    void Unbind(CardView* view) override {
        log.push_back("-" + std::to_string(view->element));
        view->element = -1;
    }
    void Animate(CardView* view, float parameter) override { animated[view] = parameter; }
    float ParameterChangeSpeed() const override { return speed; }

    int count = 10;
    float speed = 30.0f;  // half an element per 1/60 s frame
    std::vector<std::string> log;
    std::map<CardView*, float> animated;
};

class CarouselTest : public corvalin::testing::EngineTest {
protected:
    // The adapter and animator are set while the object is inactive, so the first enable already
    // finds them and binds. The menu holds pointers to the fixture's owner, so tests can change
    // owner.count before calling this and read owner.log straight after.
    ContinuousMenu<CardView>* MakeMenu() {
        GameObject* templateObject = GameObject::Create("card");
        templateObject->SetActive(false);
        ContinuousMenu<CardView>::SceneValues values;
        values.viewTemplate = templateObject->AddComponent<CardView>();
        values.holder = holder = GameObject::Create("holder");
        GameObject* object = GameObject::Create("carousel");
        object->SetActive(false);
        auto* menu = object->AddComponent<ContinuousMenu<CardView>>(values);
        menu->SetAdapter(&owner);
        menu->SetAnimator(&owner);
        object->SetActive(true);
        return menu;
    }
    // The element each slot shows.
    static std::vector<int> Slots(const std::vector<CardView*>& instances) {
        std::vector<int> shown;
        for (CardView* view : instances) shown.push_back(view->element);
        return shown;
    }

    RecordingOwner owner;
    GameObject* holder = nullptr;
};

TEST_F(CarouselTest, MovingZeroToFourBindsAndUnbindsOneSlotPerWholeIndexAndHoldsAClampedTarget) {
    ContinuousMenu<CardView>* menu = MakeMenu();
    // Five slots cover the current element and two neighbours on each side. At position 0 there is
    // nothing to the left, so just 0, 1 and 2 are bound and slots 3 and 4 stay empty.
    EXPECT_EQ(menu->Capacity(), 5);
    EXPECT_EQ(owner.log, (std::vector<std::string>{"+0", "+1", "+2"}));
    EXPECT_EQ(Slots(menu->Instances()), (std::vector<int>{0, 1, 2, -1, -1}));

    owner.log.clear();
    menu->SetTargetParameter(4.0f);
    Frames(1);  // 0.5: no whole index crossed
    EXPECT_TRUE(owner.log.empty());
    // The animation value is the position minus the element: 0.5 - 1 = -0.5 for element 1.
    // Elements ahead of the position are therefore negative.
    EXPECT_FLOAT_EQ(owner.animated[menu->Instances()[1]], -0.5f);
    Frames(1);  // 1.0: element 3 enters slot 3
    EXPECT_EQ(owner.log, (std::vector<std::string>{"+3"}));
    Frames(6);  // on to 4, and it stays there
    // Six frames of 0.5 go from 1.0 to 4.0. At 2 the window is 0 to 4, so 4 enters the last free
    // slot; at 3 it is 1 to 5, so 0 leaves before 5 enters; at 4 it is 2 to 6, so 1 leaves before
    // 6 enters. The unbind has to come first because both elements share a slot.
    EXPECT_EQ(owner.log, (std::vector<std::string>{"+3", "+4", "-0", "+5", "-1", "+6"}));
    EXPECT_FLOAT_EQ(menu->CurrentParameter(), 4.0f);
    // Element 1 left slot 1 and element 6 took it.
    EXPECT_EQ(Slots(menu->Instances()), (std::vector<int>{5, 6, 2, 3, 4}));
    // Slot 4 shows element 4, giving 4 - 4 = 0, and slot 1 now shows element 6, giving 4 - 6 = -2.
    EXPECT_FLOAT_EQ(owner.animated[menu->Instances()[4]], 0.0f);
    EXPECT_FLOAT_EQ(owner.animated[menu->Instances()[1]], -2.0f);

    // Targets are clamped to the index range of the ten elements, so 12.7 becomes 9 and the
    // fraction is lost with it.
    menu->SetTargetParameter(12.7f);
    EXPECT_FLOAT_EQ(menu->TargetParameter(), 9.0f);
    menu->SetTargetParameter(-3.0f);
    EXPECT_FLOAT_EQ(menu->TargetParameter(), 0.0f);
}

TEST_F(CarouselTest, ShownAgainAwayFromZeroBindsTheElementsAroundItsPosition) {
    ContinuousMenu<CardView>* menu = MakeMenu();
    menu->SetTargetParameter(6.0f);
    // Position 6 needs twelve frames at half an element each; the rest show that it holds there.
    Frames(20);
    ASSERT_FLOAT_EQ(menu->CurrentParameter(), 6.0f);

    menu->gameObject()->SetActive(false);
    // Hiding empties the instance list itself, rather than leaving five views marked -1. The
    // position survives, which is why the next enable binds 4 to 8 around 6.
    EXPECT_EQ(Slots(menu->Instances()), std::vector<int>{});
    owner.log.clear();
    menu->gameObject()->SetActive(true);
    EXPECT_EQ(owner.log, (std::vector<std::string>{"+4", "+5", "+6", "+7", "+8"}));
    // Element i in slot i mod 5.
    EXPECT_EQ(Slots(menu->Instances()), (std::vector<int>{5, 6, 7, 8, 4}));
    // The views came back from the spare stack: no new copies were made.
    EXPECT_EQ(holder->transform()->childCount(), 5u);
}

TEST_F(CarouselTest, ThreeElementsAreAllBoundAndMovingRebindsNothingAndTinyGapsDoNoWork) {
    // The count must be set before the menu is made, since the capacity is already fixed when
    // MakeMenu returns. With fewer elements than the usual five slots, each element gets its own
    // slot and none has to be shared.
    owner.count = 3;
    ContinuousMenu<CardView>* menu = MakeMenu();
    EXPECT_EQ(menu->Capacity(), 3);
    EXPECT_EQ(Slots(menu->Instances()), (std::vector<int>{0, 1, 2}));
    menu->SetTargetParameter(2.0f);
    Frames(10);
    EXPECT_EQ(owner.log, (std::vector<std::string>{"+0", "+1", "+2"}));

    owner.animated.clear();
    // A gap of 0.0005 is too small to act on: no view is animated and the position stays at 2. The
    // float comparison below is far tighter than that gap, so a move to 1.9995 would fail it.
    menu->SetTargetParameter(2.0f - 0.0005f);
    Frames(1);
    EXPECT_TRUE(owner.animated.empty());
    EXPECT_FLOAT_EQ(menu->CurrentParameter(), 2.0f);
}

// A bookmark-like panel over strings whose load the test settles.
class NamesPanel : public ContinuousMenuRxView<CardView, std::string> {
public:
    explicit NamesPanel(const SceneValues& values) : ContinuousMenuRxView(values) {}
    NamesPanel(const NamesPanel& other) = default;

    // The view stores the length of the name, so "ccc" shows as 3, while bound keeps the names in
    // the order they were bound.
    void Bind(CardView* view, const std::string& element) override {
        view->element = static_cast<int>(element.size());
        bound.push_back(element);
    }
    void Unbind(CardView* view) override { view->element = -1; }
    void Animate(CardView*, float) override {}
    float AnimationSpeed() override { return 1000.0f; }  // one change jumps to the target
    // The promise is settled before it is returned, and outList is filled first, so whoever
    // continues on success finds the names in place. On failure outList is left untouched.
    engine::Promise<> LoadElements(std::vector<std::string>& outList) override {
        if (fail) return engine::Promise<>::Rejected(std::make_exception_ptr(std::runtime_error("no bookmarks")));
        outList = names;
        return engine::Promise<>::Resolved();
    }
    void Init() override { ++inits; }

    std::vector<std::string> names = {"a", "bb", "ccc", "dddd", "eeeee", "ffffff", "ggggggg"};
    bool fail = false;
    int inits = 0;
    std::vector<std::string> bound;
};

class CarouselRxTest : public corvalin::testing::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // Only the tag of an error is kept, so the tests check who reported it and how often, not
        // its wording.
        AppLog::SetListener([this](AppLogLevel level, const std::string& tag, const std::string&) {
            if (level == AppLogLevel::Error) errors.push_back(tag);
        });
    }
    void TearDown() override {
        AppLog::SetListener(nullptr);
        EngineTest::TearDown();
    }
    // The fail flag is set after the panel is added but before the root is activated, as
    // activation triggers the load. The menu holder sits under the root and the content under the
    // holder, whereas the two buttons have no parent here, so hiding the holder does not
    // deactivate them and a click can still be sent.
    NamesPanel* MakePanel(bool fail) {
        GameObject* root = GameObject::Create("bookmarks");
        root->SetActive(false);
        GameObject* templateObject = GameObject::Create("card");
        templateObject->SetActive(false);
        NamesPanel::SceneValues values;
        values.viewTemplate = templateObject->AddComponent<CardView>();
        values.menuHolder = menuHolder = GameObject::Create("menu");
        menuHolder->transform()->SetParent(root->transform());
        values.contentHolder = GameObject::Create("content");
        values.contentHolder->transform()->SetParent(menuHolder->transform());
        values.scrollDownButton = down = GameObject::Create("down")->AddComponent<VRButton>();
        values.scrollUpButton = up = GameObject::Create("up")->AddComponent<VRButton>();
        values.scrollStep = 2.0f;
        NamesPanel* panel = root->AddComponent<NamesPanel>(values);
        panel->fail = fail;
        Frames(1);  // the presenter steps by the smoothed frame time
        root->SetActive(true);
        return panel;
    }

    GameObject* menuHolder = nullptr;
    VRButton* down = nullptr;
    VRButton* up = nullptr;
    std::vector<std::string> errors;
};

TEST_F(CarouselRxTest, LoadedElementsShowTheHolderAndTheButtonsMoveTheTargetOnlyWhileItIsShown) {
    NamesPanel* panel = MakePanel(false);
    ASSERT_TRUE(menuHolder->activeSelf());
    EXPECT_EQ(panel->inits, 1);
    EXPECT_EQ(panel->bound, (std::vector<std::string>{"a", "bb", "ccc"}));

    // No frame is run between the click and the checks: the speed of 1000 covers the step of 2
    // within the click itself. At position 2 the window reaches element 4, which is "eeeee".
    down->InvokeClick();
    EXPECT_FLOAT_EQ(panel->presenter()->TargetParameter(), 2.0f);
    EXPECT_FLOAT_EQ(panel->presenter()->CurrentParameter(), 2.0f);
    EXPECT_EQ(panel->bound.back(), "eeeee");
    up->InvokeClick();
    up->InvokeClick();  // clamped at 0: no change reported
    EXPECT_FLOAT_EQ(panel->presenter()->TargetParameter(), 0.0f);

    // Hiding the holder releases the views, and a click that would have moved the target to 2 is
    // ignored.
    menuHolder->SetActive(false);
    EXPECT_TRUE(panel->presenter()->Instances().empty());
    down->InvokeClick();
    EXPECT_FLOAT_EQ(panel->presenter()->TargetParameter(), 0.0f);
    // A target set from code while hidden is stored but does not move the position.
    panel->presenter()->SetTargetParameter(4.0f);
    EXPECT_FLOAT_EQ(panel->presenter()->CurrentParameter(), 0.0f);
    EXPECT_TRUE(errors.empty());
}

TEST_F(CarouselRxTest, ARejectedLoadIsLoggedAndTheHolderStaysHidden) {
    NamesPanel* panel = MakePanel(true);
    EXPECT_FALSE(menuHolder->activeSelf());
    EXPECT_TRUE(panel->bound.empty());
    // The tag is compared exactly as it is spelled, and comparing the whole list also requires
    // that the failure is reported once.
    EXPECT_EQ(errors, std::vector<std::string>{"IPromiseExtentions"});
    down->InvokeClick();
    EXPECT_FLOAT_EQ(panel->presenter()->TargetParameter(), 0.0f);
}

}  // namespace

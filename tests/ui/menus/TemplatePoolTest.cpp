/*
 * Checks TemplatePool, ObjectPool and AddChild on real engine objects. Each copied Marker takes a
 * number from g_copiesMade, so a test can tell which copy a pool handed out and not just how many
 * it made. TemplatePool moves its copies between the parent and the root, while ObjectPool leaves
 * them under the parent and switches their activity. Growth rules are run from a table of step
 * lists, and failures are compared by their full exception texts.
 */
#include <gtest/gtest.h>

#include <climits>
#include <functional>
#include <string>
#include <vector>

#include "core/async/AppLog.h"
#include "engine/kernel/Exceptions.h"
#include "engine/kernel/GameObject.h"
#include "tests/support/EngineFixture.h"
#include "ui/menus/ObjectPool.h"
#include "ui/menus/TemplatePool.h"
#include "ui/menus/TemplatePoolUtils.h"

using namespace corvalin;
using engine::GameObject;
using engine::Vector3;

namespace {

// Shared by all tests of the process, so SetUp and each case of the growth table set it back to 0;
// otherwise the expected numbers would depend on what ran before.
int g_copiesMade = 0;

// A component to pool; each copy takes the next number, so copies are known by the order of making.
class Marker : public engine::Component {
public:
    Marker() = default;
    // Only the copy constructor counts. The template comes from the default constructor and keeps
    // number 0, so the first copy is number 1.
    Marker(const Marker& other) : engine::Component(other), number(++g_copiesMade) {}
    int number = 0;
};

class TemplatePoolTest : public corvalin::testing::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        g_copiesMade = 0;
        holder = GameObject::Create("Holder");
        // The holder is neither at zero nor of scale 1, so a mix-up of local and world values
        // shows in the expectations.
        holder->transform()->SetPosition({5, 0, 0});
        holder->transform()->SetLocalScale({2, 2, 2});
        holder->SetLayer(5);
        GameObject* object = GameObject::Create("Item");
        object->transform()->SetPosition({1, 2, 3});
        object->transform()->SetLocalScale({3, 3, 3});
        object->AddComponent<engine::Component>();  // the pooled component is not the object's first
        item = object->AddComponent<Marker>();
    }
    // Turns an engine exception into its full text and a normal return into "no error". Exceptions
    // of other types pass through and fail the test.
    template <typename F>
    static std::string ErrorOf(F&& action) {
        try {
            action();
        } catch (const engine::Exception& error) {
            return error.FullText();
        }
        return "no error";
    }

    GameObject* holder = nullptr;
    Marker* item = nullptr;
};

TEST_F(TemplatePoolTest, CopiesComeOutActiveUnderTheParentAndGoBackToTheRootInactive) {
    // The flag changes the expected scale and nothing else: false keeps the world scale, 3 / 2 =
    // 1.5 locally, true resets the local scale to 1.
    for (bool affectScale : {false, true}) {
        TemplatePool<Marker> pool(item, holder->transform(), 1, affectScale);
        EXPECT_EQ(pool.AvailableCount(), 1);
        Marker* copy = pool.ObtainInstance();
        ASSERT_NE(copy, item);
        EXPECT_EQ(copy->gameObject()->parent(), holder);
        EXPECT_EQ(copy->gameObject()->name(), "Item(Clone)");
        EXPECT_TRUE(copy->gameObject()->activeInHierarchy());
        EXPECT_EQ(copy->transform()->localPosition(), Vector3::zero());
        // Made at the root with the template's scale 3, then put under a parent of scale 2.
        EXPECT_EQ(copy->transform()->localScale(), affectScale ? Vector3::one() : Vector3(1.5f, 1.5f, 1.5f));
        EXPECT_EQ(holder->transform()->GetChild(holder->transform()->childCount() - 1), copy->transform());
        EXPECT_EQ(pool.UnrecycledCount(), 1);

        pool.RecycleInstance(copy);
        EXPECT_EQ(copy->gameObject()->parent(), nullptr);
        EXPECT_FALSE(copy->gameObject()->activeSelf());
        EXPECT_EQ(pool.UnrecycledCount(), 0);
        EXPECT_EQ(pool.AvailableCount(), 1);
    }
    EXPECT_EQ(item->gameObject()->parent(), nullptr) << "the template stays where it is";
    EXPECT_TRUE(item->gameObject()->activeSelf());
    EXPECT_EQ(item->transform()->position(), Vector3(1, 2, 3));
}

TEST_F(TemplatePoolTest, GrowthMaximumAndOrderFollowTheRules) {
    // Steps: 0 obtains, -k gives back the k-th copy obtained (1-based). Expected: the numbers of the
    // copies handed out (in the order they were made), the available count after each step and the
    // unrecycled count at the end.
    struct Case {
        const char* name;
        int initialSize, growth, maximum;
        std::vector<int> steps;
        std::vector<int> handedOut;
        std::vector<int> available;
        int unrecycled;
    };
    // Copies are taken from the end of the available list. With growth 3 and maximum 5, the first
    // obtain makes 1, 2, 3 and hands out 3, leaving 2; the next two hand out 2 and 1; the fourth
    // makes 4, 5, 6 and hands out 6. A return dropped over the maximum still lowers the unrecycled
    // count: four obtains and two returns leave 2.
    const std::vector<Case> cases = {
        {"growth 1: a copy per obtain, none kept", 0, 1, INT_MAX, {0, 0}, {1, 2}, {0, 0}, 2},
        {"given back A then B: B then A", 0, 1, INT_MAX, {0, 0, -1, -2, 0, 0}, {1, 2, 2, 1}, {0, 0, 1, 2, 1, 0}, 2},
        {"growth 10 makes 10, hands out the last", 0, 10, INT_MAX, {0}, {10}, {9}, 1},
        {"growth 3 max 5: a batch of 3 when empty", 0, 3, 5, {0, 0, 0, 0}, {3, 2, 1, 6}, {2, 1, 0, 2}, 4},
        {"initial 7 capped by max 5", 7, 3, 5, {0}, {5}, {4}, 1},
        {"maximum 0: always fresh, nothing kept", 0, 3, 0, {0, -1, 0}, {1, 2}, {0, 0, 0}, 1},
        {"a return over the maximum is dropped", 0, 1, 1, {0, 0, -1, -2, 0, 0}, {1, 2, 1, 3}, {0, 0, 1, 1, 0, 0}, 2},
        {"a double return is ignored", 0, 1, INT_MAX, {0, -1, -1, 0, 0}, {1, 1, 2}, {0, 1, 1, 0, 0}, 2},
    };
    std::vector<std::string> errors;
    AppLog::SetListener([&](AppLogLevel level, const std::string& tag, const std::string& message) {
        if (level == AppLogLevel::Error) errors.push_back(tag + ": " + message);
    });
    for (const Case& c : cases) {
        g_copiesMade = 0;
        // Cleared for each case, so the text check after the loop sees the errors of the last case
        // alone. The double return therefore has to stay last in the table.
        errors.clear();
        TemplatePool<Marker> pool(item, holder->transform(), c.initialSize, c.growth, c.maximum, true);
        std::vector<Marker*> obtained;
        std::vector<int> handedOut;
        std::vector<int> available;
        for (int step : c.steps) {
            if (step == 0) {
                obtained.push_back(pool.ObtainInstance());
                handedOut.push_back(obtained.back()->number);
                EXPECT_TRUE(obtained.back()->gameObject()->activeSelf()) << c.name;
            } else {
                // Step -1 means obtained[0], -2 means obtained[1]. The index counts obtains and
                // not copy numbers, since a copy handed out twice is in the list twice.
                Marker* copy = obtained[static_cast<std::size_t>(-step - 1)];
                pool.RecycleInstance(copy);
                EXPECT_FALSE(copy->gameObject()->activeSelf()) << c.name << ": kept or not, it is inactive";
            }
            available.push_back(pool.AvailableCount());
        }
        EXPECT_EQ(handedOut, c.handedOut) << c.name;
        EXPECT_EQ(available, c.available) << c.name;
        EXPECT_EQ(pool.UnrecycledCount(), c.unrecycled) << c.name;
        EXPECT_EQ(errors.size(), std::string(c.name) == "a double return is ignored" ? 1u : 0u) << c.name;
    }
    AppLog::SetListener(nullptr);
    EXPECT_EQ(errors, (std::vector<std::string>{"TemplatePool: \"Item(Clone)\" was given back twice; ignored"}));
}

TEST_F(TemplatePoolTest, BadArgumentsAndMissingItemsFailWithTheirTexts) {
    TemplatePool<Marker> pool(item, holder->transform(), 0, 1, 3, true);
    Marker* copy = pool.ObtainInstance();
    Marker* destroyed = pool.ObtainInstance();
    // Taken while the copy is alive, so that after the destruction it refers to a dead object,
    // which the pool has to refuse just like a plain null.
    engine::Ref<Marker> gone(destroyed);
    engine::Object::DestroyImmediate(destroyed->gameObject());
    // Each action builds or calls inside a lambda, so the exception is raised within ErrorOf. The
    // first case has both a bad growth and a bad maximum and expects the growth text, which fixes
    // the order of the two checks.
    const struct {
        std::function<void()> action;
        const char* error;
    } cases[] = {
        {[&] { TemplatePool<Marker>(item, holder->transform(), 0, 0, -1, true); },
         "System.ArgumentOutOfRangeException: growth must be greater than 0!"},
        {[&] { ObjectPool(item->gameObject(), holder->transform(), 0, -2); },
         "System.ArgumentOutOfRangeException: growth must be greater than 0!"},
        {[&] { TemplatePool<Marker>(item, holder->transform(), 0, 1, -1, true); },
         "System.ArgumentOutOfRangeException: availableItemsMaximum must be at least 0!"},
        {[&] { pool.RecycleInstance(nullptr); }, "System.ArgumentNullException: Cannot recycle null item!"},
        {[&] { pool.RecycleInstance(gone); }, "System.ArgumentNullException: Cannot recycle null item!"},
    };
    for (const auto& c : cases) EXPECT_EQ(ErrorOf(c.action), c.error);
    // Two copies were obtained; the destroyed one still counts as handed out, because its return
    // was refused.
    EXPECT_EQ(pool.UnrecycledCount(), 2) << "a refused item changes no count";
    EXPECT_EQ(pool.AvailableCount(), 0);
    pool.RecycleInstance(copy);
    EXPECT_EQ(pool.AvailableCount(), 1);
}

TEST_F(TemplatePoolTest, ObjectPoolCopiesStayUnderTheParentAndOnlySwitchActivity) {
    ObjectPool pool(item->gameObject(), holder->transform(), 2);
    ASSERT_EQ(holder->childCount(), 2u);
    EXPECT_FALSE(holder->GetChild(0)->activeSelf());
    // World zero although the holder stands at (5, 0, 0), so the copies do not start at the
    // parent's origin.
    EXPECT_EQ(holder->GetChild(0)->transform()->position(), Vector3::zero()) << "made at world zero";
    GameObject* copy = pool.ObtainInstance();
    // Of the two copies made in advance, the last one is handed out first.
    EXPECT_EQ(copy, holder->GetChild(1));
    EXPECT_TRUE(copy->activeSelf());
    pool.RecycleInstance(copy);
    EXPECT_FALSE(copy->activeSelf());
    EXPECT_EQ(copy->parent(), holder);
}

TEST_F(TemplatePoolTest, AddChildResetsTheTransformAndTakesTheParentsLayer) {
    GameObject* child = item->gameObject();
    // The item already has a position and a scale of its own; with a rotation added, each of the
    // three resets below has something to undo.
    child->transform()->SetLocalRotation(engine::Quaternion::Euler(0, 30, 0));
    TemplatePoolUtils::AddChild(holder, child);
    EXPECT_EQ(child->parent(), holder);
    EXPECT_EQ(child->layer(), 5);
    EXPECT_EQ(child->transform()->localPosition(), Vector3::zero());
    EXPECT_EQ(child->transform()->localScale(), Vector3::one());
    EXPECT_EQ(child->transform()->localRotation(), engine::Quaternion::identity());

    TemplatePoolUtils::AddChild(nullptr, child);
    EXPECT_EQ(child->parent(), nullptr);
    EXPECT_EQ(child->layer(), 5) << "no parent, no layer change";
    // rfind with start 0 can match at the beginning only, so this checks the exception type and
    // leaves the message after it open.
    EXPECT_EQ(ErrorOf([] { TemplatePoolUtils::AddChild(nullptr, nullptr); }).rfind("System.NullReferenceException", 0), 0u);
}

}  // namespace

/*
 * Walks small scenes with a crawler that writes down each visit, and compares the visits and the
 * logged errors with exact lists. Scenes are described by builder functions registered under a
 * name, which run when the scene is loaded. Gaps are made by adding a component under a type name
 * that is not registered, which leaves a MissingComponent in its place. The last tests call the
 * path and search helpers directly, without a full crawl.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/util/AbstractSceneCrawler.h"
#include "engine/kernel/ComponentTypes.h"
#include "engine/kernel/GameObject.h"
#include "engine/kernel/SceneManager.h"
#include "engine/physics/BoxCollider.h"
#include "tests/support/EngineFixture.h"

namespace corvalin {
namespace {

using engine::GameObject;

// Writes down every visit.
class RecordingCrawler : public AbstractSceneCrawler<engine::BoxCollider> {
public:
    std::vector<std::string> visits;

protected:
    // The four hooks write to one list, so the order between the different kinds of visits can be
    // checked as well.
    void CrawlScene(engine::Scene& scene) override { visits.push_back("scene " + scene.name()); }
    void CrawlRootObject(GameObject* root) override { visits.push_back("root " + root->name()); }
    void CrawlObject(GameObject* go) override { visits.push_back("object " + go->name()); }
    void CrawlComponent(engine::BoxCollider* c) override { visits.push_back("component " + c->gameObject()->name()); }
};

class SceneCrawlerTest : public testing::EngineTest {
protected:
    // Picks the crawler's reports out of the fixture's log. Calling rfind with position 0 can
    // match at the start alone, so it acts as a prefix test.
    std::vector<std::string> Errors() const {
        std::vector<std::string> errors;
        for (const auto& line : logLines) {
            if (line.rfind("missing ", 0) == 0) errors.push_back(line);
        }
        return errors;
    }
};

// Root > Panel (inactive) > Button, Root > Side; a second scene with one root.
TEST_F(SceneCrawlerTest, WalksLoadedScenesDepthFirstAndReportsEachMissingComponentWhereItIs) {
    engine::SceneManager::RegisterSceneBuilder("Platform", [](engine::Scene&) {
        GameObject* root = GameObject::Create("Root");
        root->AddComponent<engine::BoxCollider>();
        GameObject* panel = GameObject::Create("Panel", root->transform());
        GameObject* button = GameObject::Create("Button", panel->transform());
        button->AddComponent<engine::BoxCollider>();
        engine::ComponentTypes::Add(*button, "corvalin.RemovedButtonSound");
        GameObject* side = GameObject::Create("Side", root->transform());
        engine::ComponentTypes::Add(*side, "corvalin.RemovedTooltip");
        // Switched off after its child is in place; the expected visits show that inactive objects
        // and their components are crawled too.
        panel->SetActive(false);
    });
    engine::SceneManager::RegisterSceneBuilder("Main", [](engine::Scene&) { GameObject::Create("Other"); });
    engine::SceneManager::LoadScene("Platform");
    engine::SceneManager::LoadSceneAdditiveAsync("Main");
    // The additive load is asynchronous and needs frames to finish before the crawl.
    Frames(2);
    // Drops what loading has logged, so that the crawl's own lines remain.
    logLines.clear();

    RecordingCrawler crawler;
    crawler.Crawl();
    // Within a scene the objects come first, depth first, and the components follow in a pass of
    // their own. A root is reported as a root and not again as an object, and a missing component
    // gets no visit.
    EXPECT_EQ(crawler.visits, (std::vector<std::string>{"scene Platform", "root Root", "object Panel", "object Button",
                                                        "object Side", "component Root", "component Button",
                                                        "scene Main", "root Other"}));
    // The path ends at the object that has the gap, so two gaps give two separate lines.
    EXPECT_EQ(Errors(), (std::vector<std::string>{"missing Componemt in child \\Root\\Panel\\Button",
                                                  "missing Componemt in child \\Root\\Side"}));
}

TEST_F(SceneCrawlerTest, AMissingComponentOnARootReportsTheRootAndPathsStartWithABackslash) {
    engine::SceneManager::RegisterSceneBuilder("Platform", [](engine::Scene&) {
        GameObject* root = GameObject::Create("Root");
        engine::ComponentTypes::Add(*root, "corvalin.Gone");
        GameObject::Create("Leaf", GameObject::Create("Mid", root->transform())->transform());
    });
    engine::SceneManager::LoadScene("Platform");
    logLines.clear();
    RecordingCrawler().Crawl();
    EXPECT_EQ(Errors(), std::vector<std::string>{"missing Componemt in child \\Root"});

    GameObject* root = GameObject::Find("Root");
    EXPECT_EQ(RecordingCrawler::GetPathInScene(GameObject::Find("Leaf")->transform()), "\\Root\\Mid\\Leaf");
    // The root has a gap, yet the result is null because the search starts with its children.
    EXPECT_EQ(RecordingCrawler::FindParentOfMissing(root->transform()), nullptr);  // the root itself is not examined
}

TEST_F(SceneCrawlerTest, AnUnknownTypeNameLeavesAMissingSlotAndARegisteredOneItsComponent) {
    engine::SceneManager::RegisterSceneBuilder("Platform", [](engine::Scene&) { GameObject::Create("Holder"); });
    engine::SceneManager::LoadScene("Platform");
    GameObject* holder = GameObject::Find("Holder");
    // Registering the name is what separates this call from the next: a known name gives the real
    // component, an unknown one a placeholder that remembers the name.
    engine::ComponentTypes::Register<engine::BoxCollider>("engine.BoxCollider");
    EXPECT_NE(dynamic_cast<engine::BoxCollider*>(engine::ComponentTypes::Add(*holder, "engine.BoxCollider")), nullptr);
    auto* missing = dynamic_cast<engine::MissingComponent*>(engine::ComponentTypes::Add(*holder, "corvalin.Gone"));
    ASSERT_NE(missing, nullptr);
    EXPECT_EQ(missing->typeName(), "corvalin.Gone");
    // The holder has a gap of its own but no children yet, so there is nothing to find.
    EXPECT_EQ(RecordingCrawler::FindParentOfMissing(holder->transform()), nullptr);
    GameObject* child = GameObject::Create("Child", holder->transform());
    engine::ComponentTypes::Add(*GameObject::Create("Grandchild", child->transform()), "corvalin.Gone");
    // The gap sits on the grandchild and the result is its parent, so the search goes deeper than
    // the direct children.
    EXPECT_EQ(RecordingCrawler::FindParentOfMissing(holder->transform()), child->transform());
}

}  // namespace
}  // namespace corvalin

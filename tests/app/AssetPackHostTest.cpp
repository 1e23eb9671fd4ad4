/*
 * Lets the host load its sample asset pack and checks that the logo object ends up with a sprite
 * from it. A watcher reads the output as the host runs and ends the run when both results are
 * printed.
 */
#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "app/AssetPackDemo.h"
#include "app/DesktopHost.h"
#include "core/packs/AssetPackList.h"
#include "engine/kernel/Application.h"
#include "engine/kernel/GameObject.h"
#include "engine/ui/Image.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/NetTestSupport.h"

namespace {

class AssetPackHostTest : public corvalin::testing::EngineTest {
protected:
    void TearDown() override {
        // The pack list is static and would carry over into a later test, so it is emptied here,
        // while the engine is still up.
        corvalin::AssetPackList::Packs.clear();
        EngineTest::TearDown();
    }
};

TEST_F(AssetPackHostTest, TheHostLoadsTheSamplePackAndTheLogoTakesItsSprite) {
    std::ostringstream out;
    testsupport::TempFolder temp;
    corvalin::host::DesktopHost host({temp.path(), ""}, out);
    // Downloading and decoding take real time on other threads; the frames run far faster. The app
    // quits once both lines are out, so the long wait is only the bound.
    bool quitting = false;
    host.AddWatcher([&](corvalin::host::DesktopHost&) {
        const std::string text = out.str();
        // The count and size are left out of these searches: a wrong one still ends the run and
        // then fails the exact checks below.
        if (!quitting && text.find("asset packs loaded: demo") != std::string::npos &&
            text.find("logo sprite: logo") != std::string::npos) {
            quitting = true;
            engine::Application::Quit();
        }
    });
    std::istringstream script("wait 300\n");
    ASSERT_EQ(host.Run(script), 0);
    EXPECT_NE(out.str().find("asset packs loaded: demo (5 assets)"), std::string::npos) << out.str();
    EXPECT_NE(out.str().find("logo sprite: logo 16x8"), std::string::npos) << out.str();
    engine::GameObject* logo = engine::GameObject::Find(corvalin::host::LOGO);
    ASSERT_NE(logo, nullptr);
    // Looks at the image itself, as the printed line alone would not prove that the sprite was
    // assigned.
    EXPECT_NE(logo->GetComponent<engine::ui::Image>()->sprite(), nullptr);
}

}  // namespace

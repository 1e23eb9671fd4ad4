#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "app/AssetPackDemo.h"
#include "app/DesktopHost.h"
#include "core/packs/AssetPackList.h"
#include "engine/kernel/GameObject.h"
#include "engine/ui/Image.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/NetTestSupport.h"

namespace {

class AssetPackHostTest : public corvalin::testing::EngineTest {
protected:
    void TearDown() override {
        corvalin::AssetPackList::Packs.clear();
        EngineTest::TearDown();
    }
};

TEST_F(AssetPackHostTest, TheHostLoadsTheSamplePackAndTheLogoTakesItsSprite) {
    std::ostringstream out;
    testsupport::TempFolder temp;
    corvalin::host::DesktopHost host({temp.path(), ""}, out);
    // Downloading and decoding take real time on other threads; the frames run far faster.
    std::istringstream script("wait 300\n");
    ASSERT_EQ(host.Run(script), 0);
    EXPECT_NE(out.str().find("asset packs loaded: demo (5 assets)"), std::string::npos) << out.str();
    EXPECT_NE(out.str().find("logo sprite: logo 16x8"), std::string::npos) << out.str();
    engine::GameObject* logo = engine::GameObject::Find(corvalin::host::LOGO);
    ASSERT_NE(logo, nullptr);
    EXPECT_NE(logo->GetComponent<engine::ui::Image>()->sprite(), nullptr);
}

}  // namespace

/*
 * Checks how projection commands reach the output and the cameras, and how they are parsed. The
 * host test runs several projections, then uses the spheres registered at start-up to zoom, and
 * finally compares the printed lines. The parser test covers refused lines and the eye state built
 * from an accepted one.
 */
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "app/DesktopHost.h"
#include "app/HostScript.h"
#include "core/di/Container.h"
#include "engine/render/Camera.h"
#include "media/player/VideoSpheres.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/NetTestSupport.h"
#include "tests/support/HostLines.h"

namespace {

class ProjectionHostTest : public corvalin::testing::EngineTest {};

TEST_F(ProjectionHostTest, ProjectionChangesAndTheTestPatternOnBothEyesArePrintedOnce) {
    std::ostringstream out;
    {
        testsupport::TempFolder temp;  // a fresh device account (see DialogsHostTest)
        corvalin::host::DesktopHost host({temp.path(), ""}, out);
        std::istringstream script(
            "wait 3\nprojection 270 mono\nwait 0.5\nprojection 270 mono\nframes 2\n"
            "projection flat side-by-side 3840 1080\nframes 2\nprojection 180 top-bottom 1920 2160\nframes 2\n");
        ASSERT_EQ(host.Run(script), 0);
        // Start-up registered the spheres and gave them the platform's eye cameras.
        std::shared_ptr<corvalin::VideoSpheres> spheres = corvalin::Container::GetInstance<corvalin::VideoSpheres>();
        // These checks sit inside the block because they need the host, and the cameras it set up,
        // to be still alive.
        ASSERT_TRUE(spheres);
        spheres->ZoomIn();
        int eyeCameras = 0;
        for (engine::Camera* camera : engine::Camera::allCameras()) {
            // Cameras that render to both eyes are not the pair being zoomed, so they are passed
            // over.
            if (camera->stereoTargetEye() == engine::StereoTargetEyeMask::Both) continue;
            // One zoom step divides the field of view by 1.125: 60 degrees becomes about 53.3.
            EXPECT_FLOAT_EQ(camera->fieldOfView(), 60.0f / 1.125f);
            ++eyeCameras;
        }
        // Without this count the loop would pass even if it met no eye camera at all.
        EXPECT_EQ(eyeCameras, 2);
    }
    // The second 270 mono changes nothing and prints nothing. Sizes are given per eye: side by
    // side halves the width, 3840x1080 to 1920x1080, and top-bottom halves the height, 1920x2160
    // to 1920x1080.
    const std::vector<std::string> expected = {
        "projection: 270 mono",
        "picture on both eyes: #1 64x32",
        "projection: flat side-by-side 1920x1080 per eye",
        "projection: 180 top-bottom 1920x1080 per eye",
    };
    EXPECT_EQ(testsupport::HostLines(out.str(), {"projection", "picture"}), expected) << out.str();
}

TEST_F(ProjectionHostTest, ScriptRefusesAProjectionItCannotName) {
    using corvalin::host::HostScript;
    // In order: an unknown angle, an unknown stereo layout, no layout, and a width without its
    // height.
    for (const char* line : {"projection 90 mono", "projection flat stacked", "projection 360", "projection 360 mono 10"}) {
        EXPECT_THROW(HostScript::ParseLine(line, 1), std::invalid_argument) << line;
    }
    auto command = HostScript::ParseLine("projection 180 top-bottom 1920 2160", 1);
    ASSERT_TRUE(command);
    EXPECT_EQ(command->eyeState,
              (corvalin::EyeState{true, corvalin::SphericalType::ST180, corvalin::StereoVideoType::VerticalStereo}));
    EXPECT_EQ(command->width, 1920);
}

}  // namespace

/*
 * Pictures are loaded over HTTP from a local test server, and the tests check either the texture
 * shown or the exact error text; a last test covers the helpers that fill labels and buttons. A
 * test scripts the server's reply, starts a load, and then advances frames with short real pauses
 * until the promise settles. The server is shared between tests, so its replies and recorded
 * requests are cleared before each one.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "android/Device.h"
#include "core/async/AsyncManager.h"
#include "engine/io/File.h"
#include "engine/kernel/Exceptions.h"
#include "engine/kernel/GameObject.h"
#include "engine/render/Texture2D.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/Text.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/NetTestSupport.h"
#include "tests/support/TestImages.h"
#include "ui/widgets/ViewExtensions.h"

using namespace corvalin;
using engine::Promise;

namespace {

class ViewExtensionsTest : public corvalin::testing::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        AsyncManager::Create();
        server.ClearScriptedReplies();
        // Requests left by an earlier test would break the check that refused addresses send
        // nothing.
        server.ClearRequests();
        image = engine::GameObject::Create("Image")->AddComponent<engine::ui::RawImage>();
    }
    void Serve(const std::string& path, std::string body, int status = 200) {
        // The content type is the same neutral one for each picture, so a correct result cannot
        // come from a type announced by the server.
        server.ScriptReply("GET", "/static/" + path, {status, {}, std::move(body), "application/octet-stream"});
    }
    std::string Url(const std::string& path) const { return server.staticBaseUrl() + path; }
    // Frames until the load settles (real time for the transfer and the worker); its error or "".
    std::string Load(const std::string& url) {
        Promise<> loaded = ViewExtensions::LoadImage(nullptr, url, image);
        // Simulated frames alone are not enough, as the transfer runs in real time; the pause
        // gives it that. The limit of 3000 rounds, at least three seconds, turns a load that hangs
        // into a failed check instead of an endless test.
        for (int i = 0; i < 3000 && loaded.IsPending(); ++i) {
            Frames(1);
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        EXPECT_FALSE(loaded.IsPending()) << url;
        std::string error;
        // The handler fills a local variable that is returned right after, so this relies on a
        // settled promise calling it immediately.
        loaded.Catch([&](const std::exception_ptr& e) { error = engine::Message(e); });
        return error;
    }
    // Gives null both when no texture is set and when the texture is of another kind.
    engine::Texture2D* Shown() const { return dynamic_cast<engine::Texture2D*>(image->texture().get()); }

    devservices::DevServer& server = testsupport::SharedDevServer();
    engine::ui::RawImage* image = nullptr;
};

TEST_F(ViewExtensionsTest, AJpegIsShownResizedTo320By200EvenUnderACapitalGifName) {
    Serve("images/photo.jpg", testsupport::SolidJpeg(640, 480, 200, 100, 40));
    Serve("images/photo.GIF", testsupport::SolidJpeg(640, 480, 200, 100, 40));
    for (const char* path : {"images/photo.jpg", "images/photo.GIF"}) {
        SCOPED_TRACE(path);
        // Cleared so that the second address cannot pass with the picture left by the first.
        image->SetTexture(nullptr);
        EXPECT_EQ(Load(Url(path)), "");
        ASSERT_NE(Shown(), nullptr);
        EXPECT_EQ(Shown()->width(), 320);
        EXPECT_EQ(Shown()->height(), 200);
        EXPECT_EQ(Shown()->format(), engine::TextureFormat::RGB24);
        const auto pixels = Shown()->GetRawTextureData();
        ASSERT_EQ(pixels.size(), 320u * 200u * 3u);
        // Three bytes per pixel, row 100, column 160: the red byte of a pixel in the middle, with
        // blue two bytes on. JPEG is lossy, hence the tolerance of 4.
        EXPECT_NEAR(pixels[3 * (100 * 320 + 160)], 200, 4);  // the colour survives the resize
        EXPECT_NEAR(pixels[3 * (100 * 320 + 160) + 2], 40, 4);
    }
}

TEST_F(ViewExtensionsTest, AGifGoesThroughTheBitmapDecoderAtItsOwnSize) {
    // Stays in scope for the whole test, so it exists while the picture is decoded.
    android_side::Device device;
    Serve("images/palette.gif",
          [] {
              auto bytes = engine::File::ReadAllBytes(std::string(CORVALIN_TEST_DATA_DIR) + "/images/palette_3x2.gif");
              return std::string(bytes.begin(), bytes.end());
          }());
    EXPECT_EQ(Load(Url("images/palette.gif")), "");
    ASSERT_NE(Shown(), nullptr);
    // The file's own 3 by 2 pixels, not the 320 by 200 that a JPEG is resized to.
    EXPECT_EQ(Shown()->width(), 3);
    EXPECT_EQ(Shown()->height(), 2);
}

// Addresses that are not absolute http(s) addresses send nothing.
TEST_F(ViewExtensionsTest, OnlyHttpAddressesAreAskedFor) {
    // In turn: no scheme, two schemes other than http, and an http address without a host.
    for (const std::string& url : {std::string("images/photo.jpg"), std::string("file:///etc/passwd"),
                                   std::string("ftp://127.0.0.1/photo.jpg"), std::string("http:///photo.jpg")}) {
        EXPECT_EQ(Load(url), "Couldn't create correct uri from \"" + url + "\"");
    }
    EXPECT_TRUE(server.requests().empty());
    EXPECT_EQ(image->texture(), nullptr);
    EXPECT_EQ(Load(""), "");  // nothing to load
}

TEST_F(ViewExtensionsTest, FailedRepliesRejectWithTheStatusAndTheReplyText) {
    Serve("images/missing.jpg", "Not here", 404);
    EXPECT_EQ(Load(Url("images/missing.jpg")), "[404] Error! Not here\nInitial URL is " + Url("images/missing.jpg"));

    // Well over the limit of 1024 characters. The bound of 1200 below leaves room for the status
    // and the address around the cut text.
    Serve("images/huge.jpg", std::string(5000, 'x'), 500);
    const std::string clipped = Load(Url("images/huge.jpg"));
    EXPECT_EQ(clipped.rfind("[500] Error! xxx", 0), 0u);
    EXPECT_LT(clipped.size(), 1200u);  // the reply text is cut to 1 KiB

    // Nothing listens on this port, so there is no status code and the error carries a fixed text
    // in its place.
    const std::string nobody = "http://127.0.0.1:" + std::to_string(testsupport::UnusedPort()) + "/photo.jpg";
    EXPECT_EQ(Load(nobody), "[NO RESPONSE] Error! NO RESPONSE\nInitial URL is " + nobody);

    // A success status is not enough: the body is a web page, so the load is rejected and the
    // image keeps no texture.
    server.ScriptReply("GET", "/static/images/page.jpg", {200, {}, "<html>Sign in</html>", "text/html"});
    EXPECT_EQ(Load(Url("images/page.jpg")), "No PNG or JPEG picture at " + Url("images/page.jpg"));
    EXPECT_EQ(image->texture(), nullptr);
}

TEST_F(ViewExtensionsTest, TheFillersSetLabelsButtonsAndConditions) {
    auto* label = engine::GameObject::Create("Label")->AddComponent<engine::ui::Text>();
    ViewExtensions::SetText(nullptr, "Title", label);
    EXPECT_EQ(label->text(), "Title");
    ViewExtensions::SetCount(nullptr, 1234, label);
    EXPECT_EQ(label->text(), "1234");
    // The duration is in milliseconds: 3600000 / 1000 = 3600 s, one hour.
    ViewExtensions::SetDuration(nullptr, 3600000, label);
    EXPECT_EQ(label->text(), "1:00:00");
    auto* button = engine::GameObject::Create("Button")->AddComponent<VRButton>();
    int old = 0, now = 0;
    button->OnButtonClick.AddListener([&] { ++old; });
    // Replaces the listeners already on the button instead of adding to them, so the first counter
    // stays at 0 after the click.
    ViewExtensions::SetAction(nullptr, [&] { ++now; }, button);
    button->Click();
    EXPECT_EQ(old, 0);
    EXPECT_EQ(now, 1);
}

}  // namespace

/*
 * Checks how a Facebook token is obtained, either from the secret store or from a browser page.
 * The store route reads and clears one key. In the browser route, the flow opens the login page
 * and hands the browser a callback that looks at addresses; the first result address with a token
 * resolves the promise. The promise handlers here run without ticking frames.
 */
#include <gtest/gtest.h>

#include "core/config/ServiceAddresses.h"
#include "engine/kernel/MainThread.h"
#include "engine/store/SecretStore.h"
#include "engine/store/StoredSettings.h"
#include "media/browser/BrowserComponent.h"
#include "net/login/FacebookAuthorizationFlow.h"
#include "tests/support/EngineFixture.h"
#include "ui/navigation/Navigation.h"
#include "ui/scenes/WindowRoot.h"

using namespace corvalin;

namespace {

class FacebookAuthorizationFlowTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::MarkMainThread();
        engine::StoredSettings::Close();
        // The API base is shared by the whole process, so it is saved here and put back in
        // TearDown; otherwise later tests would build their addresses on this one.
        previous = ServiceAddresses::ApiBase;
        ServiceAddresses::ApiBase = "https://api.example.test/";
    }
    void TearDown() override {
        ServiceAddresses::ApiBase = previous;
        engine::StoredSettings::Close();
    }
    std::string previous;
    // No navigation is given, which is enough for the store route and for the static address
    // checks.
    FacebookAuthorizationFlow flow{nullptr};
};

TEST_F(FacebookAuthorizationFlowTest, LoginGivesTheAndroidSidesTokenOrRejects) {
    std::string failure;
    flow.Login().Catch([&](const std::exception_ptr& e) { failure = engine::Message(e); });
    EXPECT_EQ(failure, "Facebook token is empty");

    engine::SecretStore::SetString("facebook_token", "fb-9");
    std::string token;
    flow.Login().Then([&](const std::string& t) { token = t; });
    EXPECT_EQ(token, "fb-9");

    // Logout overwrites the token with an empty string and keeps the key. When the key is absent,
    // it must not create it.
    flow.Logout();
    EXPECT_TRUE(engine::SecretStore::HasKey("facebook_token"));
    EXPECT_EQ(engine::SecretStore::GetString("facebook_token"), "");
    engine::SecretStore::DeleteKey("facebook_token");
    flow.Logout();
    EXPECT_FALSE(engine::SecretStore::HasKey("facebook_token")) << "an absent key stays absent";
}

// An address matches when it lies at the result path of the API's own host and has a non-empty
// fbtoken. The third case starts with the right host name but continues it into another domain, so
// comparing the host as a bare prefix would accept it. Other parameters before the token and a
// fragment after it do no harm.
TEST_F(FacebookAuthorizationFlowTest, TheBrowserCheckMatchesOnlyResultAddressesWithAToken) {
    EXPECT_EQ(FacebookAuthorizationFlow::LoginPageUrl(), "https://api.example.test/v2/auth/facebook?fbtoken_only=1");
    struct Case {
        std::string url;
        bool matches;
    };
    const Case cases[] = {
        {"", false},
        {"https://api.example.test/v2/auth/facebook?fbtoken=x", false},
        {"https://api.example.test.evil.test/v2/auth/result?fbtoken=x", false},
        {"https://api.example.test/v2/auth/result", false},
        {"https://api.example.test/v2/auth/result?fbtoken=", false},
        {"https://api.example.test/v2/auth/result?state=1&fbtoken=tok-1#done", true},
    };
    for (const Case& c : cases) {
        engine::Promise<std::string> promise;
        EXPECT_EQ(FacebookAuthorizationFlow::CheckResultUrl(c.url, promise), c.matches) << c.url;
        // The return value and the promise move together: a match settles it, a mismatch leaves it
        // pending for the next address.
        EXPECT_EQ(promise.IsPending(), !c.matches) << c.url;
    }
    engine::Promise<std::string> promise;
    FacebookAuthorizationFlow::CheckResultUrl("https://api.example.test/v2/auth/result?fbtoken=first", promise);
    // A second match still reports true, but the token delivered stays the first one.
    EXPECT_TRUE(FacebookAuthorizationFlow::CheckResultUrl("https://api.example.test/v2/auth/result?fbtoken=second",
                                                          promise));
    std::string token;
    promise.Then([&](const std::string& t) { token = t; });
    EXPECT_EQ(token, "first") << "settled once";
}

// A separate fixture, because the browser route needs a window root and navigation built on the
// engine.
class FacebookBrowserLoginTest : public corvalin::testing::EngineTest {};

TEST_F(FacebookBrowserLoginTest, TheBrowserOpensAtTheLoginPageAndItsResultAddressResolvesTheToken) {
    auto navigation = std::make_shared<Navigation>();
    navigation->Init(BuildWindowRoot());
    FacebookAuthorizationFlow flow(navigation);
    // The browser is already open when this returns, while the promise stays pending until a
    // result address has been seen.
    auto token = flow.AuthWithBrowser();

    BrowserComponent& browser = *navigation->BrowserWindowField;
    EXPECT_EQ(browser.openCount(), 1);
    EXPECT_EQ(browser.url(), FacebookAuthorizationFlow::LoginPageUrl());
    EXPECT_TRUE(browser.params().OpenInNewTab);
    EXPECT_FALSE(browser.params().ShowLoadingPlaneOnOpenUrl);
    ASSERT_TRUE(browser.params().CheckUrl);
    // The test plays the browser's part and calls the address check itself. The login page must
    // not count as a result, or the flow would end before the user had signed in.
    EXPECT_FALSE(browser.params().CheckUrl(FacebookAuthorizationFlow::LoginPageUrl()));
    EXPECT_TRUE(token.IsPending());
    EXPECT_TRUE(browser.params().CheckUrl(FacebookAuthorizationFlow::ResultUrl() + "?fbtoken=fb-browser-1"));
    std::string received;
    token.Then([&](const std::string& t) { received = t; });
    EXPECT_EQ(received, "fb-browser-1");

    std::string failure;
    FacebookAuthorizationFlow(nullptr).AuthWithBrowser().Catch(
        [&](const std::exception_ptr& e) { failure = engine::Message(e); });
    EXPECT_FALSE(failure.empty()) << "no navigator: rejected, nothing opened";
}

}  // namespace

/*
 * Exercises the account calls against the shared development server: how requests are built, what
 * they send, how replies are read and how failures reject. Each test gets a provider on the
 * fixture's networking manager, starts a call, ticks frames until its promise settles and then
 * reads the value or the failure text. Expected requests come from the server's log, which is
 * cleared between steps where the count matters. The reply readers are also called directly with
 * JSON, with no request at all.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <map>
#include <nlohmann/json.hpp>

#include "engine/store/SecretStore.h"
#include "net/api/AuthApiProvider.h"
#include "net/request/NetworkingRequest2.h"
#include "tests/net/ApiTestFixture.h"

using namespace corvalin;
using json = nlohmann::json;

namespace {

// Opens the protected factories to the test.
class ProbeProvider : public AbstractSocialApiProvider {
public:
    explicit ProbeProvider(std::shared_ptr<INetworkingManager> networking)
        : AbstractSocialApiProvider(std::move(networking)) {}
    using AbstractSocialApiProvider::CreateDeleteRequest;
    using AbstractSocialApiProvider::CreateHeadRequest;
    using AbstractSocialApiProvider::CreatePostRequest;
    using AbstractSocialApiProvider::CreatePutRequest;
    using AbstractSocialApiProvider::CreateResourceRequest;
};

class AuthApiProviderTest : public corvalin::testing::ApiTest {
protected:
    // The base set-up creates the manager, so it has to run before the provider takes it.
    void SetUp() override {
        ApiTest::SetUp();
        api = std::make_shared<AuthApiProvider>(manager);
    }
    // The failure text a rejected promise carries.
    template <typename T>
    std::string FailureOf(const engine::Promise<T>& promise) {
        // The promise must be settled first: the handler writes to a local variable, which is read
        // right after it is attached. A resolved promise gives empty text.
        std::string text;
        promise.Catch([&](const std::exception_ptr& e) { text = engine::Message(e); });
        return text;
    }
    std::shared_ptr<AuthApiProvider> api;
};

TEST_F(AuthApiProviderTest, FactoriesSetTheTokenUnlessTheCallIsAllowedWithoutAnAccount) {
    ProbeProvider provider(manager);
    using Factory = std::shared_ptr<INetworkingRequest> (ProbeProvider::*)(const std::string&, bool) const;
    const std::pair<Factory, RequestMethod> factories[] = {
        {&ProbeProvider::CreateResourceRequest, RequestMethod::GET},
        {&ProbeProvider::CreatePostRequest, RequestMethod::POST},
        {&ProbeProvider::CreateHeadRequest, RequestMethod::HEAD},
        {&ProbeProvider::CreateDeleteRequest, RequestMethod::DELETE},
        {&ProbeProvider::CreatePutRequest, RequestMethod::PUT},
    };
    // Every factory runs with both flags, ten requests in all, so the token rule is checked
    // separately for each HTTP method.
    for (const auto& [factory, method] : factories) {
        for (bool allowNonAuthorized : {false, true}) {
            // Method, path and authorization type are read from the concrete request class; the
            // cast gives null if a factory returns another kind.
            auto request = std::dynamic_pointer_cast<NetworkingRequest2>((provider.*factory)("a/b", allowNonAuthorized));
            ASSERT_NE(request, nullptr);
            EXPECT_EQ(request->method(), method);
            EXPECT_EQ(request->path(), manager->baseUrl() + "a/b");
            EXPECT_EQ(request->authType(), allowNonAuthorized ? AuthType::None : AuthType::Token);
        }
    }
    // Without a networking manager a factory gives a null request instead of throwing.
    EXPECT_EQ(ProbeProvider(nullptr).CreatePostRequest("a", false), nullptr);
}

TEST_F(AuthApiProviderTest, RegistrationLoginAndProfileTalkToTheApiAsTheAccountExpects) {
    auto registered = api->CorvalinRegisterUser();
    ASSERT_TRUE(Settle(registered));
    RegisterUserResponse account;
    // The promise has settled, so the handler fills the account before the next line reads it.
    registered.Then([&](const RegisterUserResponse& r) { account = r; });
    ASSERT_FALSE(account.Token.empty());
    ASSERT_FALSE(account.CorvalinCredentials.empty());
    auto logged = server().requests();
    ASSERT_EQ(logged.size(), 1u);
    EXPECT_EQ(logged[0].path, "/api/v2/register/corvalin");
    EXPECT_EQ(logged[0].body, "{}");
    // A missing header becomes "none" and fails the comparison instead of breaking the access to
    // an empty optional.
    EXPECT_EQ(logged[0].Header("Authorization").value_or("none").substr(0, 6), "Bearer") << "an empty bearer";

    auto login = api->CorvalinLoginUser(account.CorvalinCredentials);
    ASSERT_TRUE(Settle(login));
    std::string loginToken;
    login.Then([&](const LoginUserResponse& r) { loginToken = r.Token; });
    EXPECT_FALSE(loginToken.empty());
    // Logging in issues a token different from the one given at registration, so the later profile
    // check can tell which of them was sent.
    EXPECT_NE(loginToken, account.Token);

    // A new manager reads the stored token afresh (a running one keeps the token it read).
    engine::SecretStore::SetString("TokenProd", loginToken);
    manager = std::make_shared<NetworkingManager>(configuration, executor, nullptr);
    // The provider is rebuilt too, because the old one still holds the previous manager and its
    // token.
    api = std::make_shared<AuthApiProvider>(manager);
    server().ClearRequests();
    auto profile = api->RequestMyProfileWithProvider("facebook");
    ASSERT_TRUE(Settle(profile));
    ProfileResponse me;
    profile.Then([&](const ProfileResponse& r) { me = r; });
    ASSERT_NE(me.ProfileItem, nullptr);
    // The profile must belong to the account that the server itself ties to this token.
    EXPECT_EQ(me.ProfileItem->uid, server().makerApi().AccountOfToken(loginToken)->id);
    EXPECT_EQ(me.ProfileItem->firstName, "Corvalin");
    EXPECT_TRUE(me.ProfileItem->isOwnProfile);
    EXPECT_FALSE(me.HasProvider);
    logged = server().requests();
    ASSERT_EQ(logged.size(), 1u);
    // The target includes the query, unlike the path, so this also pins the field list and its
    // order.
    EXPECT_EQ(logged[0].target, "/api/users/me?fields=email,providers,username,firstName,lastName,accessToken");
    EXPECT_EQ(logged[0].Header("Authorization"), "Bearer " + loginToken);
}

TEST_F(AuthApiProviderTest, CredentialsAndProviderTokensTravelAsOneStringEvenWithCommas) {
    // Both calls start before either is awaited, so they are in flight together.
    auto login = api->CorvalinLoginUser("part-one, part-two");
    auto link = api->LinkFacebookUser("fb,with,commas");
    ASSERT_TRUE(Settle(login));
    ASSERT_TRUE(Settle(link));
    std::map<std::string, json> bodies;  // by path: the two requests may arrive in either order
    for (const auto& request : server().requests()) bodies[request.path] = json::parse(request.body);
    ASSERT_EQ(bodies.size(), 2u);
    // Comparing whole JSON objects shows that the comma did not split the text into several values
    // and that no other member was added.
    EXPECT_EQ(bodies["/api/v2/auth/corvalin"], json({{"credentials", "part-one, part-two"}}));
    EXPECT_EQ(bodies["/api/v2/users/me/providers"], json({{"name", "facebook"}, {"token", "fb,with,commas"}}));
    // A search backwards from position 0 can only match at the start, so this is a prefix test for
    // the status code.
    EXPECT_EQ(FailureOf(login).rfind("401: ", 0), 0u) << "unknown credentials are refused, not misread";
}

TEST_F(AuthApiProviderTest, TheProfileReaderFindsTheProviderByExactName) {
    struct Case {
        const char* providers;  // the "providers" member, or null for none
        const char* provider;
        bool hasProvider;
    };
    // The match is case-sensitive, and a missing list or an object in its place counts as no
    // provider. In the last row a numeric name and a missing name read as empty text, which equals
    // the empty provider asked for.
    const Case cases[] = {
        {R"([{"name":"google"},{"name":"facebook"}])", "facebook", true},
        {R"([{"name":"Facebook"}])", "facebook", false},
        {R"([])", "facebook", false},
        {nullptr, "facebook", false},
        {R"({"name":"facebook"})", "facebook", false},
        {R"([{"name":5},{}])", "", true},
    };
    for (const Case& c : cases) {
        json reply = {{"_id", "u-7"}, {"email", "u7@example.test"}, {"username", "seven"}, {"firstName", 3}};
        // With null the member is left out altogether, which is different from sending a JSON
        // null.
        if (c.providers) reply["providers"] = json::parse(c.providers);
        ProfileResponse read = AuthApiProvider::ReadProfile(engine::JSONNode(reply), c.provider);
        EXPECT_EQ(read.HasProvider, c.hasProvider) << (c.providers ? c.providers : "none") << " / " << c.provider;
        EXPECT_EQ(read.ProfileItem->uid, "u-7");
        EXPECT_EQ(read.ProfileItem->userName, "seven");
        EXPECT_EQ(read.ProfileItem->firstName, "") << "not a JSON string";
        EXPECT_TRUE(read.ProfileItem->isOwnProfile);
    }
}

TEST_F(AuthApiProviderTest, ARegistrationWithoutAProfileGivesEmptyCredentials) {
    // The first reply has no profile and the second has an array where an object belongs; both
    // keep the token and leave the credentials empty.
    RegisterUserResponse read = AuthApiProvider::ReadRegistration(engine::JSONNode::Parse(R"({"session_token":"t"})"));
    EXPECT_EQ(read.Token, "t");
    EXPECT_EQ(read.CorvalinCredentials, "");
    read = AuthApiProvider::ReadRegistration(engine::JSONNode::Parse(R"({"session_token":"t","profile":[]})"));
    EXPECT_EQ(read.CorvalinCredentials, "");
}

// Replies that are not what the call expects reject; none reads as an empty account.
TEST_F(AuthApiProviderTest, RepliesWithoutAnObjectOrASessionTokenReject) {
    struct Case {
        const char* body;
        const char* contentType;
        const char* failure;  // the start of the rejection's message
    };
    const Case cases[] = {
        {"<html><body>ok</body></html>", "text/html", "The reply of %s is not a JSON object."},
        {"[]", "application/json", "The reply of %s is not a JSON object."},
        {"", "application/json", "The reply of %s is not a JSON object."},
        {"{}", "application/json", "The reply of %s has no session_token."},
        {R"({"session_token":""})", "application/json", "The reply of %s has no session_token."},
        {R"({"session_token":42})", "application/json", "The reply of %s has no session_token."},
        {R"({"session_token":null})", "application/json", "The reply of %s has no session_token."},
    };
    // Each call is reduced to a promise of text so that one loop can run them all. The first two
    // pick the token out of their response, while the third already yields text.
    const std::pair<const char*, std::function<engine::Promise<std::string>()>> calls[] = {
        {AuthApiProvider::REGISTER_PATH,
         [this] { return api->CorvalinRegisterUser().Then([](const RegisterUserResponse& r) { return r.Token; }); }},
        {AuthApiProvider::LOGIN_PATH,
         [this] { return api->CorvalinLoginUser("c").Then([](const LoginUserResponse& r) { return r.Token; }); }},
        {AuthApiProvider::PROVIDERS_PATH, [this] { return api->LinkFacebookUser("f"); }},
    };
    for (const auto& [path, call] : calls) {
        for (const Case& c : cases) {
            // Adds the path and the body to any failure message, as the same checks run for 21
            // combinations.
            SCOPED_TRACE(std::string(path) + " answering " + c.body);
            devservices::ScriptedReply reply;
            reply.body = c.body;
            reply.contentType = c.contentType;
            // The reply serves one request and is then used up, so the next combination gets its
            // own.
            reply.times = 1;
            server().ScriptReply("POST", std::string("/api/") + path, reply);
            auto result = call();
            ASSERT_TRUE(Settle(result));
            char expected[128];
            // The call's path replaces the %s, so each rejection has to name the endpoint that
            // failed.
            std::snprintf(expected, sizeof expected, c.failure, path);
            EXPECT_EQ(FailureOf(result), expected);
        }
    }

    // The profile load needs the object too; a profile without a token is fine.
    devservices::ScriptedReply page;
    page.body = "<html>login</html>";
    page.contentType = "text/html";
    // The script names only the path, though the real request carries a field list in its query.
    server().ScriptReply("GET", "/api/users/me", page);
    auto profile = api->RequestMyProfileWithProvider("facebook");
    ASSERT_TRUE(Settle(profile));
    EXPECT_EQ(FailureOf(profile), "The reply of users/me is not a JSON object.");
}

TEST_F(AuthApiProviderTest, OfflineEveryCallRejectsWithTheOfflineText) {
    // Set before any call is made; the fixture's teardown resets the application state, so other
    // tests do not start offline.
    AppState::SetWorkOffline(true);
    const std::string offline = "524: no internet connection\n {\"error\": \"no internet connection\"}";
    auto registered = api->CorvalinRegisterUser();
    auto loggedIn = api->CorvalinLoginUser("c");
    auto linked = api->LinkFacebookUser("f");
    auto profile = api->RequestMyProfileWithProvider("facebook");
    // A single frame is enough to reject all four, with no waiting on the network.
    Frames(1);
    EXPECT_EQ(FailureOf(registered), offline);
    EXPECT_EQ(FailureOf(loggedIn), offline);
    EXPECT_EQ(FailureOf(linked), offline);
    EXPECT_EQ(FailureOf(profile), offline);
    // The calls are refused on the device itself, so nothing may reach the server.
    EXPECT_TRUE(server().requests().empty());
}

}  // namespace

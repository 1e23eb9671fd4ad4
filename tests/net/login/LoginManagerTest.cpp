/*
 * Exercises the login manager from first start to logout against a test server, comparing the
 * requests sent, the events raised and the secrets left in the store. Login works as a ladder: a
 * stored token is tried by loading the profile, then stored credentials are used, and without
 * either a new device account is registered. Linking a provider and logging out build on the same
 * steps. A restart is imitated by replacing the manager while the store stays. Later tests check
 * that secrets stay out of logs and files.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "android/facebook/FacebookLogin.h"
#include "core/di/Container.h"
#include "engine/store/SecretStore.h"
#include "net/login/ILoginManagerExtension.h"
#include "net/login/LoginEventListener.h"
#include "net/login/LoginManager.h"
#include "net/login/LogoutButton.h"
#include "social/profile/ProfileItem.h"
#include "tests/net/ApiTestFixture.h"

using namespace corvalin;
using engine::SecretStore;

namespace {

static_assert(std::is_base_of_v<VRButton, LogoutButton>, "the logout button is a plain button");

class LoginManagerTest : public corvalin::testing::ApiTest {
protected:
    // The base set-up creates the manager, so the subscriptions have to follow it.
    void SetUp() override {
        ApiTest::SetUp();
        Watch(*manager);
    }
    // Records the events of a manager in `events`.
    void Watch(ILoginManager& watched) {
        watched.SubscribeOnLogin([this] { events.push_back("login"); });
        watched.SubscribeOnLogout([this] { events.push_back("logout"); });
        watched.SubscribeOnLinkProvider([this] { events.push_back("link"); });
    }
    // A new run of the app: a new manager over the same store.
    void Restart() {
        // Token and credentials survive because nothing in the secret store is touched. The events
        // and the request log are emptied, so later checks see the new run alone.
        manager = std::make_shared<NetworkingManager>(configuration, executor, nullptr);
        Watch(*manager);
        events.clear();
        server().ClearRequests();
    }
    // Requires the promise to resolve, not merely to settle, and prints the rejection text
    // otherwise. A failed ASSERT leaves this helper only, so the calling test carries on.
    void SettleOk(const engine::Promise<>& promise) {
        ASSERT_TRUE(Settle(promise));
        std::string failure;
        promise.Catch([&](const std::exception_ptr& e) { failure = engine::Message(e); });
        ASSERT_EQ(promise.state(), engine::PromiseState::Resolved) << failure;
    }
    // Lists method and path in the order of arrival, which lets a test compare a whole login
    // sequence at once.
    std::vector<std::string> Paths() const {
        std::vector<std::string> paths;
        for (const auto& request : server().requests()) paths.push_back(request.method + " " + request.path);
        return paths;
    }
    // Reads the store directly instead of asking the manager, so it shows what a restarted app
    // would find.
    static std::string StoredToken() { return SecretStore::GetString("TokenProd"); }
    static std::string StoredCredentials() { return SecretStore::GetString("CorvalinCredentialsProd"); }

    std::vector<std::string> events;
};

// With an empty store, login registers an account and then loads its profile. The login event is
// raised once for the two requests.
TEST_F(LoginManagerTest, TheFirstStartRegistersTheDeviceAccountAndLoadsItsProfile) {
    EXPECT_EQ(manager->AuthorizationType(), AuthorizationType::Offline);
    SettleOk(manager->Login());
    EXPECT_EQ(Paths(), (std::vector<std::string>{"POST /api/v2/register/corvalin", "GET /api/users/me"}));
    EXPECT_EQ(events, std::vector<std::string>{"login"});
    EXPECT_EQ(manager->AuthorizationType(), AuthorizationType::Anonimous);
    ASSERT_NE(manager->Profile(), nullptr);
    // Looks the account up on the server by the stored token, so the id and credentials are
    // compared with the server's own record and not with another client value.
    auto account = server().makerApi().AccountOfToken(StoredToken());
    ASSERT_TRUE(account.has_value());
    EXPECT_EQ(manager->Profile()->uid, account->id);
    EXPECT_TRUE(manager->Profile()->isOwnProfile);
    EXPECT_EQ(StoredCredentials(), account->credentials);
    EXPECT_EQ(manager->Token(), StoredToken());
    // The profile request, second in the log, must already carry the token that the registration
    // returned.
    EXPECT_EQ(server().requests()[1].Header("Authorization"), "Bearer " + StoredToken());
}

// There is no separate request to validate a token: loading the profile with it is the test, and
// success ends the login after one request.
TEST_F(LoginManagerTest, AnAcceptedStoredTokenNeedsOnlyTheProfile) {
    SettleOk(manager->Login());
    std::string token = StoredToken();
    Restart();
    SettleOk(manager->Login());
    EXPECT_EQ(Paths(), std::vector<std::string>{"GET /api/users/me"});
    EXPECT_EQ(StoredToken(), token);
    EXPECT_EQ(events, std::vector<std::string>{"login"});
}

TEST_F(LoginManagerTest, ARefusedStoredTokenLogsInAgainWithTheStoredCredentials) {
    SettleOk(manager->Login());
    std::string oldToken = StoredToken();
    std::string credentials = StoredCredentials();
    // The token is revoked on the server only. The client still has it and finds out from the
    // refused profile load.
    server().makerApi().RevokeToken(oldToken);
    // Counted before the second login, to prove that the stored credentials reopen the old account
    // instead of registering another.
    std::size_t accounts = server().makerApi().accountCount();
    Restart();
    SettleOk(manager->Login());
    EXPECT_EQ(Paths(), (std::vector<std::string>{"GET /api/users/me", "POST /api/v2/auth/corvalin", "GET /api/users/me"}));
    EXPECT_NE(StoredToken(), oldToken);
    EXPECT_EQ(StoredCredentials(), credentials);
    // Index 2 is the repeated profile load, which has to use the new token and not the refused
    // one.
    EXPECT_EQ(server().requests()[2].Header("Authorization"), "Bearer " + StoredToken());
    EXPECT_EQ(server().makerApi().accountCount(), accounts) << "no new account";
}

TEST_F(LoginManagerTest, OfflineLoginRejectsWithTheOfflineTextAndLeavesNoStaleToken) {
    SettleOk(manager->Login());
    Restart();
    // Set after the restart, so the new manager starts with a stored token and credentials but no
    // connection.
    AppState::SetWorkOffline(true);
    auto login = manager->Login();
    ASSERT_TRUE(Settle(login));
    std::string failure;
    login.Catch([&](const std::exception_ptr& e) { failure = engine::Message(e); });
    EXPECT_EQ(failure, "524: no internet connection\n {\"error\": \"no internet connection\"}");
    // The failed attempt drops the token but keeps the credentials, so the account can still be
    // reached later.
    EXPECT_EQ(StoredToken(), "");
    EXPECT_FALSE(StoredCredentials().empty()) << "the account is kept";
    EXPECT_EQ(manager->AuthorizationType(), AuthorizationType::Offline);
    EXPECT_TRUE(events.empty());

    // Back online, the next login uses the credentials.
    AppState::SetWorkOffline(false);
    SettleOk(manager->Login());
    // Two requests and not three: with the token gone, login goes straight to the credentials. The
    // list also shows that the offline attempt sent nothing, as the log wasn't cleared in between.
    EXPECT_EQ(Paths(), (std::vector<std::string>{"POST /api/v2/auth/corvalin", "GET /api/users/me"}));
}

// Scripts one reply of the maker's API (path below "/api/").
void Script(const std::string& method, const std::string& path, int status, std::string body,
            const char* contentType = "application/json", int times = 1, bool echo = false) {
    devservices::ScriptedReply reply;
    reply.status = status;
    reply.body = std::move(body);
    reply.contentType = contentType;
    reply.times = times;
    reply.echoRequest = echo;
    testsupport::SharedDevServer().ScriptReply(method, "/api/" + path, reply);
}

// Gives an empty string for a promise that wasn't rejected. It has to be settled beforehand, as
// the handler must run before the return.
std::string FailureOf(const engine::Promise<>& promise) {
    std::string failure;
    promise.Catch([&](const std::exception_ptr& e) { failure = engine::Message(e); });
    return failure;
}

TEST_F(LoginManagerTest, ARegistrationReplyWithoutASessionTokenRejectsAndStoresNoCredentials) {
    // The reply has usable credentials but no session token. Neither may be stored, or the next
    // start would work from half a registration.
    Script("POST", "v2/register/corvalin", 200, R"({"profile":{"provider":{"name":"corvalin","id":"cred-1"}}})");
    auto login = manager->Login();
    ASSERT_TRUE(Settle(login));
    EXPECT_EQ(FailureOf(login), "The reply of v2/register/corvalin has no session_token.");
    EXPECT_EQ(Paths(), std::vector<std::string>{"POST /api/v2/register/corvalin"}) << "no profile load";
    EXPECT_EQ(StoredCredentials(), "");
    EXPECT_EQ(StoredToken(), "");
    EXPECT_TRUE(events.empty());
    // The attempt counts as a login failure and not as a registration, although the server
    // answered 200.
    EXPECT_EQ(manager->loginManager().loginFailures(), 1);
    EXPECT_EQ(manager->loginManager().registrations(), 0);
}

TEST_F(LoginManagerTest, AProfileReplyThatIsNotJsonFailsTheProfileLoad) {
    SettleOk(manager->Login());
    Restart();
    // A page of HTML with status 200, as a sign-in page on a public network might give. The count
    // of -1 keeps the reply in place for both profile loads.
    Script("GET", "users/me", 200, "<html><body>Sign in</body></html>", "text/html", -1);
    auto login = manager->Login();
    ASSERT_TRUE(Settle(login));
    EXPECT_EQ(FailureOf(login), "The reply of users/me is not a JSON object.");
    EXPECT_EQ(Paths(), (std::vector<std::string>{"GET /api/users/me", "POST /api/v2/auth/corvalin", "GET /api/users/me"}))
        << "the stored token's profile fails, so does the new login's";
    EXPECT_EQ(manager->AuthorizationType(), AuthorizationType::Offline);
    EXPECT_EQ(manager->Profile(), nullptr);
    EXPECT_TRUE(events.empty());
}

TEST_F(LoginManagerTest, AServerErrorOnTheStoredTokensProfileLeadsToTheCredentialLogin) {
    SettleOk(manager->Login());
    std::string oldToken = StoredToken();
    Restart();
    // Scripted for one request, so the second profile load gets the server's normal answer. A
    // server error is handled like a refused token: login moves on to the credentials.
    Script("GET", "users/me", 500, R"({"error":"down"})");
    SettleOk(manager->Login());
    EXPECT_EQ(Paths(), (std::vector<std::string>{"GET /api/users/me", "POST /api/v2/auth/corvalin", "GET /api/users/me"}));
    EXPECT_NE(StoredToken(), oldToken);
    EXPECT_EQ(events, std::vector<std::string>{"login"});
    EXPECT_EQ(manager->loginManager().credentialLogins(), 1);
    // No registration may follow from a temporary server error, since that would replace the
    // user's account with a new one.
    EXPECT_EQ(manager->loginManager().registrations(), 0);
}

// Covers the whole route: the phone side signs in and leaves its token in the store, and
// LinkProvider picks it up from there.
TEST_F(LoginManagerTest, ThePhonesFacebookLoginIsLinkedAndGivesWithProvider) {
    SettleOk(manager->Login());
    android_side::FacebookLogin phone(server().apiBaseUrl());
    phone.LogIn();
    ASSERT_TRUE(phone.WaitForResult()) << phone.lastError();
    EXPECT_EQ(SecretStore::GetString("facebook_token").rfind("fb-dev-", 0), 0u) << "the result address's token";
    // Forgets the first login, so that the lists below show the linking alone.
    events.clear();
    server().ClearRequests();

    SettleOk(manager->LinkProvider());
    EXPECT_EQ(Paths(), (std::vector<std::string>{"POST /api/v2/users/me/providers", "GET /api/users/me"}));
    EXPECT_EQ(manager->AuthorizationType(), AuthorizationType::WithProvider);
    // Linking reloads the profile, which raises a login event before the link event.
    EXPECT_EQ(events, (std::vector<std::string>{"login", "link"}));

    // A login page that fails leaves no token behind and says why, without it.
    SecretStore::DeleteKey("facebook_token");
    Script("GET", "v2/auth/facebook", 500, "down");
    phone.LogIn();
    EXPECT_FALSE(phone.WaitForResult());
    EXPECT_EQ(phone.lastError(), "The login page answered 500.");
    EXPECT_FALSE(SecretStore::HasKey("facebook_token"));
}

TEST_F(LoginManagerTest, LinkingTheAndroidFacebookLoginGivesWithProvider) {
    SettleOk(manager->Login());
    // Writes the token straight to the store, so this test covers linking without the phone's
    // login page.
    SecretStore::SetString("facebook_token", "fb-android-1");
    events.clear();
    server().ClearRequests();
    SettleOk(manager->LinkProvider());
    EXPECT_EQ(Paths(), (std::vector<std::string>{"POST /api/v2/users/me/providers", "GET /api/users/me"}));
    EXPECT_EQ(events, (std::vector<std::string>{"login", "link"}));
    EXPECT_EQ(manager->AuthorizationType(), AuthorizationType::WithProvider);
    EXPECT_TRUE(server().makerApi().AccountOfToken(StoredToken()).has_value()) << "the link's new token is stored";
}

// LinkProvider resolves even when linking fails, which is why SettleOk is right here. The failure
// shows in the log and in the unchanged account.
TEST_F(LoginManagerTest, LinkFailuresAreLoggedAndTheAccountStaysAsItWas) {
    SettleOk(manager->Login());
    events.clear();
    server().ClearRequests();
    SettleOk(manager->LinkProvider());
    // Without a Facebook token the link ends before a request is sent.
    EXPECT_TRUE(server().requests().empty());
    EXPECT_NE(std::find(logLines.begin(), logLines.end(), "LinkProvider Exception: Facebook token is empty"),
              logLines.end());

    std::string token = StoredToken();
    // This time there is a token, but one the server rejects, so the failure comes after the
    // request.
    SecretStore::SetString("facebook_token", devservices::MakerApiService::REJECTED_PROVIDER_TOKEN);
    SettleOk(manager->LinkProvider());
    // The session token from before the link must survive the failure, as the anonymous account is
    // still in use.
    EXPECT_EQ(StoredToken(), token);
    EXPECT_EQ(manager->AuthorizationType(), AuthorizationType::Anonimous);
    EXPECT_TRUE(events.empty());
}

TEST_F(LoginManagerTest, LogoutForgetsEverythingThenRegistersANewAnonymousAccount) {
    SecretStore::SetString("facebook_token", "fb-android-2");
    SettleOk(manager->Login());
    SettleOk(manager->LinkProvider());
    std::string oldCredentials = StoredCredentials();
    std::vector<std::string> seenAtLogout;
    // Takes a snapshot at the moment of the event: token, credentials and profile must already be
    // gone when listeners hear of the logout, not some time later.
    manager->SubscribeOnLogout([&] {
        seenAtLogout = {StoredToken(), StoredCredentials(), manager->Profile() ? "profile" : "none"};
        EXPECT_EQ(manager->AuthorizationType(), AuthorizationType::Offline);
    });
    events.clear();
    server().ClearRequests();
    std::size_t accounts = server().makerApi().accountCount();

    SettleOk(manager->Logout());
    EXPECT_EQ(seenAtLogout, (std::vector<std::string>{"", "", "none"}));
    // Logout ends with a fresh login, so a single call raises both events, and the promise
    // resolves after the new account's profile is loaded.
    EXPECT_EQ(events, (std::vector<std::string>{"logout", "login"}));
    EXPECT_EQ(Paths(), (std::vector<std::string>{"POST /api/v2/register/corvalin", "GET /api/users/me"}));
    EXPECT_FALSE(StoredCredentials().empty());
    EXPECT_NE(StoredCredentials(), oldCredentials);
    // The default "none" would come back for a missing key, so the empty string proves that the
    // key is still there.
    EXPECT_EQ(SecretStore::GetString("facebook_token", "none"), "") << "cleared, not deleted";
    EXPECT_EQ(manager->AuthorizationType(), AuthorizationType::Anonimous);
    EXPECT_EQ(server().makerApi().accountCount(), accounts + 1);
}

// The storage keeps the value it has read, so a change made directly in the store goes unseen
// until the next SetToken.
TEST_F(LoginManagerTest, TheTokenIsReadFromTheStoreOnceAfterEachWrite) {
    LoginManager::TokenStorage storage;
    SecretStore::SetString("TokenProd", "first");
    EXPECT_EQ(storage.Token(), "first");
    SecretStore::SetString("TokenProd", "changed behind its back");
    EXPECT_EQ(storage.Token(), "first") << "kept";
    // Setting a token writes it and drops the kept value. The store is then changed to "third"
    // before the next read, which shows that the read doesn't simply return "second".
    storage.SetToken("second");
    SecretStore::SetString("TokenProd", "third");
    EXPECT_EQ(storage.Token(), "third") << "the first read after a write goes to the store";
    storage.SetCorvalinCredentials("cred");
    storage.DeleteAll();
    EXPECT_EQ(storage.Token(), "");
    EXPECT_EQ(storage.CorvalinCredentials(), "");
}

TEST_F(LoginManagerTest, SecretsAreSealedOnDiskAndNeverReachALogLine) {
    testsupport::TempFolder folder;
    std::string database = folder.path() + "/settings.db";
    // Opened on disk before the first secret is written, so the token, the credentials and the
    // Facebook token pass through these files.
    engine::StoredSettings::Open(database, folder.path() + "/settings.key");
    SecretStore::SetString("facebook_token", "fb-secret-token-91");
    SettleOk(manager->Login());
    SettleOk(manager->LinkProvider());
    std::string token = StoredToken();
    std::string credentials = StoredCredentials();
    // An empty string is found at position 0 of any text, so with an empty token the searches
    // below would fail for a misleading reason.
    ASSERT_FALSE(token.empty());

    // Closed before the scan, so the files are read when the store no longer has them open.
    engine::StoredSettings::Close();
    std::string bytes;
    for (const auto& entry : std::filesystem::directory_iterator(folder.path())) {
        // The key file is left out. The other files in the folder are read whatever their names,
        // which takes in side files that the database may create.
        if (entry.path().filename() == "settings.key") continue;
        std::ifstream file(entry.path(), std::ios::binary);
        bytes += std::string(std::istreambuf_iterator<char>(file), {});
    }
    EXPECT_EQ(bytes.find(token), std::string::npos);
    EXPECT_EQ(bytes.find(credentials), std::string::npos);
    for (const auto& line : AllLogText()) {
        EXPECT_EQ(line.find(token), std::string::npos) << line;
        EXPECT_EQ(line.find(credentials), std::string::npos) << line;
        EXPECT_EQ(line.find("fb-secret-token-91"), std::string::npos) << line;
    }
}

// A server that echoes what it was sent into its error bodies: the failure texts carry the
// credentials, the session token and the Facebook token, and still no log line, log file or stored
// byte shows any of them.
TEST_F(LoginManagerTest, EchoedSecretsReachNoLogLineLogFileOrStoredByte) {
    testsupport::TempFolder folder;
    engine::StoredSettings::Open(folder.path() + "/settings.db", folder.path() + "/settings.key");
    AppLogOptions logFile;
    logFile.dataFolder = folder.path();
    logFile.toStandardError = false;
    AppLog::Configure(logFile);
    // Set after Configure, so the lines are collected in memory while the file is written as well.
    AppLog::SetListener([this](AppLogLevel level, const std::string& tag, const std::string& message) {
        appLogLines.push_back({level, tag, message});
    });
    android_side::FacebookLogin phone(server().apiBaseUrl());
    phone.LogIn();
    ASSERT_TRUE(phone.WaitForResult()) << phone.lastError();
    // Read before the link, so that the value the server is about to echo is known to the search.
    std::string facebookToken = SecretStore::GetString("facebook_token");
    SettleOk(manager->Login());
    std::string token = StoredToken();
    std::string credentials = StoredCredentials();

    // Plain text with the request echoed behind it, so the failure text contains the Facebook
    // token that was posted.
    Script("POST", "v2/users/me/providers", 400, "refused:", "text/plain", 1, true);
    SettleOk(manager->LinkProvider());
    Restart();
    Script("GET", "users/me", 400, "refused:", "text/plain", 1, true);
    // The restarted manager has a token and credentials, so both steps have to be refused for the
    // login to fail. This second refusal echoes the credentials.
    Script("POST", "v2/auth/corvalin", 400, "refused:", "text/plain", 1, true);
    auto tried = ILoginManagerExtension::TryLogin(*manager);
    ASSERT_TRUE(Settle(tried));
    engine::SecretStore::SetString("probe", "written after the failures");  // the store is in use
    AppLog::Configure(AppLogOptions{});  // closes the file
    engine::StoredSettings::Close();

    // Collected after the log file and the store are closed, so lines written up to that point are
    // included.
    std::vector<std::string> texts = AllLogText();
    bool linkEchoed = false;
    bool loginEchoed = false;
    for (const auto& line : texts) {
        // The starting text identifies the failure and the asterisks show that something was
        // masked. Without these two checks the test would also pass if the failures had never been
        // logged.
        if (line.rfind("LinkProvider Exception: 400: ", 0) == 0 && line.find("***") != std::string::npos) linkEchoed = true;
        if (line.rfind("LoginManager 400: ", 0) == 0 && line.find("***") != std::string::npos) loginEchoed = true;
    }
    EXPECT_TRUE(linkEchoed) << "the link's failure was logged, masked";
    EXPECT_TRUE(loginEchoed) << "the login's failure was logged, masked";
    // Goes into subfolders too, so a log file kept below the data folder is searched as well.
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder.path())) {
        if (!entry.is_regular_file() || entry.path().filename() == "settings.key") continue;
        std::ifstream file(entry.path(), std::ios::binary);
        // The path is put in front of the content, so a failed check names the file.
        texts.push_back(entry.path().string() + ": " + std::string(std::istreambuf_iterator<char>(file), {}));
    }
    ASSERT_FALSE(token.empty());
    ASSERT_FALSE(credentials.empty());
    ASSERT_FALSE(facebookToken.empty());
    for (const auto& text : texts) {
        EXPECT_EQ(text.find(token), std::string::npos) << text;
        EXPECT_EQ(text.find(credentials), std::string::npos) << text;
        EXPECT_EQ(text.find(facebookToken), std::string::npos) << text;
    }
}

// TryLogin turns a rejected login into two log lines and a resolved promise, so callers need no
// error handling of their own.
TEST_F(LoginManagerTest, TryLoginLogsAFailureAndResolves) {
    AppState::SetWorkOffline(true);
    auto tried = ILoginManagerExtension::TryLogin(*manager);
    ASSERT_TRUE(Settle(tried));
    EXPECT_EQ(tried.state(), engine::PromiseState::Resolved);
    std::vector<std::string> errors;
    for (const auto& line : appLogLines) {
        // Filtered by level and tag, so the count of two isn't disturbed by what other parts of
        // the app log.
        if (line.level == AppLogLevel::Error && line.tag == "LoginManager") errors.push_back(line.message);
    }
    ASSERT_EQ(errors.size(), 2u);
    EXPECT_EQ(errors[0], "cant corvalin login");
    // Compared by its beginning, because the reply body follows in the same message.
    EXPECT_EQ(errors[1].rfind("524: no internet connection", 0), 0u);
}

TEST_F(LoginManagerTest, EventListenersCallTheirActionOnEveryRaiseOfTheirEvent) {
    // StartListen is given no manager, so one has to be registered before the listeners are
    // started.
    Container::RegisterInstance<INetworkingManager>(manager);
    int logins = 0;
    int logouts = 0;
    LoginEventListener::StartListen(LoginEventListener::LoginEvent::Login, [&] { ++logins; });
    LoginEventListener::StartListen(LoginEventListener::LoginEvent::Logout, [&] { ++logouts; });
    // A listener without an action has to be harmless when its event is raised.
    LoginEventListener::StartListen(LoginEventListener::LoginEvent::Login, nullptr);
    SettleOk(manager->Login());
    SettleOk(manager->Logout());
    // One login comes from Login itself and the second from the new account that Logout registers,
    // against a single logout.
    EXPECT_EQ(logins, 2);
    EXPECT_EQ(logouts, 1);
}

}  // namespace

/*
 * Checks how a skybox gets its picture: at once from a built-in texture, from a file in the data
 * folder, or by a download that leaves such a file behind. A test makes a skybox, passes the
 * callbacks of a Report to PrepareTexture and then compares the recorded progress, the
 * completions, the file, the logged errors and the requests the local server saw. Downloads
 * advance only while the test pumps, so Prepare waits for the completion, while a direct call
 * without pumping proves that the work was done inside the call. The last tests run the same path
 * from the start-up step and from the skybox list asset.
 */
#include <gtest/gtest.h>

#include <optional>

#include "core/async/AppLog.h"
#include "core/config/ServiceAddresses.h"
#include "core/settings/BuiltInSkybox.h"
#include "core/settings/DownloadableSkybox.h"
#include "core/settings/SkyboxInitialization.h"
#include "core/settings/StandartSkyboxList.h"
#include "core/settings/StandartSkyboxListAsset.h"
#include "core/settings/UserAppSettings.h"
#include "core/startup/IInitializationProgressView.h"
#include "core/startup/InitializationProgress.h"
#include "devservices/Fixtures.h"
#include "engine/io/File.h"
#include "engine/io/Path.h"
#include "engine/kernel/Application.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/NetTestSupport.h"

using namespace corvalin;
using Bytes = std::vector<std::uint8_t>;

namespace {

struct Progress {
    // The request is reduced to whether there was one, so no pointer is kept after the callback
    // and whole sequences can be compared by value.
    bool withRequest;
    std::int64_t done;
    std::int64_t total;
    bool operator==(const Progress&) const = default;
};

// What one preparation reported.
struct Report {
    std::vector<Progress> progress;
    int completions = 0;

    // Both callbacks capture this report, so it must stay in place and outlive the preparation it
    // was passed to.
    AbstractSkybox::ProgressCallback OnProgress() {
        return [this](engine::HttpRequest* request, std::int64_t done, std::int64_t total) {
            progress.push_back({request != nullptr, done, total});
        };
    }
    AbstractSkybox::CompletionCallback OnComplete() {
        return [this] { ++completions; };
    }
};

// The server is shared between tests while the folder, the error list and the skyboxes are new for
// each one, so SetUp has to clear what an earlier test left on the server.
class SkyboxTest : public corvalin::testing::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // Downloads are stored under this path and looked up there, so it must be set before a
        // skybox is prepared.
        engine::Application::SetPersistentDataPath(folder.path());
        server.ClearScriptedReplies();
        server.ClearRequests();
        // Keeps errors only, as "tag: message". The listener captures the fixture and must be
        // removed in TearDown, before the fixture is destroyed.
        AppLog::SetListener([this](AppLogLevel level, const std::string& tag, const std::string& message) {
            if (level == AppLogLevel::Error) errors.push_back(tag + ": " + message);
        });
    }
    void TearDown() override {
        AppLog::SetListener(nullptr);
        EngineTest::TearDown();
    }
    std::string Static(const std::string& path) const { return server.staticBaseUrl() + path; }
    std::string DataFile(const std::string& name) const { return engine::Path::Combine(folder.path(), name); }
    Bytes Fixture(const std::string& path) const {
        // The fixture tree mirrors the addresses: what Static(path) serves lies under "static/"
        // plus the same path, so a download can be compared byte for byte with its source.
        return engine::File::ReadAllBytes(engine::Path::Combine(server.fixtures().dataDir(), "static/" + path));
    }
    std::string FixtureText(const std::string& path) const {
        Bytes bytes = Fixture(path);
        return {bytes.begin(), bytes.end()};
    }
    // Prepares and pumps the transfers until the preparation has completed.
    void Prepare(AbstractSkybox& skybox, Report& report) {
        // Taken before the call so that a completion inside PrepareTexture counts too, and so that
        // a report can be used again: a second run waits for 2, not for 1.
        const int before = report.completions;
        skybox.PrepareTexture(report.OnProgress(), report.OnComplete());
        ASSERT_TRUE(testsupport::PumpUntil([&] { return report.completions > before; }));
    }
    std::size_t RequestsTo(const std::string& path) const {
        std::size_t count = 0;
        // Adds a bool, so it counts the requests whose path matches in full.
        for (const auto& request : server.requests()) count += request.path == "/static/" + path;
        return count;
    }

    devservices::DevServer& server = testsupport::SharedDevServer();
    testsupport::TempFolder folder;
    std::vector<std::string> errors;
};

TEST(SkyboxFileName, TheLastPathSegmentDecodedIsTheOnlyFileAnAddressCanName) {
    // The cases fix the order of the steps: query and fragment are cut first, then the last
    // segment is taken, then it is decoded once, and the decoded name is checked.
    // "night.jpg?from=/other/x.png" would give "x.png" if the slash were looked for first, and
    // "..%2Fsettings.txt" looks harmless until it becomes "../settings.txt". An escape that is not
    // hexadecimal, as in "%zz.png", stays as written.
    const std::pair<const char*, std::optional<std::string>> cases[] = {
        {"https://static.example/skyboxes/night.jpg", "night.jpg"},
        {"https://static.example/a/b%20c.png?size=large#top", "b c.png"},
        {"https://static.example/night.jpg?from=/other/x.png", "night.jpg"},
        {"night.jpg", "night.jpg"},
        {"https://static.example/a/100%25.png", "100%.png"},
        {"https://static.example/a/%zz.png", "%zz.png"},
        {"https://static.example/", std::nullopt},
        {"https://static.example", std::nullopt},
        {"https://static.example/skyboxes/..", std::nullopt},
        {"https://static.example/skyboxes/%2E%2E", std::nullopt},
        {"https://static.example/skyboxes/..%2Fsettings.txt", std::nullopt},
        {"https://static.example/skyboxes/a%5Cb.png", std::nullopt},
        {"https://static.example/skyboxes/a%00.png", std::nullopt},
    };
    for (const auto& [url, name] : cases) EXPECT_EQ(DownloadableSkybox::LocalFileName(url), name) << url;
}

TEST_F(SkyboxTest, ABuiltInSkyboxCompletesAtOnceWithAllOfItsPicture) {
    auto texture = engine::Texture2D::Create(4, 4);
    BuiltInSkybox skybox(nullptr, texture);
    Report report;
    skybox.PrepareTexture(report.OnProgress(), report.OnComplete());
    // A picture that is already there reports 100 of 100 once, without a request, so a progress
    // display ends full.
    EXPECT_EQ(report.progress, (std::vector<Progress>{{false, 100, 100}}));
    EXPECT_EQ(report.completions, 1);
    EXPECT_EQ(skybox.Texture(), texture);
    skybox.PrepareTexture(nullptr, nullptr);  // both callbacks are optional
}

TEST_F(SkyboxTest, TheFirstPreparationDownloadsAndKeepsTheFileLaterOnesTouchNothing) {
    DownloadableSkybox skybox(nullptr, Static("skyboxes/night.jpg"));
    Report report;
    Prepare(skybox, report);
    EXPECT_EQ(report.completions, 1);
    ASSERT_NE(skybox.Texture(), nullptr);
    EXPECT_EQ(skybox.Texture()->width(), 64);
    EXPECT_FALSE(skybox.Texture()->isReadable()) << "the picture keeps no pixel copy";
    EXPECT_EQ(engine::File::ReadAllBytes(DataFile("night.jpg")), Fixture("skyboxes/night.jpg"));
    ASSERT_FALSE(report.progress.empty());
    EXPECT_TRUE(report.progress.back().withRequest);
    EXPECT_EQ(report.progress.back().done, static_cast<std::int64_t>(Fixture("skyboxes/night.jpg").size()));
    // The last report carries byte counts and not a percentage: done equals the size of the file,
    // and so does total.
    EXPECT_EQ(report.progress.back().done, report.progress.back().total);

    // With the file gone, a later preparation that looked at the disk or the network would be
    // noticed. The texture held by the skybox has to be enough.
    engine::File::Delete(DataFile("night.jpg"));
    Report again;
    // Called without pumping, so the completion must come before the call returns.
    skybox.PrepareTexture(again.OnProgress(), again.OnComplete());
    EXPECT_EQ(again.progress, (std::vector<Progress>{{false, 100, 100}}));
    EXPECT_EQ(again.completions, 1);
    EXPECT_FALSE(engine::File::Exists(DataFile("night.jpg")));
    EXPECT_EQ(RequestsTo("skyboxes/night.jpg"), 1u);
    EXPECT_TRUE(errors.empty());
}

TEST_F(SkyboxTest, AFileInTheDataFolderIsLoadedWithoutARequestAndSharedByTheSameFileName) {
    engine::File::WriteAllBytes(DataFile("sunset.png"), Fixture("skyboxes/sunset.png"));
    // Neither address is asked: the file of that name is there.
    DownloadableSkybox first(nullptr, Static("skyboxes/sunset.png"));
    // Another directory and a query, yet the local name is again "sunset.png", so both skyboxes
    // find the same file.
    DownloadableSkybox second(nullptr, Static("elsewhere/sunset.png?v=2"));
    for (DownloadableSkybox* skybox : {&first, &second}) {
        Report report;
        skybox->PrepareTexture(report.OnProgress(), report.OnComplete());
        // Loading from disk reports a start and an end, unlike a texture already in memory, which
        // reports the end alone.
        EXPECT_EQ(report.progress, (std::vector<Progress>{{false, 0, 100}, {false, 100, 100}}));
        EXPECT_EQ(report.completions, 1);
        ASSERT_NE(skybox->Texture(), nullptr);
        EXPECT_EQ(skybox->Texture()->width(), 64);
    }
    EXPECT_TRUE(server.requests().empty());
}

TEST_F(SkyboxTest, FailedDownloadsKeepNoFileNorPictureAndTheNextPreparationTriesAgain) {
    struct Case {
        const char* what;
        devservices::ScriptedReply reply;
    };
    // Three ways to fail: the status is wrong, the status is fine but the body does not decode,
    // and the transfer breaks off. They must look alike to the caller: one completion, no texture,
    // no file and one logged error.
    const Case cases[] = {
        {"an error status", {404, {}, "<html>missing</html>", "text/html"}},
        {"a body that is no picture", {200, {}, "<html>maintenance</html>", "text/html"}},
        {"a dropped connection", {200, {}, std::string(4096, 'x'), "image/png", 0, true}},
    };
    for (const Case& c : cases) {
        errors.clear();
        server.ClearRequests();
        server.ScriptReply("GET", "/static/skyboxes/broken.png", c.reply);
        DownloadableSkybox skybox(nullptr, Static("skyboxes/broken.png"));
        Report report;
        Prepare(skybox, report);
        EXPECT_EQ(report.completions, 1) << c.what;
        EXPECT_EQ(skybox.Texture(), nullptr) << c.what;
        EXPECT_FALSE(engine::File::Exists(DataFile("broken.png"))) << c.what;
        EXPECT_EQ(errors.size(), 1u) << c.what;

        // The failing reply has to go first, so that the second attempt on the same skybox meets
        // the good picture.
        server.ClearScriptedReplies();
        server.ScriptReply("GET", "/static/skyboxes/broken.png",
                           {200, {}, FixtureText("skyboxes/sunset.png"),
                            "image/png"});
        Prepare(skybox, report);
        // The report is used for both attempts, so its count goes from 1 to 2.
        EXPECT_EQ(report.completions, 2) << c.what;
        EXPECT_NE(skybox.Texture(), nullptr) << c.what;
        EXPECT_EQ(RequestsTo("skyboxes/broken.png"), 2u) << c.what;
        server.ClearScriptedReplies();
        // The next case uses the same name. A file left here would be loaded from disk and its
        // scripted failure never requested.
        engine::File::Delete(DataFile("broken.png"));
    }
}

TEST_F(SkyboxTest, WithoutANetworkThePreparationStillCompletesOnce) {
    // Nothing listens on this port, so the connection itself fails and no HTTP status ever
    // arrives.
    DownloadableSkybox skybox(nullptr, "http://127.0.0.1:" + std::to_string(testsupport::UnusedPort()) + "/night.jpg");
    Report report;
    Prepare(skybox, report);
    EXPECT_EQ(report.completions, 1);
    EXPECT_EQ(skybox.Texture(), nullptr);
    ASSERT_EQ(errors.size(), 1u);
    // rfind with position 0 can match only at the start, which makes this a prefix test. The rest
    // of the message depends on the network error.
    EXPECT_EQ(errors[0].rfind("DownloadableSkybox: ", 0), 0u) << errors[0];
}

TEST_F(SkyboxTest, AFileThatIsNoPictureIsRemovedSoTheNextPreparationDownloads) {
    engine::File::WriteAllText(DataFile("night.jpg"), "<html>a captive portal</html>");
    DownloadableSkybox skybox(nullptr, Static("skyboxes/night.jpg"));
    Report report;
    // The bad file costs this preparation its picture: it completes inside the call, without
    // falling back to a download. Removing the file is what lets the next one reach the server.
    skybox.PrepareTexture(report.OnProgress(), report.OnComplete());
    EXPECT_EQ(report.completions, 1);
    EXPECT_EQ(skybox.Texture(), nullptr);
    EXPECT_FALSE(engine::File::Exists(DataFile("night.jpg")));

    Prepare(skybox, report);
    EXPECT_NE(skybox.Texture(), nullptr);
    EXPECT_TRUE(engine::File::Exists(DataFile("night.jpg")));
}

TEST_F(SkyboxTest, ASecondPreparationDuringADownloadJoinsIt) {
    server.ScriptReply("GET", "/static/skyboxes/sunset.png",
                       {200, {}, FixtureText("skyboxes/sunset.png"),
                        "image/png", 50});
    DownloadableSkybox skybox(nullptr, Static("skyboxes/sunset.png"));
    Report first, second;
    skybox.PrepareTexture(first.OnProgress(), first.OnComplete());
    // No pumping happens between the two calls, so the first transfer is still open when the
    // second arrives. Its callbacks must be added to that transfer; starting another would write
    // the same file twice.
    skybox.PrepareTexture(second.OnProgress(), second.OnComplete());
    EXPECT_TRUE(skybox.IsDownloading());
    // Waits for the sum, so the checks below can tell one completion each from two for the same
    // caller.
    ASSERT_TRUE(testsupport::PumpUntil([&] { return first.completions + second.completions == 2; }));
    EXPECT_EQ(first.completions, 1);
    EXPECT_EQ(second.completions, 1);
    EXPECT_FALSE(second.progress.empty());
    EXPECT_EQ(RequestsTo("skyboxes/sunset.png"), 1u);
}

TEST_F(SkyboxTest, AnAddressThatNamesNoFileIsLoggedAndCompletes) {
    // The last segment decodes to "../../etc", which has separators in it and so names no file.
    // The preparation ends before a request is made.
    DownloadableSkybox skybox(nullptr, Static("skyboxes/..%2F..%2Fetc"));
    Report report;
    skybox.PrepareTexture(report.OnProgress(), report.OnComplete());
    EXPECT_EQ(report.completions, 1);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0].rfind("DownloadableSkybox: Some Error occured: ", 0), 0u) << errors[0];
    EXPECT_TRUE(server.requests().empty());
}

// The loading label of start-up, as the progress presenter shows it.
class RecordingProgressView : public IInitializationProgressView {
public:
    // The progress object is built on the view directly in the test below, so no presenter is
    // needed here.
    std::shared_ptr<InitializationProgress> Presenter() override { return nullptr; }
    void SetText(const std::string& text) override { texts.push_back(text); }
    void HideLogo() override {}
    float LogoShowDuration() const override { return 0; }
    std::vector<std::string> texts;
};

TEST_F(SkyboxTest, StartUpPreparesTheChosenSkyboxShowingTheDownloadOnTheLoadingText) {
    // One entry of each kind. Choosing "Night" forces the step through a download, the path that
    // produces loading texts.
    StandartSkyboxList list({{"Dawn", nullptr, engine::Texture2D::Create(2, 2)}},
                            {{"Night", nullptr, Static("skyboxes/night.jpg")}});
    auto settings = UserAppSettings::CreateDefaultSettings();
    settings->SetSkyboxTitle("Night");
    RecordingProgressView view;
    SkyboxInitialization step(settings, std::make_shared<StandartSkyboxList>(list),
                              std::make_shared<InitializationProgress>(&view));
    bool done = false;
    step.Init().Then([&] { done = true; });
    ASSERT_TRUE(testsupport::PumpUntil([&] { return done; }));
    ASSERT_NE(settings->CurrentSkybox()->Texture(), nullptr);
    ASSERT_FALSE(view.texts.empty());
    EXPECT_EQ(view.texts.back(), "Loading skybox: 100%");

    // A failed download, or a title the list no longer has, still ends the step.
    engine::File::Delete(DataFile("night.jpg"));
    server.ScriptReply("GET", "/static/skyboxes/night.jpg", {500, {}, "down", "text/plain"});
    auto offline = UserAppSettings::CreateDefaultSettings();
    offline->SetSkyboxTitle("Night");
    bool offlineDone = false;
    // The step is a temporary and is gone at the end of this statement, before the pumping starts,
    // so the running work must not depend on it. The null progress means that no loading text is
    // shown.
    SkyboxInitialization(offline, std::make_shared<StandartSkyboxList>(list), nullptr).Init().Then([&] {
        offlineDone = true;
    });
    ASSERT_TRUE(testsupport::PumpUntil([&] { return offlineDone; }));
    EXPECT_EQ(offline->CurrentSkybox()->Texture(), nullptr);

    auto empty = UserAppSettings::CreateDefaultSettings();
    bool emptyDone = false;
    SkyboxInitialization(empty, std::make_shared<StandartSkyboxList>(), nullptr).Init().Then([&] { emptyDone = true; });
    // Checked without pumping: with no skybox to prepare, the step has to finish inside Init.
    EXPECT_TRUE(emptyDone);
}

TEST_F(SkyboxTest, TheSkyboxListAssetNamesBuiltInPicturesAndAddressesOnTheStaticHost) {
    const std::string previous = ServiceAddresses::StaticContentBase;
    // The addresses are put together during Load, so the base needs to be changed only around that
    // call. The downloads below still reach the local server after it has been put back.
    ServiceAddresses::StaticContentBase = server.staticBaseUrl();
    std::shared_ptr<StandartSkyboxList> list = StandartSkyboxListAsset::Load();
    ServiceAddresses::StaticContentBase = previous;
    ASSERT_FALSE(list->builtInSkyboxes().empty());
    ASSERT_FALSE(list->downloadableSkyboxes().empty());
    for (const auto& definition : list->builtInSkyboxes()) {
        EXPECT_NE(definition.Texture, nullptr) << definition.Title;
        EXPECT_NE(definition.Thumbnail, nullptr) << definition.Title;
    }
    // Every downloadable picture is on the local static host.
    for (const auto& definition : list->downloadableSkyboxes()) {
        EXPECT_NE(definition.Thumbnail, nullptr) << definition.Title;
        // Downloads from the address in the list itself, so an entry whose file is missing on the
        // static host fails here under its own address.
        DownloadableSkybox skybox(nullptr, definition.Url);
        Report report;
        Prepare(skybox, report);
        EXPECT_NE(skybox.Texture(), nullptr) << definition.Url;
    }
    EXPECT_TRUE(errors.empty());
    // An unknown asset name gives an empty list and not null, so callers can walk it without a
    // check.
    EXPECT_TRUE(StandartSkyboxListAsset::Load("NoSuchList")->builtInSkyboxes().empty());
}

}  // namespace

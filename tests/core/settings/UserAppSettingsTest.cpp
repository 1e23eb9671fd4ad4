/*
 * Checks the user settings from the JSON file to the objects that use them: loading with defaults,
 * marking changes, saving, the skybox table and the dwell click. LoadSettings reads the file in
 * the data folder, setters change memory and set IsDirty, and SaveSettings writes the file and
 * clears the mark. Saving happens by a direct call or through UserAppSettingsPersistence on pause
 * and quit. The tests compare the exact text of the file, so the order of the members and the
 * format of the numbers are part of what is fixed here.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "core/di/Container.h"
#include "core/settings/BuiltInSkybox.h"
#include "core/settings/StandartSkyboxList.h"
#include "core/settings/UserAppSettings.h"
#include "core/settings/UserAppSettingsManager.h"
#include "core/settings/UserAppSettingsPersistence.h"
#include "engine/io/File.h"
#include "engine/kernel/Application.h"
#include "engine/kernel/Exceptions.h"
#include "engine/kernel/GameObject.h"
#include "engine/kernel/Runtime.h"
#include "engine/kernel/Time.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/NetTestSupport.h"
#include "ui/input/AppInput.h"
#include "ui/input/Autoclick.h"

using namespace corvalin;

namespace {

// The empty autoclick text means that nothing was chosen yet. Loading turns it into "yes" in
// memory, so file and memory differ until the next save.
constexpr const char* DEFAULTS_TEXT =
    R"({"_skyboxBrightness":0.0,"_skyboxSaturation":0.0,"_viewDistance":3.0,"_skyboxTitle":"","_autoclickEnabled":""})";

class UserAppSettingsTest : public corvalin::testing::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // The settings file is looked up in this folder, so the path must be set before the first
        // load. The folder is new for each test, which makes a first start the default situation.
        engine::Application::SetPersistentDataPath(folder.path());
    }
    std::string FileText() const { return engine::File::ReadAllText(UserAppSettings::SettingsFileName()); }
    void WriteFile(const std::string& text) const { engine::File::WriteAllText(UserAppSettings::SettingsFileName(), text); }

    testsupport::TempFolder folder;
};

// Builds a table from titles alone. Thumbnails and textures stay null, because the tests look at
// titles, order and the kind of entry.
StandartSkyboxList ListOf(std::vector<std::string> builtIn, std::vector<std::string> downloadable) {
    std::vector<BuiltInSkyboxDefinition> b;
    for (auto& title : builtIn) b.push_back({title, nullptr, nullptr});
    std::vector<DownloadableSkyboxDefinition> d;
    for (auto& title : downloadable) d.push_back({title, nullptr, "https://static.example/skyboxes/" + title + ".jpg"});
    return StandartSkyboxList(std::move(b), std::move(d));
}

TEST_F(UserAppSettingsTest, FirstStartWritesTheDefaultsAndTurnsTheDwellClickOnInMemoryOnly) {
    auto settings = UserAppSettings::LoadSettings();
    EXPECT_EQ(FileText(), DEFAULTS_TEXT);
    EXPECT_EQ(settings->SkyboxBrightness(), 0.0f);
    EXPECT_EQ(settings->SkyboxSaturation(), 0.0f);
    EXPECT_EQ(settings->ViewDistance(), 3.0f);
    EXPECT_EQ(settings->SkyboxTitle(), "");
    EXPECT_EQ(settings->AutoclickText(), "yes");
    EXPECT_FALSE(settings->IsDirty) << "the autoclick default is no change";

    // Saves although IsDirty is false: the mark does not hold back a direct call, and this is how
    // the "yes" reaches the file.
    settings->SaveSettings();
    EXPECT_NE(FileText().find(R"("_autoclickEnabled":"yes")"), std::string::npos);
}

TEST_F(UserAppSettingsTest, MembersAreReadByNameInAnyOrderAndMissingOnesReadAsZeroOrEmpty) {
    WriteFile(R"({"_autoclickEnabled":"no","extra":[1,2],"_viewDistance":2.5,"_skyboxTitle":"Night",)"
              R"("_skyboxBrightness":-0.25,"_skyboxSaturation":"high"})");
    auto settings = UserAppSettings::LoadSettings();
    EXPECT_EQ(settings->SkyboxBrightness(), -0.25f);
    EXPECT_EQ(settings->SkyboxSaturation(), 0.0f) << "a member of the wrong kind is not taken";
    EXPECT_EQ(settings->ViewDistance(), 2.5f);
    EXPECT_EQ(settings->SkyboxTitle(), "Night");
    EXPECT_FALSE(settings->AutoclickEnabled());
    EXPECT_FALSE(settings->IsDirty);

    WriteFile(R"({"_skyboxTitle":"Dawn"})");
    auto sparse = UserAppSettings::LoadSettings();
    // A member missing from an existing object reads as 0, not as the 3.0 that a first start gets.
    // The autoclick text is the exception and becomes "yes".
    EXPECT_EQ(sparse->ViewDistance(), 0.0f);
    EXPECT_EQ(sparse->AutoclickText(), "yes");
    EXPECT_EQ(FileText(), R"({"_skyboxTitle":"Dawn"})") << "loading an existing file writes nothing";
}

TEST_F(UserAppSettingsTest, AMemberOfTheWrongKindKeepsItsDefaultAndTheOthersAreRead) {
    // These values all differ from what a rejected member reads as, so a value that was read
    // cannot be mistaken for one that was dropped.
    const std::vector<std::pair<std::string, std::string>> good = {
        {"_skyboxBrightness", "0.5"}, {"_skyboxSaturation", "-0.5"}, {"_viewDistance", "4.0"},
        {"_skyboxTitle", R"("Night")"}, {"_autoclickEnabled", R"("no")"}};
    // Each case spoils one member and leaves the other four good. 1e300 is a valid JSON number but
    // does not fit a float, so it is treated like a value of the wrong kind.
    const std::pair<std::string, std::string> cases[] = {
        {"_skyboxBrightness", R"("bright")"}, {"_skyboxSaturation", "[0.5]"}, {"_viewDistance", "1e300"},
        {"_viewDistance", "true"},            {"_skyboxTitle", "7"},          {"_autoclickEnabled", "false"}};
    for (const auto& [wrongMember, wrongValue] : cases) {
        SCOPED_TRACE(wrongMember + " = " + wrongValue);
        std::string text = "{";
        for (const auto& [member, value] : good) {
            // The text starts as "{" with size 1, so the first member gets no comma before it.
            if (text.size() > 1) text += ",";
            text += "\"" + member + "\":" + (member == wrongMember ? wrongValue : value);
        }
        // The closing brace is added for the write and again in the comparison below; text itself
        // stays open.
        WriteFile(text + "}");
        auto settings = UserAppSettings::LoadSettings();
        EXPECT_EQ(settings->SkyboxBrightness(), wrongMember == "_skyboxBrightness" ? 0.0f : 0.5f);
        EXPECT_EQ(settings->SkyboxSaturation(), wrongMember == "_skyboxSaturation" ? 0.0f : -0.5f);
        // The fallback is 0, as for a missing member, and not the 3.0 of the defaults file.
        EXPECT_EQ(settings->ViewDistance(), wrongMember == "_viewDistance" ? 0.0f : 4.0f);
        EXPECT_EQ(settings->SkyboxTitle(), wrongMember == "_skyboxTitle" ? "" : "Night");
        EXPECT_EQ(settings->AutoclickText(), wrongMember == "_autoclickEnabled" ? "yes" : "no");
        EXPECT_EQ(FileText(), text + "}") << "a file that is a JSON object is not rewritten";
    }
}

TEST_F(UserAppSettingsTest, AnUnsavedChangeIsWrittenWhenTheAppPausesAndWhenItQuits) {
    auto settings = UserAppSettings::LoadSettings();
    Container::RegisterInstance<UserAppSettings>(settings);
    UserAppSettingsPersistence::Create(settings);
    UserAppSettingsManager* panel = UserAppSettingsManager::Build(nullptr);
    // The panel is built and then switched off, which leaves the pause and quit handling as the
    // only thing that can save.
    panel->gameObject()->SetActive(false);

    // Made while the panel is off: the panel's rule never saves it.
    settings->SetViewDistance(4.5f);
    Frames(60);
    EXPECT_EQ(FileText(), DEFAULTS_TEXT);
    // Resuming is sent before pausing on purpose: after a pause the change would be in the file
    // already and this check would prove nothing.
    engine::Runtime::SendApplicationPause(false);
    EXPECT_EQ(FileText(), DEFAULTS_TEXT) << "resuming writes nothing";
    engine::Runtime::SendApplicationPause(true);
    EXPECT_NE(FileText().find(R"("_viewDistance":4.5)"), std::string::npos) << FileText();
    EXPECT_FALSE(settings->IsDirty);

    // Made in the frame in which the app quits.
    Frames(1);
    settings->SetSkyboxBrightness(0.25f);
    engine::Application::Quit();
    // The quit is carried out in this frame, so the file can be checked only after it.
    Frames(1);
    EXPECT_NE(FileText().find(R"("_skyboxBrightness":0.25)"), std::string::npos) << FileText();
    EXPECT_FALSE(settings->IsDirty);
}

TEST_F(UserAppSettingsTest, ATitleRepairedAtStartReachesTheFileByTheNextQuitAndAFailedWriteStaysMarked) {
    WriteFile(R"({"_skyboxTitle":"Gone","_viewDistance":3.0})");
    auto settings = UserAppSettings::LoadSettings();
    UserAppSettingsPersistence::Create(settings);
    // "Gone" is not in the list, so the title becomes "Dawn", the first entry, and the settings
    // are marked as changed.
    settings->PrepareSkyboxes(ListOf({"Dawn"}, {"Night"}));
    Frames(60);
    EXPECT_NE(FileText().find(R"("Gone")"), std::string::npos) << "no panel ran";
    engine::Application::Quit();
    Frames(1);
    EXPECT_NE(FileText().find(R"("_skyboxTitle":"Dawn")"), std::string::npos) << FileText();

    // A write that fails on pause is logged, not thrown, and the change stays marked.
    engine::Runtime::Reset();
    settings->SetViewDistance(2.0f);
    // The runtime was reset, so a new persistence object is made to receive the pause that
    // follows.
    UserAppSettingsPersistence::Create(settings);
    // The folder does not exist, so the write must fail. The mark has to survive that, or the
    // change would be lost without another attempt.
    engine::Application::SetPersistentDataPath(folder.path() + "/missing-folder");
    engine::Runtime::SendApplicationPause(true);
    EXPECT_TRUE(settings->IsDirty);
}

TEST_F(UserAppSettingsTest, AFileThatIsNoJsonObjectIsReplacedByTheDefaults) {
    // The first and third texts are no JSON at all; the others are valid JSON but not objects.
    // Both kinds are replaced as a whole, so the view distance is 3.0 here and not the 0 of a
    // missing member.
    for (const char* broken : {"{broken", "[1,2,3]", "", "\"text\"", "42"}) {
        WriteFile(broken);
        auto settings = UserAppSettings::LoadSettings();
        EXPECT_EQ(settings->ViewDistance(), 3.0f) << broken;
        EXPECT_EQ(FileText(), DEFAULTS_TEXT) << broken;
    }
}

TEST_F(UserAppSettingsTest, EverySetterMarksTheSettingsChangedEvenWithTheSameValue) {
    auto settings = UserAppSettings::LoadSettings();
    // Moves the clock away from zero, so an update time that was never set cannot match by chance.
    Frames(30);
    settings->SetViewDistance(3.0f);
    EXPECT_TRUE(settings->IsDirty);
    EXPECT_EQ(settings->LastUpdateTime, engine::Time::time());

    const std::vector<std::function<void()>> setters = {
        [&] { settings->SetSkyboxBrightness(0.5f); }, [&] { settings->SetSkyboxSaturation(-1.0f); },
        [&] { settings->SetSkyboxTitle("Night"); },   [&] { settings->SetAutoclickEnabled(false); }};
    for (const auto& set : setters) {
        // Clears the mark, and the frame after it moves the time on, so mark and time must both
        // come from the setter under test.
        settings->SaveSettings();
        EXPECT_FALSE(settings->IsDirty);
        Frames(1);
        set();
        EXPECT_TRUE(settings->IsDirty);
        EXPECT_EQ(settings->LastUpdateTime, engine::Time::time());
    }
    settings->SaveSettings();
    EXPECT_EQ(FileText(), R"({"_skyboxBrightness":0.5,"_skyboxSaturation":-1.0,"_viewDistance":3.0,)"
                          R"("_skyboxTitle":"Night","_autoclickEnabled":"no"})");
}

TEST_F(UserAppSettingsTest, SavingWritesOnlyTheFiveMembersAndAFailedSaveKeepsTheChange) {
    WriteFile(R"({"_viewDistance":4.0,"_skyboxTitle":"A \"quoted\" title","old":"member","_autoclickEnabled":"yes"})");
    auto settings = UserAppSettings::LoadSettings();
    settings->SetSkyboxBrightness(0.25f);
    settings->SaveSettings();
    // The file is written anew from the five members: "old" is dropped, the missing saturation
    // appears as 0.0 and the quotes in the title are escaped again.
    EXPECT_EQ(FileText(), R"({"_skyboxBrightness":0.25,"_skyboxSaturation":0.0,"_viewDistance":4.0,)"
                          R"("_skyboxTitle":"A \"quoted\" title","_autoclickEnabled":"yes"})");

    engine::Application::SetPersistentDataPath(folder.path() + "/missing-folder");
    settings->SetViewDistance(1.0f);
    // A direct save passes the error on to its caller, while the same failure during a pause is
    // only logged.
    EXPECT_THROW(settings->SaveSettings(), engine::IOException);
    EXPECT_TRUE(settings->IsDirty);
}

TEST_F(UserAppSettingsTest, TheStoredAutoclickTextSwitchesTheDwellClickOnlyForYesAndNo) {
    Container::RegisterInstance<AppInput>(std::make_shared<AppInput>());
    struct Case {
        const char* stored;
        bool enabled;
        bool startsOn;
        bool endsOn;
    };
    // AutoclickEnabled is false for "no" alone, but the dwell click is switched only by an exact
    // "yes" or "no". "maybe" therefore reads as enabled and still leaves a click that was off as
    // it was; "YES" likewise leaves one that was on.
    const Case cases[] = {{"yes", true, false, true}, {"no", false, true, false}, {"maybe", true, false, false},
                          {"YES", true, true, true}};
    for (const Case& c : cases) {
        WriteFile(std::string(R"({"_autoclickEnabled":")") + c.stored + "\"}");
        auto settings = UserAppSettings::LoadSettings();
        Autoclick autoclick(nullptr);
        autoclick.ToggleAutoclick(c.startsOn);
        EXPECT_EQ(settings->AutoclickEnabled(), c.enabled) << c.stored;
        // Hands over the dwell click and applies the stored text to it. This is no change by the
        // user, so the settings stay unmarked.
        settings->SetAutoclickState(&autoclick);
        EXPECT_EQ(autoclick.autoclickEnabled(), c.endsOn) << c.stored;
        EXPECT_FALSE(settings->IsDirty);

        // Asks for the opposite of the present state, so the setter has to move the switch in all
        // four cases.
        settings->SetAutoclickEnabled(!c.endsOn);
        EXPECT_EQ(autoclick.autoclickEnabled(), !c.endsOn) << "the setter applies the change at once";
        EXPECT_EQ(settings->AutoclickText(), c.endsOn ? "no" : "yes");
        EXPECT_TRUE(settings->IsDirty);
        // The settings were declared first and outlive the dwell click, so they must let go of the
        // pointer before this round ends.
        settings->SetAutoclickState(nullptr);
    }
    // Before the main scene hands over its dwell click the change is only stored.
    auto early = UserAppSettings::CreateDefaultSettings();
    early->SetAutoclickEnabled(false);
    EXPECT_EQ(early->AutoclickText(), "no");
}

TEST_F(UserAppSettingsTest, TheSkyboxTableKeepsListOrderAndRepairsAChosenTitleThatIsGone) {
    auto settings = UserAppSettings::CreateDefaultSettings();
    const StandartSkyboxList list = ListOf({"Dawn", "Dusk"}, {"Night", "Sunset"});
    struct Case {
        const char* stored;
        const char* chosen;
        bool changed;
    };
    for (const Case& c : {Case{"", "Dawn", true}, Case{"Gone", "Dawn", true}, Case{"Sunset", "Sunset", false}}) {
        settings->SetSkyboxTitle(c.stored);
        // Clears the mark set by SetSkyboxTitle, so IsDirty afterwards tells whether
        // PrepareSkyboxes changed the title.
        settings->SaveSettings();
        settings->PrepareSkyboxes(list);
        EXPECT_EQ(settings->SkyboxTitle(), c.chosen) << c.stored;
        EXPECT_EQ(settings->IsDirty, c.changed) << c.stored;
    }
    // Still four after three preparations, because each one replaces the table.
    EXPECT_EQ(settings->SkyboxCount(), 4);
    // The stale entry shows that the vector is emptied before it is filled.
    std::vector<std::string> titles = {"left over"};
    settings->PopulateSkyboxTitles(titles);
    EXPECT_EQ(titles, (std::vector<std::string>{"Dawn", "Dusk", "Night", "Sunset"}));
    EXPECT_EQ(settings->CurrentSkybox(), settings->GetSkybox("Sunset"));
    EXPECT_NE(settings->CurrentSkybox(), nullptr);
    EXPECT_EQ(settings->GetSkybox("sunset"), nullptr) << "titles compare ordinally";
    EXPECT_NE(dynamic_cast<BuiltInSkybox*>(settings->GetSkybox("Dusk").get()), nullptr);

    // Holding the old entry keeps its memory in use, so the new one cannot get the same address
    // and the comparison is reliable.
    const auto before = settings->GetSkybox("Dawn");
    settings->PrepareSkyboxes(list);
    EXPECT_NE(settings->GetSkybox("Dawn"), before) << "every preparation makes new entries";
}

TEST_F(UserAppSettingsTest, ARepeatedTitleKeepsTheFirstEntryAndAnEmptyListLeavesTheTitle) {
    auto settings = UserAppSettings::CreateDefaultSettings();
    // Three titles give two entries. Built-in skyboxes are entered first, so the downloadable
    // "Dawn" is the one that is dropped.
    settings->PrepareSkyboxes(ListOf({"Dawn"}, {"Dawn", "Night"}));
    EXPECT_EQ(settings->SkyboxCount(), 2);
    EXPECT_NE(dynamic_cast<BuiltInSkybox*>(settings->GetSkybox("Dawn").get()), nullptr);

    settings->SetSkyboxTitle("Night");
    settings->PrepareSkyboxes(StandartSkyboxList());
    EXPECT_EQ(settings->SkyboxCount(), 0);
    // With no entry to repair to, the stored choice is kept and is valid again once a list
    // contains it. Until then CurrentSkybox is null, which callers must expect.
    EXPECT_EQ(settings->SkyboxTitle(), "Night");
    EXPECT_EQ(settings->CurrentSkybox(), nullptr);
}

TEST_F(UserAppSettingsTest, TheContainerServesBothHalvesFromTheRegisteredSettings) {
    auto settings = UserAppSettings::CreateDefaultSettings();
    // Registered once under the concrete type, yet both interfaces must lead to this same object.
    // Separate instances would let a change made through one half be missed when the settings are
    // saved.
    Container::RegisterInstance<UserAppSettings>(settings);
    auto skyboxSettings = Container::GetInstance<ISkyboxSettings>();
    auto distanceSettings = Container::GetInstance<IViewDistanceSettings>();
    ASSERT_NE(skyboxSettings, nullptr);
    ASSERT_NE(distanceSettings, nullptr);
    distanceSettings->SetViewDistance(4.5f);
    skyboxSettings->SetSkyboxBrightness(0.75f);
    EXPECT_EQ(settings->ViewDistance(), 4.5f);
    EXPECT_EQ(settings->SkyboxBrightness(), 0.75f);
}

}  // namespace

/*
 * Checks string lookup by key across a main and a fallback culture, the components that copy the
 * looked-up strings into labels, and the composite formatter. The provider tests build a small
 * JSON table, attach a provider to a scene object and then query it through static calls, so the
 * provider pointer matters only where a test reconfigures or destroys it. The fixture collects log
 * lines, because missing cultures and duplicate providers are reported there. The last test reads
 * the table resource and compares its cultures key by key.
 */
#include <gtest/gtest.h>

#include "core/async/AppLog.h"
#include "engine/kernel/GameObject.h"
#include "engine/kernel/Exceptions.h"
#include "engine/text/CompositeFormat.h"
#include "tests/support/EngineFixture.h"
#include "ui/l10n/LocalisationProvider.h"
#include "ui/l10n/LocalisedText.h"
#include "ui/l10n/LocalisedTextOneParameter.h"

using corvalin::LocalisationProvider;
using corvalin::LocalisationTable;

namespace {

// The raw literal keeps both backslashes, so JSON decoding leaves a backslash and the letter n in
// the value, and the lookup has to turn that pair into a real line break. The key only_en is
// absent from ru, which is what forces the fallback for it.
std::shared_ptr<LocalisationTable> SmallTable() {
    return std::make_shared<LocalisationTable>(*LocalisationTable::FromJson(R"({"cultures":[
        {"key":"en","values":{"hello":"Hello","two_lines":"first\\nsecond","only_en":"English only","fmt":"{0} of {1}"}},
        {"key":"ru","values":{"hello":"Привет","two_lines":"один\\nдва","fmt":"{0} из {1}"}}]})"));
}

class LocalisationTest : public corvalin::testing::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        corvalin::AppLog::Configure({"", corvalin::AppLogLevel::Debug, false});
        corvalin::AppLog::SetListener([this](corvalin::AppLogLevel, const std::string& tag, const std::string& m) {
            appLog.push_back(tag + ": " + m);
        });
    }
    // The listener writes to appLog through the captured fixture, so it must be gone before the
    // fixture is. Clearing it ahead of the base teardown also keeps messages logged there out of
    // appLog.
    void TearDown() override {
        corvalin::AppLog::SetListener(nullptr);
        EngineTest::TearDown();
    }
    LocalisationProvider* MakeProvider(std::shared_ptr<LocalisationTable> table, const char* main = "ru") {
        return engine::GameObject::Create("Localisation")->AddComponent<LocalisationProvider>(table, main, "en");
    }
    std::vector<std::string> appLog;
};

TEST_F(LocalisationTest, MainCultureThenFallbackThenEmptyWithLineBreaks) {
    MakeProvider(SmallTable());
    EXPECT_EQ(LocalisationProvider::GetResourceString("hello"), "Привет");
    EXPECT_EQ(LocalisationProvider::GetResourceString("only_en"), "English only");
    EXPECT_EQ(LocalisationProvider::GetResourceString("nowhere"), "");
    EXPECT_EQ(LocalisationProvider::GetResourceString("two_lines"), "один\nдва");
    EXPECT_EQ(LocalisationProvider::GetFormattedValues("fmt", 3, 7), "3 из 7");
}

TEST_F(LocalisationTest, AMissingMainCultureFallsBackEverywhereAndAMissingFallbackEmptiesTheLookups) {
    LocalisationProvider* provider = MakeProvider(SmallTable(), "de");
    EXPECT_EQ(LocalisationProvider::GetResourceString("hello"), "Hello");
    EXPECT_EQ(appLog.back(), "LocalisationProvider: Localisation table doesn't contain data for de locale");

    // The key hello exists in ru, yet the lookup must come back empty: a missing fallback culture
    // disables the lookups as a whole, not just the keys that would need it.
    provider->InitWithLocaleTags("ru", "fr");
    EXPECT_EQ(LocalisationProvider::GetResourceString("hello"), "");
    EXPECT_EQ(appLog.back(), "LocalisationProvider: Localisation table doesn't contain data for fr locale");

    provider->SetTable(std::make_shared<LocalisationTable>());
    provider->InitWithLocaleTags("ru", "en");
    EXPECT_EQ(appLog.back(), "LocalisationProvider: Localisation table is empty");
}

TEST_F(LocalisationTest, ASecondProviderAtAnyTimeRemovesItselfAndLeavesTheLookups) {
    LocalisationProvider* first = MakeProvider(SmallTable());
    // The frame lets the destruction finish. Even then the place is not free: the first table
    // keeps answering, and the next provider counts as a duplicate.
    engine::Object::Destroy(first->gameObject());
    Frames(1);
    auto english = std::make_shared<LocalisationTable>(
        *LocalisationTable::FromJson(R"({"cultures":[{"key":"en","values":{"hello":"Hi there"}}]})"));
    engine::Ref<LocalisationProvider> second(MakeProvider(english, "en"));
    EXPECT_EQ(appLog.back(), "LocalisationProvider: multimple instances of localization provider detected. Duplicate deleted");
    Frames(1);
    EXPECT_FALSE(second);
    EXPECT_EQ(LocalisationProvider::GetResourceString("hello"), "Привет");
}

TEST_F(LocalisationTest, TextComponentsFillTheirLabelOnFirstEnableAndOnLaterChanges) {
    MakeProvider(SmallTable(), "en");
    engine::GameObject* object = engine::GameObject::Create("Title");
    // Kept inactive so that SetKey can run before the component has ever been enabled.
    object->SetActive(false);
    auto* label = object->AddComponent<engine::ui::Text>();
    auto* text = object->AddComponent<corvalin::LocalisedText>("hello");
    text->SetKey("only_en");
    EXPECT_EQ(label->text(), "");  // only stored before the first enable
    object->SetActive(true);
    EXPECT_EQ(label->text(), "English only");
    text->SetKey("hello");
    EXPECT_EQ(label->text(), "Hello");

    engine::GameObject* counter = engine::GameObject::Create("Counter");
    auto* counterLabel = counter->AddComponent<engine::ui::Text>();
    // The parameter "1" is a value, not an index: it fills {0}, which leaves {1} without an
    // argument.
    auto* withParameter = counter->AddComponent<corvalin::LocalisedTextOneParameter>("fmt", "1");
    EXPECT_THROW(withParameter->UpdateText(), engine::FormatException);  // "{1}" has no argument
    EXPECT_EQ(counterLabel->text(), "");
}

TEST(CompositeFormatTest, IndexesAlignmentAndEscapedBraces) {
    using engine::CompositeFormat;
    EXPECT_EQ(CompositeFormat::Format("{1} and {0}, {{literal}}", {"a", "b"}), "b and a, {literal}");
    // A positive width pads on the left and a negative one on the right, so "ab" in width 4 gains
    // two spaces; a numeric format leaves a string unchanged.
    EXPECT_EQ(CompositeFormat::Format("[{0,4}][{0,-4}][{0:N0}]", {"ab"}), "[  ab][ab  ][ab]");
    for (const char* bad : {"{", "}", "{x}", "{2}", "{0"}) {
        EXPECT_THROW(CompositeFormat::Format(bad, {"a"}), engine::FormatException) << bad;
    }
    EXPECT_EQ(CompositeFormat::FormatValues("{0}/{1}/{2}", 5000000000LL, 2.5, true), "5000000000/2.5/True");
}

TEST(LocalisationResourceTest, EveryCultureListsTheSameKeys) {
    auto table = LocalisationTable::LoadResource();
    ASSERT_GE(table->CultureEntries.size(), 2u);
    const auto& first = table->CultureEntries.front();
    EXPECT_EQ(first.Key, "en");
    for (const auto& culture : table->CultureEntries) {
        // Sizes are asserted first because the loop indexes both lists with the same i. Comparing
        // by position makes key order part of the rule.
        ASSERT_EQ(culture.Values.size(), first.Values.size()) << culture.Key;
        for (std::size_t i = 0; i < first.Values.size(); ++i) {
            EXPECT_EQ(culture.Values[i].Key, first.Values[i].Key) << culture.Key;
        }
    }
}

}  // namespace

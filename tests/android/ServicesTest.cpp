// The small stateless services: connectivity, locale, launch intent, build fields, volume,
// permissions and thumbnails.
#include <gtest/gtest.h>

#include "android/Device.h"
#include "engine/java/JavaClass.h"
#include "engine/java/JavaException.h"
#include "engine/java/JavaObject.h"

namespace android_side {
namespace {

using engine::java::JavaClass;
using engine::java::JavaObject;
using Bytes = std::vector<std::uint8_t>;

// GoogleTest builds a new fixture object for each test, so call counters and values set on the
// Device do not carry over. The tests set state on one side, through the Device or through Java
// calls, and read it back on the other.
class ServicesTest : public ::testing::Test {
protected:
    Device device;
};

TEST_F(ServicesTest, ConnectivityAnswersWhatTheTestSets) {
    JavaObject detector(NetworkConnectivityDetector::kClassName);
    device.Network().SetConnected(false);
    EXPECT_FALSE(detector.Call<bool>("checkInternetConnectivity"));
    device.Network().SetConnected(true);
    EXPECT_TRUE(detector.Call<bool>("checkInternetConnectivity"));
    EXPECT_TRUE(detector.Call<bool>("isNetworkStateAccessGranted"));
    device.Network().SetAccessGranted(false);
    EXPECT_FALSE(detector.Call<bool>("isNetworkStateAccessGranted"));
    device.Network().SetConnected(std::nullopt);  // the machine's own answer
    EXPECT_EQ(detector.Call<bool>("checkInternetConnectivity"), NetworkConnectivityDetector::MachineIsConnected());
    // Counts the three checkInternetConnectivity calls: one set to false, one set to true and one
    // left to the machine. The access queries and the direct MachineIsConnected call do not add to
    // it.
    EXPECT_EQ(device.Network().ConnectivityChecks(), 3);
}

TEST_F(ServicesTest, LocaleReportsTheLanguageCode) {
    // The language is the part before the territory, encoding or modifier, in lower case:
    // "zh_CN@pinyin" gives "zh" and "PT-br" gives "pt". Names that carry no language, including
    // the empty one, fall back to "en".
    struct Case {
        const char* localeName;
        const char* language;
    } cases[] = {{"ru_RU.UTF-8", "ru"}, {"de", "de"}, {"C", "en"}, {"POSIX", "en"}, {"", "en"},
                 {"zh_CN@pinyin", "zh"}, {"PT-br", "pt"}};
    for (const Case& c : cases) {
        EXPECT_EQ(Locale::State::LanguageOfLocaleName(c.localeName), c.language) << c.localeName;
    }
    device.Language().SetLanguage("ru");
    JavaObject locale = JavaClass(Locale::kClassName).CallStatic<JavaObject>("getDefault");
    EXPECT_EQ(locale.Call<std::string>("getLanguage"), "ru");
}

TEST_F(ServicesTest, LaunchIntentIsEmptyByDefaultAndCarriesWhatTheHostSets) {
    JavaClass intent(IntentFilterHelper::kClassName);
    // Asking for an optional lets a Java null arrive as nullopt, distinct from an empty array or
    // string. The mode is a primitive int and cannot be null, so its unset value is 0.
    EXPECT_EQ(intent.CallStatic<std::optional<Bytes>>("getImageInfoBytes"), std::nullopt);
    EXPECT_EQ(intent.CallStatic<std::optional<Bytes>>("getLocalVideoInfoBytes"), std::nullopt);
    EXPECT_EQ(intent.CallStatic<std::optional<std::string>>("getRemoteVideoId"), std::nullopt);
    EXPECT_EQ(intent.CallStatic<std::int32_t>("getRemoteVideoMode"), 0);
    EXPECT_EQ(intent.CallStatic<std::optional<std::string>>("getRemoteVideoTitle"), std::nullopt);

    ImageInfoData image;
    image.set_rid(1);
    image.set_datapath("/p.jpg");
    image.set_width(300);  // height 0 is not written
    device.LaunchIntent().SetImage(image);
    // rid 1 (0x08 01), dataPath (0x1A 06 "/p.jpg"), width 300 (0x28 AC 02)
    Bytes expected{0x08, 0x01, 0x1A, 0x06, '/', 'p', '.', 'j', 'p', 'g', 0x28, 0xAC, 0x02};
    // Comparing the exact bytes fixes both field order and omitted defaults. The width is a varint
    // with the low seven bits first: 300 = 44 + 2 * 128, so 44 with the continuation bit gives AC,
    // then 02.
    EXPECT_EQ(intent.CallStatic<std::optional<Bytes>>("getImageInfoBytes"), expected);

    LocalVideoFileData video;
    video.set_path("/v");
    // Calling the mutable accessor is enough to mark the submessage as present, and it is then
    // written as tag 1A with length 00. Without this line the message would end after the path.
    video.mutable_metadata();  // present though empty
    device.LaunchIntent().SetLocalVideo(video);
    // The extra parentheses keep the commas in the braces from being taken as separate macro
    // arguments.
    EXPECT_EQ(intent.CallStatic<Bytes>("getLocalVideoInfoBytes"), (Bytes{0x0A, 0x02, '/', 'v', 0x1A, 0x00}));

    device.LaunchIntent().SetRemoteVideo("youtube:abc", 8, "Title");
    EXPECT_EQ(intent.CallStatic<std::string>("getRemoteVideoId"), "youtube:abc");
    EXPECT_EQ(intent.CallStatic<std::int32_t>("getRemoteVideoMode"), 8);
    EXPECT_EQ(intent.CallStatic<std::string>("getRemoteVideoTitle"), "Title");
}

TEST_F(ServicesTest, BuildFieldsAreEmptyStringsUntilSet) {
    JavaClass build(BuildConfig::kClassName);
    for (const char* field : {"externalWindowName", "externalPlaylistId", "appLabel"}) {
        // Read as optional so that a null field would fail here: nullopt does not equal "".
        EXPECT_EQ(build.GetStatic<std::optional<std::string>>(field), "") << field;
    }
    device.Build().Set("youtube360", "PL1", "Label");
    EXPECT_EQ(build.GetStatic<std::string>("externalWindowName"), "youtube360");
    // A write from the Java side must reach the same storage that the Device accessor reads.
    build.SetStatic("appLabel", "Other");
    EXPECT_EQ(device.Build().AppLabel(), "Other");
    // The requested C++ type has to match the field's Java type; a String field read as an int
    // throws instead of being converted.
    EXPECT_THROW(build.GetStatic<std::int32_t>("appLabel"), engine::java::JavaException);
}

TEST_F(ServicesTest, VolumePermissionsAndThumbnails) {
    JavaClass volume(VolumeManager::kClassName);
    volume.CallStatic("setVolume", 0.4f);
    EXPECT_FLOAT_EQ(volume.CallStatic<float>("getVolume"), 0.4f);
    // Values above the range are clamped, so 1.7 reads back as 1.0.
    volume.CallStatic("setVolume", 1.7f);
    EXPECT_FLOAT_EQ(volume.CallStatic<float>("getVolume"), 1.0f);
    // The method is looked up by the C++ argument types, so a double finds no match for the float
    // parameter and is not narrowed.
    EXPECT_THROW(volume.CallStatic("setVolume", 0.5), engine::java::JavaException);  // double, not float

    JavaClass permissions(PermissionsHelper::kClassName);
    // Denying storage makes request 1 fail while request 2 stays granted. Request 3 is refused
    // although nothing was set for it.
    device.Permissions().SetGranted(PermissionsHelper::kExternalStorage, false);
    EXPECT_FALSE(permissions.CallStatic<bool>("ensurePermission", 1));
    EXPECT_TRUE(permissions.CallStatic<bool>("ensurePermission", 2));
    EXPECT_FALSE(permissions.CallStatic<bool>("ensurePermission", 3));
    // Requests are counted per number, so the calls with 2 and 3 leave this at one.
    EXPECT_EQ(device.Permissions().Requests(1), 1);

    JavaClass(ThumbnailManager::kClassName).CallStatic("setApplicationDataPath", "/data/app");
    EXPECT_EQ(device.Thumbnails().DataPath(), "/data/app");
}

}  // namespace
}  // namespace android_side

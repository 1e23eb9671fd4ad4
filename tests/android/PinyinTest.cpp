// The pinyin decoder reached the way the app reaches it: through the running activity for the
// dictionaries, then the static native methods.
#include <gtest/gtest.h>

#include <filesystem>

#include "android/Device.h"
#include "android/pinyin/PinyinNativeLibWrapper.h"
#include "engine/java/EnginePlayer.h"
#include "engine/java/JavaClass.h"
#include "engine/java/JavaObject.h"

namespace android_side {
namespace {

using engine::java::JavaClass;
using engine::java::JavaObject;
using Bytes = std::vector<std::uint8_t>;

// The decoder is reached through static methods, so its open or closed state could outlive a
// single test. Each test therefore starts with a new Device and its own files folder, and ends
// with the decoder closed.
class PinyinTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id keeps test processes running at the same time out of each other's folder.
        // Tests within one process reuse the name, which works because TearDown removes the folder
        // after each.
        _files = std::filesystem::temp_directory_path() / ("pinyin-test-" + std::to_string(::getpid()));
        std::filesystem::create_directories(_files);
        device.App().SetFilesDir(_files.string());
    }
    void TearDown() override {
        // Runs even when a test stopped at a failed ASSERT, never opened the decoder or closed it
        // itself, so closing twice has to be harmless. It comes before the folder holding the user
        // dictionary is deleted.
        JavaClass(PinyinNativeLibWrapper::kClassName).CallStatic<bool>("nativeImCloseDecoder");
        std::filesystem::remove_all(_files);
    }

    // The decoder opened from the activity's raw resource and files folder.
    bool Open() {
        JavaObject activity = JavaClass(engine::java::kEnginePlayerClass)
                                  .GetStatic<JavaObject>(engine::java::kCurrentActivityField);
        std::string userDict =
            activity.Call<JavaObject>("getFileStreamPath", "usr_dict.dat").Call<std::string>("getPath");
        JavaObject resources = activity.Call<JavaObject>("getResources");
        // An unknown name gives id 0, which is not checked here: openRawResourceFd then throws, as
        // the last test shows.
        std::int32_t id = resources.Call<std::int32_t>("getIdentifier", "dict_pinyin", "raw",
                                                       activity.Call<std::string>("getPackageName"));
        JavaObject asset = resources.Call<JavaObject>("openRawResourceFd", id);
        // A raw resource can lie inside a larger file, so the descriptor alone is not enough and
        // the start offset and length go with it. The user dictionary path travels as plain bytes
        // with no terminating zero.
        bool opened = JavaClass(PinyinNativeLibWrapper::kClassName)
                          .CallStatic<bool>("nativeImOpenDecoderFd", asset.Call<JavaObject>("getFileDescriptor"),
                                            asset.Call<std::int64_t>("getStartOffset"),
                                            asset.Call<std::int64_t>("getLength"), Bytes(userDict.begin(), userDict.end()));
        // The descriptor belongs to the asset, so the asset stays open until the native call has
        // returned.
        asset.Call("close");
        return opened;
    }

    std::filesystem::path _files;
    Device device;
};

TEST_F(PinyinTest, NihaoOffersNiHaoAmongTheFirstChoicesAndPredictsAfterIt) {
    ASSERT_FALSE(PinyinNativeLibWrapper::InstalledDictionaryPath().empty()) << "libgooglepinyin0 is not installed";
    ASSERT_TRUE(Open());
    JavaClass pinyin(PinyinNativeLibWrapper::kClassName);
    std::string typed = "nihao";
    std::int32_t count = pinyin.CallStatic<std::int32_t>("nativeImSearch", Bytes(typed.begin(), typed.end()),
                                                         static_cast<std::int32_t>(typed.size()));
    ASSERT_GT(count, 0);
    std::vector<std::string> firstChoices;
    // A short result is read only as far as it goes: with a count of 2, indices 0 and 1.
    for (std::int32_t i = 0; i < std::min(count, 5); ++i) {
        firstChoices.push_back(pinyin.CallStatic<std::string>("nativeImGetChoice", i));
    }
    // The exact rank depends on the dictionary, so any of the first five places will do.
    EXPECT_NE(std::find(firstChoices.begin(), firstChoices.end(), "你好"), firstChoices.end())
        << ::testing::PrintToString(firstChoices);
    // Read before the reset below, while the search still holds the typed letters.
    EXPECT_EQ(pinyin.CallStatic<std::string>("nativeImGetPyStr", false), "nihao");
    pinyin.CallStatic("nativeImResetSearch");

    std::int32_t predictions = pinyin.CallStatic<std::int32_t>("nativeImGetPredictsNum", "你好");
    ASSERT_GT(predictions, 0);
    EXPECT_FALSE(pinyin.CallStatic<std::string>("nativeImGetPredictItem", 0).empty());
    EXPECT_TRUE(pinyin.CallStatic<bool>("nativeImCloseDecoder"));
    // After closing, a search reports zero choices instead of throwing.
    EXPECT_EQ(pinyin.CallStatic<std::int32_t>("nativeImSearch", Bytes{'n', 'i'}, 2), 0);  // closed
}

TEST_F(PinyinTest, UnknownRawResourceIsNotFound) {
    JavaObject activity =
        JavaClass(engine::java::kEnginePlayerClass).GetStatic<JavaObject>(engine::java::kCurrentActivityField);
    JavaObject resources = activity.Call<JavaObject>("getResources");
    EXPECT_EQ(resources.Call<std::int32_t>("getIdentifier", "missing", "raw", "com.corvalin.vr"), 0);
    // EXPECT_THROW could not look at the Java class name, hence the explicit try. ADD_FAILURE
    // covers the case where nothing is thrown.
    try {
        resources.Call<JavaObject>("openRawResourceFd", 0);
        ADD_FAILURE() << "opened a missing resource";
    } catch (const engine::java::JavaException& e) {
        EXPECT_EQ(e.JavaClassName(), "android.content.res.Resources$NotFoundException");
    }
}

}  // namespace
}  // namespace android_side

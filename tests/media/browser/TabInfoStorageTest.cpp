// The tabs file byte for byte, and reading damaged or hostile files.
#include "media/browser/TabInfoStorage.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <unistd.h>

namespace corvalin {
namespace {

using Bytes = std::vector<std::uint8_t>;

// Feeds TabInfoStorage through memory streams and compares the exact bytes, then loads saved or
// hand-built bytes back and looks at the tabs that come out. Save and Load work on the fixture's
// one storage, so a test can add a tab first and see whether the load clears it. Texts the storage
// reports are collected in errors and compared as a whole list. The last test alone goes to disk,
// in a folder of its own.
class TabInfoStorageTest : public ::testing::Test {
protected:
    // The callback captures this and touches errors when it is called, not when it is made, so
    // errors may be declared after the storage as long as nothing is reported while the storage is
    // being constructed.
    TabInfoStorage storage{[this](const std::string& text) { errors.push_back(text); }};
    std::vector<std::string> errors;

    std::shared_ptr<TabInfo> Tab(std::string url, std::string id = "", std::string title = "") {
        auto tab = std::make_shared<TabInfo>();
        tab->Url = std::move(url);
        tab->ArticleId = std::move(id);
        tab->Title = std::move(title);
        return tab;
    }
    // Saving can change the list as well as write it: tabs without an address are gone from
    // storage afterwards. The text is turned into unsigned bytes so that values such as 0xDB
    // compare as written.
    Bytes Save() {
        std::ostringstream out(std::ios::binary);
        EXPECT_TRUE(storage.SaveToStream(out));
        std::string text = out.str();
        return Bytes(text.begin(), text.end());
    }
    // Hands the result back unchecked, because several tests expect a refusal.
    bool Load(const Bytes& bytes) {
        std::istringstream in(std::string(bytes.begin(), bytes.end()), std::ios::binary);
        return storage.LoadFromStream(in);
    }
    static void PutI32(Bytes& out, std::uint32_t v) {
        // Lowest byte first: 0x7FFFFFFF goes out as FF FF FF 7F.
        for (int i = 0; i < 4; ++i) out.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
    }
    // A tab header of the file with the given lengths (fields zero).
    static void PutHeader(Bytes& out, std::uint32_t thumb, std::uint16_t url, std::uint8_t id = 0, std::uint8_t title = 0) {
        PutI32(out, thumb);
        out.push_back(static_cast<std::uint8_t>(url));
        out.push_back(static_cast<std::uint8_t>(url >> 8));
        out.push_back(id);
        out.push_back(title);
        // 264 is 128 for the id field, 128 for the title field and 8 for two floats; with the 8
        // bytes of lengths before it a header has 272.
        out.resize(out.size() + 264, 0);
    }
};

TEST_F(TabInfoStorageTest, AnEmptyListIsEightBytesAndReadsBackEmpty) {
    EXPECT_EQ(Save(), (Bytes{0x10, 0x6A, 0x10, 0xDB, 0, 0, 0, 0}));
    // A tab is put in first, so the count of zero after the load shows that the old list was
    // dropped.
    storage.Add(Tab("https://x/"));
    EXPECT_TRUE(Load({0x10, 0x6A, 0x10, 0xDB, 0, 0, 0, 0}));
    EXPECT_EQ(storage.Count(), 0u);
    EXPECT_TRUE(errors.empty());
}

TEST_F(TabInfoStorageTest, OneTabIsItsHeaderThenItsAddress) {
    const std::string id(40, 'i');
    storage.Add(Tab("abc", id, "ttl"));
    Bytes bytes = Save();
    ASSERT_EQ(bytes.size(), 8u + 272u + 3u);
    // After the signature come the count 1 in four bytes, the thumbnail length 0 in four, the
    // address length 3 in two, then one byte each for the id length 40 and the title length 3.
    Bytes expected = {0x10, 0x6A, 0x10, 0xDB, 1, 0, 0, 0, 0, 0, 0, 0, 3, 0, 40, 3};
    for (char c : id) expected.push_back(static_cast<std::uint8_t>(c));
    // The id fills 40 of its 128 bytes; the other 88 must be zero.
    expected.resize(expected.size() + 88, 0);
    expected.insert(expected.end(), {'t', 't', 'l'});
    expected.resize(expected.size() + 125 + 8, 0);  // the title field's rest, then scroll 0.0 and 0.0
    expected.insert(expected.end(), {'a', 'b', 'c'});
    EXPECT_EQ(bytes, expected);
}

TEST_F(TabInfoStorageTest, TextsRoundTripAndAreCutToTheirFields) {
    // The address has 19 characters but 25 bytes in UTF-8, so a length counted in characters would
    // fail here. The title is 72 characters longer than its field.
    auto wide = Tab("https://例え.jp/ü?q=ß", "article:1", std::string(200, 'T'));
    wide->ScrollX = 1.5f;
    wide->ScrollY = -2.25f;
    wide->ThumbBytes.assign(TabInfo::THUMB_BYTES, 7);
    storage.Add(wide);
    storage.Add(Tab(""));  // no address: dropped from the list by the save
    // The address length has 16 bits, so 70000 must be cut to 65535; letting the number wrap would
    // store 4464.
    storage.Add(Tab(std::string(70000, 'u')));
    Bytes bytes = Save();
    EXPECT_EQ(storage.Count(), 2u);
    EXPECT_EQ(bytes[4], 2);
    // The file head takes 8 bytes and the thumbnail length 4 more, so this is the low byte of the
    // address length.
    EXPECT_EQ(bytes[8 + 4], wide->Url.size());  // full UTF-8 byte count
    EXPECT_EQ(bytes[8 + 7], 128);               // title length
    ASSERT_TRUE(Load(bytes));
    ASSERT_EQ(storage.Count(), 2u);
    EXPECT_EQ(storage[0]->Url, "https://例え.jp/ü?q=ß");
    EXPECT_EQ(storage[0]->Title, std::string(128, 'T'));
    EXPECT_EQ(storage[0]->ArticleId, "article:1");
    EXPECT_EQ(storage[0]->ScrollX, 1.5f);
    EXPECT_EQ(storage[0]->ScrollY, -2.25f);
    EXPECT_EQ(storage[0]->ThumbBytes, Bytes(TabInfo::THUMB_BYTES, 7));
    // The header has no place for a session id, so a loaded tab has -1.
    EXPECT_EQ(storage[0]->SessionId, -1);
    EXPECT_EQ(storage[1]->Url, std::string(65535, 'u'));
}

TEST_F(TabInfoStorageTest, InvalidUtf8ReadsAsReplacementCharacters) {
    Bytes bytes = {0x10, 0x6A, 0x10, 0xDB, 1, 0, 0, 0};
    PutHeader(bytes, 0, 2, 0, 1);
    // Within the header the title starts after 8 bytes of lengths and the 128-byte id field, at
    // 136. 0xFF cannot occur in valid UTF-8.
    bytes[8 + 136] = 0xFF;
    // 0xC3 opens a two-byte sequence that 'a' cannot finish, so the first byte alone is replaced
    // and the 'a' is kept.
    bytes.insert(bytes.end(), {0xC3, 'a'});
    ASSERT_TRUE(Load(bytes));
    ASSERT_EQ(storage.Count(), 1u);
    EXPECT_EQ(storage[0]->Title, "\xEF\xBF\xBD");
    // The literal is split because the hex escape would otherwise take the 'a' as another digit.
    EXPECT_EQ(storage[0]->Url, "\xEF\xBF\xBD" "a");
}

TEST_F(TabInfoStorageTest, AFileCutInsideTheSecondTabKeepsTheFirst) {
    for (const char* url : {"https://one/", "https://two/", "https://three/"}) storage.Add(Tab(url));
    Bytes bytes = Save();
    // All headers come before the addresses. Three headers end at byte 824, the first address at
    // 836 and the second at 848; the cut leaves 844 bytes, so the second is four short.
    bytes.resize(bytes.size() - std::strlen("https://three/") - 4);  // into the second address
    EXPECT_TRUE(Load(bytes));
    ASSERT_EQ(storage.Count(), 1u);
    EXPECT_EQ(storage[0]->Url, "https://one/");
    // With 380 bytes even the first tab is lost, although its header is whole, because its address
    // would follow the third header. The load still counts as a success.
    bytes.resize(8 + 272 + 100);  // inside the second header
    EXPECT_TRUE(Load(bytes));
    EXPECT_EQ(storage.Count(), 0u);
}

// A wrong signature or negative count makes the load fail with one message; lengths that do not
// fit end the reading quietly with success and no tabs.
TEST_F(TabInfoStorageTest, HostileHeadersAreRefusedBeforeAnythingLargeIsAllocated) {
    struct Case {
        const char* what;
        Bytes bytes;
        bool result;
        const char* error;  // empty: none
    };
    Bytes badSignature = {0x11, 0x6A, 0x10, 0xDB, 0, 0, 0, 0};
    Bytes negative = {0x10, 0x6A, 0x10, 0xDB, 0xFF, 0xFF, 0xFF, 0xFF};
    // 2147483647 tabs of 272 header bytes each would need about 584 GB, while nothing follows the
    // count.
    Bytes hugeCount = {0x10, 0x6A, 0x10, 0xDB, 0xFF, 0xFF, 0xFF, 0x7F};
    Bytes hugeThumb = {0x10, 0x6A, 0x10, 0xDB, 1, 0, 0, 0};
    PutHeader(hugeThumb, 0x7FFFFFFF, 0);
    Bytes negativeThumb = {0x10, 0x6A, 0x10, 0xDB, 1, 0, 0, 0};
    PutHeader(negativeThumb, 0xFFFFFFFF, 0);
    Bytes longTitle = {0x10, 0x6A, 0x10, 0xDB, 1, 0, 0, 0};
    // One more than the 128 bytes the title field holds.
    PutHeader(longTitle, 0, 0, 0, 129);
    const std::vector<Case> cases = {
        {"short header", {0x10, 0x6A, 0x10}, false,
         "Error occured: File signature is incorrect. Please ensure this file is correct"},
        {"bad signature", badSignature, false,
         "Error occured: File signature is incorrect. Please ensure this file is correct"},
        {"negative count", negative, false, "Error occured: the tab count is negative: -1\nStackTrace:\n"},
        {"count past the file", hugeCount, true, ""},
        {"thumbnail of 2^31-1", hugeThumb, true, ""},
        {"negative thumbnail", negativeThumb, true, ""},
        {"title length 129", longTitle, true, ""},
    };
    for (const Case& c : cases) {
        errors.clear();
        // Added anew for each case, so a count of zero proves that failed loads clear the list
        // too.
        storage.Add(Tab("https://stale/"));
        EXPECT_EQ(Load(c.bytes), c.result) << c.what;
        EXPECT_EQ(storage.Count(), 0u) << c.what;
        EXPECT_EQ(errors, std::string(c.error).empty() ? std::vector<std::string>{} : std::vector<std::string>{c.error})
            << c.what;
    }
}

TEST_F(TabInfoStorageTest, FilesAreReplacedWholeAndAFailedSaveKeepsTheOldOne) {
    // The process id keeps test runs going on at the same time out of each other's folder.
    const auto folder = std::filesystem::temp_directory_path() / ("corvalin-tabs-" + std::to_string(::getpid()));
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    const std::string file = (folder / "tabs.bin").string();
    EXPECT_FALSE(storage.LoadFromFile(file));
    EXPECT_EQ(errors, std::vector<std::string>{"You are trying to load nonexistent file"});
    storage.Add(Tab("https://kept/"));
    ASSERT_TRUE(storage.SaveToFile(file));
    EXPECT_FALSE(std::filesystem::exists(file + ".tmp"));
    // A save that cannot write its temporary file fails and leaves the previous file.
    std::filesystem::create_directory(file + ".tmp");
    storage.Add(Tab("https://lost/"));
    EXPECT_FALSE(storage.SaveToFile(file));
    std::filesystem::remove(file + ".tmp");
    // Memory still holds both tabs, so finding one after the load shows that the list came from
    // the untouched file.
    ASSERT_TRUE(storage.LoadFromFile(file));
    ASSERT_EQ(storage.Count(), 1u);
    EXPECT_EQ(storage[0]->Url, "https://kept/");
    std::filesystem::remove_all(folder);
}

}  // namespace
}  // namespace corvalin

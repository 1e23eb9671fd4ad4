/*
 * Exercises path joining, whole-file reads and writes, and folder listing against a real file
 * system. The tests that touch the disk create a TempFolder first and build their paths under it,
 * so listing that folder shows what a call left behind. Writes are judged both by reading the
 * content back and by that listing, which would expose a leftover temporary file. Refused
 * operations are expected to throw IOException, while a missing file or folder gives
 * FileNotFoundException.
 */
#include "engine/io/File.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include "engine/io/Directory.h"
#include "engine/io/Path.h"
#include "engine/kernel/Exceptions.h"
#include "tests/support/NetTestSupport.h"

using engine::Directory;
using engine::File;
using engine::Path;

namespace {

TEST(PathTest, CombineAndParts) {
    // One slash is inserted only where the left side lacks it, an empty side adds nothing, and an
    // absolute right side replaces the left: "/data" with "/abs/file" gives "/abs/file".
    struct Case {
        std::string a, b, combined;
    } cases[] = {
        {"/data", "remote-config.json", "/data/remote-config.json"},
        {"/data/", "tabs.bin", "/data/tabs.bin"},
        {"", "tabs.bin", "tabs.bin"},
        {"/data", "", "/data"},
        {"/data", "/abs/file", "/abs/file"},
    };
    for (const auto& c : cases) EXPECT_EQ(Path::Combine(c.a, c.b), c.combined) << c.a << " + " << c.b;
    EXPECT_EQ(Path::Combine("/data", "thumbnails", "a.png"), "/data/thumbnails/a.png");
    EXPECT_EQ(Path::GetFileName("/skyboxes/night.jpg"), "night.jpg");
    EXPECT_EQ(Path::GetDirectoryName("/skyboxes/night.jpg"), "/skyboxes");
    EXPECT_EQ(Path::GetExtension("photo.GIF"), ".GIF");
    // The only dot is in the folder name, so the search for an extension must not reach past the
    // last slash.
    EXPECT_EQ(Path::GetExtension("/a.b/noext"), "");
    EXPECT_EQ(Path::GetFileNameWithoutExtension("/x/fetchers.json"), "fetchers");
}

TEST(FileTest, WritesReplaceWholeFilesAndLeaveNoTemporaries) {
    testsupport::TempFolder folder;
    std::string path = Path::Combine(folder.path(), "userAppSettings.txt");
    // The long text goes first so the next write has to shrink the file; overwriting without
    // truncation would leave 99,995 old characters after "short".
    File::WriteAllText(path, std::string(100000, 'a'));
    File::WriteAllText(path, "short");
    EXPECT_EQ(File::ReadAllText(path), "short");
    std::vector<std::uint8_t> bytes = {0xDB, 0x10, 0x6A, 0x10, 0x00, 0xFF};
    File::WriteAllBytes(path, bytes);
    EXPECT_EQ(File::ReadAllBytes(path), bytes);
    EXPECT_EQ(Directory::GetFiles(folder.path()), std::vector<std::string>{path});
}

TEST(FileTest, AFailedWriteKeepsTheOldFileAndLeavesNoTemporary) {
    testsupport::TempFolder folder;
    std::string path = Path::Combine(folder.path(), "tabs.bin");
    File::WriteAllText(path, "old tabs");
    // The rename over a folder fails after the temporary file was written.
    std::string taken = Path::Combine(folder.path(), "taken");
    Directory::CreateDirectory(Path::Combine(taken, "inside"));
    EXPECT_THROW(File::WriteAllText(taken, "new"), engine::IOException);
    EXPECT_EQ(Directory::GetFiles(folder.path()), std::vector<std::string>{path});
    // A folder that refuses new entries (only binding for users other than root).
    if (::geteuid() != 0) {
        // Mode 0500 takes away write permission on the folder, so no temporary file can be created
        // in it. Overwriting tabs.bin in place would still work here, which is why the expected
        // exception also shows that writes go through a new entry.
        ASSERT_EQ(::chmod(folder.path().c_str(), 0500), 0);
        EXPECT_THROW(File::WriteAllText(path, "new tabs"), engine::IOException);
        ::chmod(folder.path().c_str(), 0700);
    }
    EXPECT_EQ(File::ReadAllText(path), "old tabs");
}

TEST(FileTest, MissingFilesAndDeletes) {
    testsupport::TempFolder folder;
    std::string path = Path::Combine(folder.path(), "none.json");
    EXPECT_FALSE(File::Exists(path));
    EXPECT_THROW(File::ReadAllText(path), engine::FileNotFoundException);
    EXPECT_NO_THROW(File::Delete(path));
    File::WriteAllText(path, "{}");
    EXPECT_TRUE(File::Exists(path));
    File::Delete(path);
    EXPECT_FALSE(File::Exists(path));
    EXPECT_FALSE(File::Exists(folder.path())) << "a folder is not a file";
}

TEST(DirectoryTest, CreateListAndDelete) {
    testsupport::TempFolder folder;
    std::string nested = Path::Combine(folder.path(), "thumbnails/videos");
    Directory::CreateDirectory(nested);
    // Creating a folder that already exists must succeed quietly.
    Directory::CreateDirectory(nested);
    EXPECT_TRUE(Directory::Exists(nested));
    // "b.txt" is written before "a.txt", so the expected order cannot come from the order of
    // creation.
    File::WriteAllText(Path::Combine(folder.path(), "b.txt"), "b");
    File::WriteAllText(Path::Combine(folder.path(), "a.txt"), "a");
    EXPECT_EQ(Directory::GetFiles(folder.path()),
              (std::vector<std::string>{Path::Combine(folder.path(), "a.txt"), Path::Combine(folder.path(), "b.txt")}));
    EXPECT_EQ(Directory::GetDirectories(folder.path()),
              std::vector<std::string>{Path::Combine(folder.path(), "thumbnails")});
    std::string top = Path::Combine(folder.path(), "thumbnails");
    EXPECT_THROW(Directory::Delete(top), engine::IOException) << "not empty";
    Directory::Delete(top, true);
    EXPECT_FALSE(Directory::Exists(top));
    EXPECT_THROW(Directory::GetFiles(top), engine::FileNotFoundException);
}

}  // namespace

// Storage faults run through the real corvalin-vr binary, as a user meets them: each gives its
// line and exit status (never a signal), a damaged settings file is kept aside, the next start
// works, and a plain setting written before survives wherever its file was not damaged.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <random>
#include <string>
#include <vector>

#include "engine/store/SecretStore.h"
#include "engine/store/StoredSettings.h"
#include "tests/support/NetTestSupport.h"

namespace fs = std::filesystem;

namespace {

// Binary mode keeps the bytes as they are, which the comparison of damaged files relies on. A file
// that cannot be opened reads as an empty string.
std::string ReadText(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// Replaces any earlier content. The stream is a temporary, so the file is flushed and closed
// before the function returns and the host can read it at once.
void WriteText(const fs::path& path, const std::string& text) {
    std::ofstream(path, std::ios::binary | std::ios::trunc) << text;
}

// Keeps only the permission bits. The struct starts zeroed, so a path that cannot be examined
// reads as mode 0 and fails a comparison with a real mode.
unsigned Mode(const fs::path& path) {
    struct stat info {};
    ::stat(path.c_str(), &info);
    return info.st_mode & 0777;
}

// Moves on by one character after each match, so overlapping matches count too: "aa" is found
// twice in "aaa".
int Count(const std::string& text, const std::string& part) {
    int count = 0;
    for (auto at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++count;
    return count;
}

struct HostRun {
    int status = -1;  // the exit status; -1 when the host ended by a signal
    std::string out;
    std::string err;
};

// Runs the host binary for two frames on `dataDir`, with the embedded services on loopback.
HostRun RunHost(const fs::path& work, const fs::path& dataDir) {
    WriteText(work / "script", "frames 2\n");
    // Output and errors go to separate files, because the tests check which of the two a fault's
    // line appears on. Both files are overwritten by the next run.
    std::string command = std::string("'") + CORVALIN_HOST_BINARY + "' --data-dir '" + dataDir.string() +
                          "' --script '" + (work / "script").string() + "' >'" + (work / "out").string() +
                          "' 2>'" + (work / "err").string() + "'";
    int raw = std::system(command.c_str());
    HostRun run;
    // std::system returns a wait status and not the exit code itself, so the code has to be
    // unpacked before it can be compared with 0 or 3.
    run.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    run.out = ReadText(work / "out");
    run.err = ReadText(work / "err");
    return run;
}

// A settings file of several pages (so that cutting it damages pages after the header) holding
// the plain setting "probe" and the secret "token".
void WriteSettings(const fs::path& dataDir) {
    fs::create_directories(dataDir);
    engine::StoredSettings::Open((dataDir / "settings.db").string(), (dataDir / "keystore/settings.key").string());
    engine::StoredSettings::SetString("probe", "kept");
    // 300 values of 200 bytes make at least 60,000 bytes, so half the file still holds an intact
    // header and the damage shows up further in.
    for (int i = 0; i < 300; ++i) engine::StoredSettings::SetString("filler" + std::to_string(i), std::string(200, 'f'));
    engine::SecretStore::SetString("token", "s3cret-value");
    // The store is closed before any fault is applied, since the host process opens the same files
    // next.
    engine::StoredSettings::Close();
    // Fold the write-ahead log into the file, as a clean shutdown leaves it.
    fs::remove(dataDir / "settings.db-wal");
    fs::remove(dataDir / "settings.db-shm");
}

// Opens the settings in the test's own process, so it must run after the host has exited. The
// default "(absent)" tells a lost setting from a kept one.
std::string ProbeAfterwards(const fs::path& dataDir) {
    engine::StoredSettings::Open((dataDir / "settings.db").string(), (dataDir / "keystore/settings.key").string());
    std::string value = engine::StoredSettings::GetString("probe", "(absent)");
    engine::StoredSettings::Close();
    return value;
}

std::vector<fs::path> DamagedCopies(const fs::path& dataDir) {
    std::vector<fs::path> copies;
    for (const auto& entry : fs::directory_iterator(dataDir)) {
        std::string name = entry.path().filename().string();
        // rfind with position 0 is a starts-with test. Copies of the write-ahead log are passed
        // over, so one damaged database counts as one copy.
        if (name.rfind("settings.db.damaged-", 0) == 0 && name.find("-wal") == std::string::npos) {
            copies.push_back(entry.path());
        }
    }
    return copies;
}

// One row of the fault table, used in this order: apply damages a good data folder, the host runs
// and must give status and line, repair undoes the damage, and the host runs again. Status 0 means
// that the host carried on despite the fault; the rows with 3 stop with an error and need a
// repair.
struct Fault {
    const char* name;
    std::function<void(const fs::path& dataDir)> apply;
    int status;
    const char* stream;  // where the fault's line shows: "out" (the log) or "err"
    const char* line;
    std::function<void(const fs::path& dataDir)> repair;  // what the user does before the next start
    bool damagedCopyKept;
    // Checked after the second start: true expects "probe" to read "kept", false expects it to be
    // gone.
    bool settingSurvives;
};

TEST(StorageFaultsHostTest, EachFaultGivesItsLineAndStatusAndTheNextStartWorks) {
    // The fixed seed makes the same 8192 bytes on every run, so a failure can be repeated.
    const std::string random = [] {
        std::mt19937 generator(7);
        std::string bytes(8192, '\0');
        for (char& c : bytes) c = static_cast<char>(generator());
        return bytes;
    }();
    auto nothing = [](const fs::path&) {};
    const Fault faults[] = {
        {"random bytes as settings.db", [&](const fs::path& d) { WriteText(d / "settings.db", random); }, 0, "out",
         "are damaged (Stored settings: file is not a database); the file was kept as", nothing, true, false},
        {"settings.db cut short", [](const fs::path& d) { fs::resize_file(d / "settings.db", fs::file_size(d / "settings.db") / 2); },
         0, "out", "are damaged (Stored settings: database disk image is malformed); the file was kept as", nothing, true, false},
        {"a folder in place of settings.db",
         [](const fs::path& d) {
             // The good file is set aside rather than deleted, so the repair can put it back and
             // the setting survives.
             fs::rename(d / "settings.db", d / "saved.db");
             fs::create_directory(d / "settings.db");
         },
         3, "err", "the data folder cannot be used: Stored settings: '",
         [](const fs::path& d) {
             // fs::remove deletes a folder only when it is empty, so this also fails the test if
             // the host left something inside.
             fs::remove(d / "settings.db");
             fs::rename(d / "saved.db", d / "settings.db");
         },
         false, true},
        {"a data folder that cannot be created",
         [](const fs::path& d) {
             // The whole folder moves to a sibling with ".saved" added, and a plain file takes its
             // name, so creating the folder cannot succeed.
             fs::rename(d, d.string() + ".saved");
             WriteText(d, "a file where the folder should be");
         },
         3, "err", "the data folder cannot be used: Could not create folder '",
         [](const fs::path& d) {
             fs::remove(d);
             fs::rename(d.string() + ".saved", d);
         },
         false, true},
        {"a key file of the wrong length",
         [](const fs::path& d) {
             // "short" is 5 bytes long, which is the length the expected error line reports.
             fs::rename(d / "keystore/settings.key", d / "saved.key");
             WriteText(d / "keystore/settings.key", "short");
         },
         3, "err", "does not hold one key (5 bytes, not 32)",
         [](const fs::path& d) { fs::rename(d / "saved.key", d / "keystore/settings.key"); }, false, true},
        {"a folder at the key path",
         [](const fs::path& d) {
             fs::rename(d / "keystore/settings.key", d / "saved.key");
             fs::create_directory(d / "keystore/settings.key");
             // Set explicitly so that the mode does not depend on the umask; the repair step
             // compares against exactly this value.
             fs::permissions(d / "keystore/settings.key", fs::perms(0755));
         },
         3, "err", "keystore/settings.key' is not a regular file",
         [](const fs::path& d) {
             // Checked here because repair runs after the host's first start and before the folder
             // is removed.
             EXPECT_EQ(Mode(d / "keystore/settings.key"), 0755u) << "the folder is never chmod'ed";
             fs::remove(d / "keystore/settings.key");
             fs::rename(d / "saved.key", d / "keystore/settings.key");
         },
         false, true},
        {"a missing key while secrets are stored", [](const fs::path& d) { fs::remove(d / "keystore/settings.key"); },
         0, "out", "stored secrets could not be opened with this key; the device account signs in again", nothing,
         false, true},
    };
    for (const Fault& fault : faults) {
        SCOPED_TRACE(fault.name);
        // A new work folder for each row, so no fault sees the remains of another.
        testsupport::TempFolder work;
        fs::path dataDir = fs::path(work.path()) / "data";
        WriteSettings(dataDir);
        fault.apply(dataDir);
        // Read before the host starts, because the host moves a damaged file away. Where a folder
        // stands in its place, or nothing does, there is no content to keep.
        std::string damaged = fs::is_regular_file(dataDir / "settings.db") ? ReadText(dataDir / "settings.db") : "";

        HostRun first = RunHost(work.path(), dataDir);
        EXPECT_EQ(first.status, fault.status) << first.out << first.err;
        const std::string& shown = std::string(fault.stream) == "err" ? first.err : first.out;
        EXPECT_NE(shown.find(fault.line), std::string::npos) << first.out << first.err;
        // A failed start must print exactly one line, beginning with the program's name.
        if (fault.status != 0) {
            EXPECT_EQ(std::count(first.err.begin(), first.err.end(), '\n'), 1) << "one line: " << first.err;
            EXPECT_EQ(first.err.rfind("corvalin-vr: ", 0), 0u) << first.err;
        }
        if (fault.damagedCopyKept) {
            auto copies = DamagedCopies(dataDir);
            // A hard check, since copies[0] below needs an entry.
            ASSERT_EQ(copies.size(), 1u);
            // Compared as a plain condition, so a mismatch does not print kilobytes of binary
            // data.
            EXPECT_TRUE(ReadText(copies[0]) == damaged) << "the damaged file is kept whole";
        }

        fault.repair(dataDir);
        HostRun next = RunHost(work.path(), dataDir);
        EXPECT_EQ(next.status, 0) << next.out << next.err;
        // After the repair the host must have nothing to say on the error stream, and a damaged
        // file already replaced must not be reported a second time.
        EXPECT_EQ(next.err, "");
        EXPECT_EQ(next.out.find("are damaged"), std::string::npos) << next.out;
        // Sealed values that no longer open stay (should the old key come back); each start says so
        // once, never once per read.
        EXPECT_LE(Count(first.out, "stored secrets could not be opened"), 1) << first.out;
        EXPECT_LE(Count(next.out, "stored secrets could not be opened"), 1) << next.out;
        EXPECT_EQ(ProbeAfterwards(dataDir), fault.settingSurvives ? "kept" : "(absent)");
    }
}

TEST(StorageFaultsHostTest, AFirstStartMakesTheDataFolderAndItsFilesTheUsersAlone) {
    testsupport::TempFolder work;
    // Two missing levels, so the parent folder the host has to create on the way is checked as
    // well as the data folder itself.
    fs::path dataDir = fs::path(work.path()) / "new/data";
    HostRun run = RunHost(work.path(), dataDir);
    ASSERT_EQ(run.status, 0) << run.out << run.err;
    EXPECT_EQ(Mode(dataDir), 0700u);
    EXPECT_EQ(Mode(fs::path(work.path()) / "new"), 0700u);
    EXPECT_EQ(Mode(dataDir / "settings.db"), 0600u);
    EXPECT_EQ(Mode(dataDir / "logs"), 0700u);
    EXPECT_EQ(Mode(dataDir / "keystore"), 0700u);
    EXPECT_EQ(Mode(dataDir / "keystore/settings.key"), 0600u);
}

}  // namespace

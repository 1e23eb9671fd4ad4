// What the gallery tests share: pictures written into a temporary folder, and a Java runtime that
// records the frame of each call the app makes before passing it to the phone's stand-ins.
#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <thread>
#include <mutex>
#include <string>
#include <vector>

#include "android/Device.h"
#include "android/support/ImageCodec.h"
#include "core/async/AppLog.h"
#include "core/async/AsyncManager.h"
#include "engine/java/JavaRuntime.h"
#include "engine/kernel/Time.h"
#include "engine/kernel/Runtime.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/NetTestSupport.h"
#include "tests/support/TestImages.h"

namespace gallerytest {

namespace fs = std::filesystem;

// The frame is the engine's frame count when the call came in, which lets a test check that two
// calls fell in different frames.
struct JavaCall {
    std::string method;
    int frame = 0;
};

// Forwards everything to `inner`; records the app's method calls with the frame they came in.
class RecordingRuntime : public engine::java::JavaRuntime {
public:
    explicit RecordingRuntime(std::shared_ptr<engine::java::JavaRuntime> inner) : _inner(std::move(inner)) {}

    bool HasClass(std::string_view className) override { return _inner->HasClass(className); }
    engine::java::InstancePtr NewObject(std::string_view className,
                                        std::span<const engine::java::JavaValue> args) override {
        // Constructions are listed as "new " plus the class name, so a test can count how many
        // Java objects the app made.
        Record("new " + std::string(className));
        return _inner->NewObject(className, args);
    }
    engine::java::JavaValue CallMethod(const engine::java::InstancePtr& target, std::string_view method,
                                       std::span<const engine::java::JavaValue> args,
                                       engine::java::JavaType returnType) override {
        // The call is noted before it is passed on, so one that throws is still counted. Record
        // gives up the lock before the inner call starts, so a call that comes back into this
        // runtime does not deadlock.
        Record(std::string(method));
        return _inner->CallMethod(target, method, args, returnType);
    }
    engine::java::JavaValue CallStatic(std::string_view className, std::string_view method,
                                       std::span<const engine::java::JavaValue> args,
                                       engine::java::JavaType returnType) override {
        // Static calls and field access pass through without being recorded, so Calls does not
        // find them.
        return _inner->CallStatic(className, method, args, returnType);
    }
    engine::java::JavaValue GetField(const engine::java::InstancePtr& target, std::string_view field,
                                     engine::java::JavaType type) override {
        return _inner->GetField(target, field, type);
    }
    engine::java::JavaValue GetStaticField(std::string_view className, std::string_view field,
                                           engine::java::JavaType type) override {
        return _inner->GetStaticField(className, field, type);
    }
    void SetStaticField(std::string_view className, std::string_view field,
                        const engine::java::JavaValue& value) override {
        _inner->SetStaticField(className, field, value);
    }

    // Returns copies in the order they were recorded, so the result stays valid while other
    // threads go on recording.
    std::vector<JavaCall> Calls(const std::string& method) const {
        std::lock_guard guard(_lock);
        std::vector<JavaCall> found;
        for (const JavaCall& call : _calls) {
            if (call.method == method) found.push_back(call);
        }
        return found;
    }

private:
    void Record(std::string method) {
        std::lock_guard guard(_lock);
        _calls.push_back({std::move(method), engine::Time::frameCount()});
    }

    std::shared_ptr<engine::java::JavaRuntime> _inner;
    mutable std::mutex _lock;
    std::vector<JavaCall> _calls;
};

// Base of the gallery tests: it puts a recorder in front of the device's Java runtime, collects
// the app's log and offers a temporary folder for pictures. A subclass that overrides SetUp has to
// call this one first, since the runtime and log must be in place before gallery objects are used.
class GalleryTest : public corvalin::testing::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        corvalin::AsyncManager::Create();
        recorder = std::make_shared<RecordingRuntime>(device.Runtime());
        // The runtime that was installed before is kept so that TearDown can put it back.
        previous = engine::java::JavaRuntime::Install(recorder);
        corvalin::AppLog::SetListener(
            [this](corvalin::AppLogLevel level, const std::string& tag, const std::string& message) {
                // Messages may come from another thread, hence the lock. Error level goes to one
                // list and every other level to the second, both as "tag: message".
                std::lock_guard guard(logLock);
                (level == corvalin::AppLogLevel::Error ? errors : debugLines).push_back(tag + ": " + message);
            });
        root = fs::path(temp.path());
    }
    void TearDown() override {
        // The listener captures this fixture, so it is removed first. The device's gallery then
        // finishes its work before the Java runtime is swapped.
        corvalin::AppLog::SetListener(nullptr);
        device.Gallery().WaitIdle();
        engine::java::JavaRuntime::Install(previous);
        EngineTest::TearDown();
    }

    // A picture of width x height split in a 4 x 4 grid, cell (row, column) of colour Colour(row * 4 + column)
    // (rows from the top of the picture).
    static android_side::RgbaImage GridPicture(int width, int height) {
        android_side::RgbaImage image{width, height, std::vector<std::uint8_t>(std::size_t(width) * height * 4)};
        for (int y = 0; y < height; ++y) {
            for (int x = 0; x < width; ++x) {
                // The last row and column take what is left when a side does not divide by 4: at
                // width 10 a cell is 2 pixels, and x = 9 gives 4, held to 3. Both sides must be at
                // least 4 pixels, or the division is by zero.
                const int cell = std::min(y / (height / 4), 3) * 4 + std::min(x / (width / 4), 3);
                std::uint8_t* p = image.pixels.data() + (std::size_t(y) * width + x) * 4;
                // Red rises by 15 per cell and green falls by the same, so all 16 cells differ and
                // stay within a byte: cell 15 has red 225 and green 30.
                p[0] = static_cast<std::uint8_t>(cell * 15);
                p[1] = static_cast<std::uint8_t>(255 - cell * 15);
                p[2] = 128;
                p[3] = 255;
            }
        }
        return image;
    }

    std::string WriteGrid(const fs::path& path, int width, int height) {
        fs::create_directories(path.parent_path());
        // This has to be an EXPECT, because ASSERT cannot be used in a function that returns a
        // value.
        EXPECT_TRUE(android_side::WritePng(path.string(), GridPicture(width, height)));
        return path.string();
    }
    std::string WriteJpeg(const fs::path& path, int width, int height) {
        fs::create_directories(path.parent_path());
        // The temporary stream closes at the end of this statement, so the file is fully written
        // when its path is returned.
        std::ofstream(path, std::ios::binary) << testsupport::SolidJpeg(width, height, 200, 100, 50);
        return path.string();
    }

    // A copy is returned because the listener may append to the list as soon as the lock is
    // released.
    std::vector<std::string> Errors() {
        std::lock_guard guard(logLock);
        return errors;
    }
    std::vector<std::string> DebugLines() {
        std::lock_guard guard(logLock);
        return debugLines;
    }

    // Ticks until `done` or the frame limit; each frame also lets worker threads run a little.
    template <typename Done>
    static bool TickUntil(Done done, int limit = 2000) {
        // The condition runs up to several times per frame, so it must stand repeated calls. If it
        // already holds, no frame runs; at the limit the last check is returned, so callers need
        // to test the result.
        for (int i = 0; i < limit && !done(); ++i) {
            engine::Runtime::Tick(1.0f / 60.0f);
            if (!done()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return done();
    }

    android_side::Device device;
    std::shared_ptr<RecordingRuntime> recorder;
    std::shared_ptr<engine::java::JavaRuntime> previous;
    testsupport::TempFolder temp;
    fs::path root;
    // Guards the two lists below, which the log listener fills and Errors and DebugLines read.
    std::mutex logLock;
    std::vector<std::string> errors;
    std::vector<std::string> debugLines;
};

}  // namespace gallerytest

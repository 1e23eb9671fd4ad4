#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <unistd.h>

#include "android/Device.h"
#include "core/async/AsyncManager.h"
#include "engine/kernel/MainThread.h"
#include "engine/kernel/Runtime.h"
#include "ui/text/pinyin/PinyinManager.h"
#include "ui/text/pinyin/PinyinWrapper.h"

namespace {

using Clock = std::chrono::steady_clock;

double Seconds(Clock::time_point from, Clock::time_point to) { return std::chrono::duration<double>(to - from).count(); }

// The candidates for a 6-letter pinyin through the manager's frame-sliced routine (100 read per
// frame, frames ticked until the list is delivered), and, in the same loop, the decoder's bare
// search and reading of the same candidates. The iteration time is the sliced path's;
// "vs_bare_search" is its ratio to the bare work. "worst_frame_ms" is the longest main-thread frame
// of a search (the median over the searches), "worst_frame_max_ms" the longest of all, scheduling
// hiccups of the machine included; a 90 Hz headset's frame is 11.1 ms ("frame_budget_ms").
void BM_PinyinCandidatesFrameSliced(benchmark::State& state) {
    const std::string pinyin = "shijie";
    engine::MarkMainThread();
    engine::Runtime::Reset();
    android_side::Device device;
    const std::filesystem::path files =
        std::filesystem::temp_directory_path() / ("pinyin-bench-" + std::to_string(::getpid()));
    std::filesystem::create_directories(files);
    device.App().SetFilesDir(files.string());
    corvalin::AsyncManager::Create();
    corvalin::PinyinManager* manager = corvalin::PinyinManager::Instance();
    manager->Init();
    if (!manager->IsAvailable()) {
        state.SkipWithError("the pinyin decoder did not open");
        engine::Runtime::Reset();
        std::filesystem::remove_all(files);
        return;
    }
    double sliced = 0;
    double bare = 0;
    double worstFrame = 0;
    std::vector<double> searchWorst;
    std::size_t candidates = 0;
    corvalin::PinyinWrapper::Candidates reference;
    for (auto _ : state) {
        auto start = Clock::now();
        reference.clear();
        const int count = corvalin::PinyinWrapper::ImSearch(pinyin);
        reference.push_back(pinyin);
        corvalin::PinyinWrapper::ImAppendChoiceList(reference, 0, count);
        corvalin::PinyinWrapper::ImResetSearch();
        benchmark::DoNotOptimize(reference.data());
        auto middle = Clock::now();
        bool delivered = false;
        manager->GetCandidates("", pinyin, [&](const corvalin::PinyinWrapper::Candidates& list) {
            delivered = true;
            candidates = list.size();
        });
        double frames = Seconds(middle, Clock::now());  // the first batch runs inside the request
        double worst = frames;
        while (!delivered) {
            auto frameStart = Clock::now();
            engine::Runtime::Tick(1.0f / 90.0f);
            double frame = Seconds(frameStart, Clock::now());
            worst = std::max(worst, frame);
            frames += frame;
        }
        worstFrame = std::max(worstFrame, worst);
        searchWorst.push_back(worst);
        bare += Seconds(start, middle);
        sliced += frames;
        state.SetIterationTime(frames);
    }
    if (candidates != reference.size()) state.SkipWithError("the two paths read different candidate lists");
    state.counters["vs_bare_search"] = bare > 0 ? sliced / bare : 0;
    if (!searchWorst.empty()) {
        std::nth_element(searchWorst.begin(), searchWorst.begin() + searchWorst.size() / 2, searchWorst.end());
        state.counters["worst_frame_ms"] = searchWorst[searchWorst.size() / 2] * 1e3;
    }
    state.counters["worst_frame_max_ms"] = worstFrame * 1e3;
    state.counters["frame_budget_ms"] = 1e3 / 90.0;
    state.counters["candidates"] = static_cast<double>(candidates);
    engine::Runtime::Reset();  // destroys the manager, which closes the decoder
    std::filesystem::remove_all(files);
}
BENCHMARK(BM_PinyinCandidatesFrameSliced)->UseManualTime()->MinWarmUpTime(0.5)->MinTime(2.0)->Unit(
    benchmark::kMicrosecond);

}  // namespace

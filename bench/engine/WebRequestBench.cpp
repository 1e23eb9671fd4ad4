// 1,000 small GETs against devservices on 127.0.0.1 with 16 in flight: through WebRequest and the
// engine's pump, and through a plain libcurl multi loop (one long-lived multi handle and one easy
// handle per request, like the engine) as the reference. BM_WebRequestOverCurl reports engine time / curl time as
// "ratio": after a warm-up run of each, the two alternate for every iteration and the ratio is of their median
// times, so that a noisy neighbour on the machine moves both alike. "cpu_ratio" is the same for the CPU time of the
// calling thread alone (the client's own work, without the in-process server and without waiting), which stays
// readable on a loaded machine.
#include <benchmark/benchmark.h>
#include <curl/curl.h>

#include <algorithm>
#include <chrono>
#include <ctime>
#include <deque>
#include <stdexcept>
#include <vector>

#include "devservices/DevServer.h"
#include "engine/net/WebRequest.h"
#include "engine/net/WebTransport.h"

namespace {

constexpr int REQUESTS = 1000;
constexpr int IN_FLIGHT = 16;

const std::string& SmallUrl() {
    static auto* server = [] {
        auto* created = new devservices::DevServer();
        created->Start();
        return created;
    }();
    static const std::string url = server->baseUrl() + "/test/small";
    return url;
}

void EngineGets() {
    std::deque<std::shared_ptr<engine::WebRequestAsyncOperation>> inFlight;
    int started = 0;
    int finished = 0;
    while (finished < REQUESTS) {
        while (started < REQUESTS && static_cast<int>(inFlight.size()) < IN_FLIGHT) {
            inFlight.push_back(engine::WebRequest::Get(SmallUrl())->SendWebRequest());
            ++started;
        }
        engine::WebTransport::Pump();
        std::size_t before = inFlight.size();
        for (auto it = inFlight.begin(); it != inFlight.end();) {
            if (!(*it)->isDone()) {
                ++it;
                continue;
            }
            if ((*it)->webRequest()->downloadHandler()->text() != "hello") throw std::runtime_error("bad reply");
            it = inFlight.erase(it);
            ++finished;
        }
        if (inFlight.size() == before) engine::WebTransport::Wait(5);
    }
}

size_t Collect(char* data, size_t size, size_t count, void* into) {
    static_cast<std::string*>(into)->append(data, size * count);
    return size * count;
}

void CurlGets() {
    // One multi handle for the whole run, as the engine keeps one: both reuse their connections.
    static CURLM* multi = curl_multi_init();
    struct Transfer {
        CURL* easy;
        std::string body;
    };
    std::vector<std::unique_ptr<Transfer>> active;
    int started = 0;
    int finished = 0;
    auto start = [&] {
        auto transfer = std::make_unique<Transfer>();
        transfer->easy = curl_easy_init();
        curl_easy_setopt(transfer->easy, CURLOPT_URL, SmallUrl().c_str());
        curl_easy_setopt(transfer->easy, CURLOPT_NOSIGNAL, 1L);
        curl_easy_setopt(transfer->easy, CURLOPT_WRITEFUNCTION, &Collect);
        curl_easy_setopt(transfer->easy, CURLOPT_WRITEDATA, &transfer->body);
        curl_easy_setopt(transfer->easy, CURLOPT_PRIVATE, transfer.get());
        curl_multi_add_handle(multi, transfer->easy);
        active.push_back(std::move(transfer));
        ++started;
    };
    while (finished < REQUESTS) {
        while (started < REQUESTS && static_cast<int>(active.size()) < IN_FLIGHT) start();
        int running = 0;
        curl_multi_perform(multi, &running);
        int left = 0;
        bool any = false;
        while (CURLMsg* message = curl_multi_info_read(multi, &left)) {
            if (message->msg != CURLMSG_DONE) continue;
            Transfer* done = nullptr;
            curl_easy_getinfo(message->easy_handle, CURLINFO_PRIVATE, &done);
            if (done->body != "hello") throw std::runtime_error("bad reply");
            curl_multi_remove_handle(multi, done->easy);
            curl_easy_cleanup(done->easy);
            std::erase_if(active, [done](const auto& t) { return t.get() == done; });
            ++finished;
            any = true;
        }
        if (!any) curl_multi_poll(multi, nullptr, 0, 5, nullptr);
    }
}

double ThreadCpuSeconds() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

struct Times {
    double wall = 0;
    double cpu = 0;
};

Times Measure(void (*run)()) {
    auto begin = std::chrono::steady_clock::now();
    double cpuBegin = ThreadCpuSeconds();
    run();
    return {std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count(), ThreadCpuSeconds() - cpuBegin};
}


void BM_WebRequestGets(benchmark::State& state) {
    for (auto _ : state) EngineGets();
    state.SetItemsProcessed(state.iterations() * REQUESTS);
}

void BM_PlainCurlGets(benchmark::State& state) {
    for (auto _ : state) CurlGets();
    state.SetItemsProcessed(state.iterations() * REQUESTS);
}

double Median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

void BM_WebRequestOverCurl(benchmark::State& state) {
    EngineGets();
    CurlGets();
    std::vector<double> engine, curl, engineCpu, curlCpu;
    auto record = [](void (*run)(), std::vector<double>& wall, std::vector<double>& cpu) {
        Times times = Measure(run);
        wall.push_back(times.wall);
        cpu.push_back(times.cpu);
    };
    for (auto _ : state) {
        // Alternating which goes first, so neither always runs on a warmer cache.
        if (engine.size() % 2 == 0) {
            record(&EngineGets, engine, engineCpu);
            record(&CurlGets, curl, curlCpu);
        } else {
            record(&CurlGets, curl, curlCpu);
            record(&EngineGets, engine, engineCpu);
        }
    }
    state.counters["engine_ms"] = 1000 * Median(engine);
    state.counters["curl_ms"] = 1000 * Median(curl);
    state.counters["ratio"] = Median(engine) / Median(curl);
    state.counters["cpu_ratio"] = Median(engineCpu) / Median(curlCpu);
}

}  // namespace

BENCHMARK(BM_WebRequestGets)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);
BENCHMARK(BM_PlainCurlGets)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);
BENCHMARK(BM_WebRequestOverCurl)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(21);

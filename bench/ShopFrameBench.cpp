// One frame of Tilsa Shop with a 10,000-line job, on the cut list and on a
// plan of about 2,000 bars; and the frames drawn while a hard list is
// planned on the worker thread (the goal: none over 50 ms).

#include "JobPlanning.h"
#include "ShopActions.h"
#include "ShopWindow.h"

#include <benchmark/benchmark.h>
#include <imgui.h>

#include <algorithm>
#include <chrono>
#include <random>
#include <thread>

namespace {

// An ImGui context with no backends, its font atlas built, the display of
// the window's first size.
class Headless {
public:
    Headless() : context_(ImGui::CreateContext())
    {
        ImGuiIO& io = ImGui::GetIO();
        io.IniFilename = nullptr;
        io.DisplaySize = ImVec2(1000, 700);
        io.DeltaTime = 1.0f / 60.0f;
        unsigned char* pixels = nullptr;
        int width = 0, height = 0;
        io.Fonts->GetTexDataAsAlpha8(&pixels, &width, &height);
    }
    ~Headless() { ImGui::DestroyContext(context_); }
    Headless(const Headless&) = delete;
    Headless& operator=(const Headless&) = delete;

    void frame(ShopState& state)
    {
        ImGui::NewFrame();
        drawShop(state);
        ImGui::Render();
    }

private:
    ImGuiContext* context_;
};

// 10,000 lines of 20" to 100" in sixteenths over 4 dimensions, one piece
// each, on bars of 288": about 2,000 bars.
Job longJob()
{
    Job job;
    std::mt19937 random(1);
    for (int line = 0; line < 10'000; ++line)
        job.cuts.push_back({"P" + std::to_string(line), "D" + std::to_string(line % 4),
                            std::to_string(20 + random() % 80) + " " + std::to_string(1 + 2 * (random() % 8)) + "/16",
                            "1"});
    for (int d = 0; d < 4; ++d)
        job.stock.push_back({"D" + std::to_string(d), "288", "", "", ""});
    return job;
}

void frameOf(benchmark::State& bench, const char* tab)
{
    ShopState state;
    Job job = longJob();
    job.settings.method = "ffd";
    state.document = JobDocument(job);
    JobPlan plan = planJob(job, {});
    std::size_t bars = 0;
    for (const PlannedDimension& dimension : plan.cuts->dimensions)
        bars += dimension.plan().bars.size();
    state.picture = pictureOf(*plan.cuts, false);
    state.plan = std::move(plan);
    state.showTab = tab;
    Headless headless;
    // The tab is brought forward over a frame or two, and the clipper
    // measures its rows on its first.
    for (int warmUp = 0; warmUp < 5; ++warmUp) {
        headless.frame(state);
        state.showTab = tab;
    }
    for (auto _ : bench)
        headless.frame(state);
    bench.counters["rows"] = static_cast<double>(state.document.job().cuts.size());
    bench.counters["bars"] = static_cast<double>(bars);
    bench.counters["goal_us"] = 5000;
    // What a frame draws, to tell a full frame from an empty one.
    bench.counters["vertices"] = static_cast<double>(ImGui::GetDrawData()->TotalVtxCount);
}

void cutListFrame(benchmark::State& bench) { frameOf(bench, "Cut list"); }
void cutPlanFrame(benchmark::State& bench) { frameOf(bench, "Cut plan"); }

// 600 pieces of 250" to 500.9" on bars of 1000" and 777", which the search
// works at to the end of its work budget, the window drawn at 60 frames a
// second meanwhile: the time each frame takes to build, and the longest
// time from one frame to the next (60 a second: 16.7 ms).
void framesWhilePlanning(benchmark::State& bench)
{
    Job job;
    std::mt19937 random(7);
    for (int line = 1; line <= 600; ++line) {
        const unsigned inches = 250 + random() % 251;
        job.cuts.push_back(
            {"P" + std::to_string(line), "d", std::to_string(inches) + "." + std::to_string(random() % 10), "1"});
    }
    job.stock = {{"d", "1000", "", "", ""}, {"d", "777", "", "", ""}};
    job.settings.timeLimit = 60;
    for (auto _ : bench) {
        ShopState state;
        state.document = JobDocument(job);
        Headless headless;
        headless.frame(state);
        startPlan(state);
        std::vector<double> frames;
        double longestGap = 0;  // from one frame's start to the next's: what the user sees
        const auto start = std::chrono::steady_clock::now();
        auto last = start;
        while (state.worker->running()) {
            const auto begin = std::chrono::steady_clock::now();
            longestGap = std::max(longestGap, std::chrono::duration<double, std::milli>(begin - last).count());
            last = begin;
            headless.frame(state);
            const auto end = std::chrono::steady_clock::now();
            frames.push_back(std::chrono::duration<double, std::milli>(end - begin).count());
            std::this_thread::sleep_until(begin + std::chrono::microseconds(16'667));
        }
        headless.frame(state);
        std::sort(frames.begin(), frames.end());
        bench.counters["plan_s"] = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        bench.counters["frames"] = static_cast<double>(frames.size());
        bench.counters["median_ms"] = frames[frames.size() / 2];
        bench.counters["p99_ms"] = frames[frames.size() * 99 / 100];
        bench.counters["max_ms"] = frames.back();
        bench.counters["longest_gap_ms"] = longestGap;
        bench.counters["over_50ms"] =
            static_cast<double>(frames.end() - std::upper_bound(frames.begin(), frames.end(), 50.0));
    }
}

}  // namespace

BENCHMARK(cutListFrame)->Unit(benchmark::kMicrosecond)->Repetitions(5)->DisplayAggregatesOnly(true);
BENCHMARK(cutPlanFrame)->Unit(benchmark::kMicrosecond)->Repetitions(5)->DisplayAggregatesOnly(true);
BENCHMARK(framesWhilePlanning)->Unit(benchmark::kSecond)->Iterations(1)->UseRealTime();

BENCHMARK_MAIN();

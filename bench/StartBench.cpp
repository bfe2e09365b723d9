// Start and entry as the player meets them. Cold start: the game run as a whole process up to
// its first title frame (written as a PNG), against a floor program that draws one Japanese line
// with Cairo and Pango into a PNG, reported as the ratio of their median wall times, and of their
// median processor times (all threads), which a busy machine disturbs less. Entry: the
// longest frame from the Start tap on the title to the board shown with its cover gone, measured
// in a fresh process of this program (pictures and caches empty, as in a new run), frames paced
// at the game's rate, as a share of the 41.7 ms budget, with the most processor time a frame
// took on the game's thread.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "app/Loading.h"
#include "app/SceneController.h"
#include "bench/ChildProcess.h"
#include "bench/FrameTimes.h"
#include "bench/GameOnScreen.h"
#include "platform/display/BitmapData.h"

namespace {

using bench::ChildProcess;
using bench::kBudgetMs;

constexpr const char* kEntryOut = "MELLOWCAP_BENCH_ENTRY_OUT";

double median(std::vector<double> v) {
  if (v.empty()) return 0;
  std::sort(v.begin(), v.end());
  return v[v.size() / 2];
}

std::filesystem::path scratchDir() {
  char pattern[] = "/tmp/mellowcap-bench-XXXXXX";
  const char* made = mkdtemp(pattern);
  return made ? std::filesystem::path(made) : std::filesystem::temp_directory_path();
}

double threadCpuMs() {
  timespec t{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return t.tv_sec * 1000.0 + t.tv_nsec / 1e6;
}

// How many frames the game runs from launch until its title scene has started.
int framesToTitle() {
  mellowcap::testing::AppRig rig;
  rig.start();
  return rig.runUntilStarted() + 1;
}

void BM_ColdStartToFirstTitleFrame(benchmark::State& state) {
  const int frames = framesToTitle();
  const auto dir = scratchDir();
  std::vector<double> game, floor, gameCpu, floorCpu;
  int run = 0;
  for (auto _ : state) {
    double floorMs = 0, gameMs = 0, floorCpuMs = 0, gameCpuMs = 0;
    const std::string floorPng = (dir / "floor.png").string();
    if (ChildProcess::run({MELLOWCAP_FLOOR_PROGRAM, floorPng}, {}, floorMs, &floorCpuMs) != 0) {
      state.SkipWithError("the floor program failed");
      break;
    }
    const auto storage = dir / ("storage" + std::to_string(run++));
    std::filesystem::create_directories(storage);
    const std::vector<std::string> argv{MELLOWCAP_GAME_PROGRAM, "--headless", "--frames", std::to_string(frames),
                                        "--screenshot", (dir / "title.png").string(), "--storage", storage.string()};
    if (ChildProcess::run(argv, {}, gameMs, &gameCpuMs) != 0) {
      state.SkipWithError("the game failed to start");
      break;
    }
    floor.push_back(floorMs);
    game.push_back(gameMs);
    floorCpu.push_back(floorCpuMs);
    gameCpu.push_back(gameCpuMs);
    state.SetIterationTime(gameMs * 1e-3);
  }
  std::filesystem::remove_all(dir);
  state.counters["game_ms"] = median(game);
  state.counters["floor_ms"] = median(floor);
  state.counters["ratio_to_floor"] = median(floor) > 0 ? median(game) / median(floor) : 0;
  state.counters["game_cpu_ms"] = median(gameCpu);
  state.counters["floor_cpu_ms"] = median(floorCpu);
  state.counters["cpu_ratio_to_floor"] = median(floorCpu) > 0 ? median(gameCpu) / median(floorCpu) : 0;
  state.counters["frames"] = frames;
}
BENCHMARK(BM_ColdStartToFirstTitleFrame)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(7);

// The entry itself, frame by frame; run in the fresh process the benchmark below starts. The
// frames come at the game's rate, as the window steps them: what the game hands to its workers
// (the store's file syncs) runs between them there too.
void enterAndMeasure(const std::string& out) {
  bench::GameOnScreen game;
  bench::FrameTimes times;
  // The game thread's processor time a frame: the frame's own work, whatever else the machine
  // runs meanwhile (it leaves out waits for the disk and the store's worker).
  double longestCpuMs = 0;
  int frames = 0;
  if (game.openTitle() && game.driver().tap("startButton")) {
    bool changing = false;
    auto nextFrame = std::chrono::steady_clock::now();
    while (frames < 400) {
      std::this_thread::sleep_until(nextFrame);
      nextFrame = std::chrono::steady_clock::now() + std::chrono::microseconds(static_cast<int64_t>(kBudgetMs * 1000));
      const double cpuFrom = threadCpuMs();
      const double frameMs = game.shownFrameMs();
      const double cpuMs = threadCpuMs() - cpuFrom;
      longestCpuMs = std::max(longestCpuMs, cpuMs);
      times.add(frameMs);
      ++frames;
      if (std::getenv("MELLOWCAP_BENCH_ENTRY_FRAMES")) {
        std::fprintf(stderr, "entry frame %d: %.1f ms (%.1f ms processor)\n", frames, frameMs, cpuMs);
      }
      // The cover closing over the title, for the before-and-after pictures.
      if (frames == 6) game.keepShot("loading-cover");
      const mellowcap::SceneController& controller = game.rig.controller();
      changing = changing || controller.loading->isShown();
      if (changing && controller.isStarted() && !controller.loading->isShown()) break;
    }
    game.keepShot("main-entered");
  }
  std::ofstream(out) << times.worstMs() << ' ' << frames << ' ' << longestCpuMs << '\n';
}

void BM_MainSceneEntry(benchmark::State& state) {
  if (const char* out = std::getenv(kEntryOut)) {
    // One cold entry a process: the later iterations would find the pictures made.
    bool measured = false;
    for (auto _ : state) {
      if (!measured) enterAndMeasure(out);
      measured = true;
    }
    return;
  }
  const auto dir = scratchDir();
  const std::string out = (dir / "entry.txt").string();
  std::vector<double> worst, worstCpu;
  double frames = 0;
  for (auto _ : state) {
    double wallMs = 0;
    const std::vector<std::string> argv{ChildProcess::self(), "--benchmark_filter=^BM_MainSceneEntry/"};
    if (ChildProcess::run(argv, {std::string(kEntryOut) + "=" + out}, wallMs) != 0) {
      state.SkipWithError("the entry run failed");
      break;
    }
    double ms = 0, cpuMs = 0;
    std::ifstream in(out);
    if (!(in >> ms >> frames >> cpuMs) || frames <= 0) {
      state.SkipWithError("the entry run measured nothing");
      break;
    }
    std::filesystem::remove(out);
    worst.push_back(ms);
    worstCpu.push_back(cpuMs);
    state.SetIterationTime(ms * 1e-3);
  }
  std::filesystem::remove_all(dir);
  state.counters["longest_frame_ms"] = median(worst);
  state.counters["longest_frame_share_of_budget"] = median(worst) / kBudgetMs;
  state.counters["longest_frame_cpu_ms"] = median(worstCpu);
  state.counters["frames"] = frames;
}
BENCHMARK(BM_MainSceneEntry)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace

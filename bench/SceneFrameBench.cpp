// Whole frames of the real game as the player sees them: the headless driver's frame step
// (advance, the frame event with the scene's loop, timers, network) followed by the window's
// render of the stage at its size. Reported as shares of the 41.7 ms budget at 24 frames a
// second: the title; the main scene calm on a full board with the header and footer up; five
// merges in flight (mean, 95th percentile and worst frame over each merge round); and the heap
// allocations of one headless frame on a full board.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdlib>
#include <new>
#include <vector>

#include "bench/FrameTimes.h"
#include "bench/GameOnScreen.h"
#include "game/clips/ChildDisplay.h"
#include "game/main_scene/MainScene.h"
#include "game/clips/Cell.h"
#include "app/MySprite.h"
#include "game/figures/Kinoko.h"

using namespace mellowcap;

namespace {

std::atomic<uint64_t> g_allocations{0};

}  // namespace

// Every heap allocation of the benchmark program is counted.
namespace {
void* counted(std::size_t size) {
  g_allocations.fetch_add(1, std::memory_order_relaxed);
  if (void* p = std::malloc(size ? size : 1)) return p;
  throw std::bad_alloc();
}
}  // namespace
void* operator new(std::size_t size) { return counted(size); }
void* operator new[](std::size_t size) { return counted(size); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }

namespace {

using bench::kBudgetMs;

// The main scene entered from the title with the Start tap, left on its own frame event, on a
// full board of mixed ranks with every display of the header and footer up.
struct FullBoard {
  bench::GameOnScreen game;
  std::shared_ptr<MainScene> scene;

  bool open(int maxRank = 60) {
    scene = game.enterMainScene();
    if (!scene) return false;
    MainScene& s = *scene;
    s.tutorials().tutorialEvent = MainScene::TUTORIAL_END;
    s.book().bookRank = 14;
    s.board().readMapData();
    s.board().kinokoMaxRank = maxRank;
    s.feverButton->visible = true;
    for (int y = 1; y <= 5; ++y) {
      for (int x = 1; x <= 5; ++x) put(x, y, 1 + (y * 7 + x * 3) % maxRank);
    }
    for (const char* badge : {"mokuhyouButton.bikkuri", "orderButton.bikkuri"}) {
      scene->bikkuriVisible(childClip(scene->footer, badge), true);
    }
    scene->bikkuriVisible(childClip(scene->zukanButton, "bikkuri"), true);
    scene->bikkuriVisible(childClip(scene->kinokoSyutsugenButton, "bikkuri"), true);
    scene->setFeverEf();
    game.frames(24);
    return true;
  }
  void put(int x, int y, int rank) {
    auto& piece = scene->board().kinoko[y][x];
    piece->rank = rank;
    piece->visible = rank > 0;
    piece->x = MainScene::cellPosX(x, y);
    piece->y = MainScene::cellPosY(x, y);
    if (piece->kinokoSprite() && rank > 0) piece->kinokoSprite()->gotoFrame(rank);
    scene->setRankHyouji(piece);
    scene->board().cell[y][x]->visible = true;
  }
  bool anyMergeOn() const {
    const auto& flags = scene->merge().kinokoMergeFlg;
    return std::any_of(flags.begin(), flags.end(), [](bool on) { return on; });
  }
};

void BM_TitleFrameShown(benchmark::State& state) {
  bench::GameOnScreen game;
  if (!game.openTitle()) {
    state.SkipWithError("no title");
    return;
  }
  game.frames(24);
  bench::FrameTimes times;
  for (auto _ : state) {
    const double ms = game.shownFrameMs();
    times.add(ms, game.lastFrameCpuMs());
  }
  times.report(state);
  game.keepShot("title");
}
BENCHMARK(BM_TitleFrameShown)->Unit(benchmark::kMillisecond);

void BM_MainSceneCalmFullBoardShown(benchmark::State& state) {
  FullBoard board;
  if (!board.open()) {
    state.SkipWithError("no main scene");
    return;
  }
  bench::FrameTimes times;
  // The same frame for the pictures, whatever the iteration count.
  board.game.shownFrameMs();
  board.game.keepShot("main-calm-full-board");
  for (auto _ : state) {
    const double ms = board.game.shownFrameMs();
    times.add(ms, board.game.lastFrameCpuMs());
  }
  times.report(state);
}
BENCHMARK(BM_MainSceneCalmFullBoardShown)->Unit(benchmark::kMillisecond);

// Five rows of five equal mushrooms, each row merging into its middle tile, frame by frame
// until every group has resolved; one round an iteration, the first (which makes the effect
// clips) left out of the figures.
void BM_MainSceneFiveMergesShown(benchmark::State& state) {
  FullBoard board;
  if (!board.open(150)) {
    state.SkipWithError("no main scene");
    return;
  }
  bench::FrameTimes times;
  bool warm = false;
  for (auto _ : state) {
    for (int guard = 0; board.anyMergeOn() && guard < 96; ++guard) board.game.frames(1);
    for (int y = 1; y <= 5; ++y) {
      for (int x = 1; x <= 5; ++x) board.put(x, y, 10 * y);
    }
    for (int y = 1; y <= 5; ++y) board.scene->merge().kinokoMergeStart(3, y, 1);
    double roundMs = 0;
    for (int f = 0; f < 48 && board.anyMergeOn(); ++f) {
      const double ms = board.game.shownFrameMs();
      if (!warm && f == 6) board.game.keepShot("five-merges");
      roundMs += ms;
      if (warm) times.add(ms, board.game.lastFrameCpuMs());
    }
    warm = true;
    state.SetIterationTime(roundMs * 1e-3);
  }
  times.report(state);
}
BENCHMARK(BM_MainSceneFiveMergesShown)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(40);

// Heap allocations of one headless frame (no render) on a calm full board.
void BM_HeadlessFrameAllocationsFullBoard(benchmark::State& state) {
  FullBoard board;
  if (!board.open()) {
    state.SkipWithError("no main scene");
    return;
  }
  board.game.setShown(false);
  board.game.frames(24);
  uint64_t allocations = 0;
  int64_t frames = 0;
  for (auto _ : state) {
    const uint64_t before = g_allocations.load(std::memory_order_relaxed);
    board.game.driver().step(1);
    allocations += g_allocations.load(std::memory_order_relaxed) - before;
    ++frames;
  }
  state.counters["allocations_per_frame"] = frames > 0 ? static_cast<double>(allocations) / frames : 0;
}
BENCHMARK(BM_HeadlessFrameAllocationsFullBoard)->Unit(benchmark::kMicrosecond);

}  // namespace

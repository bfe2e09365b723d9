// The encyclopedia's page turn (nine character clips made, tinted as silhouettes and drawn)
// with the frame after it, and the share composer's 640 × 640 capture of a screen. Reported as a
// share of the 41.7 ms frame budget at 24 frames a second.
#include <benchmark/benchmark.h>

#include "app/Tutility.h"
#include "game/main_scene/MainScene.h"
#include "game/popups/ZukanPop.h"
#include "platform/display/BitmapData.h"
#include "tests/support/MainSceneRig.h"

using namespace mellowcap;

namespace {

constexpr double kBudgetMs = 1000.0 / 24.0;

void budget(benchmark::State& state) {
  state.counters["share_of_frame_budget"] = benchmark::Counter(
      state.iterations() * kBudgetMs * 1e-3, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

void BM_ZukanPageTurn(benchmark::State& state) {
  testing::MainSceneRig rig;
  auto scene = rig.enter();
  if (!scene) {
    state.SkipWithError("no main scene");
    return;
  }
  // Half the book grown, a third unlocked: pages of characters and of silhouettes.
  scene->board().kinokoMaxRank = 200;
  scene->board().pageNoMax = 70;
  scene->onButtonFlg = MainScene::BUTTON_ZUKAN;
  rig.app.frames(25);
  auto list = scene->popups().zukanPop;
  if (!list) {
    state.SkipWithError("no encyclopedia");
    return;
  }
  auto panel = list->pop;
  bool forward = true;
  for (auto _ : state) {
    if (forward) {
      list->next();
    } else {
      list->prev();
    }
    if (list->pageNo == list->lastPage() || list->pageNo == 1) forward = !forward;
    rig.app.frames(1);
    auto picture = Tutility::mcToBitmapData(*panel, -300, -460, 600, 920, 1);
    benchmark::DoNotOptimize(picture);
  }
  budget(state);
}
BENCHMARK(BM_ZukanPageTurn)->Unit(benchmark::kMicrosecond);

void BM_ShareCapture640(benchmark::State& state) {
  testing::MainSceneRig rig;
  auto scene = rig.enter();
  if (!scene) {
    state.SkipWithError("no main scene");
    return;
  }
  for (auto _ : state) {
    auto picture = Tutility::mcToBitmapData(*scene, 0, 85, 640, 640, 1);
    benchmark::DoNotOptimize(picture);
  }
  budget(state);
}
BENCHMARK(BM_ShareCapture640)->Unit(benchmark::kMicrosecond);

}  // namespace

// The catch-up after a week away on a board whose free tiles are all under a merge: every spawn
// of the week is drawn for until the draw counter gives it up, the longest the catch-up can take.
// Reported as a share of the 41.7 ms frame budget at 24 frames a second.
#include <benchmark/benchmark.h>

#include "app/SysUtil.h"
#include "game/main_scene/MainScene.h"
#include "store/MySqlLite.h"
#include "tests/support/MainSceneRig.h"

using namespace mellowcap;

namespace {

constexpr double kBudgetMs = 1000.0 / 24.0;

void BM_CatchUpAfterAWeekWithEveryFreeTileInAMerge(benchmark::State& state) {
  testing::MainSceneRig rig;
  auto scene = rig.enter();
  if (!scene) {
    state.SkipWithError("no main scene");
    return;
  }
  scene->_chudan();
  for (int y = 1; y <= 5; ++y) {
    for (int x = 1; x <= 5; ++x) {
      scene->board().map[y][x] = 1;
      scene->merge().kinokoMergeEvent[y][x] = MainScene::mergeEvent(1, MainScene::MERGE_FLYING);
    }
  }
  auto& data = rig.app.main->so->data;
  for (auto _ : state) {
    data.set(TimeAway::OTHER_STAMP_KEY, Value(static_cast<double>(SysUtil::nowMs()) - 7 * 86400 * 1000.0));
    scene->timeAway().houchiOther();
  }
  state.counters["share_of_frame_budget"] = benchmark::Counter(
      state.iterations() * kBudgetMs * 1e-3, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_CatchUpAfterAWeekWithEveryFreeTileInAMerge)->Unit(benchmark::kMillisecond);

}  // namespace

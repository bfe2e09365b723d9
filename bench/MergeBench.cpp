// The merge engine against the frame budget: the frames of five merges running at once on a
// full board, up to the frame that resolves them all and places their bonus pieces (reported:
// the heaviest frame of each round as a share of the 41.7 ms budget); and an hour of play without rendering,
// reported in frames a second.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>

#include "game/main_scene/MainScene.h"
#include "game/figures/Kinoko.h"
#include "platform/events/RandomSource.h"
#include "tests/support/MainSceneRig.h"

using namespace mellowcap;

namespace {

constexpr double kBudgetMs = 1000.0 / 24.0;

// The game's main scene entered as the Start button enters it, off the frame event, with the
// whole board open.
struct Session {
  testing::MainSceneRig rig;
  std::shared_ptr<MainScene> scene;
  MainScene* s = nullptr;

  bool open() {
    scene = rig.enter();
    if (!scene) return false;
    scene->_chudan();
    s = scene.get();
    s->tutorials().tutorialEvent = MainScene::TUTORIAL_END;
    s->book().bookRank = MainScene::MAP_MAX_BOOK_RANK;
    s->board().readMapData();
    s->board().kinokoMaxRank = 150;
    return true;
  }
  void put(int x, int y, int rank) {
    auto& piece = scene->board().kinoko[y][x];
    piece->rank = rank;
    piece->visible = rank > 0;
    piece->x = MainScene::cellPosX(x, y);
    piece->y = MainScene::cellPosY(x, y);
  }
  bool idlePiece(int x, int y, int rank) const {
    return MainScene::isOnBoard(x, y) && scene->board().map[y][x] > 0 && scene->board().kinoko[y][x]->rank == rank &&
           s->merge().kinokoMergeEvent[y][x] == 0;
  }
  // A free tile beside (x, y), or false.
  bool freeBeside(int x, int y, int& fx, int& fy) const {
    for (int d = 0; d < 4; ++d) {
      fx = x + MainScene::NEIGHBOUR_DX[d];
      fy = y + MainScene::NEIGHBOUR_DY[d];
      if (scene->board().isFreeTile(fx, fy)) return true;
    }
    return false;
  }
  // What a player does with three equal mushrooms: the second and the third are dragged next
  // to the first, and the last drop merges them.
  bool gatherThree() {
    for (int r = 1; r <= MainScene::KINOKO_MAX; ++r) {
      int xs[3], ys[3], n = 0;
      for (int y = 1; y <= 5 && n < 3; ++y) {
        for (int x = 1; x <= 5 && n < 3; ++x) {
          if (!idlePiece(x, y, r)) continue;
          xs[n] = x;
          ys[n] = y;
          ++n;
        }
      }
      if (n < 3) continue;
      int tx, ty, ux, uy;
      if (!freeBeside(xs[0], ys[0], tx, ty)) continue;
      scene->carry().kinokoChange(scene->board().kinoko[ys[1]][xs[1]], scene->board().kinoko[ty][tx], CarryDrop::ChangeMode::Move);
      if (!freeBeside(tx, ty, ux, uy) && !freeBeside(xs[0], ys[0], ux, uy)) continue;
      scene->carry().kinokoChange(scene->board().kinoko[ys[2]][xs[2]], scene->board().kinoko[uy][ux], CarryDrop::ChangeMode::Move);
      return scene->merge().kinokoMergeStart(ux, uy, 1) > 0;
    }
    return false;
  }
  bool anyGroupOn() const {
    for (int g = 1; g <= MainScene::KINOKO_MERGE_GROUP_MAX; ++g) {
      if (s->merge().kinokoMergeFlg[g]) return true;
    }
    return false;
  }
};

void BM_FiveMergesInFlightOnAFullBoard(benchmark::State& state) {
  Session session;
  if (!session.open()) {
    state.SkipWithError("no main scene");
    return;
  }
  platform::Stage& stage = session.rig.app.runtime->stage();
  double worstSumMs = 0, totalMs = 0;
  int64_t frames = 0, rounds = 0;
  bool warm = false;  // the first round makes the effect clips, which live on
  for (auto _ : state) {
    // Five rows of five equal mushrooms, each row merging into its middle tile: every group
    // flies four members in and then owes three bonus pieces (two for the count, one for the
    // combo) on a board that has twenty free tiles.
    // Groups still flying from the last round land on frames of their own.
    for (int guard = 0; session.anyGroupOn() && guard < 96; ++guard) {
      stage.advanceClips();
      session.scene->play_loop();
    }
    if (session.anyGroupOn()) {
      state.SkipWithError("the last round's groups never landed");
      break;
    }
    // The book gathers no rank from the rounds: its rank-up show waits for a tap and holds every
    // group from resolving.
    session.s->book().exp = 0;
    for (int y = 1; y <= 5; ++y) {
      for (int x = 1; x <= 5; ++x) session.put(x, y, 10 * y);
    }
    for (int y = 1; y <= 5; ++y) session.scene->merge().kinokoMergeStart(3, y, 1);
    double iterationWorst = 0;
    // Through the frame that resolves the groups and places their bonus pieces, and the
    // flights out.
    for (int f = 0; f < 24 && session.anyGroupOn(); ++f) {
      const auto t0 = std::chrono::steady_clock::now();
      stage.advanceClips();
      session.scene->play_loop();
      const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
      iterationWorst = std::max(iterationWorst, ms);
      totalMs += ms;
      ++frames;
    }
    if (warm) {
      worstSumMs += iterationWorst;
      ++rounds;
    }
    warm = true;
    state.SetIterationTime(iterationWorst * 1e-3);
  }
  // The heaviest frame of a round (the resolution with its bonus placement), averaged over the
  // rounds: the benchmark's time, as a share of the budget.
  state.counters["heaviest_frame_share_of_budget"] = rounds > 0 ? worstSumMs / rounds / kBudgetMs : 0;
  state.counters["mean_frame_share_of_budget"] = frames > 0 ? totalMs / frames / kBudgetMs : 0;
}
BENCHMARK(BM_FiveMergesInFlightOnAFullBoard)->UseManualTime()->Unit(benchmark::kMicrosecond);

// An hour of play at 24 frames a second: timed and sprayed spawns, and a merge whenever three
// equal mushrooms stand on the board and no merge runs (the put-back tap of a player).
void BM_OneHourOfPlayHeadless(benchmark::State& state) {
  Session session;
  if (!session.open()) {
    state.SkipWithError("no main scene");
    return;
  }
  platform::RandomSource::shared().reseed(3600);
  session.scene->board().pageNo = 5;
  platform::Stage& stage = session.rig.app.runtime->stage();
  constexpr int kFrames = 86400;
  int merges = 0;
  for (auto _ : state) {
    for (int f = 0; f < kFrames; ++f) {
      if (f % 48 == 0) session.scene->sprayer().kirifukiStart();
      if (f % 24 == 12 && session.gatherThree()) ++merges;
      stage.advanceClips();
      session.scene->play_loop();
    }
  }
  state.counters["frames_per_second"] = benchmark::Counter(static_cast<double>(kFrames) * state.iterations(),
                                                           benchmark::Counter::kIsRate);
  state.counters["merges"] = merges;
}
BENCHMARK(BM_OneHourOfPlayHeadless)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

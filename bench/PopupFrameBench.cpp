// The frames the player sees with the spawn window standing over a full board (five window
// characters and the next rank's tinted silhouette) and with the book's rank-up held for its
// OK at frame 162, each drawn at the visible area's size as the window draws it. Reported as
// shares of the 41.7 ms frame budget (mean, 95th percentile, worst).
#include <benchmark/benchmark.h>

#include <memory>

#include "bench/FrameTimes.h"
#include "bench/GameOnScreen.h"
#include "game/main_scene/MainScene.h"
#include "game/figures/Kinoko.h"
#include "game/popups/BookRankUpEnsyutsu.h"
#include "game/popups/KinokoSyutsugenPop.h"
#include "app/MySprite.h"

using namespace mellowcap;

namespace {

// The main scene on a full board of mixed ranks, ranks 1 to 100 unlocked and grown to 120, with
// nothing else open.
std::shared_ptr<MainScene> fullBoard(bench::GameOnScreen& game) {
  auto scene = game.enterMainScene();
  if (!scene) return nullptr;
  scene->tutorials().tutorialEvent = MainScene::TUTORIAL_END;
  // A player at a hundred unlocked levels has seen the chapter-two notice.
  scene->tutorials().opening2Flg = 1;
  scene->board().kinokoMaxRank = 120;
  scene->board().pageNoMax = 100;
  scene->board().changeSyutsugenKinoko(100);
  for (int y = 1; y <= 5; ++y) {
    for (int x = 1; x <= 5; ++x) {
      auto& piece = scene->board().kinoko[y][x];
      const int rank = 1 + (y * 7 + x * 3) % 100;
      piece->rank = rank;
      piece->visible = true;
      if (piece->kinokoSprite()) piece->kinokoSprite()->gotoFrame(rank);
      scene->setRankHyouji(piece);
    }
  }
  game.frames(24);
  return scene;
}

void BM_SpawnWindowShown(benchmark::State& state) {
  bench::GameOnScreen game;
  auto scene = fullBoard(game);
  if (!scene) {
    state.SkipWithError("no main scene");
    return;
  }
  scene->onButtonFlg = MainScene::BUTTON_KINOKO_SYUTSUGEN;
  game.frames(20);
  if (!scene->popups().kinokoSyutsugenPop) {
    state.SkipWithError("no spawn window");
    return;
  }
  bench::FrameTimes times;
  game.shownFrameMs();
  game.keepShot("spawn-window");
  for (auto _ : state) {
    const double ms = game.shownFrameMs();
    times.add(ms, game.lastFrameCpuMs());
  }
  times.report(state);
}
BENCHMARK(BM_SpawnWindowShown)->Unit(benchmark::kMillisecond);

void BM_BookRankUpHeldShown(benchmark::State& state) {
  bench::GameOnScreen game;
  auto scene = fullBoard(game);
  if (!scene) {
    state.SkipWithError("no main scene");
    return;
  }
  scene->book().bookRank = 5;
  scene->board().readMapData();
  scene->book().exp = scene->book().nextExp;
  auto& popups = scene->popups();
  popups.openPopup(popups.bookRankUpEnsyutsu, "", scene->layerEnsyutsuDummy,
                   [&](BookRankUpEnsyutsu& show) { show._start(scene.get()); });
  scene->book().bookRankUpEvent = 1;
  for (int i = 0; i < 200 && popups.bookRankUpEnsyutsu &&
                  popups.bookRankUpEnsyutsu->currentFrame() != BookRankUpEnsyutsu::SHOWN_FRAME;
       ++i) {
    game.frames(1);
  }
  if (!popups.bookRankUpEnsyutsu) {
    state.SkipWithError("no rank-up");
    return;
  }
  bench::FrameTimes times;
  game.shownFrameMs();
  game.keepShot("book-rankup-held");
  for (auto _ : state) {
    const double ms = game.shownFrameMs();
    times.add(ms, game.lastFrameCpuMs());
  }
  times.report(state);
}
BENCHMARK(BM_BookRankUpHeldShown)->Unit(benchmark::kMillisecond);

}  // namespace

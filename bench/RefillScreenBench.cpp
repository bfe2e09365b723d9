// The sprayer refill screen as the player sees it at its busiest: all 33 droplets showing over
// the jar and the refill's water on its way to the sprayer, one whole frame (the clips' advance
// and the window's render) an iteration. Reported as a share of the 41.7 ms frame budget at 24
// frames a second.
#include <benchmark/benchmark.h>

#include "bench/FrameTimes.h"
#include "bench/GameOnScreen.h"
#include "game/clips/ChildDisplay.h"
#include "game/clips/WaterMC1.h"
#include "game/main_scene/MainScene.h"
#include "game/popups/KirifukiKaifukuPop.h"

using namespace mellowcap;

namespace {

void BM_RefillScreenDropletsAndWaterShown(benchmark::State& state) {
  bench::GameOnScreen game;
  auto scene = game.enterMainScene();
  if (!scene) {
    state.SkipWithError("no main scene");
    return;
  }
  scene->tutorials().tutorialEvent = MainScene::TUTORIAL_END;
  Sprayer& sprayer = scene->sprayer();
  sprayer.kirifuki = 0;
  sprayer.kirifukiKaifukuFlg = 1;
  sprayer.kirifukiKaifukuTimeMax = MainScene::KIRIFUKI_KAIFUKU_MOKUHYOU_TIME;
  sprayer.kirifukiKaifukuTime = 0;
  childClip(scene->footer, "kirifukiButton")->gotoAndStop(3);
  scene->latchButton(MainScene::BUTTON_KIRIFUKI_FUKIDASHI);
  game.frames(40);
  auto screen = scene->popups().kirifukiKaifukuPop;
  if (!screen) {
    state.SkipWithError("no refill screen");
    return;
  }
  // Every droplet showing, and the water risen out of the jar, standing there.
  for (int i = 1; i <= KirifukiKaifukuPop::SUITEKI_MAX; ++i) screen->suiteki[i]->visible = true;
  sprayer.kirifukiKaifukuTime = sprayer.kirifukiKaifukuTimeMax;
  screen->kirifukiKaifukuTimeUpdate();
  game.frames(2);
  // The scene's loop stops here, so the picture holds still while it is measured.
  scene->_chudan();
  if (sprayer.waterMC1) sprayer.waterMC1->gotoAndStop(20);
  for (int i = 1; i <= KirifukiKaifukuPop::SUITEKI_MAX; ++i) screen->suiteki[i]->visible = true;
  bench::FrameTimes times;
  game.shownFrameMs();
  game.keepShot("refill-screen-busy");
  for (auto _ : state) {
    const double ms = game.shownFrameMs();
    times.add(ms, game.lastFrameCpuMs());
  }
  times.report(state);
}
BENCHMARK(BM_RefillScreenDropletsAndWaterShown)->Unit(benchmark::kMillisecond);

}  // namespace

// One frame of the main scene on a full board with every display of the header and footer up:
// the runtime's advance of every playing clip, then the scene's whole loop. Reported as a share
// of the 41.7 ms frame budget at 24 frames a second.
#include <benchmark/benchmark.h>

#include "game/clips/ChildDisplay.h"
#include "game/main_scene/MainScene.h"
#include "game/main_scene/Orders.h"
#include "game/figures/OrderChara.h"
#include "game/clips/Cell.h"
#include "game/figures/Kinoko.h"
#include "tests/support/AppRig.h"

using namespace mellowcap;

namespace {

constexpr double kBudgetMs = 1000.0 / 24.0;

// The main scene entered from the title as a player enters it (consent answered, Start tapped),
// its cover gone; null when it did not come.
std::shared_ptr<MainScene> enterMainScene(testing::AppRig& rig) {
  Main& main = rig.start();
  rig.runUntilStarted();
  rig.frames(testing::kTitleReadyFrames);
  rig.agreeToConsent();
  rig.driver->tap("startButton");
  rig.frames(1);
  rig.runUntilStarted(400);
  rig.frames(30);
  return std::dynamic_pointer_cast<MainScene>(main.sceneController->getStartScene());
}

// The main scene entered and taken off the frame event, so that the benchmark runs the frame
// itself, past its first tutorials; null (the benchmark skipped) when it did not come.
std::shared_ptr<MainScene> benchedScene(testing::AppRig& rig, benchmark::State& state) {
  auto scene = enterMainScene(rig);
  if (!scene) {
    state.SkipWithError("no main scene");
    return nullptr;
  }
  scene->_chudan();
  scene->tutorials().tutorialEvent |= MainScene::TUTORIAL_FIRST_THREE;
  return scene;
}

void BM_MainLoopFrameFullBoard(benchmark::State& state) {
  testing::AppRig rig;
  auto scene = benchedScene(rig, state);
  if (!scene) return;
  auto& s = *scene;
  s.book().bookRank = 14;
  s.board().readMapData();
  s.board().kinokoMaxRank = 60;
  s.feverButton->visible = true;
  for (int y = 1; y <= 5; ++y) {
    for (int x = 1; x <= 5; ++x) {
      auto& piece = scene->board().kinoko[y][x];
      piece->rank = 1 + (y * 7 + x * 3) % 60;
      piece->visible = true;
      scene->setRankHyouji(piece);
      scene->board().cell[y][x]->visible = true;
    }
  }
  for (const char* badge : {"mokuhyouButton.bikkuri", "orderButton.bikkuri"}) {
    scene->bikkuriVisible(childClip(scene->footer, badge), true);
  }
  scene->bikkuriVisible(childClip(scene->zukanButton, "bikkuri"), true);
  scene->bikkuriVisible(childClip(scene->kinokoSyutsugenButton, "bikkuri"), true);
  scene->setFeverEf();

  platform::Stage& stage = rig.runtime->stage();
  for (auto _ : state) {
    stage.advanceClips();
    scene->play_loop();
  }
  state.counters["share_of_frame_budget"] = benchmark::Counter(
      state.iterations() * kBudgetMs * 1e-3, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_MainLoopFrameFullBoard)->Unit(benchmark::kMicrosecond);

// The same frame with an order running (its banner and basket up), six reward coins in the air
// and the visiting friend walking in; coins and walk start again whenever they end.
void BM_MainLoopFrameOrderRunning(benchmark::State& state) {
  testing::AppRig rig;
  auto scene = benchedScene(rig, state);
  if (!scene) return;
  auto& s = *scene;
  s.board().kinokoMaxRank = 60;
  s.board().pageNoMax = 20;
  Orders& o = s.orders();
  o.orderCharaNo = 2;
  o.orderKinoko1Rank = 5;
  o.orderKinoko1Max = 3;
  o.orderKinoko2Rank = 7;
  o.orderKinoko2Max = 2;
  o.orderFlg = 1;
  o.makeOrderFrames();
  o.orderCharaFriendPoint.assign(MainScene::ORDER_CHARA_PICTURE_MAX + 1, MainScene::ORDER_CHARA_FRIEND_POINT_MAX[1]);
  o.orderCharaFriendPoint[0] = 0;
  o.friendVisit();

  platform::Stage& stage = rig.runtime->stage();
  for (auto _ : state) {
    bool flying = false;
    for (int i = 1; i <= MainScene::ORDER_ENE_MAX; ++i) flying = flying || o.orderEneEvent[i] != 0;
    if (!flying) o.orderEneEvent.fill(1);
    if (o.orderCharaEvent == 4 && s.orderChara) {
      s.orderChara->x = MainScene::ORDER_CHARA_INIT_X;
      s.orderChara->y = MainScene::ORDER_CHARA_INIT_Y;
      o.orderCharaEvent = 1;
    }
    stage.advanceClips();
    scene->play_loop();
  }
  state.counters["share_of_frame_budget"] = benchmark::Counter(
      state.iterations() * kBudgetMs * 1e-3, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_MainLoopFrameOrderRunning)->Unit(benchmark::kMicrosecond);

}  // namespace

#include <gtest/gtest.h>

#include "app/MyUtil.h"
#include "app/Tables.h"
#include "game/clips/ChildDisplay.h"
#include "game/clips/FeverNokoriFive.h"
#include "game/clips/FeverNokoriMC.h"
#include "game/figures/Chara.h"
#include "game/figures/OrderChara.h"
#include "game/figures/Kinoko.h"
#include "platform/display/TextField.h"
#include "tests/support/MainSceneRig.h"

namespace mellowcap {
namespace {

using testing::MainSceneRig;

// A fresh game played on stepped frames: the scene's loop is detached from the frame event and
// driven here, one call a frame, so each test counts frames exactly.
class MainLoopTest : public ::testing::Test {
 protected:
  void SetUp() override {
    scene = rig.enter();
    ASSERT_NE(scene, nullptr);
    scene->_chudan();  // off the frame event; the test calls play_loop itself
    s = &*scene;
    s->tutorials().tutorialEvent |= MainScene::TUTORIAL_FIRST_THREE;
    s->playKeikaFrame = 0;
    s->playFlgOnKeikaFrame = 0;
    s->board().kinokoSyutsugenTime = 0;
  }
  void loop(int frames) {
    for (int i = 0; i < frames; ++i) scene->play_loop();
  }
  int piecesOnBoard() const {
    int n = 0;
    for (int y = 1; y <= 5; ++y) {
      for (int x = 1; x <= 5; ++x) n += scene->board().kinoko[y][x]->rank > 0 ? 1 : 0;
    }
    return n;
  }
  double income(int rank) { return MyUtil::toNumber(rig.app.main->_tables->getKinokoData(rank, 2)); }

  MainSceneRig rig;
  std::shared_ptr<MainScene> scene;
  MainScene* s = nullptr;
};

TEST_F(MainLoopTest, PlayTimeCountsEverySecondAndWrapsPastTheCap) {
  const int before = s->achievements().playTime;
  loop(24 * 3);
  EXPECT_EQ(s->achievements().playTime, before + 3);
  s->achievements().playTime = MainScene::JISSEKI_PARAM_MAX;
  loop(24);
  EXPECT_EQ(s->achievements().playTime, 0);
}

TEST_F(MainLoopTest, AFriendVisitsEveryHalfHourOfPlayOnceBefriended) {
  s->achievements().playTime = MainScene::ORDER_CHARA_TIME - 1;
  loop(24);
  EXPECT_EQ(s->orders().orderCharaEvent, 0);  // nobody is a friend yet: later half hours try again
  s->orders().orderCharaFriendPoint[4] = 8;
  s->achievements().playTime = 2 * MainScene::ORDER_CHARA_TIME - 1;
  loop(24);
  // The visitor's walk is set up in the same frame; its first step comes with the next.
  EXPECT_EQ(s->orders().orderCharaEvent, 2);
  ASSERT_NE(s->orderChara, nullptr);
  EXPECT_NE(s->orderChara->charaMC(), nullptr);
  EXPECT_EQ(s->orderChara->orderCharaNo, 4);
  EXPECT_DOUBLE_EQ(s->orderChara->x, MainScene::ORDER_CHARA_INIT_X);
}

TEST_F(MainLoopTest, SpawnTicksEveryHalfSecondAndSpawnsAtThirtySeconds) {
  loop(12);
  EXPECT_EQ(s->board().kinokoSyutsugenTime, 1);
  loop(12 * 58);
  EXPECT_EQ(s->board().kinokoSyutsugenTime, 59);
  EXPECT_EQ(piecesOnBoard(), 0);
  loop(12);
  // The 60th tick, 30 s of game time, is the spawn, which starts the count again.
  EXPECT_EQ(s->board().kinokoSyutsugenTime, 0);
  EXPECT_EQ(piecesOnBoard(), 1);
}

TEST_F(MainLoopTest, GameTimeStopsWhileABookRankUpIsPendingButPlayTimeRuns) {
  s->book().bookRankUpEvent = 1;
  const double money = s->wallet().money;
  const int playTime = s->achievements().playTime;
  scene->board().kinoko[3][3]->rank = 1;
  loop(24 * 5);
  EXPECT_FALSE(scene->isGameTimeRunning());
  EXPECT_EQ(s->board().kinokoSyutsugenTime, 0);
  EXPECT_EQ(s->wallet().money, money);
  EXPECT_EQ(s->achievements().playTime, playTime + 5);
  s->book().bookRankUpEvent = 0;
  loop(24);
  EXPECT_TRUE(scene->isGameTimeRunning());
  EXPECT_GT(s->wallet().money, money);
}

TEST_F(MainLoopTest, IncomeIsPaidEachPlayedSecondAndPulsesAt45) {
  auto& piece = scene->board().kinoko[3][3];
  piece->rank = 5;
  piece->time = 43;
  s->wallet().money = 0;
  loop(24);
  EXPECT_DOUBLE_EQ(s->wallet().money, income(5));
  EXPECT_EQ(piece->time, 44);
  EXPECT_DOUBLE_EQ(s->wallet().spec, income(5));
  loop(24);
  // The 45th second plays the production pulse and starts the count again.
  EXPECT_EQ(piece->time, 0);
  EXPECT_EQ(piece->currentFrame(), Kinoko::PULSE_FRAME);
  EXPECT_DOUBLE_EQ(s->wallet().money, 2 * income(5));
  // An empty tile keeps no count.
  scene->board().kinoko[2][2]->time = 7;
  loop(24);
  EXPECT_EQ(scene->board().kinoko[2][2]->time, 0);
}

TEST_F(MainLoopTest, SprayerRefillCompletesAt900PlayedSeconds) {
  s->sprayer().kirifuki = 0;
  s->sprayer().kirifukiKaifukuFlg = 1;
  s->sprayer().kirifukiKaifukuTimeMax = 900;
  s->sprayer().kirifukiKaifukuTime = 0;
  loop(24 * 899);
  EXPECT_EQ(s->sprayer().kirifuki, 0);
  EXPECT_EQ(s->sprayer().kirifukiKaifukuTime, 899);
  loop(24);
  EXPECT_EQ(s->sprayer().kirifuki, s->sprayer().kirifukiMax);
  EXPECT_EQ(s->sprayer().kirifukiKaifukuFlg, 0);
  EXPECT_EQ(s->sprayer().kirifukiKaifukuTime, 0);
  EXPECT_EQ(s->sprayer().kirifukiKaifukuTimeMax, 0);
  EXPECT_EQ(childClip(s->footer, "kirifukiButton")->currentFrame(), 1);
}

TEST_F(MainLoopTest, ACatchUpThatReachedTheMaximumStillCompletesTheRefill) {
  // The time-away catch-up caps the counter at its maximum; the next second must finish the
  // refill rather than count past it for ever.
  s->sprayer().kirifuki = 0;
  s->sprayer().kirifukiKaifukuFlg = 1;
  s->sprayer().kirifukiKaifukuTimeMax = 900;
  s->sprayer().kirifukiKaifukuTime = 900;
  loop(24);
  EXPECT_EQ(s->sprayer().kirifuki, s->sprayer().kirifukiMax);
  EXPECT_EQ(s->sprayer().kirifukiKaifukuFlg, 0);
}

TEST_F(MainLoopTest, FeverWaitCountsDownAndTheDropperWaitsOnlyOnceOpen) {
  s->fever().feverInterval = 2;
  loop(24);
  EXPECT_EQ(s->fever().feverInterval, 1);
  loop(24 * 3);
  EXPECT_EQ(s->fever().feverInterval, 0);

  // The dropper is closed below best rank 8: its wait does not move.
  s->dropper().spoFuka = 1;
  s->dropper().spoInterval = 2;
  loop(24);
  EXPECT_EQ(s->dropper().spoInterval, 2);
  // Open and cooling with the queue used up: the cool-down ends with a new queue.
  s->board().kinokoMaxRank = 8;
  s->dropper().spo1No = s->dropper().spo2No = s->dropper().spo3No = MainScene::SPO_KARA;
  loop(24 * 2);
  EXPECT_EQ(s->dropper().spoFuka, 0);
  EXPECT_EQ(s->dropper().spoInterval, 0);
  EXPECT_LT(s->dropper().spo1No, MainScene::SPO_KARA);
  EXPECT_LT(s->dropper().spo2No, MainScene::SPO_KARA);
  EXPECT_LT(s->dropper().spo3No, MainScene::SPO_KARA);
}

TEST_F(MainLoopTest, ARunningFeverCountsDownOnlyWithItsBannerAndShowsTheLastFive) {
  s->fever().feverEvent = 5;
  s->fever().feverTime = 7;
  loop(24 * 2);
  EXPECT_EQ(s->fever().feverTime, 7);  // no banner: the fever holds
  s->popups().feverNokoriMC = StageClip::create<FeverNokoriMC>();
  s->popups().feverNokoriFive = StageClip::create<FeverNokoriFive>();
  loop(24);
  EXPECT_EQ(s->fever().feverTime, 6);
  EXPECT_EQ(s->popups().feverNokoriMC->nokoriText->text(), "6");
  loop(24);
  EXPECT_EQ(s->fever().feverTime, 5);
  EXPECT_TRUE(s->popups().feverNokoriFive->visible);
  EXPECT_EQ(s->popups().feverNokoriFive->mc->currentFrame(), 5);
  // While the fever runs, two spawn ticks make a spawn every half second.
  EXPECT_EQ(s->board().kinokoSyutsugenTime, 0);
}

TEST_F(MainLoopTest, OrdersWaitOnlyOnceOpenAndNotWhileOneRuns) {
  s->orders().orderInterval = 3;
  loop(24 * 2);
  EXPECT_EQ(s->orders().orderInterval, 3);  // best rank 1: orders are closed
  s->board().kinokoMaxRank = 6;
  s->orders().orderFlg = 1;
  loop(24);
  EXPECT_EQ(s->orders().orderInterval, 3);  // an accepted order runs
  s->orders().orderFlg = 0;
  loop(24 * 3);
  EXPECT_EQ(s->orders().orderInterval, 0);
  EXPECT_TRUE(childClip(s->footer, "orderButton.bikkuri")->visible);
  EXPECT_EQ(childClip(s->footer, "orderButton")->currentFrame(), 1);
}

TEST_F(MainLoopTest, BadgeBlinkPhaseRunsOneToSixtyFive) {
  s->hud().bikkuriFrame = 64;
  loop(1);
  EXPECT_EQ(s->hud().bikkuriFrame, 65);
  loop(1);
  EXPECT_EQ(s->hud().bikkuriFrame, 1);
}

}  // namespace
}  // namespace mellowcap

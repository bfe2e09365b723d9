// The fever from its button to its result on the game's clock: the opening show, spawns two at a
// time every half second, the counts and the bonus, the last five seconds, the closing show, the
// result's OK that pays the bonus, and the wait of 3599 s before the next.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>

#include "app/Main.h"
#include "app/SoundMaster.h"
#include "game/clips/ChildDisplay.h"
#include "game/clips/FeverEf.h"
#include "game/clips/FeverNokoriFive.h"
#include "game/clips/FeverNokoriMC.h"
#include "game/clips/Kiri.h"
#include "game/clips/WindowKey.h"
#include "game/main_scene/MainScene.h"
#include "game/figures/Chara.h"
#include "game/popups/FeverResult.h"
#include "game/popups/NewKinokoEnsyutsu.h"
#include "platform/display/TextField.h"
#include "store/Value.h"
#include "tests/game/CorePlayFixture.h"
#include "tests/support/MainSceneRig.h"

namespace mellowcap::testing {

namespace {

class FeverTest : public CorePlayTest {
 protected:
  void SetUp() override {
    CorePlayTest::SetUp();
    s->fever().feverInterval = 0;
    s->book().bookRank = 1;
  }
  // One frame of the game: the timelines move on, then the scene's loop runs.
  void tick(int frames = 1) {
    for (int i = 0; i < frames; ++i) {
      rig.frames(1);
      loop();
    }
  }
  // Runs frames until the fever reaches `state` (at most `limit`); the frames it took.
  int until(int state, int limit = 2000) {
    int n = 0;
    while (s->fever().feverEvent != state && n < limit) {
      tick();
      ++n;
    }
    return n;
  }
  void startFever() {
    s->onButtonFlg = MainScene::BUTTON_FEVER;
    tick();
  }
  std::string music() const { return rig.app.main->soundMaster->sm->nowBGM; }
  int effects() const {
    int n = 0;
    for (const auto& e : scene->fever().feverEf) n += e ? 1 : 0;
    return n;
  }
  void shoot(const char* name) {
    if (const char* dir = std::getenv("MELLOWCAP_SHOTS")) rig.app.driver->screenshot(std::string(dir) + "/" + name);
  }
};

TEST_F(FeverTest, AFeverRunsFromItsButtonToItsResultAndThenWaits) {
  startFever();
  EXPECT_EQ(scene->fever().feverTime, 30) << "book rank 1";
  EXPECT_EQ(music(), "bgm_main3");
  ASSERT_TRUE(scene->popups().windowKey);
  EXPECT_EQ(scene->popups().windowKey->parent(), scene.get());

  // The opening show: key window, fever light, mist, then the banner and the border sparkles.
  ASSERT_LT(until(5), 2000);
  EXPECT_TRUE(scene->popups().kiri && scene->popups().kiri->visible);
  ASSERT_TRUE(scene->popups().feverNokoriMC);
  EXPECT_EQ(scene->popups().feverNokoriMC->nokoriText->text(), "30");
  EXPECT_EQ(effects(), 20) << "the outer ring of an all-open board";
  EXPECT_EQ(s->fever().feverKinokoSyutsugenNum, 0);

  // The lineup dances through its hop and back to rest, over and over.
  ASSERT_TRUE(scene->lineup().chara[1]);
  int highest = 0, wraps = 0, last = scene->lineup().chara[1]->currentFrame();
  for (int i = 0; i < 30; ++i) {
    tick();
    const int frame = scene->lineup().chara[1]->currentFrame();
    highest = std::max(highest, frame);
    wraps += frame < last ? 1 : 0;
    last = frame;
    EXPECT_LT(frame, 26);
  }
  EXPECT_GE(highest, 20);
  EXPECT_GE(wraps, 1) << "back at the start of the hop after it";
  const int before = pieces();

  // Two pieces every half second while it runs.
  tick(24);
  EXPECT_EQ(pieces(), before + 4);
  EXPECT_EQ(s->fever().feverKinokoSyutsugenNum, before + 4);
  EXPECT_EQ(scene->fever().feverTime, 28);
  tick(24 * 2);
  shoot("fever-running.png");

  // The last five seconds show 5 down to 1.
  while (scene->fever().feverTime > 5) tick();
  tick();
  ASSERT_TRUE(scene->popups().feverNokoriFive);
  EXPECT_EQ(scene->popups().feverNokoriFive->mc->currentFrame(), 5);
  for (int left = 4; left >= 1; --left) {
    tick(24);
    EXPECT_EQ(scene->fever().feverTime, left);
    EXPECT_EQ(scene->popups().feverNokoriFive->mc->currentFrame(), left);
  }
  const int merged = s->fever().feverKinokoMergeNum;
  const int sprang = s->fever().feverKinokoSyutsugenNum;
  EXPECT_GE(sprang, 25) << "the board filled up";
  ASSERT_LT(until(6), 100);
  EXPECT_EQ(scene->popups().feverNokoriFive, nullptr);
  EXPECT_EQ(s->fever().feverInterval, 3599);
  EXPECT_DOUBLE_EQ(s->fever().feverBonus, (merged + sprang) * s->wallet().spec * 60 / 10);
  EXPECT_EQ(s->fever().feverKinokoSyutsugenNew, 1) << "the first fever beats a best of 0";
  EXPECT_EQ(s->fever().feverKinokoSyutsugenMax, sprang);

  // The closing show: sparkles leave, the key window plays again, then the result.
  ASSERT_LT(until(8), 2000);
  EXPECT_EQ(effects(), 0);
  EXPECT_EQ(scene->popups().windowKey, nullptr);
  EXPECT_EQ(music(), "bgm_feverResult");
  ASSERT_TRUE(scene->popups().feverResult);
  EXPECT_EQ(scene->popups().feverResult->parent(), scene.get());
  // The summary opens, then its lines come in; OK only 72 frames after it stands.
  auto result = scene->popups().feverResult;
  const int wait = s->fever().feverInterval;
  int n = 0;
  while (result->currentFrame() != FeverResult::SHOWN_FRAME && n < 100) {
    tick();
    ++n;
  }
  EXPECT_FALSE(scene->isGameTimeRunning());
  auto text = [&](const char* name) {
    return std::dynamic_pointer_cast<platform::TextField>(result->matome->getChildByName(name));
  };
  EXPECT_EQ(text("kinokoSyutsugenText")->text(), std::to_string(sprang));
  EXPECT_FALSE(text("kinokoSyutsugenText")->visible);
  auto ok = result->matome->getChildByName("ok");
  tick(FeverResult::OK_AT - 2);
  EXPECT_FALSE(ok->mouseEnabled) << "no OK before the lines are all in";
  EXPECT_TRUE(text("comboText")->visible);
  EXPECT_EQ(s->fever().feverInterval, wait) << "the wait stands while the result is up";
  tick(4);
  EXPECT_TRUE(ok->mouseEnabled);
  EXPECT_EQ(music(), "bgm_main1");
  shoot("fever-result.png");
  EXPECT_TRUE(text("kinokoSyutsugenText")->visible);
  EXPECT_TRUE(result->matome->getChildByName("kinokoSyutsugenNew")->visible);
  EXPECT_EQ(result->matome->getChildByName("kinokoMergeNew")->visible, s->fever().feverKinokoMergeNew == 1);
  const double money = scene->wallet().money;
  const double bonus = s->fever().feverBonus;
  result->onOKButton();
  tick();
  EXPECT_DOUBLE_EQ(s->fever().feverBonus, 0);
  EXPECT_GE(scene->wallet().money, money + bonus);
  EXPECT_GE(result->currentFrame(), FeverResult::CLOSE_FRAME);

  ASSERT_LT(until(0, 200), 200);
  EXPECT_EQ(scene->popups().feverResult, nullptr);
  EXPECT_EQ(scene->popups().kiri, nullptr);
  auto mc = childClip(scene->feverButton, "mc");
  EXPECT_EQ(childClip(mc, "waku")->currentFrame(), 2);
  EXPECT_TRUE(child(mc, "feverIntervalText")->visible);
  EXPECT_FALSE(child(mc, "fever")->visible);
  EXPECT_FALSE(scene->feverButton->mouseEnabled);
  // The wait runs again (it ran in the closing show too), and the button does not start a
  // fever before it is over.
  const int waiting = s->fever().feverInterval;
  EXPECT_GT(waiting, 3590);
  tick(24);
  EXPECT_EQ(s->fever().feverInterval, waiting - 1);
  s->onButtonFlg = MainScene::BUTTON_FEVER;
  tick();
  EXPECT_EQ(s->fever().feverEvent, 0);
}

TEST_F(FeverTest, ALongerBookMakesALongerFever) {
  const int cases[][2] = {{1, 30}, {2, 35}, {6, 55}, {7, 60}, {12, 60}};
  for (const auto& c : cases) {
    s->fever().feverEvent = 0;
    s->fever().feverInterval = 0;
    s->book().bookRank = c[0];
    startFever();
    EXPECT_EQ(scene->fever().feverTime, c[1]) << "book rank " << c[0];
  }
}

TEST_F(FeverTest, TheEndWorksOutTheBonusAndOnlyAStrictlyGreaterCountIsARecord) {
  struct Case {
    int merged, sprang, combos;
    int bestMerged, bestSprang, bestCombos;
    int newMerged, newSprang, newCombos;
    double bonus;
  };
  const Case cases[] = {
      {10, 40, 3, 9, 40, 4, 1, 0, 0, 30000},  // an equal count is no record
      {10, 40, 5, 10, 41, 4, 0, 0, 1, 30000},
      {0, 0, 0, 0, 0, 0, 0, 0, 0, 0},
  };
  for (const auto& c : cases) {
    s->fever().feverEvent = 5;
    scene->fever().feverTime = 0;
    s->fever().feverKinokoMergeNum = c.merged;
    s->fever().feverKinokoSyutsugenNum = c.sprang;
    s->fever().feverComboNum = c.combos;
    s->fever().feverKinokoMergeMax = c.bestMerged;
    s->fever().feverKinokoSyutsugenMax = c.bestSprang;
    s->fever().feverComboMax = c.bestCombos;
    s->fever().feverKinokoMergeNew = s->fever().feverKinokoSyutsugenNew = s->fever().feverComboNew = 0;
    s->wallet().spec = 100;
    scene->fever().feverRunning();
    EXPECT_EQ(s->fever().feverEvent, 6);
    EXPECT_DOUBLE_EQ(s->fever().feverBonus, c.bonus);
    EXPECT_EQ(s->fever().feverKinokoMergeNew, c.newMerged);
    EXPECT_EQ(s->fever().feverKinokoSyutsugenNew, c.newSprang);
    EXPECT_EQ(s->fever().feverComboNew, c.newCombos);
    EXPECT_EQ(s->fever().feverKinokoMergeMax, std::max(c.merged, c.bestMerged));
  }
}

TEST_F(FeverTest, TheResultWaitsForABookRankUpOrANewKindShowToEnd) {
  for (const bool show : {false, true}) {
    SCOPED_TRACE(show ? "new-kind show" : "book rank-up");
    s->fever().feverEvent = 0;
    s->fever().feverInterval = 0;
    startFever();
    ASSERT_LT(until(5), 2000);
    scene->fever().feverTime = 1;
    ASSERT_LT(until(7), 2000);
    if (show) {
      scene->popups().newKinokoEnsyutsu = StageClip::create<NewKinokoEnsyutsu>();
      scene->addChild(scene->popups().newKinokoEnsyutsu);
      scene->popups().newKinokoEnsyutsu->_start(scene.get(), 12);
    } else {
      scene->book().bookRankUpEvent = 1;
    }
    tick(200);
    EXPECT_EQ(s->fever().feverEvent, 7);
    EXPECT_EQ(scene->popups().feverResult, nullptr);
    EXPECT_NE(music(), "bgm_feverResult");
    if (show) {
      MainScene::releaseClip(scene->popups().newKinokoEnsyutsu);
    } else {
      scene->book().bookRankUpEvent = 0;
    }
    tick();
    EXPECT_EQ(s->fever().feverEvent, 8);
    ASSERT_TRUE(scene->popups().feverResult);
    MainScene::releaseClip(scene->popups().feverResult);
    tick();
    EXPECT_EQ(s->fever().feverEvent, 0);
  }
}

// The fever-video offer rests under the fever button; resting, it stood shown though empty and
// took every tap in the middle of a ready fever button, which then only answered at its rim.
TEST(FeverButtonTest, AReadyFeverButtonStartsTheFeverWhereverItIsTapped) {
  MainSceneRig rig;
  rig.putPastTutorials();
  rig.put("kinokoMaxRank", Value(int32_t{3}));
  auto scene = rig.enter();
  ASSERT_NE(scene, nullptr);
  rig.seconds(2);
  ASSERT_TRUE(scene->feverButton && scene->feverButton->visible);
  ASSERT_EQ(scene->fever().feverEvent, 0);
  EXPECT_FALSE(scene->feverDougaButton->visible) << "the empty video offer stands over the fever button";
  EXPECT_TRUE(rig.app.driver->tap("feverButton"));
  rig.frames(2);
  EXPECT_NE(scene->fever().feverEvent, 0);
}

}  // namespace

// While a fever is waited for, the video offer hangs below the fever button: the button's name
// and its countdown stay in sight.
TEST(FeverButtonTest, TheVideoOfferLeavesTheCountdownInSight) {
  MainSceneRig rig;
  rig.putPastTutorials();
  rig.put("kinokoMaxRank", Value(int32_t{3}));
  rig.put("feverInterval", Value(int32_t{3000}));
  auto scene = rig.enter();
  ASSERT_NE(scene, nullptr);
  rig.seconds(2);
  ASSERT_TRUE(scene->feverDougaButton->visible);
  auto mc = childClip(scene->feverButton, "mc");
  ASSERT_NE(mc, nullptr);
  auto* stage = scene->stage();
  const platform::Rect pill = scene->feverDougaButton->getBounds(stage);
  for (const char* name : {"feverIntervalText", "fever"}) {
    auto text = mc->getChildByName(name);
    ASSERT_NE(text, nullptr) << name;
    const platform::Rect r = text->getBounds(stage);
    EXPECT_GE(pill.y, r.y + r.height - 2) << name << " ends at " << r.y + r.height << ", the pill starts at " << pill.y;
  }
}

}  // namespace mellowcap::testing

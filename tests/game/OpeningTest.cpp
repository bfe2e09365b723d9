// The opening story of a new game and its replay from the menu, played frame by frame with the
// player's taps.
#include <gtest/gtest.h>

#include <string>

#include "app/Pro.h"
#include "app/SoundMaster.h"
#include "app/MySoundManager.h"
#include "app/TextWrite.h"
#include "game/main_scene/GameSave.h"
#include "game/main_scene/MainScene.h"
#include "game/clips/ChildDisplay.h"
#include "game/popups/KinokoSyutsugenPop.h"
#include "game/popups/Opening2Pop.h"
#include "game/popups/OpeningButton.h"
#include "game/popups/OpeningChara.h"
#include "game/popups/OpeningFukidashi.h"
#include "services/BaseClass.h"
#include "store/MySqlLite.h"
#include "store/Value.h"
#include "tests/support/MainSceneRig.h"
#include "tests/support/Player.h"

namespace mellowcap {
namespace {

using testing::MainSceneRig;

class OpeningTest : public ::testing::Test {
 protected:
  Tutorials& t() { return scene->tutorials(); }
  Pro& pro() { return *rig.app.main->pro; }
  bool cried() { return rig.app.main->soundMaster->sm->inCache("se_openingCry"); }
  void clearSounds() { rig.app.main->soundMaster->sm->cacheSEArray.clear(); }
  bool markShown() {
    auto mark = t().openingFukidashi ? t().openingFukidashi->tapMC() : nullptr;
    return mark && mark->visible;
  }
  // Frames until `done` holds (at most `limit`).
  template <class F>
  bool until(F done, int limit = 400) {
    for (int i = 0; i < limit && !done(); ++i) rig.frames(1);
    return done();
  }
  // A tap on the bubble once its mark shows, and the step it leads to.
  void nextLine(int step) {
    ASSERT_TRUE(until([&] { return markShown(); })) << "step " << t().tutorialOpening;
    ASSERT_TRUE(rig.app.driver->tap("openingFukidashi"));
    rig.frames(1);
    EXPECT_FALSE(markShown());
    ASSERT_TRUE(until([&] { return t().tutorialOpening == step; }, 3));
  }
  // The new scene the controller built once the old one left (null while none has).
  std::shared_ptr<MainScene> nextScene(const std::shared_ptr<MainScene>& old) {
    until([&] { return rig.scene() && rig.scene() != old && rig.app.controller().isStarted(); }, 600);
    return rig.scene() != old ? rig.scene() : nullptr;
  }

  MainSceneRig rig;
  std::shared_ptr<MainScene> scene;
};

TEST_F(OpeningTest, ANewGameTapsThroughTheFiveLinesAndBuildsTheSceneAgain) {
  rig.app.controller().toScene(rig.app.main->mainSceneClass);
  ASSERT_TRUE(until([&] { return rig.scene() != nullptr; }));
  scene = rig.scene();
  // Under the cover the table is emptied and the figures stand; a tap on the character counts
  // only once the cover has gone.
  rig.frames(1);
  ASSERT_EQ(t().tutorialOpening, 1);
  EXPECT_FALSE(scene->header->visible);
  EXPECT_FALSE(scene->footer->visible);
  ASSERT_NE(t().openingChara, nullptr);
  EXPECT_EQ(t().openingChara->x, 320);
  EXPECT_EQ(t().openingChara->y, 509);
  EXPECT_EQ(t().openingFukidashi->y, 631);
  EXPECT_EQ(t().openingButton->y, 835);
  EXPECT_FALSE(t().openingFukidashi->visible);
  EXPECT_FALSE(t().openingButton->visible);
  t().openingChara->onOpeningChara();
  rig.frames(1);
  EXPECT_EQ(t().tutorialOpening, 1);
  ASSERT_TRUE(until([&] { return t().tutorialOpening == 2; }));
  EXPECT_FALSE(scene->isGameTimeRunning());

  // The bubble and the button take no tap before their steps.
  t().openingFukidashi->onOpeningFukidashi();
  t().openingButton->onOpeningButton();
  rig.frames(1);
  EXPECT_EQ(t().tutorialOpening, 2);

  ASSERT_TRUE(rig.app.driver->tap("openingChara"));
  ASSERT_TRUE(until([&] { return t().tutorialOpening == 5; }, 40));
  EXPECT_FALSE(t().openingChara->zawazawa->visible);
  EXPECT_TRUE(t().openingFukidashi->visible);
  // While the line is being written a tap does not skip it.
  ASSERT_TRUE(t().openingFukidashi->textWrite->isStart());
  ASSERT_TRUE(rig.app.driver->tap("openingFukidashi"));
  rig.frames(1);
  EXPECT_EQ(t().tutorialOpening, 5);
  EXPECT_FALSE(markShown());

  clearSounds();
  nextLine(7);
  // Line 2: a cry as it starts, then one every 36 frames while the player reads.
  EXPECT_TRUE(cried());
  for (int cry = 0; cry < 2; ++cry) {
    ASSERT_TRUE(until([&] { return t().tutorialOpeningKeikaFrame == 35; }, 36));
    clearSounds();
    rig.frames(1);
    EXPECT_EQ(t().tutorialOpeningKeikaFrame, 0);
    EXPECT_TRUE(cried());
  }
  nextLine(9);
  nextLine(11);
  nextLine(13);
  ASSERT_TRUE(until([&] { return t().tutorialOpening == 14; }));
  EXPECT_TRUE(t().openingButton->visible);
  EXPECT_EQ(scene->tutorials().tutorialEvent & MainScene::TUTORIAL_OPENING, 0);

  ASSERT_TRUE(until([&] { return t().openingButton->currentFrame() == OpeningButton::LAST_FRAME; }, 40));
  ASSERT_TRUE(rig.app.driver->tap("openingButton"));
  ASSERT_TRUE(until([&] { return scene->tutorials().tutorialEvent != 0; }, 3));
  // The opening is seen and saved on the way out; the new scene starts the merge tutorial.
  EXPECT_EQ(scene->tutorials().tutorialEvent, MainScene::TUTORIAL_OPENING);
  EXPECT_EQ(BaseClass::getFromDB("tutorialEvent", Value(0)).toInt(), MainScene::TUTORIAL_OPENING);
  auto next = nextScene(scene);
  ASSERT_NE(next, nullptr);
  EXPECT_EQ(next->tutorials().tutorialEvent, MainScene::TUTORIAL_OPENING);
  EXPECT_EQ(next->tutorials().openingChara, nullptr);
  EXPECT_GT(next->tutorials().tutorialMerge, 0);
  EXPECT_EQ(pro().getPlayOpening(), 0);
  EXPECT_EQ(next->openingSkipButton, nullptr);
}

TEST_F(OpeningTest, AReplayKeepsTheSavedBitsAndItsSkipButtonEndsIt) {
  rig.putPastTutorials();
  rig.put("money", Value(5000.0));
  scene = rig.enter();
  ASSERT_NE(scene, nullptr);
  ASSERT_EQ(t().openingChara, nullptr);

  // The menu's replay: the scene is built anew and plays the opening with its skip button.
  t().replayOpening();
  auto replay = nextScene(scene);
  ASSERT_NE(replay, nullptr);
  scene = replay;
  EXPECT_EQ(pro().getPlayOpening(), 1);
  ASSERT_NE(scene->openingSkipButton, nullptr);
  ASSERT_TRUE(until([&] { return t().tutorialOpening == 2; }));
  EXPECT_FALSE(scene->isGameTimeRunning());
  EXPECT_EQ(scene->tutorials().tutorialEvent, MainScene::TUTORIAL_END);

  // Played to its end, it changes no bit and no money and clears the replay flag.
  ASSERT_TRUE(rig.app.driver->tap("openingChara"));
  for (int step : {7, 9, 11, 13}) {
    nextLine(step);
    if (HasFatalFailure()) return;
  }
  ASSERT_TRUE(until([&] { return t().openingButton->currentFrame() == OpeningButton::LAST_FRAME; }));
  ASSERT_TRUE(rig.app.driver->tap("openingButton"));
  auto after = nextScene(scene);
  ASSERT_NE(after, nullptr);
  EXPECT_EQ(after->tutorials().tutorialEvent, MainScene::TUTORIAL_END);
  EXPECT_EQ(after->wallet().money, 5000.0);
  EXPECT_EQ(pro().getPlayOpening(), 0);
  EXPECT_EQ(after->openingSkipButton, nullptr);
  EXPECT_EQ(after->tutorials().openingChara, nullptr);

  // A second replay, skipped at once.
  scene = after;
  t().replayOpening();
  scene = nextScene(after);
  ASSERT_NE(scene, nullptr);
  ASSERT_TRUE(until([&] { return t().tutorialOpening == 2; }));
  ASSERT_TRUE(rig.app.driver->tap("openingSkipButton"));
  auto skipped = nextScene(scene);
  ASSERT_NE(skipped, nullptr);
  EXPECT_EQ(pro().getPlayOpening(), 0);
  EXPECT_EQ(skipped->tutorials().tutorialEvent, MainScene::TUTORIAL_END);
  EXPECT_EQ(skipped->tutorials().openingChara, nullptr);
  rig.frames(30);
  EXPECT_TRUE(skipped->isGameTimeRunning());
}

TEST_F(OpeningTest, AReplayOverARunningOrderTakesItsBannerAway) {
  {
    MainScene game;
    game.tutorials().tutorialEvent = MainScene::TUTORIAL_END;
    game.board().kinokoMaxRank = 8;
    Orders& order = game.orders();
    order.orderFlg = 1;
    order.orderCharaNo = 1;
    order.orderKinoko1Rank = 3;
    order.orderKinoko1Max = 2;
    GameSave::write(game, rig.app.main->so->data);
  }
  rig.put("loadOK", Value(int32_t{1}));
  scene = rig.enter();
  ASSERT_NE(scene, nullptr);
  ASSERT_TRUE(scene->orders().orderSyousaiWaku);
  t().replayOpening();
  scene = nextScene(scene);
  ASSERT_NE(scene, nullptr);
  ASSERT_TRUE(until([&] { return t().tutorialOpening >= 1; }));
  EXPECT_FALSE(scene->orders().orderSyousaiWaku);
  EXPECT_EQ(scene->orders().orderFlg, 1);
}

}  // namespace
}  // namespace mellowcap

namespace mellowcap {
namespace {

// A save past the tutorials at 99 unlocked levels.
void at99Levels(testing::MainSceneRig& rig) {
  rig.putPastTutorials();
  rig.put("pageNoMax", Value(int32_t{99}));
  rig.put("pageNo", Value(int32_t{99}));
  rig.put("kinokoMaxRank", Value(int32_t{99}));
}

TEST(ChapterTwoNoticeTest, ShowsOncePerSaveFromLevel99) {
  testing::MainSceneRig rig;
  at99Levels(rig);
  auto scene = rig.enter();
  ASSERT_NE(scene, nullptr);
  for (int i = 0; i < 60 && !scene->tutorials().opening2Pop; ++i) rig.frames(1);
  ASSERT_TRUE(scene->tutorials().opening2Pop);
  EXPECT_EQ(scene->tutorials().opening2Flg, 1);
  scene->tutorials().opening2Pop->onCloseButton();
  rig.frames(30);
  EXPECT_FALSE(scene->tutorials().opening2Pop);
  // Saved with the game: the next scene shows it no more.
  scene = rig.enter();
  rig.frames(60);
  EXPECT_EQ(scene->tutorials().opening2Flg, 1);
  EXPECT_FALSE(scene->tutorials().opening2Pop);
}

TEST(ChapterTwoNoticeTest, WaitsForTheSpawnWindowToClose) {
  testing::MainSceneRig rig;
  at99Levels(rig);
  rig.put("opening2Flg", Value(int32_t{1}));
  BaseClass::setForDB("review", Value(1), true);
  auto scene = rig.enter();
  ASSERT_NE(scene, nullptr);
  testing::Player player(rig.app);
  rig.frames(30);
  ASSERT_TRUE(player.tapOn(scene->kinokoSyutsugenButton));
  auto& window = scene->popups().kinokoSyutsugenPop;
  ASSERT_TRUE(player.until([&] { return window && window->currentFrame() == KinokoSyutsugenPop::SHOWN_FRAME; }, 40));
  // The 99th level has just been bought in the window.
  scene->tutorials().opening2Flg = 0;
  rig.frames(30);
  EXPECT_FALSE(scene->tutorials().opening2Pop);
  EXPECT_EQ(scene->tutorials().opening2Flg, 0);
  ASSERT_TRUE(player.tapOn(child(window->pop, "closeButton")));
  ASSERT_TRUE(player.until([&] { return scene->tutorials().opening2Pop != nullptr; }, 60));
  EXPECT_FALSE(window);
  EXPECT_EQ(scene->tutorials().opening2Flg, 1);
}

}  // namespace
}  // namespace mellowcap

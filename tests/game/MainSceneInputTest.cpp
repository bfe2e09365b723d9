#include <gtest/gtest.h>

#include "app/Main.h"
#include "app/Pro.h"
#include "game/clips/ChildDisplay.h"
#include "store/MySqlLite.h"
#include "game/figures/Kinoko.h"
#include "platform/events/FrameLoop.h"
#include "tests/support/MainSceneRig.h"

namespace mellowcap {
namespace {

using testing::MainSceneRig;

class MainSceneInputTest : public ::testing::Test {
 protected:
  void SetUp() override {
    rig.putPastTutorials();
    scene = rig.enter();
    ASSERT_NE(scene, nullptr);
    // Between frames: nothing runs the loop while the test latches.
    scene->_chudan();
  }
  // A mushroom on tile (x, y), shown so that it takes presses.
  std::shared_ptr<Kinoko> piece(int x, int y) {
    auto& p = scene->board().kinoko[y][x];
    p->rank = 1;
    p->visible = true;
    return p;
  }
  platform::HeadlessDriver& driver() { return *rig.app.driver; }

  MainSceneRig rig;
  std::shared_ptr<MainScene> scene;
};

TEST_F(MainSceneInputTest, APressOnAPieceLatchesItsTileKeyAndThePressPoint) {
  struct Case {
    int x, y, key;
  };
  for (const Case c : {Case{2, 2, 7}, Case{5, 1, 5}, Case{5, 5, 25}, Case{1, 1, 1}}) {
    auto p = piece(c.x, c.y);
    driver().press(p->x, p->y);
    EXPECT_EQ(scene->latchedButton(), MainScene::BUTTON_KINOKO) << c.key;
    EXPECT_EQ(scene->latchedButtonNo(), c.key);
    EXPECT_EQ(scene->latchedDown(), 1);
    EXPECT_DOUBLE_EQ(scene->catchX, p->x);
    EXPECT_DOUBLE_EQ(scene->catchY, p->y);
    driver().release(p->x, p->y);
    EXPECT_EQ(scene->latchedUp(), 1);
    scene->onButtonFlg = scene->onButtonDownFlg = scene->onButtonUpFlg = 0;
  }
}

TEST_F(MainSceneInputTest, TheLastTapBeforeAFrameWins) {
  // Menu, then help, both between two frames: only help is acted on.
  driver().press(64, 50);
  driver().release(64, 50);
  EXPECT_EQ(scene->latchedButton(), MainScene::BUTTON_MENU);
  driver().press(576, 50);
  driver().release(576, 50);
  EXPECT_EQ(scene->latchedButton(), MainScene::BUTTON_HELP);
  // A tap that slides off its button before the release latches nothing.
  scene->onButtonFlg = 0;
  driver().press(64, 50);
  driver().move(300, 600);
  driver().release(300, 600);
  EXPECT_EQ(scene->latchedButton(), 0);
}

TEST_F(MainSceneInputTest, PressCodeAndReleaseLatchedTogetherAreAllUsedInTheNextFrame) {
  auto p = piece(3, 3);
  driver().press(p->x, p->y);
  driver().move(p->x + 40, p->y + 10);
  driver().release(p->x + 40, p->y + 10);
  EXPECT_EQ(scene->latchedDown(), 2);  // the move overwrote the press
  EXPECT_EQ(scene->latchedButton(), MainScene::BUTTON_KINOKO);
  EXPECT_EQ(scene->latchedUp(), 1);
  scene->play_loop();
  EXPECT_EQ(scene->latchedDown(), 0);
  EXPECT_EQ(scene->latchedButton(), 0);
  EXPECT_EQ(scene->latchedUp(), 0);
  // The key stays for codes that read it later.
  EXPECT_EQ(scene->latchedButtonNo(), 13);
}

TEST_F(MainSceneInputTest, OnlyLeavingTheWindowReportsALeave) {
  auto p = piece(3, 3);
  driver().press(p->x, p->y);
  // Over the bare table, over the edge band of a tall screen and beyond the stage's side: the
  // scene is still under the finger.
  for (auto [x, y] : {std::pair{600.0, 760.0}, std::pair{320.0, 1180.0}, std::pair{-30.0, 500.0}}) {
    driver().move(x, y);
    EXPECT_EQ(scene->latchedUp(), 0) << x << "," << y;
  }
  rig.app.runtime->stage().pointerLeave();
  EXPECT_EQ(scene->latchedUp(), 2);
}

TEST_F(MainSceneInputTest, SprayerButtonLatchesPressThenLeave) {
  driver().press(320, 1030);
  EXPECT_EQ(scene->onKirifukiButtonDownFlg, 1);
  driver().move(320, 700);
  EXPECT_EQ(scene->onKirifukiButtonUpFlg, 2);
  // The press ended at the leave: the release elsewhere is not the button's.
  driver().release(320, 700);
  EXPECT_EQ(scene->onKirifukiButtonUpFlg, 2);
  scene->play_loop();
  EXPECT_EQ(scene->onKirifukiButtonDownFlg, 0);
  EXPECT_EQ(scene->onKirifukiButtonUpFlg, 0);
}

TEST_F(MainSceneInputTest, ALatchMadeWhileSuspendedIsUsedAfterTheResume) {
  auto p = piece(2, 3);
  driver().press(p->x, p->y);
  rig.frames(5);  // the loop is detached: the latch waits
  EXPECT_EQ(scene->latchedButton(), MainScene::BUTTON_KINOKO);
  scene->_active();
  rig.frames(1);
  EXPECT_EQ(scene->latchedButton(), 0);
}

TEST_F(MainSceneInputTest, AControlWithItsInputOffLatchesNothing) {
  auto menu = childClip(scene->header, "menuButton");
  Tutility::toEnabled(menu, false);
  driver().press(64, 50);
  driver().release(64, 50);
  EXPECT_EQ(scene->latchedButton(), 0);
}

// ---- Hooks -------------------------------------------------------------------------------------

TEST_F(MainSceneInputTest, ActiveAttachesTheLoopExactlyOnce) {
  scene->_active();
  scene->_active();
  EXPECT_TRUE(scene->isLoopAttached());
  const int before = scene->playKeikaFrame;
  rig.frames(1);
  EXPECT_EQ(scene->playKeikaFrame, (before + 1) % 24);
  scene->_fukki();
  rig.frames(1);
  EXPECT_EQ(scene->playKeikaFrame, (before + 2) % 24);
  scene->_taiki();
  EXPECT_FALSE(scene->isLoopAttached());
}

TEST_F(MainSceneInputTest, SuspendStampsThePausesOnlyWhenAllowedOrMissing) {
  auto& data = rig.app.main->so->data;
  Pro& pro = *rig.app.main->pro;
  // The suspension of SetUp found no stamps and wrote both.
  const double first = data.get("chudanTimeMoney").toNumber();
  ASSERT_GT(first, 0);
  EXPECT_DOUBLE_EQ(data.get("chudanTimeOther").toNumber(), first);
  pro.setChudanOK_money(0);
  pro.setChudanOK_other(1);
  rig.app.driver->waitMs(5000);
  // (A resume would settle the flags itself: suspended again as it is.)
  scene->_chudan();
  EXPECT_DOUBLE_EQ(data.get("chudanTimeMoney").toNumber(), first);
  EXPECT_DOUBLE_EQ(data.get("chudanTimeOther").toNumber(), first + 5000);
}

TEST_F(MainSceneInputTest, RemoveSavesAndStopsInputThenDeleteReleasesTwiceSafely) {
  scene->_active();
  auto p = piece(4, 3);
  p->rank = 9;
  scene->_remove();
  EXPECT_FALSE(scene->isLoopAttached());
  // Saved: the board's save form holds the piece by its tile key.
  auto saved = rig.app.main->so->data.get("kinokoRank");
  ASSERT_NE(saved.vi(), nullptr);
  EXPECT_EQ(saved.vi()->at(MainScene::tileKey(4, 3)), 9);
  // No latch is written any more.
  driver().press(p->x, p->y);
  EXPECT_EQ(scene->latchedButton(), 0);

  scene->_delete();
  EXPECT_EQ(scene->numChildren(), 0);
  EXPECT_EQ(scene->header, nullptr);
  EXPECT_EQ(scene->board().kinoko[4][3], nullptr);
  EXPECT_EQ(scene->layerPopDummy, nullptr);
  scene->_delete();
  EXPECT_EQ(scene->numChildren(), 0);
}

}  // namespace
}  // namespace mellowcap

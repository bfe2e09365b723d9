// The snail: its eating run, the ticket after every 40 mushrooms, the give-back of the last
// mouthful to the first free tile and the counter bubble that hides itself.
#include <gtest/gtest.h>

#include "game/clips/ChildDisplay.h"
#include "game/main_scene/MainScene.h"
#include "game/main_scene/Snail.h"
#include "game/figures/Kinoko.h"
#include "tests/game/CorePlayFixture.h"

namespace mellowcap::testing {

namespace {

class GomiTest : public CorePlayTest {
 protected:
  // Feeds the piece on (x, y) to the snail by dragging it onto the snail's mouth.
  void feed(int x, int y) {
    auto box = scene->gomi->getChildByName("dummy2");
    ASSERT_NE(box, nullptr);
    pressOn(x, y);
    const platform::Point at = box->localToGlobal({0, 0});
    moveTo(at.x, at.y + 0.38 * s->carry().kinokoTempPictureHeight() + 10);
    releaseHere();
  }
  // Runs frames until the give-back has ended (at most `limit`).
  int giveBack(int limit = 200) {
    s->onButtonFlg = MainScene::BUTTON_GOMI_CANCEL;
    int n = 0;
    do {
      loop();
      ++n;
    } while (s->snail().gomiCancelEvent != 0 && n < limit);
    return n;
  }
  // One frame of the game: the timelines move on, then the scene's loop runs.
  void tick(int frames = 1) {
    for (int i = 0; i < frames; ++i) {
      rig.frames(1);
      loop();
    }
  }
  platform::Clip& bubbleInner() { return *childClip(scene->gomiFukidashi, "fukidashi"); }
};

TEST_F(GomiTest, TheMouthfulShowsOnceTheEatingRunIsOver) {
  board({{0, 0, 0, 0, 0}, {0, 0, 0, 0, 0}, {0, 0, 0, 0, 0}, {0, 0, 0, 0, 0}, {7, 0, 0, 0, 0}});
  feed(1, 5);
  ASSERT_EQ(scene->snail().gomiEvent, 1);
  EXPECT_FALSE(scene->kinokoGomi1->visible) << "hidden while the snail chews";
  int n = 0;
  while (scene->snail().gomiEvent == 1 && n < 200) {
    tick();
    ++n;
  }
  EXPECT_LT(n, 200);
  EXPECT_TRUE(scene->kinokoGomi1->visible);
  EXPECT_EQ(scene->kinokoGomi1->rank, 7);
  EXPECT_DOUBLE_EQ(scene->kinokoGomi1->rotation, 0);
}

TEST_F(GomiTest, EveryFortiethMushroomOffersTheTicketAndTheTicketEmptiesTheMouth) {
  // Nothing to merge on the board, so the bubble speaks of the count, not of a stuck board.
  for (int i = 1; i <= MainScene::TICKET_GOMI_MAX; ++i) {
    board({{0, 0, 0, 0, 0}, {0, 0, 0, 0, 0}, {0, 0, 0, 0, 0}, {0, 0, 0, 0, 0}, {3, 0, 0, 0, 0}});
    feed(1, 5);
    if (i == MainScene::TICKET_GOMI_MAX - 1) {
      EXPECT_EQ(bubbleInner().currentFrame(), 1) << "the counter at 39";
    }
  }
  EXPECT_EQ(s->snail().ticketGomiNum, 40);
  EXPECT_EQ(bubbleInner().currentFrame(), 2) << "the ticket picture at 40";
  // The ticket picture does not hide itself.
  tick(3 * 24);
  EXPECT_EQ(bubbleInner().currentFrame(), 2);
  EXPECT_NE(scene->gomiFukidashi->currentFrame(), 2);

  const int tickets = scene->sprayer().kirifukiTicket;
  s->onButtonFlg = MainScene::BUTTON_GOMI_FUKIDASHI;
  loop();
  EXPECT_EQ(scene->sprayer().kirifukiTicket, tickets + 1);
  EXPECT_EQ(s->snail().ticketGomiNum, 0);
  EXPECT_EQ(scene->kinokoGomi1->rank, 0);
  EXPECT_FALSE(scene->gomiCancelButton->visible);
}

TEST_F(GomiTest, TheGiveBackLandsOnTheFirstFreeTileWithItsRankAndTime) {
  board({{0, 0, 0, 0, 0}, {0, 0, 0, 0, 0}, {0, 0, 0, 0, 0}, {0, 0, 0, 0, 0}, {9, 0, 0, 0, 0}});
  scene->board().kinoko[5][1]->time = 17;
  feed(1, 5);
  tick(40);
  // Fill the first row but one tile, so the first free tile is (4, 1), not where it was eaten.
  board({{2, 5, 8, 0, 0}, {0, 0, 0, 0, 0}, {0, 0, 0, 0, 0}, {0, 0, 0, 0, 0}, {0, 0, 0, 0, 0}});
  const int eaten = scene->achievements().gomiUseJisseki;
  const int count = s->snail().ticketGomiNum;
  const int frames = giveBack();
  EXPECT_GT(frames, 2) << "the piece flies";
  EXPECT_EQ(rank(4, 1), 9);
  EXPECT_EQ(scene->board().kinoko[1][4]->time, 17);
  EXPECT_TRUE(scene->board().kinoko[1][4]->visible);
  EXPECT_EQ(rank(1, 5), 0);
  EXPECT_EQ(scene->kinokoGomi1->rank, 0);
  EXPECT_FALSE(scene->kinokoGomi1->visible);
  EXPECT_FALSE(scene->kinokoGomi2->visible);
  EXPECT_FALSE(scene->gomiCancelButton->visible);
  EXPECT_EQ(s->snail().ticketGomiNum, count - 1);
  EXPECT_EQ(scene->achievements().gomiUseJisseki, eaten - 1);
  EXPECT_EQ(scene->achievements().gomiCancelJisseki, 1);
}

TEST_F(GomiTest, AGiveBackWithNoFreeTileIsDroppedAndCanBeTriedAgain) {
  board({{0, 0, 0, 0, 0}, {0, 0, 0, 0, 0}, {0, 0, 0, 0, 0}, {0, 0, 0, 0, 0}, {6, 0, 0, 0, 0}});
  feed(1, 5);
  tick(40);
  // A full board with no three alike.
  board({{1, 2, 3, 4, 5}, {6, 7, 8, 9, 10}, {11, 12, 13, 14, 15}, {16, 17, 18, 19, 20}, {21, 22, 23, 24, 25}});
  giveBack(1);
  EXPECT_EQ(s->snail().gomiCancelEvent, 0);
  EXPECT_EQ(scene->kinokoGomi1->rank, 6);
  EXPECT_TRUE(scene->gomiCancelButton->visible);
  EXPECT_EQ(scene->achievements().gomiCancelJisseki, 0);
  EXPECT_EQ(s->snail().ticketGomiNum, 1);

  put(5, 5, 0);
  giveBack();
  EXPECT_EQ(rank(5, 5), 6);
  EXPECT_EQ(scene->kinokoGomi1->rank, 0);
}

TEST_F(GomiTest, TheCounterBubbleHidesTwoSecondsAfterItHasOpened) {
  board({{0, 0, 0, 0, 0}, {0, 0, 0, 0, 0}, {0, 0, 0, 0, 0}, {0, 0, 0, 0, 0}, {0, 0, 0, 0, 0}});
  s->onButtonFlg = MainScene::BUTTON_GOMI;
  loop();
  auto& bubble = *scene->gomiFukidashi;
  ASSERT_EQ(bubbleInner().currentFrame(), 1);
  int opened = 0;
  while (bubble.currentFrame() != bubble.totalFrames() && opened < 100) {
    tick();
    ++opened;
  }
  ASSERT_LT(opened, 100);
  // The frame it opened counts as the first of the 48.
  tick(46);
  EXPECT_NE(bubble.currentFrame(), 2) << "still shown before 2 s";
  // A new tap restarts the two seconds.
  s->onButtonFlg = MainScene::BUTTON_GOMI;
  tick();
  tick(46);
  EXPECT_NE(bubble.currentFrame(), 2);
  tick();
  EXPECT_EQ(bubble.currentFrame(), 2);
  EXPECT_EQ(bubbleInner().currentFrame(), 1);
}

// The mouthful is drawn in the snail's mouth: once the eating run is over, while a carried piece
// makes the snail lean in to eat, and after the snail goes back to rest.
TEST_F(GomiTest, TheMouthfulIsDrawnInTheSnailsMouth) {
  board({{0, 0, 0, 0, 0}, {0, 0, 0, 0, 0}, {0, 0, 0, 0, 0}, {0, 0, 0, 0, 0}, {7, 6, 0, 0, 0}});
  feed(1, 5);
  for (int n = 0; scene->snail().gomiEvent == 1 && n < 200; ++n) tick();
  tick(12);  // the mouthful's appear run
  auto inMouth = [&](const char* when) {
    SCOPED_TRACE(when);
    ASSERT_TRUE(scene->kinokoGomi1->visible);
    // The snail's mouth, in its own space, taken to the stage.
    const platform::Point mouth = scene->gomi->localToGlobal({-55, 16});
    const platform::Rect r = scene->kinokoGomi1->getBounds(scene->stage());
    EXPECT_GT(r.width, 10);
    EXPECT_TRUE(mouth.x >= r.x && mouth.x <= r.x + r.width && mouth.y >= r.y && mouth.y <= r.y + r.height)
        << "mouthful at " << r.x << "," << r.y << " " << r.width << " x " << r.height << ", mouth at " << mouth.x << ","
        << mouth.y;
  };
  inMouth("after the eating run");
  pressOn(2, 5);
  auto box = scene->gomi->getChildByName("dummy2");
  const platform::Point at = box->localToGlobal({0, 0});
  moveTo(at.x, at.y + 0.38 * s->carry().kinokoTempPictureHeight() + 10);
  EXPECT_DOUBLE_EQ(scene->kinokoGomi1->rotation, Snail::MOUTHFUL_EAT_ROTATION);
  inMouth("leaning in to eat");
  moveTo(320, 300);  // over the hill, away from the board and the snail
  EXPECT_DOUBLE_EQ(scene->kinokoGomi1->rotation, 0);
  inMouth("back at rest");
  releaseHere();
}

}  // namespace

}  // namespace mellowcap::testing

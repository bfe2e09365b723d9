// The dropper: its queue, the item carried to a free tile and the drop that grows there, the
// sprayer ticket it gives and flies to the sprayer, its wait and cool-down, and the snail's
// ticket notice.
#include <gtest/gtest.h>

#include <string>

#include "app/Main.h"
#include "app/MySoundManager.h"
#include "app/SoundMaster.h"
#include "app/Sutility.h"
#include "game/clips/Cell.h"
#include "game/clips/CellMark2.h"
#include "game/clips/ChildDisplay.h"
#include "game/clips/DummyMC.h"
#include "game/clips/Spo.h"
#include "game/clips/Spo0.h"
#include "game/clips/SpoTicket.h"
#include "game/clips/SpoTicketMC.h"
#include "game/main_scene/Dropper.h"
#include "game/main_scene/MainScene.h"
#include "game/popups/TicketGomiPop.h"
#include "platform/display/TextField.h"
#include "tests/game/CorePlayFixture.h"

namespace mellowcap::testing {

namespace {

using C = MainSceneConst;

class DropperTest : public CorePlayTest {
 protected:
  void SetUp() override {
    CorePlayTest::SetUp();
    // Best rank 8 is enough to open the dropper, while 7 is refused further down. With 6 as the
    // highest unlocked rank, an item of kind 1 grows rank 5 and one of kind 2 grows rank 6.
    s->board().kinokoMaxRank = 8;
    s->board().pageNoMax = 6;
  }
  Dropper& dropper() { return s->dropper(); }
  // Writes the three places directly, front first, without going through nextSpo, so the wait and
  // the cool-down keep their values. Kinds 1 to 4 are items, 4 being the ticket, and 5 is a used
  // place.
  void queue(int a, int b, int c) {
    s->dropper().spo1No = a;
    s->dropper().spo2No = b;
    s->dropper().spo3No = c;
  }
  // Where the finger goes so that the carried item is drawn over tile (x, y), moved by
  // (dx, dy) stage units.
  platform::Point fingerFor(int x, int y, double dx = 0, double dy = 0) const {
    const auto& item = s->dropper().spo0Temp;
    const double boxX = item->dummyMC->x, boxY = item->dummyMC->y;
    // Works back from the tile to the finger: the item hangs height() + 10 above the finger, and
    // its drop box sits at (boxX, boxY) inside it. With a tile at y 300, a box at y 40 and a
    // height of 80, the finger goes to 300 - 40 + 80 + 10 = 350; the item is then drawn at 260 and
    // its box at 300.
    return {MainScene::cellPosX(x, y) + dx - boxX, MainScene::cellPosY(x, y) + dy - boxY + item->height() + 10};
  }
  // The dropper button pressed, then the finger moved to (px, py).
  void takeAndMove(double px, double py) {
    // Two frames are needed: down flag 1 with the button code takes the item, and down flag 2 in
    // the next loop carries it to the target.
    s->onButtonDownFlg = 1;
    s->catchX = 74;
    s->catchY = 492;
    s->onButtonFlg = MainScene::BUTTON_SPO;
    loop();
    s->onButtonDownFlg = 2;
    s->catchX = px;
    s->catchY = py;
    loop();
  }
  void takeTo(int x, int y, double dx = 0, double dy = 0) {
    const platform::Point at = fingerFor(x, y, dx, dy);
    takeAndMove(at.x, at.y);
  }
  void releaseHere() {
    s->onButtonUpFlg = 1;
    loop();
  }
  bool mark2Shown(int x, int y) const { return s->board().cellMark2[y][x]->visible; }
  // Goes over all 25 tiles, so that a test can tell one marked tile from several.
  int marksShown() const {
    int n = 0;
    for (int y = 1; y <= 5; ++y) {
      for (int x = 1; x <= 5; ++x) n += mark2Shown(x, y) ? 1 : 0;
    }
    return n;
  }
  // The icons count from 0 but the queue's places from 1: spo0 shows the item in spo1No.
  bool buttonIconShown(const char* name) const { return child(s->spoButton, name)->visible; }
};

// Only the use of a full queue starts the wait, so 0 becomes 300 while 250 stays 250 on the second
// use. The last use looks at what is left of it: 120 sets the cool-down, whereas 0 or -40 draws
// three new items and leaves the interval alone.
TEST_F(DropperTest, EachUseMovesTheQueueOnAndTheLastStartsTheCoolDownOrARefill) {
  struct Case {
    const char* name;
    int queue[3];
    int interval;
    int after[3];  // 0: a fresh draw
    int afterInterval;
    int fuka;
  };
  const Case cases[] = {
      {"first use of a full queue starts the wait", {1, 2, 4}, 0, {2, 4, 5}, 300, 0},
      {"the second use leaves the wait running", {2, 4, 5}, 250, {4, 5, 5}, 250, 0},
      {"the last use within the wait cools down", {4, 5, 5}, 120, {5, 5, 5}, 120, 1},
      {"the last use after the wait refills at once", {3, 5, 5}, -40, {0, 0, 0}, -40, 0},
      {"the last use right at the end of the wait refills", {1, 5, 5}, 0, {0, 0, 0}, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    queue(c.queue[0], c.queue[1], c.queue[2]);
    s->dropper().spoInterval = c.interval;
    s->dropper().spoFuka = 0;
    dropper().nextSpo();
    const int got[3] = {s->dropper().spo1No, s->dropper().spo2No, s->dropper().spo3No};
    for (int i = 0; i < 3; ++i) {
      if (c.after[i] == 0) {
        // A fresh draw is random, so only its range can be checked; 5 would mean that the place
        // was left empty.
        EXPECT_GE(got[i], 1);
        EXPECT_LE(got[i], 4);
      } else {
        EXPECT_EQ(got[i], c.after[i]) << "place " << i + 1;
      }
    }
    EXPECT_EQ(s->dropper().spoInterval, c.afterInterval);
    EXPECT_EQ(s->dropper().spoFuka, c.fuka);
  }
}

// The kind moves the highest unlocked rank by -1, 0 or +1, and the result is then held between 1
// and the best rank: 1 - 1 = 0 becomes 1, and 8 + 1 = 9 becomes 8.
TEST_F(DropperTest, AMushroomItemGivesARankAroundTheHighestUnlockedOneWithinTheBest) {
  struct Case {
    int pageNoMax, best, kind, rank;
  };
  const Case cases[] = {
      {6, 8, C::SPO_KINOKO_DOWN, 5}, {6, 8, C::SPO_KINOKO, 6}, {6, 8, C::SPO_KINOKO_UP, 7},
      {1, 8, C::SPO_KINOKO_DOWN, 1},  // never below rank 1
      {8, 8, C::SPO_KINOKO_UP, 8},    // never above the best rank reached
      {8, 8, C::SPO_KINOKO, 8},
  };
  for (const Case& c : cases) {
    s->board().pageNoMax = c.pageNoMax;
    s->board().kinokoMaxRank = c.best;
    EXPECT_EQ(dropper().spoKinokoRank(c.kind), c.rank) << c.pageNoMax << " " << c.best << " kind " << c.kind;
  }
}

// Follows one item through the take, the release, the fall and the landing. The rank is on the
// tile from the release on, so the tile counts as taken during the fall; only the picture waits
// for the last frame of spoMC.
TEST_F(DropperTest, ADropOnAFreeTileGrowsItsMushroomWhenTheDropLands) {
  queue(2, 1, 4);
  takeTo(3, 3);
  ASSERT_EQ(dropper().spoCatchFlg, 1);
  EXPECT_TRUE(dropper().spo0Temp->visible);
  EXPECT_EQ(dropper().spo0Temp->currentFrame(), 2);
  EXPECT_FALSE(buttonIconShown("spo0")) << "the item left the button";
  EXPECT_TRUE(mark2Shown(3, 3));
  EXPECT_EQ(marksShown(), 1);

  releaseHere();
  EXPECT_EQ(dropper().spoCatchFlg, 0);
  EXPECT_FALSE(dropper().spo0Temp->visible);
  EXPECT_EQ(marksShown(), 0);
  EXPECT_EQ(rank(3, 3), 6) << "the tile holds its rank at once";
  EXPECT_FALSE(scene->board().kinoko[3][3]->visible) << "hidden until the drop lands";
  EXPECT_EQ(s->dropper().spo1No, 1);
  EXPECT_EQ(s->dropper().spoInterval, C::SPO_INTERVAL_MAX);
  // This copy of the pointer keeps the clip alive after the dropper drops its own, so the frames
  // and the parent can still be read at the end.
  auto drop = dropper().spoMC;
  ASSERT_NE(drop, nullptr);
  EXPECT_DOUBLE_EQ(drop->x, s->board().cell[3][3]->x - 2);
  EXPECT_DOUBLE_EQ(drop->y, s->board().cell[3][3]->y - 145);
  EXPECT_EQ(drop->spo->currentFrame(), 2);
  EXPECT_EQ(drop->suiteki->currentFrame(), 2);
  // A lower child index is drawn first, so the falling drop stays behind that layer marker.
  EXPECT_LT(s->getChildIndex(drop.get()), s->getChildIndex(s->layerKinokoTempDummy.get()));

  // No other pick-up while the drop falls.
  s->onButtonFlg = MainScene::BUTTON_KINOKO;
  s->onButtonNo = MainScene::tileKey(3, 3);
  put(1, 1, 4);
  s->onButtonNo = MainScene::tileKey(1, 1);
  loop();
  EXPECT_EQ(s->carry().catchFlg, 0);
  // The front of the queue is now a mushroom item, which a press would normally put in the hand,
  // so a catch flag of 0 shows that the press was refused.
  s->onButtonFlg = MainScene::BUTTON_SPO;
  loop();
  EXPECT_EQ(dropper().spoCatchFlg, 0);

  // The drop splashes at frame 18 and the mushroom springs up at the last.
  ASSERT_TRUE(tickUntil([&] { return drop->currentFrame() == 18; }, 30));
  // From here loop() runs the scene without moving the clips on, so a sound asked for in this one
  // call belongs to frame 18.
  clearSounds();
  loop();
  EXPECT_TRUE(played("se_suiteki"));
  EXPECT_FALSE(scene->board().kinoko[3][3]->visible);
  ASSERT_TRUE(tickUntil([&] { return drop->currentFrame() == drop->totalFrames(); }, 30));
  clearSounds();
  loop();
  EXPECT_TRUE(played("se_shikkeRankUp"));
  EXPECT_EQ(dropper().spoMC, nullptr);
  // The landing loop starts the mushroom's appearance, and this single step of the clips takes it
  // one frame further, hence the + 1 below.
  rig.frames(1);
  EXPECT_TRUE(scene->board().kinoko[3][3]->visible);
  EXPECT_EQ(scene->board().kinoko[3][3]->currentFrame(), Kinoko::APPEAR_FRAME + 1);
  EXPECT_TRUE(buttonIconShown("spo0")) << "the button shows its next item";
  EXPECT_EQ(childClip(s->spoButton, "spo0")->currentFrame(), 1);
  EXPECT_EQ(drop->parent(), nullptr);
}

TEST_F(DropperTest, AnItemLetGoWhereItCannotFallGoesBackToTheFrontOfTheQueue) {
  struct Case {
    const char* name;
    int x, y;         // the tile the item is drawn over
    double dx, dy;    // moved off it
    bool merging;     // the tile's piece flies to a merge centre
  };
  const Case cases[] = {
      {"an occupied tile", 2, 2, 0, 0, false},
      {"off the board", 1, 1, -260, -200, false},
      {"a tile in a merge", 4, 4, 0, 0, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    board({{0, 0, 0, 0, 0}, {0, 9, 0, 0, 0}, {0, 0, 0, 0, 0}, {0, 0, 0, 0, 0}, {0, 0, 0, 0, 0}});
    // The tile (4, 4) has no piece in this board, so the merge event alone is what keeps the item
    // from falling there.
    if (c.merging) s->merge().kinokoMergeEvent[c.y][c.x] = 100 + MainScene::MERGE_CONFIRMED;
    queue(1, 2, 4);
    s->dropper().spoInterval = 0;
    takeTo(c.x, c.y, c.dx, c.dy);
    EXPECT_EQ(marksShown(), 0) << "no tile is marked where nothing would fall";
    releaseHere();
    EXPECT_EQ(dropper().spoCatchFlg, 0);
    EXPECT_EQ(dropper().spoMC, nullptr);
    EXPECT_FALSE(dropper().spo0Temp->visible);
    EXPECT_TRUE(buttonIconShown("spo0"));
    EXPECT_EQ(s->dropper().spo1No, 1);
    EXPECT_EQ(s->dropper().spo3No, 4);
    // The interval still at 0 shows that the item was not counted as a use, since a use of this
    // full queue would have set it to 300.
    EXPECT_EQ(s->dropper().spoInterval, 0);
    EXPECT_EQ(pieces(), 1);
    EXPECT_EQ(rank(2, 2), 9);
    // board() resets the pieces but not the merge events, so the event has to be cleared before
    // the next row.
    s->merge().kinokoMergeEvent[c.y][c.x] = 0;
  }
}

TEST_F(DropperTest, TheItemLandsOnTheTileItIsDrawnOver) {
  // The item's picture stands round its drop box's centre.
  queue(1, 2, 4);
  takeTo(3, 3);
  const auto& item = dropper().spo0Temp;
  const platform::Rect drawn = item->getChildByName("dropper1")->getBounds(scene.get());
  const platform::Point box = item->dummyMC->localToGlobal({0, 0});
  EXPECT_NEAR(drawn.x + drawn.width / 2, box.x, 4);
  EXPECT_NEAR(drawn.y + drawn.height / 2, box.y, 12);
  releaseHere();
  // No new item can be taken while a drop clip exists, so the fall must end before the loops below
  // start.
  ASSERT_TRUE(tickUntil([&] { return !dropper().spoMC; }, 60));

  struct Spot {
    const char* name;
    double alongRow, alongColumn;  // in tiles
  };
  const Spot spots[] = {{"centre", 0, 0}, {"left", -0.3, 0}, {"right", 0.3, 0}, {"up", 0, -0.3}, {"down", 0, 0.3}};
  for (int ty = 1; ty <= 5; ++ty) {
    for (int tx = 1; tx <= 5; ++tx) {
      for (const Spot& spot : spots) {
        SCOPED_TRACE(std::to_string(tx) + "," + std::to_string(ty) + " " + spot.name);
        board({{0, 0, 0, 0, 0}, {0, 0, 0, 0, 0}, {0, 0, 0, 0, 0}, {0, 0, 0, 0, 0}, {0, 0, 0, 0, 0}});
        // Each release moves the queue on, so it is filled again to keep kind 1, and with it rank
        // 5, at the front for every drop.
        queue(1, 2, 4);
        // A step along a row or a column has both an x and a y part, so each offset is built from
        // both. "right" moves the item by 0.3 of MAP_CELL_X and 0.3 of MAP_CELL_Y, which keeps it
        // on the same tile.
        const double dx = spot.alongRow * MainScene::MAP_CELL_X + spot.alongColumn * MainScene::MAP_NEXT_LANE_CELL_X;
        const double dy = spot.alongRow * MainScene::MAP_CELL_Y + spot.alongColumn * MainScene::MAP_NEXT_LANE_CELL_Y;
        takeTo(tx, ty, dx, dy);
        EXPECT_TRUE(mark2Shown(tx, ty));
        EXPECT_EQ(marksShown(), 1);
        releaseHere();
        EXPECT_EQ(rank(tx, ty), 5);
        EXPECT_EQ(pieces(), 1);
        // Ends the fall by hand, as the next item could not be taken while the clip is there. This
        // spares playing the fall in each of the 25 x 5 = 125 drops.
        MainScene::releaseClip(dropper().spoMC);
      }
    }
  }
}

// Two clips share the show: spoTicket plays above the button up to frame 45 and then hides its own
// picture, while spoTicketMC flies to the sprayer. The count rises from 3 to 4 at the press, so it
// does not depend on either clip finishing.
TEST_F(DropperTest, ATicketIsGivenAtOnceAndFliesToTheSprayer) {
  queue(4, 1, 2);
  s->sprayer().kirifukiTicket = 3;
  s->onButtonFlg = MainScene::BUTTON_SPO;
  loop();
  EXPECT_EQ(s->sprayer().kirifukiTicket, 4);
  EXPECT_EQ(dropper().spoCatchFlg, 0);
  EXPECT_EQ(s->dropper().spo1No, 1);
  EXPECT_EQ(s->dropper().spoInterval, C::SPO_INTERVAL_MAX);
  EXPECT_FALSE(buttonIconShown("spo0"));
  auto ticket = dropper().spoTicket;
  ASSERT_NE(ticket, nullptr);
  EXPECT_DOUBLE_EQ(ticket->x, s->spoButton->x);
  EXPECT_LT(ticket->y, s->spoButton->y);

  // One ticket at a time: the next press waits until it has gone.
  s->onButtonFlg = MainScene::BUTTON_SPO;
  loop();
  EXPECT_EQ(dropper().spoCatchFlg, 0);
  EXPECT_EQ(s->dropper().spo1No, 1);

  ASSERT_TRUE(tickUntil([&] { return dropper().spoTicketMC != nullptr; }, 60));
  EXPECT_EQ(ticket->currentFrame(), 45);
  EXPECT_FALSE(ticket->ticket->visible);
  auto flying = dropper().spoTicketMC;
  // The goal is read from the footer's button and not written as numbers, so the check still holds
  // when the button is moved.
  const platform::Point target = childClip(s->footer, "kirifukiButton")->localToGlobal({0, 0});
  ASSERT_TRUE(tickUntil([&] { return !dropper().spoTicket; }, 20));
  // The icon is back by the time spoTicket has gone; this is checked before the end of the flight
  // is waited for.
  EXPECT_TRUE(buttonIconShown("spo0"));
  ASSERT_TRUE(tickUntil([&] { return !dropper().spoTicketMC; }, 80));
  EXPECT_NEAR(flying->x, target.x, 1.5);
  EXPECT_NEAR(flying->y, target.y, 1.5);
  EXPECT_LT(flying->alpha, 1) << "it fades as it reaches the sprayer";
  EXPECT_EQ(flying->parent(), nullptr);
}

TEST_F(DropperTest, ATicketTakenAtTheCapIsSpentWithoutAddingOne) {
  queue(4, 1, 2);
  s->sprayer().kirifukiTicket = C::KIRIFUKI_TICKET_MAX;
  s->onButtonFlg = MainScene::BUTTON_SPO;
  loop();
  EXPECT_EQ(s->sprayer().kirifukiTicket, C::KIRIFUKI_TICKET_MAX);
  EXPECT_EQ(s->dropper().spo1No, 1);
}

TEST_F(DropperTest, NothingIsTakenWhileAPieceIsCarriedTheBoardIsHeldOrTheDropperCools) {
  struct Case {
    const char* name;
    int catchFlg, gomiCancel, fuka, best;
  };
  // Each row breaks one condition and leaves the others as a ready dropper has them, so a refusal
  // can be put down to that condition.
  const Case cases[] = {
      {"a mushroom carried", 1, 0, 0, 8},
      {"the snail giving back", 0, 1, 0, 8},
      {"cooling down", 0, 0, 1, 8},
      {"not yet open", 0, 0, 0, 7},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    queue(1, 4, 4);
    s->carry().catchFlg = c.catchFlg;
    s->snail().gomiCancelEvent = c.gomiCancel;
    s->dropper().spoFuka = c.fuka;
    s->board().kinokoMaxRank = c.best;
    s->onButtonFlg = MainScene::BUTTON_SPO;
    // The handler is called directly and no frame is run, so the carry and snail code never acts
    // on flags that were forced without a real piece behind them.
    s->dropper().onSpoButtonCode();
    EXPECT_EQ(dropper().spoCatchFlg, 0);
    EXPECT_EQ(s->dropper().spo1No, 1);
    s->carry().catchFlg = 0;
    s->snail().gomiCancelEvent = 0;
  }
}

TEST_F(DropperTest, ThreeUsesWithinTheWaitCoolTheDropperDownUntilTheWaitEnds) {
  // Just three tiles are free, one for each item of the queue, so 22 + 3 pieces fill the board.
  // The items grow ranks of at most 8 and none lands beside an equal piece, so no merge opens a
  // tile again.
  board({{1, 2, 3, 4, 5}, {6, 7, 8, 9, 10}, {11, 12, 0, 14, 15}, {16, 17, 18, 19, 20}, {0, 22, 23, 24, 0}});
  queue(1, 2, 3);
  dropper().nextSpoMCUpdate();
  for (const auto& [x, y] : {std::pair{3, 3}, std::pair{1, 5}, std::pair{5, 5}}) {
    takeTo(x, y);
    releaseHere();
    ASSERT_TRUE(tickUntil([&] { return !dropper().spoMC; }, 60));
  }
  // The last drop filled the board: the snail cannot give a mushroom back.
  EXPECT_EQ(s->board().getMapAki(), 0);
  EXPECT_EQ(s->gomiCancelButton->currentFrame(), 2);
  EXPECT_EQ(s->dropper().spoFuka, 1);
  EXPECT_EQ(s->spoButton->currentFrame(), 2);
  EXPECT_FALSE(s->spoButton->mouseEnabled);
  EXPECT_FALSE(buttonIconShown("spo0"));
  EXPECT_TRUE(buttonIconShown("spo1")) << "the next queue shows under the cover";
  // On a cool-down nextSpo by itself leaves 5, 5, 5; by the time the last drop has landed, a new
  // queue has been drawn.
  EXPECT_LT(s->dropper().spo1No, C::SPO_KARA);
  auto time = s->spoButton->getChild<platform::TextField>("spoKaifukuTimeText");
  EXPECT_TRUE(time->visible);
  EXPECT_EQ(time->text(), Sutility::secHenkan(s->dropper().spoInterval));

  // The wait runs down in played seconds; then the dropper is ready again.
  const int left = s->dropper().spoInterval;
  ASSERT_GT(left, 0);
  // Each 24 loops take one second off the wait. After left - 1 seconds one is still to go, at
  // whatever point of a second the last drop ended, and the next 24 loops bring it to 0.
  loop(24 * (left - 1));
  EXPECT_EQ(s->dropper().spoFuka, 1);
  loop(24);
  EXPECT_EQ(s->dropper().spoFuka, 0);
  EXPECT_EQ(s->dropper().spoInterval, 0);
  EXPECT_EQ(s->spoButton->currentFrame(), 1);
  EXPECT_TRUE(buttonIconShown("spo0"));
  EXPECT_FALSE(buttonIconShown("spo1"));
  EXPECT_FALSE(time->visible);
}

// Time away counts only for a queue in use or a cooling dropper. A used queue goes from 300 to 300
// - 400 = -100, and a value at or below 0 makes its last use refill at once. A cooling dropper
// stops at 0, not at 300 - 301 = -1, and its 5, 5, 5 is replaced by a new queue.
TEST_F(DropperTest, TimeAwayCountsTheWaitDown) {
  struct Case {
    const char* name;
    int queue[3];
    int interval, fuka, away;
    int afterInterval, afterFuka;
  };
  const Case cases[] = {
      {"a full queue does not wait", {1, 2, 4}, 300, 0, 100, 300, 0},
      {"a used queue waits below 0", {2, 4, 5}, 300, 0, 400, -100, 0},
      {"cooling, not over", {1, 2, 4}, 300, 1, 100, 200, 1},
      {"cooling, over", {5, 5, 5}, 300, 1, 301, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    queue(c.queue[0], c.queue[1], c.queue[2]);
    s->dropper().spoInterval = c.interval;
    s->dropper().spoFuka = c.fuka;
    dropper().spoSecond(c.away);
    EXPECT_EQ(s->dropper().spoInterval, c.afterInterval);
    EXPECT_EQ(s->dropper().spoFuka, c.afterFuka);
    EXPECT_LT(s->dropper().spo1No, C::SPO_KARA) << "a queue is there once the wait is over";
  }
}

TEST_F(DropperTest, TheSnailsTicketOpensItsNoticeWithTheCountAndOkClosesIt) {
  // From 5 the ticket makes 6; at the cap the notice still opens, but the count stays where it is.
  for (const int before : {5, C::KIRIFUKI_TICKET_MAX}) {
    SCOPED_TRACE(before);
    s->sprayer().kirifukiTicket = before;
    // One past the maximum, so that the 0 expected later shows the count being emptied; taking
    // TICKET_GOMI_MAX off would leave 1.
    s->snail().ticketGomiNum = C::TICKET_GOMI_MAX + 1;
    board({{0, 0, 0, 0, 0}, {0, 0, 0, 0, 0}, {0, 0, 0, 0, 0}, {0, 0, 0, 0, 0}, {0, 0, 0, 0, 0}});
    s->snail().gomiFukidashiUpdate(true);
    s->onButtonFlg = MainScene::BUTTON_GOMI_FUKIDASHI;
    loop();
    auto& notice = s->popups().ticketGomiPop;
    ASSERT_NE(notice, nullptr);
    EXPECT_EQ(s->snail().ticketGomiNum, 0);
    const int after = std::min(before + 1, C::KIRIFUKI_TICKET_MAX);
    EXPECT_EQ(s->sprayer().kirifukiTicket, after);
    EXPECT_EQ(notice->pop->getChild<platform::TextField>("kirifukiTicketText")->text(), std::to_string(after));
    EXPECT_LT(s->getChildIndex(notice.get()), s->getChildIndex(s->layerPopDummy.get()));
    ASSERT_TRUE(tickUntil([&] { return notice->currentFrame() == TicketGomiPop::CHIME_FRAME; }, 40));
    clearSounds();
    loop();
    EXPECT_TRUE(played("se_kirifukiTicket")) << "the ticket chimes as it shows";
    ASSERT_TRUE(tickUntil([&] { return notice->currentFrame() == TicketGomiPop::SHOWN_FRAME; }, 40));
    // The code goes to the notice's own button flag, not the scene's, and the scene's next loop
    // passes it on.
    notice->onButtonFlg = TicketGomiPop::BUTTON_OK;
    loop();
    EXPECT_EQ(notice->currentFrame(), TicketGomiPop::CLOSE_FRAME);
    // Both switches must be off while the notice closes, so that OK cannot be pressed a second
    // time.
    EXPECT_FALSE(notice->pop->mouseEnabled || notice->pop->mouseChildren);
    // notice refers to the scene's own pointer and turns null when the popup has closed; this copy
    // keeps the clip alive so that its parent can still be checked.
    auto held = notice;
    ASSERT_TRUE(tickUntil([&] { return !s->popups().ticketGomiPop; }, 40));
    EXPECT_EQ(held->parent(), nullptr);
  }
}

}  // namespace

}  // namespace mellowcap::testing

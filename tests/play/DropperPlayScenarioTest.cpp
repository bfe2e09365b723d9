/*
 * Plays the dropper through one session and a reload of the same save. The first scope seeds a
 * store, drags a mushroom from the dropper to a tile, takes the ticket queued behind it and raises
 * Deactivate; the second opens a new rig on the same directory and compares board, tickets and
 * queue. The steps build on each other, since a take moves the queue up and so decides what the
 * next press gets.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "game/clips/CellMark2.h"
#include "game/clips/ChildDisplay.h"
#include "game/clips/DummyMC.h"
#include "game/clips/Spo.h"
#include "game/clips/Spo0.h"
#include "game/clips/SpoTicket.h"
#include "game/clips/SpoTicketMC.h"
#include "game/figures/Kinoko.h"
#include "game/main_scene/MainScene.h"
#include "platform/events/RandomSource.h"
#include "store/Value.h"
#include "tests/support/MainSceneRig.h"
#include "tests/support/Player.h"

namespace mellowcap {
namespace {

using testing::MainSceneRig;

// A saved game at best rank 8 with the spawn window up to rank 6, a few mushrooms on the first
// book rank's board and the dropper's queue: a dropper of the window's top rank, a sprayer
// ticket, then a dropper of one rank below.
void handMadeSave(MainSceneRig& rig) {
  rig.put("loadOK", Value(int32_t{1}));
  rig.put("ini", Value(int32_t{1}));
  rig.put("tutorialEvent", Value(int32_t{MainScene::TUTORIAL_END}));
  rig.put("kinokoMaxRank", Value(int32_t{8}));
  rig.put("pageNoMax", Value(int32_t{6}));
  rig.put("pageNo", Value(int32_t{6}));
  rig.put("money", Value(5.0e6));
  rig.put("kirifukiTicket", Value(int32_t{2}));
  // Sized one past TILE_KEY_MAX so that the largest key is still a valid index; 0 marks an empty
  // tile.
  VI ranks(MainScene::TILE_KEY_MAX + 1, 0);
  // tileKey takes x first, while the board's grids are indexed [y][x]: tileKey(3, 2) is
  // kinoko[2][3].
  ranks[MainScene::tileKey(2, 2)] = 5;
  ranks[MainScene::tileKey(3, 2)] = 7;
  ranks[MainScene::tileKey(2, 3)] = 4;
  rig.put("kinokoRank", Value(ranks));
  rig.put("spo1No", Value(int32_t{MainScene::SPO_KINOKO}));
  rig.put("spo2No", Value(int32_t{MainScene::SPO_TICKET}));
  rig.put("spo3No", Value(int32_t{MainScene::SPO_KINOKO_DOWN}));
  rig.put("spoInterval", Value(int32_t{0}));
  rig.put("spoFuka", Value(int32_t{0}));
}

void shoot(MainSceneRig& rig, const char* name) { testing::Player(rig.app).shoot(name); }

TEST(DropperPlayScenarioTest, TakeADropperToAFreeTileThenATicketLeaveAndComeBack) {
  // mkdtemp overwrites the X's in place, so this has to be a writable array and not a pointer to a
  // literal.
  char pattern[] = "/tmp/mellowcap-dropper-XXXXXX";
  const std::string storage = mkdtemp(pattern);
  {
    MainSceneRig rig(storage);
    handMadeSave(rig);
    // Seeded before the scene is entered, so that shared random draws during entry repeat from run
    // to run too.
    platform::RandomSource::shared().reseed(11);
    auto scene = rig.enter();
    ASSERT_NE(scene, nullptr);
    MainScene& s = *scene;
    ASSERT_EQ(s.spoButton->currentFrame(), 1) << "open at best rank 8";
    for (int y = 1; y <= 5; ++y) {
      for (int x = 1; x <= 5; ++x) ASSERT_EQ(s.board().kinoko[y][x]->rank > 0, (x == 2 && y == 2) || (x == 3 && y == 2) || (x == 2 && y == 3));
    }
    rig.frames(2);

    // The player presses the dropper and glides the finger until the dropper hangs over tile
    // (4, 3), then lets go.
    const platform::Point button = s.spoButton->localToGlobal({0, 0});
    rig.app.driver->press(button.x, button.y);
    rig.frames(1);
    ASSERT_EQ(s.dropper().spoCatchFlg, 1);
    const auto& item = s.dropper().spo0Temp;
    const double tx = MainScene::cellPosX(4, 3) - item->dummyMC->x;
    // The finger sits below the piece by its height plus 10, so the target is worked back from the
    // cell's position to the finger's.
    const double ty = MainScene::cellPosY(4, 3) - item->dummyMC->y + item->height() + 10;
    constexpr int STEPS = 8;
    for (int i = 1; i <= STEPS; ++i) {
      // Multiplying before dividing keeps this in floating point: i = 1 moves an eighth of the way
      // and i = 8 the whole way, whereas i / STEPS alone would be 0 until the last step.
      rig.app.driver->move(button.x + (tx - button.x) * i / STEPS, button.y + (ty - button.y) * i / STEPS);
      rig.frames(1);
    }
    EXPECT_TRUE(s.board().cellMark2[3][4]->visible);
    shoot(rig, "dropper-carry.png");
    rig.app.driver->release(tx, ty);
    rig.frames(1);
    // The rank is on the board while spoMC is still falling; visibility is checked once the fall
    // has ended.
    EXPECT_EQ(s.board().kinoko[3][4]->rank, 6);
    ASSERT_NE(s.dropper().spoMC, nullptr);
    rig.frames(14);
    shoot(rig, "dropper-falling.png");
    // The cap of 40 frames makes a fall that never ends fail at the next check instead of hanging
    // the test.
    for (int i = 0; i < 40 && s.dropper().spoMC; ++i) rig.frames(1);
    EXPECT_EQ(s.dropper().spoMC, nullptr);
    EXPECT_TRUE(s.board().kinoko[3][4]->visible);
    rig.frames(12);
    shoot(rig, "dropper-landed.png");

    // Next in the queue is a sprayer ticket: given on the press, it flies to the sprayer.
    ASSERT_EQ(s.dropper().spo1No, MainScene::SPO_TICKET);
    rig.app.driver->press(button.x, button.y);
    rig.frames(1);
    rig.app.driver->release(button.x, button.y);
    // 2 from the save plus this one, counted before the ticket's flight is played.
    EXPECT_EQ(s.sprayer().kirifukiTicket, 3);
    rig.frames(30);
    shoot(rig, "dropper-ticket.png");
    for (int i = 0; i < 40 && !s.dropper().spoTicketMC; ++i) rig.frames(1);
    rig.frames(3);
    shoot(rig, "dropper-ticket-flying.png");
    for (int i = 0; i < 80 && (s.dropper().spoTicketMC || s.dropper().spoTicket); ++i) rig.frames(1);
    EXPECT_EQ(s.dropper().spoTicketMC, nullptr);
    EXPECT_EQ(s.dropper().spoTicket, nullptr);
    EXPECT_EQ(s.dropper().spo1No, MainScene::SPO_KINOKO_DOWN);
    // Two takes have moved the queue up twice: mushroom, ticket, lower mushroom has become lower
    // mushroom, empty, empty.
    EXPECT_EQ(s.dropper().spo2No, MainScene::SPO_KARA);
    EXPECT_GT(s.dropper().spoInterval, 290);

    rig.app.runtime->appEvents().raise(platform::AppEvents::Type::Deactivate);
  }
  {
    MainSceneRig rig(storage);
    auto scene = rig.enter();
    ASSERT_NE(scene, nullptr);
    EXPECT_EQ(scene->board().kinoko[3][4]->rank, 6);
    EXPECT_TRUE(scene->board().kinoko[3][4]->visible);
    EXPECT_EQ(scene->sprayer().kirifukiTicket, 3);
    EXPECT_EQ(scene->dropper().spo1No, MainScene::SPO_KINOKO_DOWN);
    EXPECT_EQ(scene->dropper().spo2No, MainScene::SPO_KARA);
    EXPECT_EQ(scene->dropper().spo3No, MainScene::SPO_KARA);
    // Ten below the earlier bound, so a slightly smaller interval after the reload still passes.
    EXPECT_GT(scene->dropper().spoInterval, 280);
    EXPECT_EQ(scene->spoButton->currentFrame(), 1);
    // The button's spo0 clip uses the SPO_ value as its frame number, so it must show the head of
    // the queue.
    EXPECT_EQ(childClip(scene->spoButton, "spo0")->currentFrame(), MainScene::SPO_KINOKO_DOWN);
  }
  std::filesystem::remove_all(storage);
}

}  // namespace
}  // namespace mellowcap

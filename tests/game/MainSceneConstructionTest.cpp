/*
 * Builds the whole main scene and checks what stands on it before a player acts: a new game, saved
 * games of several shapes, and a taller screen. Saved games are made by entering once, altering
 * the state and entering again, so they pass through the real save and load. Some seconds of play
 * may run while a scene is entered, so checks on running counters allow for them. The last test
 * instead changes the book rank on a live scene and rereads the map, matching moss patches to the
 * tiles they cover.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <functional>
#include <utility>

#include "app/MySprite.h"
#include "app/MyUtil.h"
#include "app/Sutility.h"
#include "app/Tables.h"
#include "game/clips/Cell.h"
#include "game/clips/ChildDisplay.h"
#include "game/figures/Chara.h"
#include "game/figures/Kinoko.h"
#include "platform/display/TextField.h"
#include "services/BaseClass.h"
#include "tests/support/MainSceneRig.h"

namespace mellowcap {
namespace {

using testing::MainSceneRig;

// Works as a count because the map holds 1 for an open tile and 0 for a closed one; indices run
// from 1.
int openTiles(const MainScene& scene) {
  int n = 0;
  for (int y = 1; y <= 5; ++y) {
    for (int x = 1; x <= 5; ++x) n += scene.board().map[y][x];
  }
  return n;
}

// Does nothing unless MELLOWCAP_SHOTS names a directory. When it does, thirty extra frames run
// first, so checks that follow a call have to hold with or without them.
void shoot(MainSceneRig& rig, const char* name) {
  if (const char* dir = std::getenv("MELLOWCAP_SHOTS")) {
    rig.frames(30);
    rig.app.driver->screenshot(std::string(dir) + "/" + name);
    rig.app.driver->dumpTree(std::string(dir) + "/" + name + ".txt");
  }
}

TEST(MainSceneConstructionTest, NewGameStartsFromTheNewGameState) {
  MainSceneRig rig;
  auto scene = rig.enter();
  ASSERT_NE(scene, nullptr);
  shoot(rig, "new-game.png");
  MainScene& s = *scene;

  EXPECT_EQ(s.wallet().money, 0);
  EXPECT_EQ(s.book().bookRank, 1);
  EXPECT_EQ(s.sprayer().kirifuki, 40);
  EXPECT_EQ(s.sprayer().kirifukiMax, 40);
  EXPECT_EQ(s.board().kinokoMaxRank, 1);
  EXPECT_EQ(s.board().pageNo, 1);
  EXPECT_EQ(s.board().pageNoMax, 1);
  EXPECT_EQ(s.dropper().spo1No, 1);
  EXPECT_EQ(s.dropper().spo2No, 2);
  EXPECT_EQ(s.dropper().spo3No, 4);
  // Book rank 1 opens rows 2 to 4, columns 2 to 5.
  EXPECT_EQ(openTiles(s), 12);
  for (int y = 1; y <= 5; ++y) {
    for (int x = 1; x <= 5; ++x) {
      const bool open = y >= 2 && y <= 4 && x >= 2;
      EXPECT_EQ(s.board().map[y][x], open ? 1 : 0) << y << "," << x;
      // Cells and pieces exist for closed and empty tiles too, so code can index the full board
      // and just toggle visibility.
      ASSERT_NE(s.board().cell[y][x], nullptr);
      // The opening plays on an empty table.
      EXPECT_FALSE(s.board().cell[y][x]->visible);
      ASSERT_NE(s.board().kinoko[y][x], nullptr);
      EXPECT_FALSE(s.board().kinoko[y][x]->visible);
      EXPECT_DOUBLE_EQ(s.board().kinoko[y][x]->x, MainScene::cellPosX(x, y));
      EXPECT_DOUBLE_EQ(s.board().kinoko[y][x]->y, MainScene::cellPosY(x, y));
    }
  }
  EXPECT_EQ(s.book().nextExp, 20);
  // Best rank 1 is too low for fever, orders and the dropper: the first button is hidden, the
  // other two stand on frame 3.
  EXPECT_FALSE(s.feverButton->visible);
  EXPECT_EQ(childClip(s.footer, "orderButton")->currentFrame(), 3);
  EXPECT_EQ(s.spoButton->currentFrame(), 3);
  EXPECT_EQ(childClip(s.footer, "kirifukiButton")->currentFrame(), 1);
  // The lineup, the header and the footer make way for the opening.
  for (int i = 1; i <= 5; ++i) EXPECT_FALSE(s.lineup().chara[i]->visible);
  EXPECT_FALSE(s.header->visible);
  EXPECT_FALSE(s.footer->visible);
  EXPECT_NE(s.tutorials().openingChara, nullptr);
  // Saved at once: a later start loads it.
  EXPECT_EQ(BaseClass::getFromDB("loadOK", Value(0)).toInt(), 1);
  // The default passed here is 0, so reading 1 shows that the value was really stored.
  EXPECT_TRUE(s.isLoopAttached());
}

TEST(MainSceneConstructionTest, AnEmptyBookMeterLetsTheFooterDraw) {
  MainSceneRig rig;
  // Without this the opening would hide the lineup and the footer that the test looks at.
  rig.putPastTutorials();
  auto scene = rig.enter();
  ASSERT_NE(scene, nullptr);
  // The lineup shows rank 1 alone.
  EXPECT_TRUE(scene->lineup().chara[1]->visible);
  for (int i = 2; i <= 5; ++i) EXPECT_FALSE(scene->lineup().chara[i]->visible);

  // The empty book meter (scale 0) must not keep the rest of the screen from being drawn: the
  // sprayer's water shows in the footer.
  rig.frames(30);
  auto shot = rig.app.runtime->screenshot();
  ASSERT_NE(shot, nullptr);
  const uint32_t water = shot->getPixel32(320, 1040);
  // In an ARGB pixel the low byte is blue and bits 16 to 23 are red, so water counts as drawn when
  // blue outweighs red.
  EXPECT_GT(water & 0xFF, (water >> 16) & 0xFF) << std::hex << water;
}

// A saved game of a given shape, past the tutorials: a first scene's state is changed, then left (which saves it),
// and the scene built next loads it.
std::shared_ptr<MainScene> reenterWith(MainSceneRig& rig, const std::function<void(MainScene&)>& shape) {
  auto first = rig.enter();
  // Set before the shape runs, so a shape may still overwrite it; otherwise the second scene would
  // not start past the tutorials.
  first->tutorials().tutorialEvent = MainScene::TUTORIAL_END;
  shape(*first);
  return rig.enter();
}

TEST(MainSceneConstructionTest, LoadedGameRestoresTheBoardAndPaysWhatWasPending) {
  MainSceneRig rig;
  auto scene = reenterWith(rig, [](MainScene& s) {
    s.wallet().money = 500;
    s.book().bookRank = 3;
    s.board().kinokoMaxRank = 12;
    s.board().pageNo = 7;
    s.board().pageNoMax = 7;
    s.board().kinoko[2][3]->rank = 4;
    s.board().kinoko[2][3]->time = 17;
    s.board().kinoko[4][5]->rank = 12;
    s.orders().orderHousyuuTemp = 100;
    s.fever().feverBonus = 50;
  });
  ASSERT_NE(scene, nullptr);
  MainScene& s = *scene;
  EXPECT_EQ(s.loadOK, 1);
  // 500 saved and 150 pending, then the seconds the game has run since under the cover, each
  // paying both mushrooms' income (the piece's own counter tells how many).
  EXPECT_EQ(s.orders().orderHousyuuTemp, 0);
  EXPECT_EQ(s.fever().feverBonus, 0);
  // The piece was saved at 17 and gains one each paid second, so a reading of 20 means three
  // seconds and 650 + 3 * perSecond. The counter restarts at its 45th second, 28 seconds on, when
  // this difference would turn negative and the next line stops the test.
  const int played = s.board().kinoko[2][3]->time - 17;
  ASSERT_GE(played, 0);
  Tables& t = *rig.app.main->_tables;
  const double perSecond = MyUtil::toNumber(t.getKinokoData(4, 2)) + MyUtil::toNumber(t.getKinokoData(12, 2));
  EXPECT_DOUBLE_EQ(s.wallet().money, 650 + played * perSecond);
  // Rank 1 opens 12 tiles and each later rank one more until the board is full: 12 + 2 = 14 at
  // rank 3.
  EXPECT_EQ(openTiles(s), 14);
  EXPECT_EQ(s.board().kinoko[2][3]->rank, 4);
  EXPECT_TRUE(s.board().kinoko[2][3]->visible);
  EXPECT_EQ(s.board().kinoko[4][5]->rank, 12);
  EXPECT_FALSE(s.board().kinoko[1][1]->visible);
  // The best rank opens the fever button, orders and the dropper.
  EXPECT_TRUE(s.feverButton->visible);
  EXPECT_NE(s.spoButton->currentFrame(), 3);
  // With level 7 the lineup holds ranks 3 to 7, all five shown.
  for (int i = 1; i <= 5; ++i) EXPECT_TRUE(s.lineup().chara[i]->visible) << i;
  // These flags are indexed by mushroom rank, unlike the lineup's slots 1 to 5. A window of five
  // ending at 7 starts at 7 - 4 = 3, so 2 lies just outside.
  EXPECT_EQ(s.lineup().kinokoUseFlg[3], 1);
  EXPECT_EQ(s.lineup().kinokoUseFlg[7], 1);
  EXPECT_EQ(s.lineup().kinokoUseFlg[2], 0);
}

TEST(MainSceneConstructionTest, LastBookRankShowsAFullMeterAndNoMoss) {
  MainSceneRig rig;
  auto scene = reenterWith(rig, [](MainScene& s) {
    s.book().bookRank = 24;
    s.book().exp = 77;
  });
  ASSERT_NE(scene, nullptr);
  MainScene& s = *scene;
  shoot(rig, "book-rank-24.png");
  // No rank follows the last one, so the saved 77 points are dropped on loading and the meter
  // shows full although the count is 0.
  EXPECT_EQ(s.book().exp, 0);
  EXPECT_DOUBLE_EQ(s.header->getChildByName("meter")->scaleX, 1);
  EXPECT_EQ(openTiles(s), 25);
  EXPECT_EQ(s.sprayer().kirifukiMax, 50);
  for (int i = 1; i <= MainScene::KOKE_TOTAL; ++i) {
    // The patches are still created at the last rank, merely hidden, so the vector has no null
    // between 1 and KOKE_TOTAL.
    ASSERT_NE(s.book().kokeVec[i], nullptr) << i;
    EXPECT_FALSE(s.book().kokeVec[i]->visible) << i;
  }
  EXPECT_TRUE(s.header->getChildByName("bookRankMax")->visible);
  EXPECT_FALSE(s.header->getChildByName("bookRank1")->visible);
}

TEST(MainSceneConstructionTest, SavedCoolingDropperAndEmptySprayerShowTheirCountdowns) {
  MainSceneRig rig;
  auto scene = reenterWith(rig, [](MainScene& s) {
    s.board().kinokoMaxRank = 8;
    s.dropper().spoFuka = 1;
    s.dropper().spoInterval = 120;
    s.dropper().spo1No = s.dropper().spo2No = s.dropper().spo3No = MainScene::SPO_KARA;
    s.sprayer().kirifuki = 0;
    s.sprayer().kirifukiKaifukuTime = 300;
  });
  MainScene& s = *scene;
  EXPECT_EQ(s.spoButton->currentFrame(), 2);
  // The queue was saved used up; loading fills it again even though the cool-down is still
  // running.
  EXPECT_LT(s.dropper().spo1No, MainScene::SPO_KARA);
  auto time = s.spoButton->getChild<platform::TextField>("spoKaifukuTimeText");
  ASSERT_NE(time, nullptr);
  EXPECT_TRUE(time->visible);
  // Seconds may already have passed since loading, so the wait is bounded rather than exact, and
  // the text is compared with its present value.
  EXPECT_LE(s.dropper().spoInterval, 120);
  EXPECT_EQ(time->text(), Sutility::secHenkan(s.dropper().spoInterval));
  // The saved shape sets only the count and the elapsed time; an empty sprayer has to come back
  // with its refill running and its full length of 900.
  EXPECT_EQ(s.sprayer().kirifukiKaifukuFlg, 1);
  EXPECT_EQ(s.sprayer().kirifukiKaifukuTimeMax, 900);
  EXPECT_EQ(childClip(s.footer, "kirifukiButton")->currentFrame(), 3);
}

TEST(MainSceneConstructionTest, ATallScreenMovesTheHeaderUpAndTheFooterDown) {
  platform::DeviceProfile phone = platform::DeviceProfile::ios();
  phone.screenResolutionX = 1170;
  phone.screenResolutionY = 2532;
  MainSceneRig rig("", phone);
  ASSERT_EQ(rig.app.main->displayHeight, 1270);
  auto scene = rig.enter();
  ASSERT_NE(scene, nullptr);
  shoot(rig, "tall-screen.png");
  // The extra height is split evenly, 75 above and 75 below. Upper parts move by the first, which
  // makes y negative, and lower ones by the second, so the button lands at 1115.
  EXPECT_DOUBLE_EQ(scene->saUe, 75);
  EXPECT_DOUBLE_EQ(scene->saShita, 75);
  EXPECT_DOUBLE_EQ(scene->header->y, -75);
  EXPECT_DOUBLE_EQ(scene->footer->y, 75);
  EXPECT_DOUBLE_EQ(scene->kinokoSyutsugenButton->y, 1040 + 75);
}

TEST(MainSceneConstructionTest, FullBoardLooksFinished) {
  MainSceneRig rig;
  auto scene = reenterWith(rig, [](MainScene& s) {
    s.book().bookRank = 14;
    s.board().kinokoMaxRank = 60;
    s.board().pageNo = 40;
    s.board().pageNoMax = 40;
    s.wallet().money = 123456789;
    for (int y = 1; y <= 5; ++y) {
      // The remainder plus one stays within 1 to 40, so no tile is empty and no rank exceeds the
      // level set above; tile 5,5 gets 1 + 50 % 40 = 11.
      for (int x = 1; x <= 5; ++x) s.board().kinoko[y][x]->rank = 1 + (y * 7 + x * 3) % 40;
    }
  });
  shoot(rig, "full-board.png");
  MainScene& s = *scene;
  for (int y = 1; y <= 5; ++y) {
    for (int x = 1; x <= 5; ++x) EXPECT_TRUE(s.board().kinoko[y][x]->visible);
  }
  EXPECT_GT(s.wallet().spec, 0);
}

TEST(MainSceneConstructionTest, EachRanksMossLiesOnTheTileTheNextRankOpens) {
  MainSceneRig rig;
  auto scene = rig.enter();
  ASSERT_NE(scene, nullptr);
  MainScene& s = *scene;
  int patch = 1;
  // Stops before the last map rank, which has no further tile to open.
  for (int rank = 1; rank < MainScene::MAP_MAX_BOOK_RANK; ++rank) {
    SCOPED_TRACE(rank);
    // The tile nearest the rank's first patch is closed at this rank and open at the next.
    const auto& moss = s.book().kokeVec[patch];
    ASSERT_NE(moss, nullptr);
    int nearX = 0, nearY = 0;
    double best = 1e9;
    for (int y = 1; y <= MainScene::MAP_Y_MAX; ++y) {
      for (int x = 1; x <= MainScene::MAP_X_MAX; ++x) {
        const double d = std::hypot(moss->x - MainScene::cellPosX(x, y), moss->y - MainScene::cellPosY(x, y));
        if (d < best) best = d, nearX = x, nearY = y;
      }
    }
    // Being nearest is not enough: a patch between two tiles would also have a nearest one, so it
    // must lie within one unit of the tile's position.
    EXPECT_LT(best, 1.0);
    EXPECT_EQ(s.board().tileOpenedAfter(rank), std::make_pair(nearX, nearY));
    // The map is derived from the book rank, so the rank is set first and the map reread after
    // each change.
    s.book().bookRank = rank;
    s.board().readMapData();
    EXPECT_EQ(s.board().map[nearY][nearX], 0);
    s.book().bookRank = rank + 1;
    s.board().readMapData();
    EXPECT_EQ(s.board().map[nearY][nearX], 1);
    // Patches are numbered straight through all ranks; skipping this rank's share leads to the
    // first patch of the next.
    patch += MainScene::KOKE_MAX[rank];
  }
}

}  // namespace
}  // namespace mellowcap

#include <gtest/gtest.h>

#include <cstdlib>

#include "app/MySprite.h"
#include "game/clips/Cell.h"
#include "game/screens/Chara.h"
#include "game/screens/Kinoko.h"
#include "platform/display/TextField.h"
#include "tests/game/MainSceneTestRig.h"

namespace mellowcap {
namespace {

using testing::MainSceneRig;

// The scene's state seen from a test.
class ScenePeer : public MainScene {
 public:
  using MainSceneState::exp;
  using MainSceneState::feverBonus;
  using MainSceneState::kinokoRank;
  using MainSceneState::loadOK;
  using MainSceneState::nextExp;
  using MainSceneState::orderHousyuuTemp;
  using MainSceneState::spo1No;
  using MainSceneState::spo2No;
  using MainSceneState::spo3No;
  using MainSceneState::spoFuka;
};

ScenePeer& peer(const std::shared_ptr<MainScene>& scene) { return static_cast<ScenePeer&>(*scene); }

int openTiles(const MainScene& scene) {
  int n = 0;
  for (int y = 1; y <= 5; ++y) {
    for (int x = 1; x <= 5; ++x) n += scene.map[y][x];
  }
  return n;
}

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
  ScenePeer& s = peer(scene);

  EXPECT_EQ(s.money, 0);
  EXPECT_EQ(s.bookRank, 1);
  EXPECT_EQ(s.kirifuki, 40);
  EXPECT_EQ(s.kirifukiMax, 40);
  EXPECT_EQ(s.kinokoMaxRank, 1);
  EXPECT_EQ(s.pageNo, 1);
  EXPECT_EQ(s.pageNoMax, 1);
  EXPECT_EQ(s.spo1No, 1);
  EXPECT_EQ(s.spo2No, 2);
  EXPECT_EQ(s.spo3No, 4);
  // Book rank 1 opens rows 2 to 4, columns 2 to 5.
  EXPECT_EQ(openTiles(s), 12);
  for (int y = 1; y <= 5; ++y) {
    for (int x = 1; x <= 5; ++x) {
      const bool open = y >= 2 && y <= 4 && x >= 2;
      EXPECT_EQ(s.map[y][x], open ? 1 : 0) << y << "," << x;
      ASSERT_NE(s.cell[y][x], nullptr);
      EXPECT_EQ(s.cell[y][x]->visible, open);
      ASSERT_NE(s.kinoko[y][x], nullptr);
      EXPECT_FALSE(s.kinoko[y][x]->visible);
      EXPECT_DOUBLE_EQ(s.kinoko[y][x]->x, MainScene::cellPosX(x, y));
      EXPECT_DOUBLE_EQ(s.kinoko[y][x]->y, MainScene::cellPosY(x, y));
    }
  }
  EXPECT_EQ(s.nextExp, 20);
  EXPECT_FALSE(s.feverButton->visible);
  EXPECT_EQ(MainScene::childClip(s.footer, "orderButton")->currentFrame(), 3);
  EXPECT_EQ(s.spoButton->currentFrame(), 3);
  EXPECT_EQ(MainScene::childClip(s.footer, "kirifukiButton")->currentFrame(), 1);
  // The lineup shows rank 1 alone.
  EXPECT_TRUE(s.chara[1]->visible);
  for (int i = 2; i <= 5; ++i) EXPECT_FALSE(s.chara[i]->visible);
  // Saved at once: a later start loads it.
  EXPECT_EQ(BaseClass::getFromDB("loadOK", Value(0)).toInt(), 1);
  EXPECT_TRUE(s.isLoopAttached());

  // The empty book meter (scale 0) must not keep the rest of the screen from being drawn: the
  // sprayer's water shows in the footer.
  rig.frames(30);
  auto shot = rig.app.runtime->screenshot();
  ASSERT_NE(shot, nullptr);
  const uint32_t water = shot->getPixel32(320, 1040);
  EXPECT_GT(water & 0xFF, (water >> 16) & 0xFF) << std::hex << water;
}

}  // namespace
}  // namespace mellowcap

#include <cmath>
#include <string>

#include "game/pieces/Chara.h"
#include "platform/display/TextField.h"
#include "tests/game/CorePlayFixture.h"

namespace mellowcap {
namespace {

using testing::CorePlayTest;

class LineupPeer : public testing::CorePlayPeer {
 public:
  using MainSceneState::charaJumpKeikaFrame;
};

// The lineup over whole frames: the loop and the clips' timelines both run.
class LineupTest : public CorePlayTest {
 protected:
  LineupPeer& peer() { return static_cast<LineupPeer&>(*scene); }
  std::shared_ptr<platform::Clip> body(int i) {
    auto character = scene->chara[i]->charaMC();
    return character ? character->getChild<platform::Clip>("mc") : nullptr;
  }
  std::string bubbleText(int i) {
    auto mc = scene->charaFukidashi[i]->getChild<platform::Clip>("mc");
    auto text = mc ? mc->getChild<platform::TextField>("fukidashiText") : nullptr;
    return text ? text->text() : "";
  }
  // Runs until slot i has walked in and greeted; the frames it took.
  int walkIn(int i, bool& hopped) {
    hopped = false;
    int n = 0;
    while (s->kinokoUseEvent[i] != 0 && n < 400) {
      tick();
      ++n;
      if (s->kinokoUseEvent[i] == 2 && scene->chara[i]->currentFrame() != 1) hopped = true;
    }
    return n;
  }
};

TEST_F(LineupTest, ANewRankOfAFullLineupWalksInFromTheLeftAndGreets) {
  scene->changeSyutsugenKinoko(7);
  tick(200);
  for (int i = 1; i <= 5; ++i) ASSERT_EQ(s->kinokoUseEvent[i], 0);

  scene->changeSyutsugenKinoko(8);
  const double placeX = MainScene::CHARA_INIT_X[5], placeY = MainScene::CHARA_INIT_Y[5];
  EXPECT_DOUBLE_EQ(scene->chara[5]->x, placeX - 640);
  EXPECT_DOUBLE_EQ(scene->chara[5]->y, placeY - 94);
  tick(2);  // set up, then the first step
  EXPECT_NEAR(std::hypot(scene->chara[5]->x - placeX, scene->chara[5]->y - placeY), std::hypot(640, 94) - 5, 1e-6);
  tick(40);
  // Halfway it is on the straight way, off-screen no longer.
  const double t = (scene->chara[5]->x - (placeX - 640)) / 640;
  EXPECT_NEAR(scene->chara[5]->y, placeY - 94 + t * 94, 1e-6);
  bool hopped = false;
  const int frames = 42 + walkIn(5, hopped);
  EXPECT_TRUE(hopped);
  // 647 units at five a frame, plus the set-up and the greeting frame.
  EXPECT_NEAR(frames, 1 + std::ceil(std::hypot(640, 94) / 5) + 1, 1);
  EXPECT_DOUBLE_EQ(scene->chara[5]->x, placeX);
  EXPECT_DOUBLE_EQ(scene->chara[5]->y, placeY);
  // The greeting: the bubble over the character, one of the eight lines.
  const auto& bubble = scene->charaFukidashi[5];
  EXPECT_TRUE(bubble->visible);
  EXPECT_GE(bubble->currentFrame(), 3);
  EXPECT_DOUBLE_EQ(bubble->x, placeX);
  bool known = false;
  for (auto line : MainScene::CHARA_FUKIDASHI) known |= bubbleText(5) == line;
  EXPECT_TRUE(known) << bubbleText(5);
  // The four that stayed never moved.
  for (int i = 1; i <= 4; ++i) EXPECT_DOUBLE_EQ(scene->chara[i]->x, MainScene::CHARA_INIT_X[i]) << i;
}

TEST_F(LineupTest, ASecondCharacterWalksToTheMidpointOfAPairedLineup) {
  scene->changeSyutsugenKinoko(1);
  tick(200);
  scene->changeSyutsugenKinoko(2);
  EXPECT_EQ(s->kinokoUseEvent[1], 0);
  EXPECT_EQ(s->kinokoUseEvent[2], 1);
  bool hopped = false;
  walkIn(2, hopped);
  EXPECT_DOUBLE_EQ(scene->chara[1]->x, (MainScene::CHARA_INIT_X[2] + MainScene::CHARA_INIT_X[3]) / 2);
  EXPECT_DOUBLE_EQ(scene->chara[2]->x, (MainScene::CHARA_INIT_X[3] + MainScene::CHARA_INIT_X[4]) / 2);
  EXPECT_DOUBLE_EQ(scene->chara[2]->y, (MainScene::CHARA_INIT_Y[3] + MainScene::CHARA_INIT_Y[4]) / 2);
}

TEST_F(LineupTest, AWindowChangeOnTheWayInSendsTheWalkerToItsNewPlaceOrStopsIt) {
  scene->changeSyutsugenKinoko(3);
  tick(200);
  // The fourth walks toward the midpoint of places 4 and 5; the fifth joins on the way.
  scene->changeSyutsugenKinoko(4);
  tick(40);
  scene->changeSyutsugenKinoko(5);
  bool hopped = false;
  walkIn(5, hopped);
  walkIn(4, hopped);
  for (int i = 4; i <= 5; ++i) {
    EXPECT_DOUBLE_EQ(scene->chara[i]->x, MainScene::CHARA_INIT_X[i]) << i;
    EXPECT_DOUBLE_EQ(scene->chara[i]->y, MainScene::CHARA_INIT_Y[i]) << i;
  }
  // Lowered back to three while the fourth walks in: it leaves, and nobody greets for it.
  scene->changeSyutsugenKinoko(3);
  scene->changeSyutsugenKinoko(4);
  tick(20);
  scene->changeSyutsugenKinoko(3);
  tick(200);
  EXPECT_EQ(s->kinokoUseEvent[4], 0);
  EXPECT_FALSE(scene->chara[4]->visible);
  EXPECT_FALSE(scene->charaFukidashi[4]->visible && scene->charaFukidashi[4]->currentFrame() >= 3);
}

TEST_F(LineupTest, ASpawnedRanksCharacterHopsByTheTableAndLandsAtRest) {
  scene->changeSyutsugenKinoko(5);
  tick(200);
  auto mc = body(3);
  ASSERT_NE(mc, nullptr);
  s->charaJumpEvent[3] = 1;
  for (int f = 1; f <= 11; ++f) {
    tick();
    SCOPED_TRACE(f);
    EXPECT_DOUBLE_EQ(mc->y, MainScene::CHARA_JUMP_Y[f]);
    EXPECT_DOUBLE_EQ(mc->scaleY, MainScene::CHARA_JUMP_SCALE_Y[f]);
    if (f == 5) {
      // A spawn of the same rank mid-hop does not restart it.
      scene->pageNo = 5;
      ASSERT_EQ(s->kinokoSyutsugenPer(60), 3);  // the draws 56..75 of a full window
      EXPECT_EQ(peer().charaJumpKeikaFrame[3], 5);
    }
  }
  tick();
  EXPECT_EQ(s->charaJumpEvent[3], 0);
  EXPECT_EQ(peer().charaJumpKeikaFrame[3], 0);
  EXPECT_DOUBLE_EQ(mc->y, 0);
  EXPECT_DOUBLE_EQ(mc->scaleY, 1);
  // Nobody else moved.
  for (int i : {1, 2, 4, 5}) EXPECT_EQ(s->charaJumpEvent[i], 0) << i;
}

}  // namespace
}  // namespace mellowcap

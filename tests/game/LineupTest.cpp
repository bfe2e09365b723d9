#include <cmath>
#include <string>

#include "game/figures/Chara.h"
#include "platform/display/TextField.h"
#include "tests/game/CorePlayFixture.h"

namespace mellowcap {
namespace {

using testing::CorePlayTest;

// The lineup over whole frames: the loop and the clips' timelines both run.
class LineupTest : public CorePlayTest {
 protected:
  std::shared_ptr<platform::Clip> body(int i) {
    auto character = scene->lineup().chara[i]->charaMC();
    return character ? character->getChild<platform::Clip>("mc") : nullptr;
  }
  std::string bubbleText(int i) {
    auto mc = scene->lineup().charaFukidashi[i]->getChild<platform::Clip>("mc");
    auto text = mc ? mc->getChild<platform::TextField>("fukidashiText") : nullptr;
    return text ? text->text() : "";
  }
  // Runs until slot i has walked in and greeted; the frames it took.
  int walkIn(int i, bool& hopped) {
    hopped = false;
    int n = 0;
    while (s->lineup().kinokoUseEvent[i] != 0 && n < 400) {
      tick();
      ++n;
      if (s->lineup().kinokoUseEvent[i] == 2 && scene->lineup().chara[i]->currentFrame() != 1) hopped = true;
    }
    return n;
  }
};

TEST_F(LineupTest, ANewRankOfAFullLineupWalksInFromTheLeftAndGreets) {
  scene->board().changeSyutsugenKinoko(7);
  tick(200);
  for (int i = 1; i <= 5; ++i) ASSERT_EQ(s->lineup().kinokoUseEvent[i], 0);

  scene->board().changeSyutsugenKinoko(8);
  const double placeX = MainScene::CHARA_INIT_X[5], placeY = MainScene::CHARA_INIT_Y[5];
  EXPECT_DOUBLE_EQ(scene->lineup().chara[5]->x, placeX - 640);
  EXPECT_DOUBLE_EQ(scene->lineup().chara[5]->y, placeY - 94);
  tick(2);  // set up, then the first step
  EXPECT_NEAR(std::hypot(scene->lineup().chara[5]->x - placeX, scene->lineup().chara[5]->y - placeY), std::hypot(640, 94) - 5, 1e-6);
  tick(40);
  // Halfway it is on the straight way, off-screen no longer.
  const double t = (scene->lineup().chara[5]->x - (placeX - 640)) / 640;
  EXPECT_NEAR(scene->lineup().chara[5]->y, placeY - 94 + t * 94, 1e-6);
  bool hopped = false;
  const int frames = 42 + walkIn(5, hopped);
  EXPECT_TRUE(hopped);
  // 647 units at five a frame, plus the set-up and the greeting frame.
  EXPECT_NEAR(frames, 1 + std::ceil(std::hypot(640, 94) / 5) + 1, 1);
  EXPECT_DOUBLE_EQ(scene->lineup().chara[5]->x, placeX);
  EXPECT_DOUBLE_EQ(scene->lineup().chara[5]->y, placeY);
  // The greeting: the bubble over the character, one of the eight lines.
  const auto& bubble = scene->lineup().charaFukidashi[5];
  EXPECT_TRUE(bubble->visible);
  EXPECT_GE(bubble->currentFrame(), 3);
  EXPECT_DOUBLE_EQ(bubble->x, placeX);
  bool known = false;
  for (auto line : MainScene::CHARA_FUKIDASHI) known |= bubbleText(5) == line;
  EXPECT_TRUE(known) << bubbleText(5);
  // Once popped in, the bubble stands over the cap and leaves the face (below the cap's top
  // two fifths) in sight.
  tick(10);
  const platform::Rect b = bubble->getBounds(scene->stage());
  const platform::Rect c = scene->lineup().chara[5]->getBounds(scene->stage());
  EXPECT_LE(b.y + b.height, c.y + 0.4 * c.height) << "bubble ends at " << b.y + b.height << ", the character starts at " << c.y;
  // The four that stayed never moved.
  for (int i = 1; i <= 4; ++i) EXPECT_DOUBLE_EQ(scene->lineup().chara[i]->x, MainScene::CHARA_INIT_X[i]) << i;
}

TEST_F(LineupTest, ASecondCharacterWalksToTheMidpointOfAPairedLineup) {
  scene->board().changeSyutsugenKinoko(1);
  tick(200);
  scene->board().changeSyutsugenKinoko(2);
  EXPECT_EQ(s->lineup().kinokoUseEvent[1], 0);
  EXPECT_EQ(s->lineup().kinokoUseEvent[2], 1);
  bool hopped = false;
  walkIn(2, hopped);
  EXPECT_DOUBLE_EQ(scene->lineup().chara[1]->x, (MainScene::CHARA_INIT_X[2] + MainScene::CHARA_INIT_X[3]) / 2);
  EXPECT_DOUBLE_EQ(scene->lineup().chara[2]->x, (MainScene::CHARA_INIT_X[3] + MainScene::CHARA_INIT_X[4]) / 2);
  EXPECT_DOUBLE_EQ(scene->lineup().chara[2]->y, (MainScene::CHARA_INIT_Y[3] + MainScene::CHARA_INIT_Y[4]) / 2);
}

TEST_F(LineupTest, AWindowChangeOnTheWayInSendsTheWalkerToItsNewPlaceOrStopsIt) {
  scene->board().changeSyutsugenKinoko(3);
  tick(200);
  // The fourth walks toward the midpoint of places 4 and 5; the fifth joins on the way.
  scene->board().changeSyutsugenKinoko(4);
  tick(40);
  scene->board().changeSyutsugenKinoko(5);
  bool hopped = false;
  walkIn(5, hopped);
  walkIn(4, hopped);
  for (int i = 4; i <= 5; ++i) {
    EXPECT_DOUBLE_EQ(scene->lineup().chara[i]->x, MainScene::CHARA_INIT_X[i]) << i;
    EXPECT_DOUBLE_EQ(scene->lineup().chara[i]->y, MainScene::CHARA_INIT_Y[i]) << i;
  }
  // Lowered back to three while the fourth walks in: it leaves, and nobody greets for it.
  scene->board().changeSyutsugenKinoko(3);
  scene->board().changeSyutsugenKinoko(4);
  tick(20);
  scene->board().changeSyutsugenKinoko(3);
  tick(200);
  EXPECT_EQ(s->lineup().kinokoUseEvent[4], 0);
  EXPECT_FALSE(scene->lineup().chara[4]->visible);
  EXPECT_FALSE(scene->lineup().charaFukidashi[4]->visible && scene->lineup().charaFukidashi[4]->currentFrame() >= 3);
}

TEST_F(LineupTest, ASpawnedRanksCharacterHopsByTheTableAndLandsAtRest) {
  scene->board().changeSyutsugenKinoko(5);
  tick(200);
  auto mc = body(3);
  ASSERT_NE(mc, nullptr);
  s->lineup().charaJumpEvent[3] = 1;
  for (int f = 1; f <= 11; ++f) {
    tick();
    SCOPED_TRACE(f);
    EXPECT_DOUBLE_EQ(mc->y, MainScene::CHARA_JUMP_Y[f]);
    EXPECT_DOUBLE_EQ(mc->scaleY, MainScene::CHARA_JUMP_SCALE_Y[f]);
    if (f == 5) {
      // A spawn of the same rank mid-hop does not restart it.
      scene->board().pageNo = 5;
      ASSERT_EQ(s->board().kinokoSyutsugenPer(60), 3);  // the draws 56..75 of a full window
      EXPECT_EQ(scene->lineup().charaJumpKeikaFrame[3], 5);
    }
  }
  tick();
  EXPECT_EQ(s->lineup().charaJumpEvent[3], 0);
  EXPECT_EQ(scene->lineup().charaJumpKeikaFrame[3], 0);
  EXPECT_DOUBLE_EQ(mc->y, 0);
  EXPECT_DOUBLE_EQ(mc->scaleY, 1);
  // Nobody else moved.
  for (int i : {1, 2, 4, 5}) EXPECT_EQ(s->lineup().charaJumpEvent[i], 0) << i;
}

}  // namespace
}  // namespace mellowcap

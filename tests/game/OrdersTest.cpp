/*
 * Pins how a new order is drawn and how it then waits in the running scene. The setOrder tests
 * build a bare MainScene, set the board's limits and pass in a scripted draw function, so ranks,
 * counts and reward follow from a known list of numbers. The script is consumed strictly in call
 * order, so adding, dropping or moving a draw inside setOrder shifts the values after it. The loop
 * test enters a scene through the rig and steps play_loop, checking that an offer arrives after
 * its interval and then stays unchanged.
 */
#include <gtest/gtest.h>

#include <deque>
#include <string>
#include <vector>

#include "app/Tutility.h"
#include "game/clips/ChildDisplay.h"
#include "game/main_scene/MainScene.h"
#include "tests/support/MainSceneRig.h"

namespace mellowcap {
namespace {

using testing::MainSceneRig;

// Draws given in order; a reversed window is left to the game's own draw, whose truncation
// gives its low end.
Orders::Draw scripted(std::deque<int> values, std::vector<std::pair<int, int>>* windows = nullptr) {
  // The queue is shared, so copies of the returned function go on through one script instead of
  // each starting again at the first value.
  auto queue = std::make_shared<std::deque<int>>(std::move(values));
  return [queue, windows](int min, int max) {
    if (windows) windows->emplace_back(min, max);
    // A reversed window takes nothing from the queue, which is why the scripts leave such draws
    // out.
    if (min > max) return static_cast<int>(Tutility::getRandom(min, max));
    // An exhausted script answers with the low end of the window.
    if (queue->empty()) return min;
    const int v = queue->front();
    queue->pop_front();
    EXPECT_GE(v, min);
    EXPECT_LE(v, max);
    return v;
  };
}

struct OrderCase {
  const char* name;
  int pageNoMax;
  std::deque<int> draws;  // customer, a, d, [b], e, [c], counts, message (reversed windows left out)
  std::vector<int> ranks;
  std::vector<int> maxes;
};

TEST(OrdersSetOrderTest, RanksCountsAndTheListRule) {
  // Ranks come out ascending and a repeat ends the list. In 10/4/14/1 the draws are customer 5, a
  // 10, d 4, b 14 and e 1, then c without a scripted value, counts 1, 2, 3 and message 4. A d or e
  // of 0 skips the draw of b or c, as in 5,0,7, where b has no entry.
  const std::vector<OrderCase> cases = {
      // P 1..3: every window is rank 2, reversed windows giving their low end.
      {"P 1", 1, {3, 0, 0, 4, 1}, {2, 0, 0}, {4, 0, 0}},
      {"P 2", 2, {3, 2, 2, 5, 1}, {2, 0, 0}, {5, 0, 0}},
      {"P 3", 3, {3, 2, 1, 2, 1, 2, 6, 1}, {2, 0, 0}, {6, 0, 0}},
      {"P 4, two lines", 4, {1, 2, 1, 3, 0, 2, 3, 5}, {2, 3, 0}, {2, 3, 0}},
      {"P 4, a repeat ends", 4, {1, 3, 1, 3, 0, 2, 5}, {3, 0, 0}, {2, 0, 0}},
      // The window of c runs from 13 down to 11 and yields 13.
      {"10/4/14/1", 20, {5, 10, 4, 14, 1, 1, 2, 3, 4}, {10, 13, 14}, {1, 2, 3}},
      {"one line", 20, {2, 10, 0, 0, 6, 1}, {10, 0, 0}, {6, 0, 0}},
      {"5,5,7 gives 5", 20, {1, 5, 2, 5, 2, 7, 1, 1}, {5, 0, 0}, {1, 0, 0}},
      {"5,0,7 gives 5 and 7", 20, {1, 5, 0, 2, 7, 1, 1, 1}, {5, 7, 0}, {1, 1, 0}},
      {"5,7,7 gives 5 and 7", 20, {1, 5, 2, 7, 2, 7, 1, 1, 1}, {5, 7, 0}, {1, 1, 0}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    MainScene scene;
    scene.board().pageNoMax = c.pageNoMax;
    scene.board().kinokoMaxRank = 200;
    Orders& o = scene.orders();
    // Starting from a leftover 3 makes the check for 0 below show that a new order resets it.
    o.orderKinoko1Num = 3;
    o.setOrder(scripted(c.draws));
    EXPECT_EQ((std::vector<int>{o.orderKinoko1Rank, o.orderKinoko2Rank, o.orderKinoko3Rank}), c.ranks);
    EXPECT_EQ((std::vector<int>{o.orderKinoko1Max, o.orderKinoko2Max, o.orderKinoko3Max}), c.maxes);
    EXPECT_EQ(o.orderKinoko1Num, 0);
    EXPECT_GE(o.orderCharaNo, 1);
    EXPECT_GE(o.orderMessageNo, 1);
  }
}

TEST(OrdersSetOrderTest, RewardFollowsTheWantedCountAndTheBestIncome) {
  struct Row {
    const char* name;
    double specHiScore;
    std::deque<int> draws;
    double reward;
  };
  // 1000 * 4 * 3600 is 14,400,000, and the factor is 0.91 for one mushroom, 1.00 for six and 1.20
  // for three lines of six. The last row would come to 14,400 times MONEY_MAX and has to stop at
  // MONEY_MAX.
  const std::vector<Row> rows = {
      {"one of one: 0.91", 1000, {1, 10, 0, 0, 1, 1}, 1000 * 4 * 3600 * 0.91},
      {"six: 1.00", 1000, {1, 10, 0, 0, 6, 1}, 14400000},
      {"three lines of six: 1.20", 1000, {1, 10, 2, 12, 1, 11, 6, 6, 6, 1}, 1000 * 4 * 3600 * 1.2},
      {"capped", MainSceneConst::MONEY_MAX, {1, 10, 0, 0, 6, 1}, MainSceneConst::MONEY_MAX},
  };
  for (const auto& r : rows) {
    SCOPED_TRACE(r.name);
    MainScene scene;
    scene.board().pageNoMax = 20;
    scene.board().kinokoMaxRank = 30;
    scene.wallet().specHiScore = r.specHiScore;
    scene.orders().setOrder(scripted(r.draws));
    EXPECT_DOUBLE_EQ(scene.orders().orderHousyuu, r.reward);
  }
  EXPECT_EQ(MainScene::getMoneySpecStringText(14400000), (std::array<std::string, 3>{"14", "400", "B"}));
}

TEST(OrdersSetOrderTest, RewardMushroomIsTwoAboveTheUnlockedRankAtMostTheBest) {
  // With pageNoMax 10 the target is 12: a best of 20 leaves it there, a best of 11 cuts it to 11.
  for (auto [best, expected] : {std::pair{11, 11}, std::pair{20, 12}}) {
    MainScene scene;
    scene.board().pageNoMax = 10;
    scene.board().kinokoMaxRank = best;
    scene.orders().setOrder(scripted({1, 5, 0, 0, 1, 1}));
    EXPECT_EQ(scene.orders().orderHousyuuKinokoRank, expected);
  }
}

TEST(OrdersSetOrderTest, AReversedWindowYieldsItsLowEnd) {
  // Repeated because one random draw could give the low end by chance.
  for (int i = 0; i < 200; ++i) {
    EXPECT_EQ(Tutility::getRandom(13, 11), 13);
    EXPECT_EQ(Tutility::getRandom(2, 1), 2);
  }
}

// The order wait on a played game from best rank 6.
class OrdersLoopTest : public ::testing::Test {
 protected:
  void SetUp() override {
    scene = rig.enter();
    ASSERT_NE(scene, nullptr);
    scene->_chudan();
    scene->tutorials().tutorialEvent |= MainScene::TUTORIAL_FIRST_THREE;
    // A frame count starting at 0 makes every 24 calls of play_loop one whole second.
    scene->playFlgOnKeikaFrame = 0;
    scene->board().kinokoMaxRank = 8;
    scene->board().pageNoMax = 6;
  }
  void seconds(int n) {
    for (int i = 0; i < n * 24; ++i) scene->play_loop();
  }
  MainSceneRig rig;
  std::shared_ptr<MainScene> scene;
};

TEST_F(OrdersLoopTest, OneOfferAWaitAndADismissedBadgeStaysDismissed) {
  Orders& o = scene->orders();
  o.orderInterval = 2;
  seconds(2);
  ASSERT_NE(o.orderCharaNo, 0);
  const std::vector<int> offer = {o.orderCharaNo, o.orderKinoko1Rank, o.orderKinoko1Max, o.orderMessageNo};
  auto badge = childClip(scene->footer, "orderButton.bikkuri");
  EXPECT_TRUE(badge->visible);
  EXPECT_EQ(childClip(scene->footer, "orderButton")->currentFrame(), 1);
  // The player looks at the badge (the order button) and plays on: the same offer waits, the
  // badge stays hidden.
  o.orderButtonBikkuriVisibleKanryouFlg = 1;
  scene->bikkuriVisible(badge, false);
  seconds(5);
  EXPECT_EQ((std::vector<int>{o.orderCharaNo, o.orderKinoko1Rank, o.orderKinoko1Max, o.orderMessageNo}), offer);
  EXPECT_FALSE(badge->visible);
  EXPECT_EQ(o.orderButtonBikkuriVisibleKanryouFlg, 1);
  // The interval stays at 0 while an offer stands; it is neither restarted nor counted below zero.
  EXPECT_EQ(o.orderInterval, 0);
}

}  // namespace
}  // namespace mellowcap

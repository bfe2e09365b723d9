#include <gtest/gtest.h>
#include <stdlib.h>

#include <string>
#include <vector>

#include "game/clips/ChildDisplay.h"
#include "game/figures/Kinoko.h"
#include "game/figures/OrderChara.h"
#include "game/main_scene/MainScene.h"
#include "game/popups/OrderBox.h"
#include "game/popups/OrderHousyuuPop.h"
#include "game/popups/OrderPop.h"
#include "game/popups/OrderSyousaiWaku.h"
#include "tests/support/MainSceneRig.h"
#include "tests/support/Player.h"

namespace mellowcap {
namespace {

using testing::MainSceneRig;

std::string newStorage() {
  char pattern[] = "/tmp/mellowcap-orders-XXXXXX";
  return mkdtemp(pattern);
}

void shoot(MainSceneRig& rig, const std::string& name) { testing::Player(rig.app).shoot(name); }

// A hand-made save at best rank 8 with a customer waiting: two rank-3 and one rank-5 mushroom
// wanted, and pieces of those ranks apart on the board.
void orderSave(MainSceneRig& rig) {
  std::vector<int32_t> ranks(MainScene::TILE_KEY_MAX + 1, 0);
  auto at = [](int x, int y) { return (y - 1) * 5 + x; };
  ranks[at(2, 2)] = 3;
  ranks[at(4, 2)] = 3;
  ranks[at(3, 3)] = 5;
  ranks[at(2, 4)] = 4;
  ranks[at(4, 4)] = 6;
  rig.put("loadOK", Value(int32_t{1}));
  rig.put("ini", Value(int32_t{1}));
  rig.put("tutorialEvent", Value(int32_t{MainScene::TUTORIAL_END}));
  rig.put("bookRank", Value(int32_t{5}));
  rig.put("kinokoMaxRank", Value(int32_t{8}));
  rig.put("pageNoMax", Value(int32_t{6}));
  rig.put("pageNo", Value(int32_t{2}));
  rig.put("money", Value(1000.0));
  rig.put("specHiScore", Value(2.0));
  rig.put("kinokoRank", Value(ranks));
  rig.put("orderCharaNo", Value(int32_t{2}));
  rig.put("orderKinoko1Rank", Value(int32_t{3}));
  rig.put("orderKinoko1Max", Value(int32_t{2}));
  rig.put("orderKinoko2Rank", Value(int32_t{5}));
  rig.put("orderKinoko2Max", Value(int32_t{1}));
  rig.put("orderHousyuu", Value(30000.0));
  rig.put("orderHousyuuKinokoRank", Value(int32_t{8}));
  rig.put("orderMessageNo", Value(int32_t{3}));
  rig.put("orderInterval", Value(int32_t{0}));
  rig.put("orderCharaFriendPoint", Value(std::vector<int32_t>{0, 0, 7, 0, 0, 0}));
}

// Presses the mushroom on tile (x, y) and glides it down into the basket, then lets go.
void dragIntoBasket(MainSceneRig& rig, MainScene& s, int x, int y) {
  const double px = MainScene::cellPosX(x, y), py = MainScene::cellPosY(x, y) + 5;
  rig.app.driver->press(px, py);
  rig.frames(1);
  const double tx = 160, ty = 960;
  constexpr int STEPS = 12;
  for (int i = 1; i <= STEPS; ++i) {
    rig.app.driver->move(px + (tx - px) * i / STEPS, py + (ty - py) * i / STEPS);
    rig.frames(1);
  }
  ASSERT_TRUE(s.popups().orderBox->isUp());
  rig.app.driver->release(tx, ty);
  rig.frames(2);
}

TEST(OrderScenario, APlayerTakesAnOrderDeliversItAndIsRewarded) {
  const std::string storage = newStorage();
  double moneyAfter = 0;
  int rewardX = 0, rewardY = 0;
  {
    MainSceneRig rig(storage);
    orderSave(rig);
    auto scene = rig.enter();
    ASSERT_NE(scene, nullptr);
    MainScene& s = *scene;
    rig.frames(30);
    EXPECT_TRUE(childClip(s.footer, "orderButton.bikkuri")->visible);

    // The offer, and the customer list from it.
    ASSERT_TRUE(rig.app.driver->tap("footer.orderButton"));
    rig.frames(20);
    ASSERT_NE(s.popups().orderPop, nullptr);
    EXPECT_FALSE(childClip(s.footer, "orderButton.bikkuri")->visible);
    shoot(rig, "order-offer.png");
    ASSERT_TRUE(rig.app.driver->tap("orderPop.pop.irainushiButton"));
    rig.frames(20);
    shoot(rig, "order-customers.png");
    ASSERT_TRUE(rig.app.driver->tap("orderIrainushiPop.pop.closeButton"));
    rig.frames(16);

    // Accepted: one banner, one basket and the start banner with its music.
    ASSERT_TRUE(rig.app.driver->tap("orderPop.pop.orderButton"));
    rig.frames(2);
    EXPECT_EQ(s.orders().orderFlg, 1);
    ASSERT_NE(s.orders().orderSyousaiWaku, nullptr);
    ASSERT_NE(s.popups().orderBox, nullptr);
    ASSERT_NE(s.popups().orderStart, nullptr);
    rig.frames(20);
    shoot(rig, "order-start.png");
    rig.frames(60);
    EXPECT_EQ(s.popups().orderStart, nullptr);
    EXPECT_EQ(s.popups().orderPop, nullptr);

    // The wanted mushrooms into the basket: the first rank-3 one, the basket on its way up.
    const double before = s.wallet().money;
    dragIntoBasket(rig, s, 2, 2);
    EXPECT_EQ(s.orders().orderKinoko1Num, 1);
    EXPECT_EQ(s.board().kinoko[2][2]->rank, 0);
    rig.frames(4);
    shoot(rig, "order-basket.png");
    dragIntoBasket(rig, s, 4, 2);
    EXPECT_EQ(s.orders().orderKinoko1Num, 2);
    EXPECT_FALSE(s.orders().orderSyousaiWaku->kinoko1->visible);  // a complete line leaves the banner
    dragIntoBasket(rig, s, 3, 3);

    // Complete: the reward with the friend meter filling, the order cleared.
    ASSERT_NE(s.popups().orderHousyuuPop, nullptr);
    EXPECT_EQ(s.orders().orderFlg, 0);
    EXPECT_EQ(s.orders().orderInterval, MainScene::ORDER_INTERVAL_MAX);
    EXPECT_EQ(s.orders().orderCharaFriendPoint[2], 8);
    EXPECT_EQ(s.orders().orderSyousaiWaku, nullptr);
    rewardX = s.orders().orderHousyuuKinokoPlaceX;
    rewardY = s.orders().orderHousyuuKinokoPlaceY;
    ASSERT_GT(rewardX, 0);
    rig.frames(24);
    shoot(rig, "order-reward.png");

    // The doubling offer, closed without a video.
    ASSERT_TRUE(rig.app.driver->tap("orderHousyuuPop.pop.dougaButton"));
    rig.frames(20);
    shoot(rig, "order-reward-video.png");
    ASSERT_TRUE(rig.app.driver->tap("orderHousyuuDougaPop.pop.closeButton"));
    rig.frames(16);

    // OK: the friend notice first; coins and the reward mushroom wait for it.
    ASSERT_TRUE(rig.app.driver->tap("orderHousyuuPop.pop.okButton"));
    rig.frames(20);
    ASSERT_NE(s.popups().orderFriendPop, nullptr);
    shoot(rig, "order-friend.png");
    EXPECT_DOUBLE_EQ(s.orders().orderHousyuuTemp, 30000);  // nothing paid while the notice stands
    ASSERT_TRUE(rig.app.driver->tap("orderFriendPop.pop.okButton"));
    rig.frames(36);
    shoot(rig, "order-coins.png");
    rig.frames(60);
    EXPECT_GE(s.wallet().money, before + 30000);
    EXPECT_EQ(s.orders().orderHousyuuTemp, 0);
    EXPECT_TRUE(s.board().kinoko[rewardY][rewardX]->visible);
    EXPECT_EQ(s.board().kinoko[rewardY][rewardX]->rank, 8);

    // The wait for the next order.
    ASSERT_TRUE(rig.app.driver->tap("footer.orderButton"));
    rig.frames(20);
    ASSERT_NE(s.popups().orderDougaPop, nullptr);
    shoot(rig, "order-wait.png");
    moneyAfter = s.wallet().money;
    scene->_chudan();
  }
  // Back after a restart: the friend, the money and the reward mushroom stay.
  MainSceneRig again(storage);
  auto scene = again.enter();
  ASSERT_NE(scene, nullptr);
  EXPECT_EQ(scene->orders().orderCharaFriendPoint[2], 8);
  EXPECT_GE(scene->wallet().money, moneyAfter);
  EXPECT_EQ(scene->board().kinoko[rewardY][rewardX]->rank, 8);
  EXPECT_EQ(scene->orders().orderFlg, 0);
}

TEST(OrderScenario, ARunningOrderComesBackAndItsCancelIsAsked) {
  MainSceneRig rig(newStorage());
  orderSave(rig);
  rig.put("orderFlg", Value(int32_t{1}));
  rig.put("orderKinoko1Num", Value(int32_t{2}));
  auto scene = rig.enter();
  ASSERT_NE(scene, nullptr);
  MainScene& s = *scene;
  rig.frames(10);
  // The banner shows the running order without its complete first line.
  ASSERT_NE(s.orders().orderSyousaiWaku, nullptr);
  EXPECT_FALSE(s.orders().orderSyousaiWaku->kinoko1->visible);
  EXPECT_TRUE(s.orders().orderSyousaiWaku->kinoko2->visible);
  ASSERT_TRUE(rig.app.driver->tap("footer.orderButton"));
  rig.frames(20);
  EXPECT_EQ(childClip(s.popups().orderPop->pop, "orderButton")->currentFrame(), 2);
  ASSERT_TRUE(rig.app.driver->tap("orderPop.pop.orderButton"));
  rig.frames(20);
  shoot(rig, "order-cancel.png");
  ASSERT_TRUE(rig.app.driver->tap("orderCancelPop.pop.yesButton"));
  rig.frames(1);
  EXPECT_EQ(s.orders().orderFlg, 0);
  EXPECT_EQ(s.orders().orderInterval, MainScene::ORDER_CANCEL_INTERVAL_MAX);
  rig.frames(40);
  EXPECT_EQ(s.orders().orderSyousaiWaku, nullptr);
  EXPECT_EQ(s.popups().orderPop, nullptr);
  EXPECT_EQ(s.popups().orderBox, nullptr);  // hidden at rest, it ends at once
}

TEST(OrderScenario, AFriendVisitsAtHalfAnHourOfPlayAndAnswersATap) {
  MainSceneRig rig(newStorage());
  orderSave(rig);
  rig.put("playTime", Value(int32_t{1799}));
  rig.put("orderCharaFriendPoint", Value(std::vector<int32_t>{0, 0, 0, 0, 8, 0}));
  auto scene = rig.enter();
  ASSERT_NE(scene, nullptr);
  MainScene& s = *scene;
  rig.seconds(1);
  ASSERT_GE(s.orders().orderCharaEvent, 1);
  rig.frames(70);
  EXPECT_EQ(s.orders().orderCharaEvent, 4);
  EXPECT_EQ(s.orderChara->orderCharaNo, 4);
  EXPECT_NEAR(s.orderChara->x, MainScene::ORDER_CHARA_MOKUHYOU_X, 1.5);
  rig.frames(70);  // the greeting has had its time
  ASSERT_TRUE(rig.app.driver->tap("orderChara"));
  rig.frames(6);
  EXPECT_NE(s.orderChara->currentFrame(), 1);
  shoot(rig, "order-visitor.png");
}

}  // namespace
}  // namespace mellowcap

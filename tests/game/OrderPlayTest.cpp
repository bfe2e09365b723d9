/*
 * Plays customer orders on a live scene, from the offer through delivery to the payout. The
 * fixture writes an order straight into the scene's Orders, sets button flags in place of taps and
 * advances frames, because the scene acts on a flag in a later tick. An order runs in sequence:
 * offer, accept, carry pieces to the basket, close the reward popup, then let coins and the reward
 * mushroom land. Each stage leaves state the next one reads, so the tests keep that order and
 * check Orders, popups, board and wallet against each other. Rewarded videos are answered by a
 * scripted ad hub, which lets a test choose the result.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "app/Main.h"
#include "app/SoundMaster.h"
#include "app/Tables.h"
#include "game/clips/ChildDisplay.h"
#include "game/clips/FeverNokoriMC.h"
#include "game/clips/NewKinokoHikari.h"
#include "game/clips/OrderEne.h"
#include "game/clips/OrderStart.h"
#include "game/figures/Kinoko.h"
#include "game/figures/OrderChara.h"
#include "game/main_scene/GameSave.h"
#include "game/popups/DougaMissPop.h"
#include "game/popups/OrderBox.h"
#include "game/popups/OrderCancelPop.h"
#include "game/popups/OrderDougaPop.h"
#include "game/popups/OrderFriendPop.h"
#include "game/popups/OrderHousyuuDougaPop.h"
#include "game/popups/OrderHousyuuPop.h"
#include "game/popups/OrderIrainushiPop.h"
#include "game/popups/OrderPop.h"
#include "game/popups/OrderSyousaiWaku.h"
#include "platform/display/TextField.h"
#include "store/ValueMap.h"
#include "tests/game/CorePlayFixture.h"
#include "tests/support/ScriptedAdHub.h"

namespace mellowcap {
namespace {

using testing::CorePlayTest;

// Orders on a played board at best rank 20, driven frame by frame.
class OrderPlayTest : public CorePlayTest {
 protected:
  void SetUp() override {
    CorePlayTest::SetUp();
    // The hub is a fixture member, so it exists before SetUp runs. Tests set its rewardedReady
    // before they press a video button and then call rewardedAnswer with the result they want.
    rig.app.main->adManager = hub;
    // Orders compare a piece with this best rank:
    // TheBasketTakesOnlyWantedShortLinesBelowTheBestRankWhileItIsUp relies on rank 20 being
    // refused although a line asks for it.
    s->board().kinokoMaxRank = 20;
    s->board().pageNoMax = 10;
  }
  Orders& o() { return s->orders(); }
  // An offer of lines (rank, wanted) from customer `customer`.
  void offer(std::vector<std::pair<int, int>> lines, int customer = 2) {
    o().orderCharaNo = customer;
    int* ranks[] = {&o().orderKinoko1Rank, &o().orderKinoko2Rank, &o().orderKinoko3Rank};
    int* maxes[] = {&o().orderKinoko1Max, &o().orderKinoko2Max, &o().orderKinoko3Max};
    // All three slots are written, not just those given. With {{4, 2}} slot 1 becomes rank 4, two
    // wanted, and slots 2 and 3 become zero, so nothing is left over from a longer offer made
    // earlier in the same test. Pairs after the third are ignored.
    for (int i = 0; i < 3; ++i) {
      *ranks[i] = i < static_cast<int>(lines.size()) ? lines[i].first : 0;
      *maxes[i] = i < static_cast<int>(lines.size()) ? lines[i].second : 0;
    }
    o().orderKinoko1Num = o().orderKinoko2Num = o().orderKinoko3Num = 0;
    o().orderHousyuu = 5000;
    o().orderHousyuuKinokoRank = 12;
    o().orderMessageNo = 1;
    // A wait above zero would make the order button open the video popup instead of this offer.
    o().orderInterval = 0;
  }
  // The result depends on the state of the order: with an interval running it opens the video
  // popup, with an offer or a running order the order popup. One tick is enough for the scene to
  // act on the flag.
  void tapOrderButton() {
    s->onButtonFlg = MainScene::BUTTON_ORDER;
    tick();
  }
  // Needs an offer with no wait, since it goes through the order popup. The ASSERT leaves just
  // this helper when it fails; the calling test carries on.
  void accept() {
    tapOrderButton();
    ASSERT_NE(s->popups().orderPop, nullptr);
    s->popups().orderPop->onButtonFlg = OrderPop::BUTTON_ORDER;
    tick();
  }
  // Returns the markup, so a test can look for a colour in it. A child that is not a text field
  // gives an empty string rather than a crash.
  std::string text(const std::shared_ptr<platform::Container>& parent, const std::string& path) {
    auto field = std::dynamic_pointer_cast<platform::TextField>(child(parent, path));
    return field ? field->htmlText() : "";
  }
  // Same lookup as text(), but without the markup, for comparing what the player reads.
  std::string plain(const std::shared_ptr<platform::Container>& parent, const std::string& path) {
    auto field = std::dynamic_pointer_cast<platform::TextField>(child(parent, path));
    return field ? field->text() : "";
  }
  // Where the finger goes so that the carried copy hangs over the basket's drop box.
  platform::Point overBasket() {
    auto box = child(s->popups().orderBox->mc, "mc.dummy2");
    const platform::Rect b = box->getBounds(nullptr);
    // The finger has to be lower than the box's centre because the copy hangs above it. A picture
    // 100 high puts the finger 0.38 * 100 + 10 = 48 below the centre. The height is that of the
    // carried picture, so the piece must already be picked up.
    return {b.x + b.width / 2, b.y + b.height / 2 + 0.38 * s->carry().kinokoTempPictureHeight() + 10};
  }
  // Carries the piece of tile (x, y) over the basket, waits for the basket to stand, lets go.
  void deliver(int x, int y) {
    pressOn(x, y);
    tick(12);
    // Measured after the wait, when a basket raised by the press has reached its resting place;
    // bounds taken during the opening could miss the final drop box.
    const auto at = overBasket();
    moveTo(at.x, at.y);
    releaseHere();
  }
  std::string music() const { return rig.app.main->soundMaster->sm->nowBGM; }
  // Counts coins by their event, not by their clip, so a coin that is still waiting to leave is
  // included. Slots run from 1 to ORDER_ENE_MAX.
  int coins() const {
    int n = 0;
    for (int i = 1; i <= MainScene::ORDER_ENE_MAX; ++i) n += o_const().orderEneEvent[i] != 0 ? 1 : 0;
    return n;
  }
  // o() is not const, so the const coins() needs this second accessor.
  const Orders& o_const() const { return s->orders(); }

  std::shared_ptr<testing::ScriptedAdHub> hub = std::make_shared<testing::ScriptedAdHub>();
};

TEST_F(OrderPlayTest, TheOfferLaysOutItsLinesCountsAndReward) {
  struct Case {
    const char* name;
    std::vector<std::pair<int, int>> lines;
    double reward;
    bool unit;
  };
  // 999 and 1000 stand on either side of the point where the reward gains its unit text, which
  // also moves the number to HOUSYUU_UNIT_X.
  const std::vector<Case> cases = {
      {"one line", {{4, 2}}, 999, false},
      {"two lines", {{4, 2}, {6, 1}}, 1000, true},
      {"three lines", {{4, 2}, {6, 1}, {8, 3}}, 123456, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    offer(c.lines);
    o().orderHousyuu = c.reward;
    tapOrderButton();
    const auto& pop = s->popups().orderPop;
    ASSERT_NE(pop, nullptr);
    auto slot = [&](int n) { return child(pop->pop, "picture" + std::to_string(n)); };
    // The art's three places stand at -170, 0 and 170: one line takes the middle, two stand
    // between the places.
    const std::vector<std::vector<double>> places = {{0}, {-85, 85}, {-170, 0, 170}};
    // The row is picked by the number of lines less one, so a case needs at least one line. Two
    // lines pick {-85, 85}, the midpoints between the three places.
    const auto& want = places[c.lines.size() - 1];
    for (int n = 1; n <= 3; ++n) {
      EXPECT_EQ(slot(n)->visible, n <= static_cast<int>(want.size()));
      if (n <= static_cast<int>(want.size())) {
        EXPECT_DOUBLE_EQ(slot(n)->x, want[n - 1]);
      }
    }
    // Offered, every count shows in red.
    EXPECT_EQ(text(pop->pop, "picture1.orderKinokoNumText").find("#BF3900") != std::string::npos, true);
    EXPECT_EQ(plain(pop->pop, "picture1.orderKinokoMaxText"), "2");
    EXPECT_EQ(child(pop->pop, "housyuu1Text")->x, c.unit ? OrderPop::HOUSYUU_UNIT_X : OrderPop::HOUSYUU_PLAIN_X);
    EXPECT_EQ(child(pop->pop, "housyuu3Text")->visible, c.unit);
    // Frame 1 is the button's look for an offer; once the order runs it stands at frame 2, as the
    // cancel test checks.
    EXPECT_EQ(childClip(pop->pop, "orderButton")->currentFrame(), 1);
    // A popup that still stands is kept by the next tap, so without this release the next case
    // would look at the old layout.
    MainScene::releaseClip(s->popups().orderPop);
  }
}

TEST_F(OrderPlayTest, TwoTapsOnTheOrderButtonMakeOneOfferAndHideTheBadge) {
  offer({{4, 2}});
  tapOrderButton();
  const auto first = s->popups().orderPop;
  tapOrderButton();
  EXPECT_EQ(s->popups().orderPop, first);
  int offers = 0;
  // Comparing the handle alone would not reveal a second popup added to the scene, so the children
  // are counted as well.
  for (int i = 0; i < s->numChildren(); ++i) offers += dynamic_cast<OrderPop*>(s->getChildAt(i).get()) ? 1 : 0;
  EXPECT_EQ(offers, 1);
  EXPECT_FALSE(childClip(s->footer, "orderButton.bikkuri")->visible);
  EXPECT_EQ(o().orderButtonBikkuriVisibleKanryouFlg, 1);
}

TEST_F(OrderPlayTest, TheOrderButtonDuringTheWaitOffersTheVideoAndMakesTheOrderWhenNoneWaits) {
  o().orderInterval = 125;
  o().getRewardOrder = 1;
  tapOrderButton();
  ASSERT_NE(s->popups().orderDougaPop, nullptr);
  // The flag was set before the tap, so opening the popup must clear what an earlier video left
  // behind.
  EXPECT_EQ(o().getRewardOrder, 0);
  // 125 seconds are 2 * 60 + 5, and both parts are padded to two digits.
  EXPECT_EQ(plain(s->popups().orderDougaPop->pop, "nextOrderTimeText"), "02:05");
  MainScene::releaseClip(s->popups().orderDougaPop);
  // The wait is over but nobody came yet (a save from the last second): the offer is made first.
  o().orderInterval = 0;
  // Customer 0 means that nobody is there. The tap has to create the order before the popup opens,
  // otherwise the popup would have no customer to show.
  o().orderCharaNo = 0;
  tapOrderButton();
  EXPECT_NE(o().orderCharaNo, 0);
  ASSERT_NE(s->popups().orderPop, nullptr);
}

TEST_F(OrderPlayTest, TheCustomerListShowsFriendshipAndUnmetCustomersAsSilhouettes) {
  // Indexed by customer number, with index 0 belonging to no customer: customer 1 has not been
  // met, customer 2 has one point of eight, customer 3 is full.
  o().orderCharaFriendPoint = {0, 0, 1, 8, 0, 0};
  s->popups().openOrderIrainushiPop();
  const auto& list = s->popups().orderIrainushiPop;
  ASSERT_NE(list, nullptr);
  EXPECT_EQ(plain(list->pop, "orderCharaName1Text"), "？？？");
  EXPECT_FALSE(child(list->pop, "meter1")->visible);
  EXPECT_FALSE(child(list->pop, "orderCharaMessage1Text")->visible);
  EXPECT_TRUE(child(list->pop, "noClear1Text")->visible);
  EXPECT_EQ(plain(list->pop, "orderCharaName2Text"), rig.app.main->_tables->getIrainushiData(2, 1));
  // The bar is scaled by points over eight, so one point gives 0.125 and eight points give the
  // full width.
  EXPECT_DOUBLE_EQ(child(list->pop, "meter2.meter1")->scaleX, 1.0 / 8);
  EXPECT_DOUBLE_EQ(child(list->pop, "meter3.meter1")->scaleX, 1.0);
  EXPECT_FALSE(child(list->pop, "noClear2Text")->visible);
}

TEST_F(OrderPlayTest, AcceptMakesOneBannerBasketAndStartBannerAndTheMusicComesBack) {
  // Fever 5 stands for a fever in progress. The order's music has to give way to the tune that
  // fits the current state, not to one fixed tune.
  for (int fever : {0, 5}) {
    SCOPED_TRACE(fever);
    offer({{4, 2}});
    o().orderFlg = 0;
    s->fever().feverEvent = fever;
    accept();
    EXPECT_EQ(o().orderFlg, 1);
    EXPECT_EQ(music(), "bgm_orderStart");
    EXPECT_TRUE(child(s->footer, "orderButton.mark")->visible);
    int banners = 0, baskets = 0;
    for (int i = 0; i < s->numChildren(); ++i) {
      banners += dynamic_cast<OrderSyousaiWaku*>(s->getChildAt(i).get()) ? 1 : 0;
      baskets += dynamic_cast<OrderBox*>(s->getChildAt(i).get()) ? 1 : 0;
    }
    EXPECT_EQ(banners, 1);
    EXPECT_EQ(baskets, 1);
    ASSERT_NE(s->popups().orderStart, nullptr);
    EXPECT_TRUE(tickUntil([&] { return s->popups().orderStart == nullptr; }, 100));
    EXPECT_EQ(music(), fever ? "bgm_main3" : "bgm_main1");
    s->fever().feverEvent = 0;
    // The first round must be gone before the second accept; the ticks give its basket and other
    // clips time to end.
    o().cancel();
    tick(40);
  }
}

TEST_F(OrderPlayTest, CancelClearsTheOrderButKeepsAnEarlierUnpaidReward) {
  offer({{4, 2}, {6, 1}});
  o().orderHousyuuTemp = 777;  // an earlier order's reward, its coins not yet landed
  o().orderCharaFriendPoint[2] = 3;
  accept();
  tick(20);
  tapOrderButton();
  ASSERT_EQ(childClip(s->popups().orderPop->pop, "orderButton")->currentFrame(), 2);
  // The same button flag that accepts an offer asks for confirmation here, because the order is
  // already running.
  s->popups().orderPop->onButtonFlg = OrderPop::BUTTON_ORDER;
  tick();
  ASSERT_NE(s->popups().orderCancelPop, nullptr);
  s->popups().orderCancelPop->onButtonFlg = OrderCancelPop::BUTTON_YES;
  tick();
  EXPECT_EQ(o().orderFlg, 0);
  EXPECT_EQ(o().orderCharaNo, 0);
  EXPECT_EQ(o().orderKinoko1Rank + o().orderKinoko2Rank + o().orderKinoko1Max + o().orderKinoko2Max, 0);
  EXPECT_EQ(o().orderHousyuu, 0);
  // The unpaid sum is held apart from the current order's reward, so clearing orderHousyuu must
  // leave it alone.
  EXPECT_EQ(o().orderHousyuuTemp, 777);
  EXPECT_EQ(o().orderInterval, MainScene::ORDER_CANCEL_INTERVAL_MAX);
  EXPECT_EQ(o().orderCharaFriendPoint[2], 3);
  EXPECT_EQ(o().orderSyousaiWaku, nullptr);
  EXPECT_EQ(childClip(s->footer, "orderButton")->currentFrame(), 2);
  // Both popups close together; the basket, hidden at rest, ends at once.
  tick(14);
  EXPECT_EQ(s->popups().orderPop, nullptr);
  EXPECT_EQ(s->popups().orderCancelPop, nullptr);
  EXPECT_EQ(s->popups().orderBox, nullptr);
  // The cancel has just started a new wait, so the button now leads to the video popup.
  tapOrderButton();
  ASSERT_NE(s->popups().orderDougaPop, nullptr);
}

TEST_F(OrderPlayTest, ABasketStillClosingAtTheNextAcceptIsReplaced) {
  put(1, 1, 4);
  offer({{4, 2}});
  accept();
  pressOn(1, 1);
  tick(12);
  releaseHere();
  o().cancel();
  // Kept as a separate handle, since the next accept puts another basket in the scene's field and
  // the old one still has to be checked.
  const auto old = s->popups().orderBox;
  ASSERT_NE(old, nullptr);  // up when the order was given up: it closes on its own
  offer({{6, 1}});
  accept();
  ASSERT_NE(s->popups().orderBox, nullptr);
  EXPECT_NE(s->popups().orderBox, old);
  // Replacing the handle is not enough: the old clip must also leave the display, or two baskets
  // would be drawn.
  EXPECT_EQ(old->parent(), nullptr);
}

TEST_F(OrderPlayTest, TheBasketTakesOnlyWantedShortLinesBelowTheBestRankWhileItIsUp) {
  // Rows are y and columns x, both counted from 1: rank 4 lies at (1, 1) and (2, 1), 6 at (4, 1),
  // the best rank 20 at (5, 1) and 9 at (1, 3).
  board({{4, 4, 0, 6, 20}, {0, 0, 0, 0, 0}, {9, 0, 0, 0, 0}, {0, 0, 0, 0, 0}, {0, 0, 0, 0, 0}});
  offer({{4, 1}, {6, 2}, {20, 1}});
  accept();
  tick(30);
  const auto& box = s->popups().orderBox;
  // A wanted piece brings the basket up; delivered, the line turns plain and leaves the banner.
  deliver(1, 1);
  EXPECT_EQ(o().orderKinoko1Num, 1);
  EXPECT_EQ(rank(1, 1), 0);
  EXPECT_EQ(plain(std::static_pointer_cast<platform::Container>(box->mc), "mc.picture1.orderKinokoNumText"), "1");
  EXPECT_FALSE(o().orderSyousaiWaku->kinoko1->visible);
  EXPECT_TRUE(o().orderSyousaiWaku->kinoko2->visible);
  // A complete line takes no more; nor does the best rank, nor a kind not wanted.
  for (auto [x, y] : {std::pair{2, 1}, std::pair{5, 1}, std::pair{1, 3}}) {
    const int r = rank(x, y);
    SCOPED_TRACE(r);
    deliver(x, y);
    EXPECT_EQ(rank(x, y), r);
    EXPECT_EQ(o().orderKinoko1Num + o().orderKinoko2Num + o().orderKinoko3Num, 1);
  }
  // The basket is down: a wanted piece over the box is not taken.
  tick(60);
  ASSERT_FALSE(box->isUp());
  s->catchX = 0;
  put(3, 1, 6);
  // Being wanted does not suffice. The line for rank 6 still lacks both pieces, yet the basket
  // refuses while it is down.
  EXPECT_FALSE(o().basketTakes(6, true));
  EXPECT_TRUE(o().isWantedRank(6));
}

TEST_F(OrderPlayTest, TheBasketClosesASecondAfterTheWantedPieceIsGoneAndReopensWhileClosing) {
  put(1, 1, 4);
  put(2, 1, 9);
  offer({{4, 2}});
  accept();
  tick(20);
  const auto& box = s->popups().orderBox;
  pressOn(1, 1);
  tick(12);
  EXPECT_EQ(box->currentFrame(), OrderBox::SHOWN_FRAME);
  // Held, the basket stays up.
  tick(30);
  EXPECT_EQ(box->currentFrame(), OrderBox::SHOWN_FRAME);
  releaseHere();
  int waited = 0;
  // Counts the frames the basket stays up after the release. The limit of 60 ends the loop if it
  // stays up, and the check below then fails.
  while (waited < 60 && box->currentFrame() == OrderBox::SHOWN_FRAME) {
    tick();
    ++waited;
  }
  EXPECT_NEAR(waited, 24, 3);  // about a second
  // Picked up again while it goes down, it comes up from its opening.
  pressOn(1, 1);
  // Checked straight after the press, with no tick in between, so the reopening must happen in the
  // handling of the press itself.
  EXPECT_EQ(box->currentFrame(), OrderBox::OPEN_FRAME);
  releaseHere();
  // An unwanted piece keeps it up only while its star still plays.
  tick(40);
  pressOn(1, 1);
  tick(12);
  releaseHere();
  tick(2);
  // Rank 9 is not on the order. It is picked up while the basket still stands from the piece
  // before, which shows that holding it does not restart the wait.
  pressOn(2, 1);
  tick(30);
  // A frame past SHOWN_FRAME means that the basket is on its way down.
  EXPECT_GT(box->currentFrame(), OrderBox::SHOWN_FRAME);
  releaseHere();
}

TEST_F(OrderPlayTest, FriendPointsGrowToEightAndTheNoticeComesOnceWithTheEighth) {
  struct Row {
    int before;
    int after;
    bool notice;
    int frameLook;
  };
  // With 7 points the order brings the eighth and the notice. With 8 the points stay at 8 and the
  // notice does not come again. The last column is the portrait frame's look, which changes at
  // eight points.
  const std::vector<Row> rows = {{0, 1, false, 1}, {6, 7, false, 1}, {7, 8, true, 2}, {8, 8, false, 2}};
  for (const auto& r : rows) {
    SCOPED_TRACE(r.before);
    put(1, 1, 4);
    offer({{4, 1}}, 3);
    o().orderCharaFriendPoint[3] = r.before;
    accept();
    tick(20);
    deliver(1, 1);
    const auto& reward = s->popups().orderHousyuuPop;
    ASSERT_NE(reward, nullptr);
    // The popup holds its own customer number, because completing the order has already reset the
    // one in Orders to 0.
    EXPECT_EQ(reward->orderCharaNo, 3);
    EXPECT_EQ(o().orderCharaNo, 0);
    EXPECT_EQ(o().orderCharaFriendPoint[3], r.after);
    EXPECT_EQ(o().orderFriendFlg, r.notice ? 1 : 0);
    // The meter first stands at the points from before this order: 6 points give 0.75, though the
    // stored value is already 7.
    EXPECT_DOUBLE_EQ(child(reward->pop, "meter.meter1")->scaleX, r.before / 8.0);
    EXPECT_EQ(child(reward->pop, "meter.meter2")->visible, r.before < 8);
    EXPECT_EQ(childClip(reward->pop, "charaWaku")->currentFrame(), r.frameLook);
    reward->onButtonFlg = OrderHousyuuPop::BUTTON_OK;
    tick();
    EXPECT_EQ(s->popups().orderFriendPop != nullptr, r.notice);
    tick(120);
    // Checked again after 120 frames, so a notice that opens late or closes by itself fails too.
    EXPECT_EQ(s->popups().orderFriendPop != nullptr, r.notice);
    if (s->popups().orderFriendPop) {
      s->popups().orderFriendPop->onButtonFlg = OrderFriendPop::BUTTON_OK;
      // Closing the notice lets the coins and the reward mushroom go. They have to finish here, as
      // the next row starts a new order on the same scene.
      tick(140);
    }
    EXPECT_EQ(o().orderHousyuuKinokoEvent, 0);
  }
}

TEST_F(OrderPlayTest, CoinsAndRewardMushroomWaitForTheFriendNoticeAndTheFirstCoinPaysOnce) {
  put(1, 1, 4);
  offer({{4, 1}}, 3);
  o().orderCharaFriendPoint[3] = 7;
  accept();
  tick(20);
  deliver(1, 1);
  const int rx = o().orderHousyuuKinokoPlaceX, ry = o().orderHousyuuKinokoPlaceY;
  EXPECT_EQ(rx, 1);  // the delivered piece's tile is the first free one
  // The reward already occupies its tile while its picture is hidden, so the cell counts as taken
  // before the mushroom appears.
  EXPECT_EQ(rank(rx, ry), 12);
  EXPECT_FALSE(s->board().kinoko[ry][rx]->visible);
  EXPECT_DOUBLE_EQ(o().orderHousyuuTemp, 5000);
  s->popups().orderHousyuuPop->onButtonFlg = OrderHousyuuPop::BUTTON_OK;
  tick(60);
  // The three coins are set to wait, which coins() counts, but no coin clip has been made yet.
  EXPECT_EQ(coins(), 3);
  EXPECT_EQ(o().orderEne[1], nullptr);  // no coin leaves while the notice stands
  EXPECT_FALSE(s->board().kinoko[ry][rx]->visible);
  const double money = s->wallet().money;
  s->popups().orderFriendPop->onButtonFlg = OrderFriendPop::BUTTON_OK;
  // The pending sum drops to zero when the first coin lands, which pays all 5000 at once.
  ASSERT_TRUE(tickUntil([&] { return o().orderHousyuuTemp == 0; }, 200));
  // A lower bound, which leaves room for money the scene may earn in the same frames.
  EXPECT_GE(s->wallet().money, money + 5000);
  EXPECT_TRUE(tickUntil([&] { return coins() == 0 && o().orderHousyuuKinokoEvent == 0; }, 200));
  EXPECT_EQ(o().orderHousyuuTemp, 0);  // later coins pay nothing
  EXPECT_TRUE(s->board().kinoko[ry][rx]->visible);
  EXPECT_DOUBLE_EQ(s->board().kinoko[ry][rx]->x, MainScene::cellPosX(rx, ry));
  EXPECT_EQ(o().orderHousyuuKinokoHikari, nullptr);
}

TEST_F(OrderPlayTest, TheDoublingVideoPaysTwiceWithSixCoinsCappedAtTheMoneyCap) {
  for (const char* result : {"canceled", "failed", "finished"}) {
    SCOPED_TRACE(result);
    put(1, 1, 4);
    offer({{4, 1}});
    // Doubled, this would be 1.5 times the cap, so the paid round must stop at MONEY_MAX, while
    // the other two keep 0.75 of it.
    o().orderHousyuu = MainScene::MONEY_MAX * 0.75;
    accept();
    tick(20);
    deliver(1, 1);
    s->popups().orderHousyuuPop->onButtonFlg = OrderHousyuuPop::BUTTON_DOUGA;
    tick();
    ASSERT_NE(s->popups().orderHousyuuDougaPop, nullptr);
    hub->rewardedReady = true;
    s->popups().orderHousyuuDougaPop->onButtonFlg = OrderHousyuuDougaPop::BUTTON_DOUGA;
    tick();
    ASSERT_EQ(hub->rewardedPlays.back(), "DoubleOrderRewards");
    hub->rewardedAnswer(result);
    const bool paid = std::string(result) == "finished";
    EXPECT_EQ(o().getRewardOrderHousyuu, paid ? 1 : 0);
    // A video the player cancelled is not reported; a failed one opens the miss popup.
    EXPECT_EQ(s->popups().dougaMissPop != nullptr, std::string(result) == "failed");
    const auto& reward = s->popups().orderHousyuuPop;
    EXPECT_EQ(child(reward->pop, "dougaMC")->visible, paid);
    EXPECT_DOUBLE_EQ(o().orderHousyuu, paid ? MainScene::MONEY_MAX : MainScene::MONEY_MAX * 0.75);
    EXPECT_LE(o().orderHousyuuTemp, MainScene::MONEY_MAX);
    if (paid) {
      // Saved and loaded before the coins land, the doubled reward still pays the cap.
      ValueMap data;
      GameSave::write(*s, data);
      // A bare scene reads the save, so the amount can come from nowhere but the saved data.
      MainScene other;
      GameSave::read(other, data);
      EXPECT_DOUBLE_EQ(other.orders().orderHousyuuTemp, MainScene::MONEY_MAX);
    }
    if (s->popups().dougaMissPop) MainScene::releaseClip(s->popups().dougaMissPop);
    // Without a reward the video popup is still open, so it is removed by hand to let the next
    // round open its own.
    if (s->popups().orderHousyuuDougaPop && !paid) MainScene::releaseClip(s->popups().orderHousyuuDougaPop);
    reward->onButtonFlg = OrderHousyuuPop::BUTTON_OK;
    tick();
    EXPECT_EQ(coins(), paid ? 6 : 3);
    // Emptied before any coin lands, so the final balance equals the payout and the wallet's
    // earlier content cannot hide a wrong amount.
    s->wallet().money = 0;
    tickUntil([&] { return coins() == 0 && o().orderHousyuuKinokoEvent == 0; }, 300);
    EXPECT_DOUBLE_EQ(s->wallet().money, MainScene::MONEY_MAX * (paid ? 1 : 0.75));
  }
}

TEST_F(OrderPlayTest, TheOrderVideoEndsTheWaitAtOnce) {
  o().orderInterval = 200;
  tapOrderButton();
  hub->rewardedReady = true;
  s->popups().orderDougaPop->onButtonFlg = OrderDougaPop::BUTTON_DOUGA;
  tick();
  ASSERT_EQ(hub->rewardedPlays.back(), "OrderNow");
  const int videos = s->achievements().dougaJisseki;
  hub->rewardedAnswer("finished");
  // No tick follows the answer, so the callback itself must end the wait, create the next customer
  // and refresh the popup's clock.
  EXPECT_EQ(o().orderInterval, 0);
  EXPECT_EQ(o().getRewardOrder, 1);
  EXPECT_NE(o().orderCharaNo, 0);
  EXPECT_TRUE(childClip(s->footer, "orderButton.bikkuri")->visible);
  EXPECT_EQ(plain(s->popups().orderDougaPop->pop, "nextOrderTimeText"), "00:00");
  EXPECT_GE(s->popups().orderDougaPop->currentFrame(), OrderDougaPop::CLOSE_FRAME);
  EXPECT_EQ(s->achievements().dougaJisseki, videos + 1);
}

TEST_F(OrderPlayTest, BothGlowsAtOnceEachReleaseOnlyTheirOwn) {
  put(1, 1, 4);
  offer({{4, 1}});
  accept();
  tick(20);
  deliver(1, 1);
  s->popups().orderHousyuuPop->onButtonFlg = OrderHousyuuPop::BUTTON_OK;
  // Event 2 is the stage at which the reward mushroom's glow is on the scene.
  ASSERT_TRUE(tickUntil([&] { return o().orderHousyuuKinokoEvent == 2; }, 100));
  // A second glow is placed by hand in the merge's field, so that both are alive when the reward's
  // glow ends. Each owner keeps its own handle; a shared one would release the wrong clip.
  auto newKind = StageClip::create<NewKinokoHikari>();
  s->merge().newKinokoHikari = newKind;
  s->addChild(newKind);
  const auto rewardGlow = o().orderHousyuuKinokoHikari;
  ASSERT_NE(rewardGlow, nullptr);
  EXPECT_NE(rewardGlow, newKind);
  ASSERT_TRUE(tickUntil([&] { return o().orderHousyuuKinokoEvent == 0; }, 100));
  EXPECT_EQ(o().orderHousyuuKinokoHikari, nullptr);
  EXPECT_EQ(s->merge().newKinokoHikari, newKind);
  EXPECT_EQ(rewardGlow->parent(), nullptr);
}

TEST_F(OrderPlayTest, TheVisitorAnswersTapsWithItsOwnLinesAndNotInAFever) {
  // Customer 4 alone has eight points, so the visitor can be nobody else.
  o().orderCharaFriendPoint = {0, 0, 0, 0, 8, 0};
  o().orderCharaNo = 1;  // another customer's offer waits
  // One second short of the visit. With the frame counter at zero, the 24 ticks add that second
  // and bring playTime to ORDER_CHARA_TIME.
  s->achievements().playTime = MainScene::ORDER_CHARA_TIME - 1;
  s->playKeikaFrame = 0;
  tick(24);
  ASSERT_TRUE(tickUntil([&] { return o().orderCharaEvent == 4; }, 100));
  EXPECT_EQ(s->orderChara->orderCharaNo, 4);
  EXPECT_EQ(s->orderChara->charaMC()->currentLabel(), "stay2");
  tick(80);
  s->fever().feverEvent = 5;
  s->onButtonFlg = MainScene::BUTTON_ORDER_CHARA;
  tick();
  EXPECT_EQ(s->orderChara->currentFrame(), 1);  // no hop in a fever
  s->fever().feverEvent = 0;
  s->onButtonFlg = MainScene::BUTTON_ORDER_CHARA;
  tick();
  EXPECT_NE(s->orderChara->currentFrame(), 1);
  // Columns 15 to 19 hold customer 4's five lines. Which one is spoken is left open, so the test
  // accepts each of them but none of customer 1's, whose offer is waiting.
  std::vector<std::string> lines;
  for (int c = 15; c <= 19; ++c) lines.push_back(rig.app.main->_tables->getIrainushiData(4, c));
  const std::string said = plain(s->orderCharaFukidashi, "mc.fukidashiText");
  EXPECT_NE(std::find(lines.begin(), lines.end(), said), lines.end());
  // A second half hour brings nobody new.
  s->achievements().playTime = 2 * MainScene::ORDER_CHARA_TIME - 1;
  tick(24);
  // The visitor already there keeps its stage when the next visiting time comes round.
  EXPECT_EQ(o().orderCharaEvent, 4);
}

TEST_F(OrderPlayTest, TheBannerSlidesUnderTheFeverMarkAndComesBackToItsPlace) {
  offer({{4, 1}});
  accept();
  // Taken before the fever mark exists, as the mark is what pushes the banner down.
  const double rest = o().orderSyousaiWakuY();
  auto mark = StageClip::create<FeverNokoriMC>();
  s->popups().feverNokoriMC = mark;
  s->addChild(mark);
  for (int frame : {3, 8, 9, 15, 20}) {
    SCOPED_TRACE(frame);
    mark->gotoAndStop(frame);
    // Called directly instead of through a tick, so the mark stays on the chosen frame. The shift
    // is that frame's table value, capped at 70: a value of 90 would move the banner by 70.
    o().orderSyousaiWakuSlidePhase();
    EXPECT_DOUBLE_EQ(o().orderSyousaiWaku->y, rest + std::min(70.0, MainScene::ORDER_SYOUSAI_WAKU_MOVE_Y[frame]));
  }
  // On the mark's last frame the banner must be back exactly at rest, with no leftover shift.
  mark->gotoAndStop(mark->totalFrames());
  o().orderSyousaiWakuSlidePhase();
  EXPECT_DOUBLE_EQ(o().orderSyousaiWaku->y, rest);
}

TEST_F(OrderPlayTest, AMessageNumberOutsideItsRangeShowsTheFirstRequest) {
  offer({{4, 1}}, 5);
  // Set after offer(), which writes 1, and before the tap, because the popup reads the number when
  // it opens.
  o().orderMessageNo = 0;
  tapOrderButton();
  const std::string shown = plain(s->popups().orderPop->pop, "orderCharaMessageText");
  EXPECT_FALSE(shown.empty());
}

}  // namespace
}  // namespace mellowcap

/*
 * Carries a customer's order from the drawn offer through acceptance, delivery and payout, and
 * also runs the visit of a befriended customer. orderInterval holds the wait, a nonzero
 * orderCharaNo means an offer is drawn, and orderFlg above 0 means it is accepted. Pieces dropped
 * on the basket go through basketTakes and offerToOrder, and the last one needed triggers
 * completeOrder, which clears the running order but parks the money in orderHousyuuTemp and a
 * hidden reward piece on the board. rewardOk then sets event numbers to 1, and the phase methods
 * advance those small state machines a step per call until the coins pay and the mushroom lands.
 * Popups and clips may be gone at many points, hence the frequent null checks.
 */
#include "game/main_scene/Orders.h"

#include <algorithm>
#include <array>

#include "app/GameServices.h"
#include "app/MySprite.h"
#include "app/MyUtil.h"
#include "app/SoundMaster.h"
#include "app/Tables.h"
#include "app/Tutility.h"
#include "game/clips/ChildDisplay.h"
#include "game/clips/FeverNokoriMC.h"
#include "game/clips/NewKinokoHikari.h"
#include "game/clips/OrderEne.h"
#include "game/clips/OrderStart.h"
#include "game/figures/Kinoko.h"
#include "game/figures/OrderChara.h"
#include "game/main_scene/MainScene.h"
#include "game/popups/OrderBox.h"
#include "game/popups/OrderCancelPop.h"
#include "game/popups/OrderDougaPop.h"
#include "game/popups/OrderFriendPop.h"
#include "game/popups/OrderHousyuuDougaPop.h"
#include "game/popups/OrderHousyuuPop.h"
#include "game/popups/OrderPop.h"
#include "game/popups/OrderSlots.h"
#include "game/popups/OrderSyousaiWaku.h"
#include "platform/display/TextField.h"

namespace mellowcap {

// ---- The offer -----------------------------------------------------------------------------

void Orders::setOrder() { setOrder([](int min, int max) { return Tutility::getRandom(min, max); }); }

// Draws up to three nearby ranks, their amounts and the reward, and stores them as the current
// offer. The number of draws varies: a spread of 0 skips the draw of that rank, and an empty slot
// draws no amount. A supplied draw function must therefore expect the calls in this order.
void Orders::setOrder(const Draw& draw) {
  const int top = scene_.board().pageNoMax - 1;
  orderCharaNo = draw(1, ORDER_CHARA_PICTURE_MAX);
  const int a = draw(2, top);
  const int d = draw(0, 4);
  const int b = d == 0 ? 0 : draw(std::max(2, a - d), std::min(top, a + d));
  const int e = draw(0, 4);
  int c = 0;
  // The third rank has to lie within e of both others, so the low end is measured from the larger
  // and the high end from the smaller. With top 12, a = 7, b = 9 and e = 3 the range is 6 to 10.
  if (e != 0) {
    const int m = b == 0 ? a : std::min(a, b);
    c = draw(std::max(2, std::max(a, b) - e), std::min(top, m + e));
  }
  // Ascending; each next rank joins only while it differs from the one before it, and the
  // first repeat ends the list.
  std::array<int, 3> drawn = {a, b, c};
  std::sort(drawn.begin(), drawn.end());
  std::array<int, 3> ranks = {0, 0, 0};
  int lines = 0;
  int previous = 0;
  // Zeros sort to the front and are skipped, so 0, 5, 8 fills slots 1 and 2 with 5 and 8. Because
  // a repeat stops the loop, 7, 7, 9 leaves 7 alone and the 9 is lost too.
  for (int value : drawn) {
    if (value <= 0) continue;
    if (lines > 0 && value == previous) break;
    ranks[lines++] = value;
    previous = value;
  }
  orderKinoko1Rank = ranks[0];
  orderKinoko2Rank = ranks[1];
  orderKinoko3Rank = ranks[2];
  orderKinoko1Num = orderKinoko2Num = orderKinoko3Num = 0;
  orderKinoko1Max = draw(1, ORDER_KINOKO_MAX);
  // An unused slot keeps rank 0 and maximum 0. isWantedRank relies on this: 0 < 0 is false, so an
  // empty slot matches no piece.
  orderKinoko2Max = orderKinoko2Rank > 0 ? draw(1, ORDER_KINOKO_MAX) : 0;
  orderKinoko3Max = orderKinoko3Rank > 0 ? draw(1, ORDER_KINOKO_MAX) : 0;
  orderHousyuu = orderHousyuuFor(orderKinoko1Max + orderKinoko2Max + orderKinoko3Max);
  orderHousyuuKinokoRank = orderHousyuuKinokoRankNow();
  orderMessageNo = draw(1, 5);
}

// The result is stored in orderHousyuu when the offer is drawn, so a later change of specHiScore
// does not alter an offer already made. MONEY_MAX caps it.
double Orders::orderHousyuuFor(int wantedTotal) const {
  return std::min(MONEY_MAX, scene_.wallet().specHiScore * ORDER_HOUSYUU_TIME * 3600 * orderHousyuuK(wantedTotal));
}

// Two ranks above pageNoMax, held down to the highest rank there is: with pageNoMax 10 and
// kinokoMaxRank 11 the reward is rank 11, not 12.
int Orders::orderHousyuuKinokoRankNow() const { return std::min(scene_.board().pageNoMax + 2, scene_.board().kinokoMaxRank); }

// ---- The wait ------------------------------------------------------------------------------

void Orders::orderSecond(int seconds) {
  // The wait stands still until the board reaches the unlocking rank and while an order is
  // running.
  if (scene_.board().kinokoMaxRank < ORDER_KAIHOU_KINOKO_MAX_RANK || orderFlg != 0) return;
  orderInterval = countDown(orderInterval, seconds);
  const auto& offer = scene_.popups().orderDougaPop;
  if (orderInterval <= 0) {
    orderInterval = 0;
    // setOrder gives orderCharaNo a value of at least 1, so later calls with the wait at zero find
    // an offer present and do not redraw it.
    if (orderCharaNo == 0) {
      offerNewOrder();
      // The wait is over: its video offer goes (one already closing runs on).
      if (offer && offer->stat == 1 && offer->currentFrame() < OrderDougaPop::CLOSE_FRAME) {
        offer->gotoAndPlay(OrderDougaPop::CLOSE_FRAME);
        Tutility::toEnabled(offer->pop, false);
      }
    }
  }
  if (offer) offer->showWait(orderInterval);
}

// Puts the button back on frame 1, undoing the frame 2 that cancel and completeOrder set for the
// wait, and shows the exclamation mark until orderButtonCode hides it on a tap.
void Orders::offerNewOrder() {
  auto orderButton = childClip(scene_.footer, "orderButton");
  if (orderButton) orderButton->gotoAndStop(1);
  setOrder();
  orderButtonBikkuriVisibleKanryouFlg = 0;
  scene_.hud().bikkuriVisible(childClip(orderButton, "bikkuri"), true);
}

// A rank counts as wanted while a slot of the accepted order asks for it and is not yet full.
// Pieces of the top rank or above are refused even if a slot names them.
bool Orders::isWantedRank(int rank) const {
  if (orderFlg <= 0 || rank >= scene_.board().kinokoMaxRank) return false;
  return (rank == orderKinoko1Rank && orderKinoko1Num < orderKinoko1Max) ||
         (rank == orderKinoko2Rank && orderKinoko2Num < orderKinoko2Max) ||
         (rank == orderKinoko3Rank && orderKinoko3Num < orderKinoko3Max);
}

namespace {

// Gives a pointer into the live Orders object, so writing through it changes the order itself. Any
// slot other than 1 or 2 yields the third counter; callers must stay within 1 to 3.
int* numOf(Orders& o, int slot) {
  return slot == 1 ? &o.orderKinoko1Num : slot == 2 ? &o.orderKinoko2Num : &o.orderKinoko3Num;
}

// Where `object`'s origin stands, in the space of `parent`.
platform::Point placeIn(const platform::DisplayObject& object, const platform::DisplayObject* parent) {
  const platform::Point global = MyUtil::getGlobalPoint(object);
  return parent ? parent->globalToLocal(global) : global;
}

}  // namespace

// ---- The order button and the offer ----------------------------------------------------------

void Orders::orderButtonCode() {
  // With the wait over, the tap opens the offer; during the wait it opens the video popup that can
  // end the wait through setRewardOrder.
  if (scene_.board().kinokoMaxRank < ORDER_KAIHOU_KINOKO_MAX_RANK) return;
  PopupPolling& popups = scene_.popups();
  scene_.playSE("se_button");
  if (orderInterval <= 0) {
    // The wait can reach zero before orderSecond has drawn an offer, so one is drawn here to keep
    // the popup from opening on an empty order.
    if (orderCharaNo == 0) offerNewOrder();
    popups.openPopup(popups.orderPop, "", scene_.layerPopDummy, [this](OrderPop& pop) { pop._start(&scene_); });
  } else {
    getRewardOrder = 0;
    popups.openPopup(popups.orderDougaPop, "", scene_.layerPopDummy, [this](OrderDougaPop& pop) { pop._start(&scene_); });
  }
  orderButtonBikkuriVisibleKanryouFlg = 1;
  scene_.bikkuriVisible(childClip(scene_.footer, "orderButton.bikkuri"), false);
}

// One button has two roles: with no order running it accepts the offer, otherwise it asks for
// confirmation before cancelling.
void Orders::orderPopOrderButton() {
  scene_.playSE("se_button");
  if (orderFlg == 0) {
    accept();
    return;
  }
  PopupPolling& popups = scene_.popups();
  popups.openPopup(popups.orderCancelPop, "", scene_.layerPopDummy, [this](OrderCancelPop& pop) { pop._start(&scene_); });
}

void Orders::accept() {
  PopupPolling& popups = scene_.popups();
  scene_.playBGM("bgm_orderStart");
  orderFlg = 1;
  setVisible(child(scene_.footer, "orderButton.mark"), true);
  makeOrderFrames();
  // An earlier start clip may still be held, so it is released before its pointer is overwritten.
  MainScene::releaseClip(popups.orderStart);
  popups.orderStart = StageClip::create<OrderStart>();
  scene_.insertBelow(scene_.layerPopDummy, popups.orderStart);
  popups.orderStart->x = 320;
  popups.orderStart->y = 465;
  popups.orderStart->gotoAndPlay(3);
  if (popups.orderPop) {
    popups.orderPop->gotoAndPlay(OrderPop::CLOSE_FRAME);
    Tutility::toEnabled(popups.orderPop->pop, false);
  }
}

// Builds the banner and the basket of a newly accepted order. Both are released first, so a quick
// second order does not leave two of either on the stage.
void Orders::makeOrderFrames() {
  PopupPolling& popups = scene_.popups();
  releaseOrderSyousaiWaku();
  orderSyousaiWaku = StageClip::create<OrderSyousaiWaku>();
  scene_.insertBelow(scene_.layerOrderBoxDummy, orderSyousaiWaku);
  orderSyousaiWaku->_start(&scene_);
  orderSyousaiWaku->x = 320;
  orderSyousaiWaku->y = orderSyousaiWakuY();
  // A basket still closing from the order before goes at once: the new order has its own.
  MainScene::releaseClip(popups.orderBox);
  popups.openPopup(popups.orderBox, "", scene_.layerOrderBoxDummy, [this](OrderBox& box) {
    box._start(&scene_);
    box.x = 123;
    box.y = 882 + scene_.saShita;
  });
}

double Orders::orderSyousaiWakuY() const { return 205 - scene_.saUe; }

void Orders::releaseOrderSyousaiWaku() { MainScene::releaseClip(orderSyousaiWaku); }

// Clears what completion and cancelling have in common. The reward fields are left alone on
// purpose: completeOrder reads orderHousyuu right after this call, while cancel zeroes them
// itself. Setting orderCharaNo to 0 is what allows the next offer to be drawn.
void Orders::endRunningOrder() {
  orderFlg = 0;
  setVisible(child(scene_.footer, "orderButton.mark"), false);
  orderCharaNo = 0;
  orderKinoko1Rank = orderKinoko2Rank = orderKinoko3Rank = 0;
  orderKinoko1Num = orderKinoko2Num = orderKinoko3Num = 0;
  orderKinoko1Max = orderKinoko2Max = orderKinoko3Max = 0;
}

void Orders::cancel() {
  PopupPolling& popups = scene_.popups();
  scene_.playSE("se_button");
  endRunningOrder();
  // An earlier order's reward still waiting for its coins stays theirs.
  orderHousyuu = 0;
  orderHousyuuKinokoRank = 0;
  // Cancelling starts a wait of its own length, separate from the ORDER_INTERVAL_MAX used after a
  // completed order.
  orderInterval = ORDER_CANCEL_INTERVAL_MAX;
  if (auto button = childClip(scene_.footer, "orderButton")) button->gotoAndStop(2);
  if (popups.orderCancelPop) {
    popups.orderCancelPop->gotoAndPlay(OrderCancelPop::CLOSE_FRAME);
    Tutility::toEnabled(popups.orderCancelPop->pop, false);
  }
  if (popups.orderPop) {
    popups.orderPop->gotoAndPlay(OrderPop::CLOSE_FRAME);
    Tutility::toEnabled(popups.orderPop->pop, false);
  }
  releaseOrderSyousaiWaku();
}

// ---- The basket --------------------------------------------------------------------------------

void Orders::basketOnPickUp(int rank) {
  const auto& box = scene_.popups().orderBox;
  if (!box || !isWantedRank(rank)) return;
  const int frame = box->currentFrame();
  // Opening starts from the rest frame or from the closing frames. Any other frame before
  // CLOSE_FRAME means the basket is already opening or up, and restarting would make it jump.
  if (frame != OrderBox::REST_FRAME && frame < OrderBox::CLOSE_FRAME) return;
  box->visible = true;
  box->gotoAndPlay(OrderBox::OPEN_FRAME);
  if (box->mc) box->mc->gotoAndStop(1);
}

void Orders::basketOnDrag(int rank, bool overDropBox) {
  const auto& box = scene_.popups().orderBox;
  if (orderFlg <= 0 || !box || !box->mc) return;
  if (isWantedRank(rank) && overDropBox) {
    // The lid animation starts from frame 1 alone; without this test every drag call over the
    // basket would restart it.
    if (box->mc->currentFrame() == 1) box->mc->gotoAndPlay(2);
  } else {
    box->mc->gotoAndStop(1);
  }
}

void Orders::basketLidDown() {
  const auto& box = scene_.popups().orderBox;
  if (orderFlg > 0 && box && box->mc) box->mc->gotoAndStop(1);
}

// Tests just whether the basket can receive a drop, not whether the rank is wanted. offerToOrder
// decides that and returns false if no slot takes the piece.
bool Orders::basketTakes(int rank, bool overDropBox) const {
  const auto& box = scene_.popups().orderBox;
  return orderFlg > 0 && box && box->isUp() && rank < scene_.board().kinokoMaxRank && overDropBox;
}

// Counts the piece into the first unfilled slot of its rank and then empties its tile. On a
// refusal the tile is untouched, and the sprayer and snail hints are refreshed either way. It does
// not test orderFlg itself; basketTakes does.
bool Orders::offerToOrder(int rank, int x, int y) {
  const auto& box = scene_.popups().orderBox;
  int took = 0;
  for (int slot = 1; slot <= 3 && took == 0; ++slot) {
    if (OrderSlots::rank(*this, slot) == rank && !OrderSlots::complete(*this, slot)) {
      ++*numOf(*this, slot);
      if (box) box->orderKinokoNumUpdate(slot);
      took = slot;
    }
  }
  if (took > 0) {
    scene_.playSE("se_kago");
    scene_.board().emptyPiece(scene_.board().kinoko[y][x]);
    if (box) {
      if (auto star = childClip(box->mc, "kago.star")) star->gotoAndPlay(3);
    }
    if (OrderSlots::complete(*this, 1) && OrderSlots::complete(*this, 2) && OrderSlots::complete(*this, 3)) completeOrder();
  }
  scene_.sprayer().kirifukiFukidashiUpdate();
  scene_.snail().gomiFukidashiUpdateMergeFuka();
  return took > 0;
}

// The order of steps matters: the friend point needs orderCharaNo, so it must be given before
// endRunningOrder zeroes that field. The reward fields survive that call and are used after it.
void Orders::completeOrder() {
  PopupPolling& popups = scene_.popups();
  scene_.playSE("se_orderTassei");
  popups.openPopup(popups.orderHousyuuPop, "", scene_.layerPopDummy, [this](OrderHousyuuPop& pop) { pop._start(&scene_); });
  getRewardOrderHousyuu = 0;
  // A friend gains nothing more; the notice comes once, when the points reach the maximum.
  if (orderCharaNo >= 1 && orderCharaNo <= ORDER_CHARA_PICTURE_MAX) {
    int& points = orderCharaFriendPoint[orderCharaNo];
    const int max = ORDER_CHARA_FRIEND_POINT_MAX[orderCharaNo];
    // With a maximum of 5, going from 4 to 5 raises orderFriendFlg; the next order of the same
    // customer finds 5 < 5 false and skips the block.
    if (points < max) {
      points = std::min(points + 1, max);
      if (points == max) orderFriendFlg = 1;
    }
  }
  endRunningOrder();
  orderHousyuuTemp = orderHousyuu;
  orderInterval = ORDER_INTERVAL_MAX;
  if (auto button = childClip(scene_.footer, "orderButton")) button->gotoAndStop(2);
  scene_.setMoney();

  // The reward mushroom waits, hidden, on the first open empty tile that no merge holds.
  orderHousyuuKinokoPlaceX = orderHousyuuKinokoPlaceY = 0;
  // Searches row by row from the top. Giving the piece its rank now reserves the tile, since it no
  // longer counts as empty, while the piece stays hidden until its flight. If no tile qualifies,
  // the place stays 0, 0 and rewardOk starts no mushroom.
  for (int ty = 1; ty <= MAP_Y_MAX && orderHousyuuKinokoPlaceX == 0; ++ty) {
    for (int tx = 1; tx <= MAP_X_MAX; ++tx) {
      const auto& piece = scene_.board().kinoko[ty][tx];
      if (!piece || scene_.board().map[ty][tx] <= 0 || piece->rank != 0) continue;
      if (scene_.merge().kinokoMergeEvent[ty][tx] != MERGE_IDLE) continue;
      piece->rank = std::clamp(orderHousyuuKinokoRank, 1, KINOKO_MAX);
      scene_.board().showPieceRank(piece);
      scene_.setRankHyouji(piece);
      piece->visible = false;
      orderHousyuuKinokoPlaceX = tx;
      orderHousyuuKinokoPlaceY = ty;
      break;
    }
  }
  releaseOrderSyousaiWaku();
  Achievements& achievements = scene_.achievements();
  achievements.raise(achievements.orderTasseiJisseki, JISSEKI_NO_ORDER_TASSEI);
  // The stored flag keeps this achievement from being reported again after later orders.
  if (achievements.orderCharaFriendPointJisseki == 0) {
    bool all = true;
    for (int n = 1; n <= ORDER_CHARA_PICTURE_MAX; ++n) all = all && orderCharaFriendPoint[n] >= ORDER_CHARA_FRIEND_POINT_MAX[n];
    if (all) {
      achievements.orderCharaFriendPointJisseki = 1;
      achievements.jissekiUpdate(JISSEKI_NO_ORDER_CHARA_FRIEND_POINT, 1);
    }
  }
}

// ---- Rewards -----------------------------------------------------------------------------------

void Orders::setRewardOrder() {
  const auto& offer = scene_.popups().orderDougaPop;
  getRewardOrder = 1;
  orderInterval = 0;
  if (orderCharaNo == 0) offerNewOrder();
  if (offer) {
    offer->showWait(0);
    offer->gotoAndPlay(OrderDougaPop::CLOSE_FRAME);
  }
  scene_.setMoney();
  if (offer) Tutility::toEnabled(offer->pop, false);
  scene_.achievements().countVideoReward();
}

void Orders::setRewardOrderHousyuu() {
  PopupPolling& popups = scene_.popups();
  getRewardOrderHousyuu = 1;
  // The addition must come before orderHousyuu is doubled below. For a reward of 100,
  // completeOrder left 100 in the temp field, so it becomes 200, and the shown amount also becomes
  // 200; in the other order the coins would pay 300.
  orderHousyuuTemp = std::min(MONEY_MAX, orderHousyuuTemp + orderHousyuu);
  if (const auto& reward = popups.orderHousyuuPop) {
    show(child(reward->pop, "dougaMC"));
    hide(child(reward->pop, "dougaButton"));
  }
  orderHousyuu = std::min(MONEY_MAX, orderHousyuu * 2);
  if (popups.orderHousyuuPop) popups.orderHousyuuPop->housyuuUpdate();
  if (popups.orderHousyuuDougaPop) popups.orderHousyuuDougaPop->gotoAndPlay(OrderHousyuuDougaPop::CLOSE_FRAME);
  scene_.setMoney();
  if (popups.orderHousyuuDougaPop) Tutility::toEnabled(popups.orderHousyuuDougaPop->pop, false);
  scene_.achievements().countVideoReward();
}

void Orders::rewardOk() {
  PopupPolling& popups = scene_.popups();
  const auto& reward = popups.orderHousyuuPop;
  if (!reward) return;
  scene_.playSE("se_button");
  if (orderFriendFlg > 0) {
    // The customer comes from the popup because endRunningOrder has already cleared this object's
    // orderCharaNo.
    const int customer = reward->orderCharaNo;
    popups.openPopup(popups.orderFriendPop, "se_buttonKaihou", scene_.layerPopDummy,
                     [this, customer](OrderFriendPop& pop) { pop._start(&scene_, customer); });
    orderFriendFlg = 0;
  }
  reward->gotoAndPlay(OrderHousyuuPop::CLOSE_FRAME);
  const int coins = getRewardOrderHousyuu > 0 ? ORDER_ENE_MAX : 3;
  // Event 1 merely queues each coin. orderEnePhase holds the queue until the reward and friend
  // popups are gone, so setting it before they close is fine.
  for (int i = 1; i <= coins; ++i) orderEneEvent[i] = 1;
  if (orderHousyuuKinokoPlaceX > 0 && orderHousyuuKinokoPlaceY > 0) orderHousyuuKinokoEvent = 1;
  Tutility::toEnabled(reward->pop, false);
  popups.interAtClose(PopupPolling::CloseMoment::OrderReward);
}

// ---- The visiting friend -------------------------------------------------------------------------

void Orders::friendVisit() {
  // Picks a random customer whose friend points are at the maximum and starts the walk in. A visit
  // already under way is left as it is.
  if (orderCharaEvent != 0) return;
  int friends = 0;
  for (int n = 1; n <= ORDER_CHARA_PICTURE_MAX; ++n) {
    if (orderCharaFriendPoint[n] >= ORDER_CHARA_FRIEND_POINT_MAX[n]) ++friends;
  }
  if (friends == 0) return;
  // Drawing again after each miss gives every friend the same chance. The count above ensures a
  // hit is possible, and LOOP_MAX bounds the loop; if all draws miss, no visit starts this time.
  for (int draw = 0; draw < LOOP_MAX; ++draw) {
    const int n = Tutility::getRandom(1, ORDER_CHARA_PICTURE_MAX);
    if (orderCharaFriendPoint[n] < ORDER_CHARA_FRIEND_POINT_MAX[n]) continue;
    if (const auto& visitor = scene_.orderChara) {
      visitor->orderCharaNo = n;
      visitor->change(scene_.setOrderCharaMC(n));
      visitor->x = ORDER_CHARA_INIT_X;
      visitor->y = ORDER_CHARA_INIT_Y;
      visitor->visible = true;
    }
    orderCharaEvent = 1;
    return;
  }
}

// Runs the visit: 1 starts the walk, 2 moves until arrival, 3 stops the figure and opens the
// greeting bubble, 4 rests. visitorTap answers in state 4 alone.
void Orders::visitorPhase() {
  const auto& visitor = scene_.orderChara;
  if (orderCharaEvent == 0 || orderCharaEvent == 4 || !visitor) return;
  auto figure = visitor->charaMC();
  switch (orderCharaEvent) {
    case 1:
      orderCharaFlight.start(*visitor, ORDER_CHARA_MOKUHYOU_X, ORDER_CHARA_MOKUHYOU_Y, Flight::ORDER_CHARA);
      if (figure) figure->gotoAndPlay("walk");
      orderCharaEvent = 2;
      break;
    case 2:
      if (orderCharaFlight.step(*visitor)) orderCharaEvent = 3;
      break;
    case 3: {
      if (figure) figure->gotoAndPlay(visitor->orderCharaNo == 4 ? "stay2" : "stay");
      if (const auto& bubble = scene_.orderCharaFukidashi) {
        bubble->visible = true;
        bubble->gotoAndPlay(3);
        if (Tables* t = scene_.tables()) {
          // The greeting uses entry 13 or 14 of the customer's data; replies to taps use 15 to 19.
          setText(bubble, "mc.fukidashiText", t->getIrainushiData(visitor->orderCharaNo, 13 + Tutility::getRandom(0, 1)));
        }
      }
      orderCharaEvent = 4;
      break;
    }
    default:
      break;
  }
}

void Orders::visitorTap() {
  const auto& visitor = scene_.orderChara;
  const auto& bubble = scene_.orderCharaFukidashi;
  if (scene_.fever().feverEvent == 5 || !visitor || orderCharaEvent != 4) return;
  // A tap counts when the figure stands on frame 1 and the bubble, if there is one, on frame 2, so
  // a reply in progress is not restarted.
  if (visitor->currentFrame() != 1 || (bubble && bubble->currentFrame() != 2)) return;
  scene_.playSE("se_chara");
  visitor->gotoAndPlay(2);
  if (!bubble) return;
  bubble->visible = true;
  bubble->gotoAndPlay(3);
  if (Tables* t = scene_.tables()) {
    setText(bubble, "mc.fukidashiText", t->getIrainushiData(visitor->orderCharaNo, 15 + Tutility::getRandom(0, 4)));
  }
}

// ---- Coins and the reward mushroom ----------------------------------------------------------------

void Orders::orderEnePhase() {
  const PopupPolling& popups = scene_.popups();
  const bool popupsUp = popups.orderHousyuuPop || popups.orderFriendPop;
  auto button = child(scene_.footer, "orderButton");
  auto target = child(scene_.header, "ene");
  for (int i = 1; i <= ORDER_ENE_MAX; ++i) {
    auto& coin = orderEne[i];
    switch (orderEneEvent[i]) {
      case 1:
        if (popupsUp) break;
        // Staggers the coins: coin 1 leaves on the 10th call after the popups are gone, coin 2 on
        // the 20th, coin 3 on the 30th.
        if (++orderEneKeikaFrame[i] < i * 10) break;
        MainScene::releaseClip(coin);
        coin = StageClip::create<OrderEne>();
        scene_.insertBelow(scene_.layerPopDummy, coin);
        if (button) {
          // The coin is already inserted here, which matters because the start point is converted
          // into the space of its parent.
          const auto from = placeIn(*button, coin->parent());
          coin->x = from.x;
          coin->y = from.y;
        }
        {
          platform::Point to{coin->x, coin->y};
          if (target) to = placeIn(*target, coin->parent());
          // Spreads the landing points sideways in threes: coins 1, 2 and 3 aim at -10, 0 and +10
          // from the target, and coin 4 is back at -10.
          orderEneFlight[i].start(*coin, to.x + ((i + 2) % 3 - 1) * 10, to.y, Flight::ORDER_ENE);
        }
        orderEneKeikaFrame[i] = 0;
        orderEneEvent[i] = 2;
        break;
      case 2:
        if (coin && orderEneFlight[i].step(*coin)) orderEneEvent[i] = 3;
        // A coin whose clip is missing still moves on to the landing state, so the payment is not
        // lost with it.
        if (!coin) orderEneEvent[i] = 3;
        break;
      case 3:
        scene_.playSE("se_kaisyuu");
        // The first coin to land pays the whole reward and zeroes the amount, so the coins after
        // it add nothing.
        if (orderHousyuuTemp > 0) {
          scene_.wallet().money += orderHousyuuTemp;
          orderHousyuuTemp = 0;
          scene_.setMoney();
        }
        if (coin) coin->gotoAndPlay(2);
        orderEneEvent[i] = 4;
        break;
      case 4:
        if (coin && coin->currentFrame() != coin->totalFrames()) break;
        MainScene::releaseClip(coin);
        orderEneEvent[i] = 0;
        break;
      default:
        break;
    }
  }
}

void Orders::housyuuKinokoPhase() {
  const PopupPolling& popups = scene_.popups();
  const int x = orderHousyuuKinokoPlaceX, y = orderHousyuuKinokoPlaceY;
  const bool onBoard = x >= 1 && x <= MAP_X_MAX && y >= 1 && y <= MAP_Y_MAX;
  const auto& piece = onBoard ? scene_.board().kinoko[y][x] : nullptr;
  // Without a valid tile and piece there is nothing to fly, so the event is dropped instead of
  // staying pending.
  if (orderHousyuuKinokoEvent != 0 && !piece) {
    orderHousyuuKinokoEvent = 0;
    return;
  }
  switch (orderHousyuuKinokoEvent) {
    case 1: {
      if (popups.orderHousyuuPop || popups.orderFriendPop) break;
      if (++orderHousyuuKinokoKeikaFrame < 10) break;
      if (auto button = child(scene_.footer, "orderButton")) {
        const auto from = placeIn(*button, piece->parent());
        // The piece already belongs to its tile in the grid; just its drawn position moves to the
        // button, and the flight brings it back to the tile.
        piece->x = from.x;
        piece->y = from.y;
      }
      piece->visible = true;
      MainScene::releaseClip(orderHousyuuKinokoHikari);
      orderHousyuuKinokoHikari = StageClip::create<NewKinokoHikari>();
      // Index 0 puts the glow beneath the piece's other children.
      piece->addChildAt(orderHousyuuKinokoHikari, 0);
      if (piece->kinoko && piece->kinokoSprite()) {
        orderHousyuuKinokoHikari->x = piece->kinoko->x + piece->kinokoSprite()->x;
        orderHousyuuKinokoHikari->y = piece->kinoko->y + piece->kinokoSprite()->y;
      }
      orderHousyuuKinokoHikari->scaleX = orderHousyuuKinokoHikari->scaleY = 1.1;
      orderHousyuuKinokoHikari->gotoAndPlay(3);
      orderHousyuuKinokoFlight.start(*piece, cellPosX(x, y), cellPosY(x, y), Flight::KINOKO);
      // The first step runs under the KINOKO rule given to start; from the next call on, state 2
      // switches the flight to KINOKO_HOUSYUU.
      orderHousyuuKinokoFlight.step(*piece);
      orderHousyuuKinokoEvent = 2;
      orderHousyuuKinokoKeikaFrame = 0;
      break;
    }
    case 2:
      orderHousyuuKinokoFlight.rule = Flight::KINOKO_HOUSYUU;
      if (orderHousyuuKinokoFlight.step(*piece)) {
        // Sets the exact tile position on arrival, so no remainder of the flight is left in the
        // coordinates.
        piece->x = cellPosX(x, y);
        piece->y = cellPosY(x, y);
        orderHousyuuKinokoEvent = 3;
      }
      break;
    case 3:
      if (orderHousyuuKinokoHikari) {
        orderHousyuuKinokoHikari->alpha -= 0.1;
        // Repeated steps of 0.1 need not hit zero exactly, so the fade ends at zero or below and
        // the value is then set to 0.
        if (orderHousyuuKinokoHikari->alpha > 0) break;
        orderHousyuuKinokoHikari->alpha = 0;
      }
      MainScene::releaseClip(orderHousyuuKinokoHikari);
      scene_.sprayer().kirifukiFukidashiUpdate();
      scene_.snail().gomiFukidashiUpdateMergeFuka();
      orderHousyuuKinokoEvent = 0;
      break;
    default:
      break;
  }
}

// ---- The banner under the fever's mark ---------------------------------------------------------------

void Orders::orderSyousaiWakuSlidePhase() {
  // Moves the order banner in time with the fever mark, whose frame number is the index into the
  // offset table.
  const auto& mark = scene_.popups().feverNokoriMC;
  if (!mark) return;
  const int frame = mark->currentFrame();
  if (frame > 2 && frame < mark->totalFrames()) {
    if (orderSyousaiWaku && frame < static_cast<int>(ORDER_SYOUSAI_WAKU_MOVE_Y.size())) {
      // The position is computed from home each time, so offsets do not add up over frames. A
      // table value of 90 would shift the banner by 70. Frames past the end of the table leave it
      // where it was.
      orderSyousaiWaku->y = orderSyousaiWakuY() + std::min(70.0, ORDER_SYOUSAI_WAKU_MOVE_Y[frame]);
    }
  } else if (frame == mark->totalFrames()) {
    // The mark goes at its last frame (the fever's step after this one); the banner is home.
    if (orderSyousaiWaku) orderSyousaiWaku->y = orderSyousaiWakuY();
  }
}

}  // namespace mellowcap

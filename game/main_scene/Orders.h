#pragma once
#include <array>
#include <functional>
#include <memory>
#include <vector>

#include "game/main_scene/Flight.h"
#include "game/main_scene/MainSceneRoom.h"

namespace mellowcap {

class NewKinokoHikari;
class OrderEne;
class OrderSyousaiWaku;

// Orders: a customer's offer (made when the wait runs out), its acceptance, the deliveries into
// the basket, the cancel, the reward and the friendship it brings. The saved order state lives
// here under the save's own key names.
class Orders : public MainSceneRoom {
 public:
  using MainSceneRoom::MainSceneRoom;

  // A whole number from `min` to `max`, both included (a reversed window yields `min`).
  using Draw = std::function<int(int min, int max)>;

  // Makes a new offer: the customer, up to three wanted ranks with their counts, the reward,
  // the reward mushroom's rank and the request shown. Called only while no customer waits.
  void setOrder();
  void setOrder(const Draw& draw);
  // The reward of an order wanting `wantedTotal` pieces at the best income reached, capped.
  double orderHousyuuFor(int wantedTotal) const;
  // The reward mushroom's rank: two above the highest unlocked rank, at most the best rank.
  int orderHousyuuKinokoRankNow() const;

  // The order wait, by `seconds` (one each played second, the time away on a catch-up): from
  // the best rank 6 and while no order runs it counts down; at its end a new offer is made and
  // the order button shows it with its badge.
  void orderSecond(int seconds);
  // The order wait's end when no customer waits yet: the button's ready look, a new offer and
  // the badge.
  void offerNewOrder();
  // Whether a carried piece of `rank` would go to the running order: a short line wants it and
  // it is below the best rank.
  bool isWantedRank(int rank) const;

  // The order button (code 11): the offer when the wait is over (made first when no customer
  // waits yet), else the wait with its video; the badge hides either way.
  void orderButtonCode();
  // The offer's order button: accepts an offer, or asks for the cancel of a running order.
  void orderPopOrderButton();
  // The accept: the order runs, its banner and basket appear and the start banner plays.
  void accept();
  // The cancel's yes: the order is cleared and the next offer waits 300 s.
  void cancel();
  // The banner and the basket of a running order, the banner first.
  void makeOrderFrames();
  // The banner leaves the board.
  void releaseOrderSyousaiWaku();

  // ---- The basket during a carry ----
  // A wanted piece picked up brings the basket up (also during its closing run).
  void basketOnPickUp(int rank);
  // While a piece is carried: the basket's lid opens over the drop box for a wanted piece.
  void basketOnDrag(int rank, bool overDropBox);
  // The lid closes after any drop during an order.
  void basketLidDown();
  // Whether a released piece of `rank` goes into the basket: an order runs, the basket is up,
  // the rank is below the best rank and the copy is over the drop box.
  bool basketTakes(int rank, bool overDropBox) const;
  // The piece of tile (x, y) offered to the order: the first short line of its rank takes it
  // and the tile empties; the last one completes the order. True when a line took it.
  bool offerToOrder(int rank, int x, int y);
  // The order is complete: the reward popup, the friendship, the order cleared, the reward
  // pending, the next wait, the reward mushroom on its tile (still hidden).
  void completeOrder();

  // ---- Rewards ----
  // The order video's reward: the wait ends at once (an offer made when none waits).
  void setRewardOrder();
  // The doubling video's reward: twice the money is paid.
  void setRewardOrderHousyuu();
  // The reward popup's OK: the friend notice for a new friend, the coins, the reward mushroom.
  void rewardOk();

  // ---- The visiting friend ----
  // At a whole half hour of play, once a scene: a befriended customer walks in.
  void friendVisit();
  // A tap on the visitor (code 19).
  void visitorTap();

  // ---- Phases of the loop ----
  void visitorPhase();
  void orderEnePhase();
  void housyuuKinokoPhase();
  // The banner slides under the fever's remaining-time mark while it plays.
  void orderSyousaiWakuSlidePhase();
  // Where the banner rests.
  double orderSyousaiWakuY() const;

  // ---- Saved ----
  int orderFlg = 0;       // 1 while an accepted order runs
  int orderCharaNo = 0;   // the customer 1..5 of the offer or order, 0 none
  int orderKinoko1Rank = 0, orderKinoko2Rank = 0, orderKinoko3Rank = 0;  // wanted ranks, 0 unused
  int orderKinoko1Num = 0, orderKinoko2Num = 0, orderKinoko3Num = 0;     // delivered
  int orderKinoko1Max = 0, orderKinoko2Max = 0, orderKinoko3Max = 0;     // wanted, 1..6
  double orderHousyuu = 0;          // the money reward
  int orderHousyuuKinokoRank = 0;   // the reward mushroom's rank
  int orderInterval = 0;            // seconds of game time until the next offer
  std::vector<int> orderCharaFriendPoint = std::vector<int>(ORDER_CHARA_PICTURE_MAX + 1, 0);
  int orderMessageNo = 0;           // the request shown, 1..5
  double orderHousyuuTemp = 0;      // granted reward not yet paid by its coins
  int orderButtonBikkuriVisibleKanryouFlg = 0;  // 1 once the player has seen the offer's badge

  // ---- This scene instance ----
  int getRewardOrder = 0;         // 1 once the order video has paid for the current wait
  int getRewardOrderHousyuu = 0;  // 1 once the doubling video has paid
  int orderFriendFlg = 0;         // 1 when the completed order has just made a friend
  std::shared_ptr<OrderSyousaiWaku> orderSyousaiWaku;
  // Reward coins, slots 1..6: 1 waiting to leave, 2 flying, 3 landed, 4 twinkling.
  std::array<std::shared_ptr<OrderEne>, ORDER_ENE_MAX + 1> orderEne{};
  std::array<int, ORDER_ENE_MAX + 1> orderEneEvent{};
  std::array<int, ORDER_ENE_MAX + 1> orderEneKeikaFrame{};
  std::array<Flight, ORDER_ENE_MAX + 1> orderEneFlight{};
  // Reward mushroom: 1 waiting, 2 flying, 3 landed with its glow fading.
  int orderHousyuuKinokoEvent = 0;
  int orderHousyuuKinokoKeikaFrame = 0;
  int orderHousyuuKinokoPlaceX = 0, orderHousyuuKinokoPlaceY = 0;
  Flight orderHousyuuKinokoFlight;
  // The reward mushroom's own glow, apart from the new-kind glow, so each releases only its own.
  std::shared_ptr<NewKinokoHikari> orderHousyuuKinokoHikari;
  // Visitor: 1 set up, 2 walking, 3 arrived, 4 standing for the rest of the scene.
  int orderCharaEvent = 0;
  Flight orderCharaFlight;

 private:
  // No order runs any more: its customer and wanted kinds are cleared and the footer's mark
  // goes.
  void endRunningOrder();
};

}  // namespace mellowcap

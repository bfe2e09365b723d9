#pragma once
#include <functional>
#include <vector>

#include "game/main_scene/MainSceneRoom.h"

namespace mellowcap {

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
  int getRewardOrder = 0;  // 1 once the order video has paid for the current wait
};

}  // namespace mellowcap

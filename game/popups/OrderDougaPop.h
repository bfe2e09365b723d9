#pragma once
#include <memory>

#include "game/popups/RewardedVideoPopup.h"

namespace mellowcap {

// The wait for the next order: the time left, two mushroom characters (the second hopping) and
// the video that brings an order at once. On the standard popup timeline (rest 2, open 3 to
// 16, close from 17, end at 28).
class OrderDougaPop : public RewardedVideoPopup {
 public:
  static constexpr const char* kSymbol = "OrderDougaPop";
  static constexpr int BUTTON_IRAINUSHI = 3;

  OrderDougaPop();

  void _start(MainScene* mainScene);
  void _loop();
  // Shows the wait left as "MM:SS".
  void showWait(int seconds);
  void _delete();

 protected:
  void bindChildren() override;
  bool rewardTaken() const override;
  void grantReward() override;
};

}  // namespace mellowcap

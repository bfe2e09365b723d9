#pragma once
#include <memory>

#include "game/popups/RewardedVideoPopup.h"

namespace mellowcap {

// The offer over the order reward: a video doubles the money. Two mushroom characters, the
// second hopping. On the standard popup timeline (rest 2, open 3 to 16, close from 17, end at
// 28).
class OrderHousyuuDougaPop : public RewardedVideoPopup {
 public:
  static constexpr const char* kSymbol = "OrderHousyuuDougaPop";

  OrderHousyuuDougaPop();

  void _start(MainScene* mainScene);
  void _loop();
  void _delete();

 protected:
  bool rewardTaken() const override;
  void grantReward() override;
};

}  // namespace mellowcap

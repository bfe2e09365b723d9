#pragma once
#include <memory>

#include "game/popups/StandardPopup.h"

namespace mellowcap {

// The reward of a completed order: the customer's thanks, the money and the bonus mushroom,
// the friendship gained, and the video button that doubles the money. It keeps the customer
// of the completed order (`orderCharaNo`), which the order itself no longer has. On the
// standard popup timeline (rest 2, open 3 to 16, close from 17, end at 28); at frame 15 the
// bubble and the light play.
class OrderHousyuuPop : public StandardPopup {
 public:
  static constexpr const char* kSymbol = "OrderHousyuuPop";
  static constexpr int BUTTON_OK = 1;
  static constexpr int BUTTON_DOUGA = 2;
  static constexpr int BUBBLE_FRAME = 15;
  static constexpr double HOUSYUU_PLAIN_X = 59;
  static constexpr double HOUSYUU_UNIT_X = 29;

  OrderHousyuuPop();

  int orderCharaNo = 0;

  void _start(MainScene* mainScene);
  void _loop();
  // Shows the order's reward as it stands now.
  void housyuuUpdate();
  void _delete();

 protected:
  void bindChildren() override;
};

}  // namespace mellowcap

#pragma once
#include <memory>

#include "game/popups/StandardPopup.h"

namespace mellowcap {

class OrderBox;

// The question before an order is given up: the running order's basket, still, above yes and
// no. Opens only over the order offer. On the standard popup timeline (rest 2, open 3 to 16,
// close from 17, end at 28).
class OrderCancelPop : public StandardPopup {
 public:
  static constexpr const char* kSymbol = "OrderCancelPop";
  static constexpr int BUTTON_YES = 1;
  static constexpr int BUTTON_NO = 2;
  // Where the basket stands inside the panel.
  static constexpr double ORDER_BOX_Y = -73;

  OrderCancelPop();

  std::shared_ptr<platform::Clip> pop;

  void _start(MainScene* mainScene);
  void _loop();
  void _delete();

 protected:
  void bindChildren() override;
};

}  // namespace mellowcap

#pragma once
#include <memory>

#include "game/popups/QuestionPopup.h"

namespace mellowcap {

class OrderBox;

// The question before an order is given up: the running order's basket, still, above yes and
// no. Opens only over the order offer. On the standard popup timeline (rest 2, open 3 to 16,
// close from 17, end at 28).
class OrderCancelPop : public QuestionPopup {
 public:
  static constexpr const char* kSymbol = "OrderCancelPop";
  // Where the basket stands inside the panel.
  static constexpr double ORDER_BOX_Y = -73;

  OrderCancelPop();

  void _start(MainScene* mainScene);
  void _delete();

 protected:
  void bindChildren() override;
};

}  // namespace mellowcap

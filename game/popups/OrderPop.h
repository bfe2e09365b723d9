#pragma once
#include <memory>

#include "game/popups/StandardPopup.h"

namespace mellowcap {

// The order offer: the customer with its request, the wanted kinds with their counts, the
// reward and its bonus mushroom, and the customer's friendship. Its order button accepts the
// offer (frame 1) or, while the order runs, asks for the cancel (frame 2). On the standard
// popup timeline: rests at 2, opens from 3 to 16, closes from 17 and ends at 28.
class OrderPop : public StandardPopup {
 public:
  static constexpr const char* kSymbol = "OrderPop";
  static constexpr int BUTTON_ORDER = 1;
  static constexpr int BUTTON_CLOSE = 2;
  static constexpr int BUTTON_IRAINUSHI = 3;
  // Where the reward's whole part stands alone and beside its fraction and unit.
  static constexpr double HOUSYUU_PLAIN_X = 58;
  static constexpr double HOUSYUU_UNIT_X = 27;

  OrderPop();

  void _start(MainScene* mainScene);
  void _delete();

 protected:
  void bindChildren() override;
};

}  // namespace mellowcap

#pragma once
#include <memory>

#include "game/popups/ClosableNoticePopup.h"

namespace mellowcap {

// The five customers: each met customer with its portrait, friendship, name and profile; one
// not yet met as a dark silhouette named "？？？". On the standard popup timeline (rest 2, open 3
// to 16, close from 17, end at 28).
class OrderIrainushiPop : public ClosableNoticePopup {
 public:
  static constexpr const char* kSymbol = "OrderIrainushiPop";

  OrderIrainushiPop();

  void _start(MainScene* mainScene);
  void _delete();

 protected:
  void bindChildren() override;
};

}  // namespace mellowcap

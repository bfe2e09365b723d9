#pragma once
#include <memory>
#include <string>
#include <vector>

#include "game/clips/StageClip.h"

namespace mellowcap {

// The walking figure of one customer, the class behind the symbols "OrderChara1" to
// "OrderChara5". Its timeline is a row of labelled loops ("stay", "walk", and for customer 4 a
// lead-in "stay2"); the frame that ends a loop plays on from that loop's label. It has no
// frame-1 script, so a new customer starts moving at once.
class OrderCharaClip : public StageClip {
 public:
  static constexpr const char* kSymbolPrefix = "OrderChara";
  static constexpr int CUSTOMER_MAX = 5;

  // Where each loop of a customer ends and the label it plays on from.
  struct LoopEnd {
    int frame;
    const char* label;
  };
  // The loop ends of customer 1 to 5 (empty for any other number).
  static std::vector<LoopEnd> loopEnds(int customer);

  // The customer's clip over its symbol, its loops attached.
  static std::shared_ptr<OrderCharaClip> make(int customer);

  OrderCharaClip() = default;
};

}  // namespace mellowcap

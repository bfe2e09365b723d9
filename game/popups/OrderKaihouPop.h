#pragma once

#include "game/popups/OkNoticePop.h"

namespace mellowcap {

// The one-time notice that customers now bring orders (best rank 6), closed with OK.
class OrderKaihouPop : public OkNoticePop {
 public:
  static constexpr const char* kSymbol = "OrderKaihouPop";
  OrderKaihouPop() = default;
};

}  // namespace mellowcap

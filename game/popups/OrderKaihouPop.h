#pragma once

#include "game/popups/OkNotice.h"

namespace mellowcap {

// The one-time notice that customers now bring orders (best rank 6), closed with OK.
class OrderKaihouPop : public OkNotice {
 public:
  static constexpr const char* kSymbol = "OrderKaihouPop";
  static constexpr const char* kName = "orderKaihouPop";
  OrderKaihouPop() = default;
};

}  // namespace mellowcap

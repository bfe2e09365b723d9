#pragma once

#include "game/popups/OkNoticePop.h"

namespace mellowcap {

// The one-time notice that the dropper is open (best rank 8), closed with OK.
class SpoKaihouPop : public OkNoticePop {
 public:
  static constexpr const char* kSymbol = "SpoKaihouPop";
  SpoKaihouPop() = default;
};

}  // namespace mellowcap

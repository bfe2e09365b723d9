#pragma once

#include "game/popups/OkNotice.h"

namespace mellowcap {

// The one-time notice that the dropper is open (best rank 8), closed with OK.
class SpoKaihouPop : public OkNotice {
 public:
  static constexpr const char* kSymbol = "SpoKaihouPop";
  static constexpr const char* kName = "spoKaihouPop";
  SpoKaihouPop() = default;
};

}  // namespace mellowcap

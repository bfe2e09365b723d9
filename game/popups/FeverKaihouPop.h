#pragma once

#include "game/popups/OkNoticePop.h"

namespace mellowcap {

// The notice that the fever has become available: one OK button.
class FeverKaihouPop : public OkNoticePop {
 public:
  static constexpr const char* kSymbol = "FeverKaihouPop";
};

}  // namespace mellowcap

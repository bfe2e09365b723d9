#pragma once
#include "game/clips/StageClip.h"

namespace mellowcap {

// The sprayer ticket that flies from the dropper to the sprayer button; it has no frame scripts.
class SpoTicketMC : public StageClip {
 public:
  static constexpr const char* kSymbol = "SpoTicketMC";
  SpoTicketMC();
};

}  // namespace mellowcap

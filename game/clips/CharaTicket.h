#pragma once
#include "game/clips/StageClip.h"

namespace mellowcap {

// A sprayer-ticket icon held by a character: frames 1 and 2 are its two looks; it stays where it
// is put.
class CharaTicket : public StageClip {
 public:
  static constexpr const char* kSymbol = "CharaTicket";
  CharaTicket();
};

}  // namespace mellowcap

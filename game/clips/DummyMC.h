#pragma once
#include "game/clips/StageClip.h"

namespace mellowcap {

// An invisible box: a piece's touch box, the drop box of a tile or of a carried copy. It has no
// frame scripts; its size is its creator's or the art's.
class DummyMC : public StageClip {
 public:
  static constexpr const char* kSymbol = "DummyMC";
  DummyMC();
};

}  // namespace mellowcap

#pragma once
#include "game/clips/StageClip.h"

namespace mellowcap {

// The highlight of the drag's source and target tiles; its owner sets only its visibility and
// alpha.
class CellMark2 : public StageClip {
 public:
  static constexpr const char* kSymbol = "CellMark2";
  CellMark2();
};

}  // namespace mellowcap

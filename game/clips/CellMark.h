#pragma once
#include "game/clips/StageClip.h"

namespace mellowcap {

// The drag guide's mark on a tile; its owner sets only its visibility and alpha.
class CellMark : public StageClip {
 public:
  static constexpr const char* kSymbol = "CellMark";
  CellMark();
};

}  // namespace mellowcap

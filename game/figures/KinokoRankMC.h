#pragma once
#include <memory>

#include "game/clips/FlipbookHolder.h"

namespace mellowcap {

// A rank digit placed in a layout: digit d is picture d + 1 of `rank`.
class KinokoRankMC : public FlipbookHolder {
 public:
  static constexpr const char* kSymbol = "KinokoRankMC";
  KinokoRankMC() : FlipbookHolder(&BitmapDataMaster::getKinokoRankAll, "rank") {}

  std::shared_ptr<MySprite>& rank = flipbook();
};

}  // namespace mellowcap

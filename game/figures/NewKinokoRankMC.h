#pragma once
#include <memory>

#include "game/clips/FlipbookHolder.h"

namespace mellowcap {

// A large digit of the new-kind show: digit d is picture d + 1 of `rank`.
class NewKinokoRankMC : public FlipbookHolder {
 public:
  static constexpr const char* kSymbol = "NewKinokoRankMC";
  NewKinokoRankMC() : FlipbookHolder(&BitmapDataMaster::getNewKinokoRankAll, "rank") {}

  std::shared_ptr<MySprite>& rank = flipbook();
};

}  // namespace mellowcap

#pragma once
#include <memory>

#include "game/clips/FlipbookHolder.h"

namespace mellowcap {

// A digit of the book rank, of a piece's rank label and of the spawn button's range: digit d is
// picture d + 1 of `rank`.
class BookRankMC : public FlipbookHolder {
 public:
  static constexpr const char* kSymbol = "BookRankMC";
  BookRankMC() : FlipbookHolder(&BitmapDataMaster::getBookRankAll, "rank") {}

  std::shared_ptr<MySprite>& rank = flipbook();
};

}  // namespace mellowcap

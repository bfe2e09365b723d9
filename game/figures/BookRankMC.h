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

  // Shows digit d (0..9) on a holder at x (nothing without the holder).
  static void showDigit(const std::shared_ptr<BookRankMC>& holder, int digit, double x);
};

}  // namespace mellowcap

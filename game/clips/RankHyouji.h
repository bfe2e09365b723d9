#pragma once
#include <memory>

#include "game/clips/StageClip.h"

namespace mellowcap {

class BookRankMC;

// A piece's rank label: frame 1 the plain plate, frame 2 the gold plate of the best rank. Its
// owner picks the frame and writes the rank with the three digits `rank1` to `rank3`; a new
// label stands still on frame 1 until then.
class RankHyouji : public StageClip {
 public:
  static constexpr const char* kSymbol = "RankHyouji";
  RankHyouji();

  std::shared_ptr<BookRankMC> rank1;
  std::shared_ptr<BookRankMC> rank2;
  std::shared_ptr<BookRankMC> rank3;

  void _delete();

 protected:
  void bindChildren() override;
};

}  // namespace mellowcap

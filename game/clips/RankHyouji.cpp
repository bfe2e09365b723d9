#include "game/clips/RankHyouji.h"

#include "game/figures/BookRankMC.h"

namespace mellowcap {

RankHyouji::RankHyouji() {
  // Its frames are states: it waits on frame 1 for its owner's choice.
  stop();
}

void RankHyouji::bindChildren() {
  rank1 = getChild<BookRankMC>("rank1");
  rank2 = getChild<BookRankMC>("rank2");
  rank3 = getChild<BookRankMC>("rank3");
}

void RankHyouji::_delete() {
  releaseServices();
  deleteChild(rank1);
  deleteChild(rank2);
  deleteChild(rank3);
  removeChildren();
}

}  // namespace mellowcap

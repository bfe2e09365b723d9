#include "game/clips/BookJouka.h"
#include "game/clips/ChildDisplay.h"
#include "game/clips/ComboMC.h"
#include "game/clips/KinokoMergeMC.h"
#include "game/clips/NewKinokoHikari.h"
#include "game/figures/ComboNumMC.h"
#include "tests/game/CorePlayFixture.h"

namespace mellowcap {
namespace {

using testing::CorePlayTest;

using MergeEngineTest = CorePlayTest;

bool anyPlaced(const MainScene& p) {
  for (int y = 1; y <= 5; ++y) {
    for (int x = 1; x <= 5; ++x) {
      if (MainScene::mergeStateOf(p.merge().kinokoMergeEvent[y][x]) == MainScene::MERGE_BONUS_PLACED) return true;
    }
  }
  return false;
}

// Tiles filled in row order from the top-left; the centre is the last one filled.
struct Yield {
  int n, newPlaced, oldPlaced;
};

class MergeYieldTest : public CorePlayTest, public ::testing::WithParamInterface<Yield> {};

TEST_P(MergeYieldTest, YieldsNewAndOldPiecesByTheCount) {
  const Yield& y = GetParam();
  // A snake of n connected tiles: rows left to right.
  for (int k = 0; k < y.n; ++k) put(k % 5 + 1, k / 5 + 1, 4);
  const int cx = (y.n - 1) % 5 + 1, cy = (y.n - 1) / 5 + 1;
  ASSERT_EQ(scene->merge().kinokoMergeStart(cx, cy, 1), 1);
  EXPECT_EQ(s->merge().kinokoMergeNum[1], y.n);
  EXPECT_EQ(rank(cx, cy), 5);
  for (int i = 0; i < 60 && anyGroupOn() && !anyPlaced(*s); ++i) loop();
  int placedNew = 0, placedOld = 0;
  for (int ty = 1; ty <= 5; ++ty) {
    for (int tx = 1; tx <= 5; ++tx) {
      if (state(tx, ty) != MainScene::mergeEvent(1, MainScene::MERGE_BONUS_PLACED)) continue;
      (rank(tx, ty) == 5 ? placedNew : placedOld) += 1;
    }
  }
  EXPECT_EQ(placedNew, y.newPlaced);
  EXPECT_EQ(placedOld, y.oldPlaced);
  EXPECT_EQ(scene->hud().comboMC[1], nullptr);  // one step alone: no combo
}

INSTANTIATE_TEST_SUITE_P(Counts, MergeYieldTest,
                         ::testing::Values(Yield{3, 0, 0}, Yield{4, 0, 1}, Yield{5, 0, 2}, Yield{6, 1, 0}, Yield{9, 2, 0},
                                           Yield{25, 7, 1}),
                         [](const ::testing::TestParamInfo<Yield>& info) { return std::to_string(info.param.n); });

TEST_F(MergeEngineTest, AStackedPieceCountsAsOneMore) {
  board({{0, 0, 0, 0, 0}, {0, 0, 0, 0, 0}, {0, 4, 4, 4, 0}, {0, 0, 0, 0, 0}, {0, 0, 0, 0, 0}});
  scene->board().kinokoMergeTemp[3][2]->rank = 4;
  ASSERT_EQ(scene->merge().kinokoMergeStart(3, 3, 1), 1);
  EXPECT_EQ(s->merge().kinokoMergeNum[1], 4);
  EXPECT_EQ(scene->board().kinokoMergeTemp[3][2]->rank, 0);
}

TEST_F(MergeEngineTest, TwoOverlappingMergesShowTheComboAndEachGetsABonusPiece) {
  board({{4, 4, 4, 0, 0}, {0, 0, 0, 0, 0}, {0, 0, 0, 0, 0}, {0, 0, 0, 0, 0}, {0, 0, 4, 4, 4}});
  ASSERT_EQ(scene->merge().kinokoMergeStart(2, 1, 1), 1);
  ASSERT_EQ(scene->merge().kinokoMergeStart(4, 5, 1), 2);
  for (int i = 0; i < 60 && state(2, 1) != MainScene::mergeEvent(1, MainScene::MERGE_SETTLED); ++i) loop();
  EXPECT_EQ(s->merge().comboNumTotal, 2);
  ASSERT_NE(scene->hud().comboMC[1], nullptr);
  EXPECT_TRUE(scene->hud().comboMC[1]->combo1->visible);
  EXPECT_FALSE(scene->hud().comboMC[1]->combo2->visible);
  settle();
  // Each group: the centre of rank 5 and one extra piece of rank 4.
  EXPECT_EQ(countRank(5), 2);
  EXPECT_EQ(countRank(4), 2);
  EXPECT_EQ(s->merge().comboNumTotal, 0);
}

TEST_F(MergeEngineTest, AMergeAloneEarnsNoComboBonus) {
  board({{4, 4, 4, 0, 0}, {0, 0, 0, 0, 0}, {0, 0, 0, 0, 0}, {0, 0, 0, 0, 0}, {0, 0, 0, 0, 0}});
  ASSERT_EQ(scene->merge().kinokoMergeStart(2, 1, 1), 1);
  settle();
  EXPECT_EQ(pieces(), 1);
  EXPECT_EQ(rank(2, 1), 5);
  EXPECT_EQ(scene->hud().comboMC[1], nullptr);
}

TEST_F(MergeEngineTest, ChainsFromTheCentre) {
  // From the centre: the new rank-5 centre meets two rank-5 pieces and merges again.
  board({{0, 0, 0, 0, 0}, {0, 0, 5, 5, 0}, {0, 4, 4, 0, 0}, {0, 4, 0, 0, 0}, {0, 0, 0, 0, 0}});
  ASSERT_EQ(scene->merge().kinokoMergeStart(3, 3, 1), 1);
  settle();
  EXPECT_EQ(countRank(6), 1);
  EXPECT_EQ(countRank(5), 1);  // the chain's combo-bonus piece
  EXPECT_EQ(countRank(4), 0);

}

TEST_F(MergeEngineTest, ChainsFromASettledTile) {
  // From a settled tile: four rank-4 pieces leave one rank-4 bonus piece, placed up from the
  // centre where it joins two more; the centre alone fails, the bonus tile chains.
  board({{0, 0, 4, 4, 0}, {0, 0, 0, 0, 0}, {0, 0, 4, 0, 0}, {0, 0, 4, 0, 0}, {0, 4, 4, 0, 0}});
  ASSERT_EQ(scene->merge().kinokoMergeStart(3, 3, 1), 1);
  EXPECT_EQ(s->merge().kinokoMergeNum[1], 4);
  int movedTo = 0;
  for (int i = 0; i < 200 && anyGroupOn(); ++i) {
    loop();
    if (s->merge().kinokoMergePlaceY[1] == 2) movedTo = 2;
  }
  EXPECT_EQ(movedTo, 2);
  EXPECT_EQ(rank(3, 2), 5);
  EXPECT_EQ(rank(3, 3), 5);
  EXPECT_EQ(countRank(4), 1);  // the second step's combo-bonus piece
  EXPECT_TRUE(allIdle());
}

TEST_F(MergeEngineTest, TheChainTriesTheCentreBeforeAnEarlierSettledTile) {
  // Four rank-4 pieces leave the rank-5 centre beside two rank-5 pieces and a rank-4 bonus piece
  // up from it, in an earlier row, beside two rank-4 pieces: both could merge, the centre goes
  // first.
  board({{0, 0, 4, 4, 0}, {0, 0, 0, 0, 0}, {0, 0, 4, 5, 5}, {0, 0, 4, 0, 0}, {0, 4, 4, 0, 0}});
  ASSERT_EQ(scene->merge().kinokoMergeStart(3, 3, 1), 1);
  bool movedBeforeCentre = false, centreMerged = false;
  for (int i = 0; i < 400 && anyGroupOn(); ++i) {
    loop();
    if (!centreMerged && s->merge().kinokoMergePlaceY[1] != 3) movedBeforeCentre = true;
    if (rank(3, 3) == 6) centreMerged = true;
  }
  EXPECT_TRUE(centreMerged);
  EXPECT_FALSE(movedBeforeCentre);
  EXPECT_TRUE(allIdle());
}

TEST_F(MergeEngineTest, RankTwoHundredNeverChainsFurther) {
  s->board().kinokoMaxRank = 200;
  board({{0, 0, 0, 0, 0}, {0, 0, 200, 200, 0}, {0, 199, 199, 0, 0}, {0, 199, 0, 0, 0}, {0, 0, 0, 0, 0}});
  ASSERT_EQ(scene->merge().kinokoMergeStart(3, 3, 1), 1);
  settle();
  EXPECT_EQ(countRank(200), 3);
  EXPECT_EQ(countRank(199), 0);
  EXPECT_FALSE(anyGroupOn());
  // Three of rank 200 make no merge at all.
  EXPECT_EQ(scene->merge().kinokoMergeStart(3, 3, 1), 0);
  EXPECT_TRUE(allIdle());
}

TEST_F(MergeEngineTest, AMergeLocksTheButtonsButTheSprayerAndHelp) {
  auto enabled = [](const MainScene::ClipPtr& c) { return c && c->mouseEnabled; };
  auto menu = childClip(scene->header, "menuButton");
  auto help = childClip(scene->header, "helpButton");
  auto sprayer = childClip(scene->footer, "kirifukiButton");
  s->fever().feverInterval = 0;
  s->board().kinokoMaxRank = 150;
  board({{4, 4, 4, 0, 0}, {0, 0, 0, 0, 0}, {0, 0, 0, 0, 0}, {0, 0, 0, 0, 0}, {0, 0, 0, 0, 0}});
  ASSERT_EQ(scene->merge().kinokoMergeStart(2, 1, 1), 1);
  EXPECT_FALSE(enabled(menu));
  EXPECT_FALSE(enabled(scene->feverButton));
  EXPECT_FALSE(enabled(scene->zukanButton));
  EXPECT_TRUE(enabled(sprayer));
  EXPECT_TRUE(enabled(help));
  settle();
  EXPECT_TRUE(enabled(menu));
  EXPECT_TRUE(enabled(scene->zukanButton));
  EXPECT_TRUE(enabled(scene->feverButton));

  // A fever wait, or a fever under way, keeps the fever button off after the unlock.
  for (int wait : {100, 0}) {
    s->fever().feverInterval = wait;
    scene->fever().feverEvent = wait == 0 ? 5 : 0;
    board({{4, 4, 4, 0, 0}, {0, 0, 0, 0, 0}, {0, 0, 0, 0, 0}, {0, 0, 0, 0, 0}, {0, 0, 0, 0, 0}});
    ASSERT_EQ(scene->merge().kinokoMergeStart(2, 1, 1), 1);
    settle();
    EXPECT_TRUE(enabled(menu));
    EXPECT_FALSE(enabled(scene->feverButton)) << wait;
  }
  // And a tap on it then does not start the fever again.
  scene->fever().feverEvent = 5;
  s->onButtonFlg = MainScene::BUTTON_FEVER;
  const int fevers = scene->achievements().feverNumJisseki;
  loop();
  EXPECT_EQ(scene->achievements().feverNumJisseki, fevers);
  EXPECT_NE(scene->fever().feverEvent, 1) << "not started again";
}

TEST_F(MergeEngineTest, AnEmptySettledTileNeverStartsAMerge) {
  // A settled tile whose piece was carried away, among empty tiles.
  board({{0, 0, 0, 0, 0}, {0, 0, 0, 0, 0}, {0, 0, 7, 0, 0}, {0, 0, 0, 0, 0}, {0, 0, 0, 0, 0}});
  s->merge().kinokoMergeGroup[1] = 1;
  s->merge().kinokoMergeFlg[1] = true;
  s->merge().kinokoMergePlaceX[1] = 3;
  s->merge().kinokoMergePlaceY[1] = 3;
  s->merge().kinokoMergeEvent[3][3] = MainScene::mergeEvent(1, MainScene::MERGE_SETTLED);
  s->merge().kinokoMergeEvent[1][1] = MainScene::mergeEvent(1, MainScene::MERGE_SETTLED);
  s->merge().newKinokoNum[1] = -1;
  loop();
  EXPECT_FALSE(anyGroupOn());
  EXPECT_TRUE(allIdle());
  EXPECT_EQ(pieces(), 1);
  EXPECT_EQ(rank(1, 1), 0);
  // The fill itself never runs from an empty tile.
  s->merge().kinokoMergeNum[2] = 1;
  scene->merge().kinokoMerge(1, 1, 2);
  EXPECT_EQ(s->merge().kinokoMergeNum[2], 1);
  EXPECT_TRUE(allIdle());
}

TEST_F(MergeEngineTest, BonusPiecesKeepOffTilesOfOtherMerges) {
  board({{0, 0, 0, 0, 0}, {0, 0, 0, 0, 0}, {0, 0, 5, 0, 0}, {0, 0, 0, 0, 0}, {0, 0, 0, 0, 0}});
  const int flying = MainScene::mergeEvent(2, MainScene::MERGE_FLYING);
  s->merge().kinokoMergeEvent[2][3] = flying;  // up from the centre: another group's member flies over it
  s->merge().kinokoMergePlaceX[1] = 3;
  s->merge().kinokoMergePlaceY[1] = 3;
  s->merge().newKinokoNum[1] = 0;
  s->merge().oldKinokoNum[1] = 1;
  scene->merge().kinokoBonus(3, 3, 1, true, 1);
  EXPECT_EQ(state(3, 2), flying);
  EXPECT_EQ(rank(3, 2), 0);
  EXPECT_EQ(rank(4, 3), 4);  // the next neighbour, right
  EXPECT_EQ(state(4, 3), MainScene::mergeEvent(1, MainScene::MERGE_BONUS_PLACED));

  // A board whose only free tile belongs to another merge: nothing is placed, and the search
  // ends.
  board({{1, 2, 3, 1, 2}, {3, 1, 0, 2, 3}, {1, 2, 5, 3, 1}, {2, 3, 1, 2, 3}, {1, 2, 3, 1, 2}});
  s->merge().oldKinokoNum[1] = 1;
  scene->merge().kinokoBonus(3, 3, 1, true, 1);
  EXPECT_EQ(rank(3, 2), 0);
  EXPECT_EQ(state(3, 2), flying);
  EXPECT_EQ(s->merge().oldKinokoNum[1], 1);
}

TEST_F(MergeEngineTest, ABonusPieceOnAnEqualPieceIsStacked) {
  board({{0, 0, 0, 0, 0}, {0, 0, 0, 0, 0}, {0, 0, 5, 5, 0}, {0, 0, 0, 5, 0}, {0, 0, 0, 0, 0}});
  // Every neighbour of the centre is taken, so the new-rank piece stacks where it joins three.
  for (auto [x, y] : {std::pair{3, 2}, {2, 3}, {3, 4}}) put(x, y, 9);
  s->merge().kinokoMergePlaceX[1] = 3;
  s->merge().kinokoMergePlaceY[1] = 3;
  s->merge().newKinokoNum[1] = 1;
  s->merge().oldKinokoNum[1] = 0;
  for (int y = 1; y <= 5; ++y) {
    for (int x = 1; x <= 5; ++x) {
      if (rank(x, y) == 0) put(x, y, 10 + x + 5 * y);
    }
  }
  scene->merge().kinokoBonus(3, 3, 1, true, 1);
  EXPECT_EQ(scene->board().kinokoMergeTemp[3][4]->rank, 5);
  EXPECT_EQ(state(4, 3), MainScene::mergeEvent(1, MainScene::MERGE_BONUS_PLACED));
  EXPECT_EQ(state(4, 4), MainScene::mergeEvent(1, MainScene::MERGE_SETTLED));

  // Driven as a resolved group: the stacked piece flies out and hides on its tile, then the
  // chain from the centre consumes it as one more piece.
  s->merge().kinokoMergeGroup[1] = 1;
  s->merge().kinokoMergeFlg[1] = true;
  s->merge().kinokoMergeEvent[3][3] = MainScene::mergeEvent(1, MainScene::MERGE_SETTLED);
  loop();
  EXPECT_EQ(state(4, 3), MainScene::mergeEvent(1, MainScene::MERGE_BONUS_STACK_FLYING));
  EXPECT_TRUE(scene->board().kinokoMergeTemp[3][4]->visible);
  for (int i = 0; i < 30 && state(4, 3) == MainScene::mergeEvent(1, MainScene::MERGE_BONUS_STACK_FLYING); ++i) loop();
  EXPECT_FALSE(scene->board().kinokoMergeTemp[3][4]->visible);
  EXPECT_EQ(rank(3, 3), 6);  // the chain started in the frame of the landing
  EXPECT_EQ(s->merge().kinokoMergeNum[1], 4);
  EXPECT_EQ(scene->board().kinokoMergeTemp[3][4]->rank, 0);
}

TEST_F(MergeEngineTest, ChainDirectionFollowsThePathsOfEqualPieces) {
  board({{0, 0, 0, 0, 0}, {0, 0, 0, 8, 0}, {0, 0, 8, 0, 0}, {0, 0, 0, 0, 0}, {0, 0, 0, 0, 0}});
  EXPECT_EQ(scene->merge().kinokoRensaHoukouHandan(3, 3, 8), 1);  // up joins the two
  // A lone piece earns no direction; nothing counts below rank 1.
  put(4, 2, 0);
  EXPECT_EQ(scene->merge().kinokoRensaHoukouHandan(3, 3, 8), 0);
  EXPECT_EQ(scene->merge().kinokoRensaHoukouHandan(3, 3, -1), 0);
  // On a full board only the stacking pass can answer.
  board({{1, 2, 3, 1, 2}, {3, 1, 2, 3, 1}, {2, 3, 8, 8, 3}, {1, 2, 3, 1, 2}, {3, 1, 2, 3, 1}});
  EXPECT_EQ(scene->merge().kinokoRensaHoukouHandan(3, 3, 8), 2);
  // While the piece at the right is carried it neither counts nor serves as a target.
  s->carry().catchFlg = 1;
  s->carry().catchPlaceX = 4;
  s->carry().catchPlaceY = 3;
  EXPECT_EQ(scene->merge().kinokoRensaHoukouHandan(3, 3, 8), 0);
  s->carry().catchFlg = 0;
}

TEST_F(MergeEngineTest, StuckBoardIsFullWithNoRankThreeTimes) {
  board({{1, 2, 3, 4, 5}, {6, 7, 8, 9, 10}, {11, 12, 13, 14, 15}, {1, 2, 3, 4, 5}, {6, 7, 8, 9, 200}});
  EXPECT_EQ(scene->board().kinokoMergeFukaKensyutsu(), 1);
  put(5, 5, 1);  // a third rank 1, far from the others
  EXPECT_EQ(scene->board().kinokoMergeFukaKensyutsu(), 0);
  put(5, 5, 0);
  EXPECT_EQ(scene->board().kinokoMergeFukaKensyutsu(), 0);
  // Closed tiles do not need filling.
  scene->board().map[5][5] = 0;
  EXPECT_EQ(scene->board().kinokoMergeFukaKensyutsu(), 1);
}

TEST_F(MergeEngineTest, AMemberBesideTheCentreArrivesAtItsNinthStep) {
  Flight flight;
  auto piece = scene->board().kinoko[1][1];
  piece->x = MainScene::cellPosX(1, 1);
  piece->y = MainScene::cellPosY(1, 1);
  flight.start(*piece, MainScene::cellPosX(2, 1), MainScene::cellPosY(2, 1), Flight::KINOKO);
  int steps = 1;
  while (!flight.step(*piece)) ++steps;
  EXPECT_EQ(steps, 9);
  // A step flight stops short: 23 pixels at 5 a step end 3 short.
  piece->x = 0;
  piece->y = 0;
  flight.start(*piece, 23, 0, Flight::stepping(5));
  steps = 1;
  while (!flight.step(*piece)) ++steps;
  EXPECT_EQ(steps, 5);
  EXPECT_DOUBLE_EQ(piece->x, 20);
}

TEST_F(MergeEngineTest, AnExpParticleArrivesAtItsTwentyNinthStep) {
  // 300 pixels from the meter, no step at the start.
  auto& particle = scene->book().bookJouka[1];
  particle->x = 0;
  particle->y = 0;
  s->book().bookJoukaEvent[1] = 2;
  scene->book().startBookJoukaFlight(300, 0, 1);
  int steps = 0;
  while (s->book().bookJoukaEvent[1] == 2 && steps < 100) {
    scene->book().stepBookJoukaFlight(1);
    ++steps;
  }
  EXPECT_EQ(steps, 29);
  EXPECT_EQ(s->book().bookJoukaEvent[1], 3);
}

TEST_F(MergeEngineTest, TheFirstArrivalShowsTheNewRankAndANewBestRankIsCelebrated) {
  s->board().kinokoMaxRank = 2;
  scene->feverButton->visible = false;
  board({{2, 2, 2, 0, 0}, {0, 0, 0, 0, 0}, {0, 0, 0, 0, 0}, {0, 0, 0, 0, 0}, {0, 0, 0, 0, 0}});
  // 28 of the 30 exp particles are busy: the step sends the last two.
  for (int i = 1; i <= 28; ++i) {  // mid-burst
    s->book().bookJoukaEvent[i] = 5;
    scene->book().bookJouka[i]->gotoAndStop(10);
  }
  ASSERT_EQ(scene->merge().kinokoMergeStart(2, 1, 1), 1);
  for (int i = 0; i < 30 && s->popups().newKinokoEvent == 0; ++i) loop();
  EXPECT_EQ(s->popups().newKinokoEvent, 1);
  EXPECT_EQ(scene->board().kinokoMaxRank, 3);
  EXPECT_EQ(scene->board().kinoko[1][2]->kinokoSprite()->currentFrame, 3);
  ASSERT_NE(scene->merge().newKinokoHikari, nullptr);
  ASSERT_NE(scene->merge().kinokoMergeMC[1], nullptr);
  EXPECT_FALSE(scene->merge().kinokoMergeMC[1]->visible);  // the glow stands in for the merge effect
  EXPECT_TRUE(scene->feverButton->visible);
  EXPECT_NE(s->book().bookJoukaEvent[29], 0);
  EXPECT_NE(s->book().bookJoukaEvent[30], 0);
  EXPECT_EQ(scene->achievements().kinokoMergeJisseki, 1);
  // The show holds the resolution: the members wait arrived, the centre stays the centre.
  loop(10);
  EXPECT_EQ(state(2, 1), MainScene::mergeEvent(1, MainScene::MERGE_CENTRE));
  EXPECT_EQ(state(1, 1), MainScene::mergeEvent(1, MainScene::MERGE_ARRIVED));
  s->popups().newKinokoEvent = 0;
  settle();
  EXPECT_EQ(pieces(), 1);
  EXPECT_TRUE(allIdle());
}

TEST_F(MergeEngineTest, TheTwelfthStepOfAComboShowsTwoDigits) {
  board({{4, 4, 4, 0, 0}, {0, 0, 0, 0, 0}, {0, 0, 0, 0, 0}, {0, 0, 0, 0, 0}, {0, 0, 0, 0, 0}});
  ASSERT_EQ(scene->merge().kinokoMergeStart(2, 1, 1), 1);
  s->merge().comboNumTotal = 11;  // eleven steps before this one
  for (int i = 0; i < 30 && s->merge().comboNumTotal == 11; ++i) loop();
  ASSERT_NE(scene->hud().comboMC[1], nullptr);
  const auto& label = *scene->hud().comboMC[1];
  EXPECT_DOUBLE_EQ(label.combo1->x, -10);
  EXPECT_DOUBLE_EQ(label.combo2->x, 10);
  EXPECT_EQ(label.combo1->comboNum->currentFrame, 2);
  EXPECT_EQ(label.combo2->comboNum->currentFrame, 3);
  EXPECT_EQ(scene->achievements().comboMaxJisseki, 12);
}

}  // namespace
}  // namespace mellowcap

/*
 * Checks which ranks new pieces get, where and when they appear, and how the lineup of characters
 * reacts when the window of ranks moves. The window is set by pageNo, its highest rank, and
 * reaches down four ranks but not below 1. The tests set up the 5 by 5 board tile by tile, let it
 * spawn, and read the ranks back; coordinates start at 1, and rank 0 is a free tile.
 */
#include <map>

#include "game/figures/Chara.h"
#include "tests/game/CorePlayFixture.h"

namespace mellowcap {
namespace {

using testing::CorePlayTest;

using SpawnOddsTest = CorePlayTest;

// Runs through the draws 1 to 100 instead of drawing at random, so the odds can be compared
// exactly.
TEST_F(SpawnOddsTest, EachWindowTopDrawsItsRanksByTheirOdds) {
  // Over the 100 draws, how many give each rank from the window's lowest up.
  struct Odds {
    int top;
    std::vector<int> share;
  };
  // With top 7 the window is ranks 3 to 7: 30 draws give rank 3 and 10 give rank 7. Windows with a
  // top below 5 hold fewer ranks and have odds of their own.
  const std::vector<Odds> table = {
      {1, {100}}, {2, {55, 45}}, {3, {36, 34, 30}}, {4, {35, 28, 22, 15}}, {5, {30, 25, 20, 15, 10}},
      {7, {30, 25, 20, 15, 10}}, {200, {30, 25, 20, 15, 10}},
  };
  for (const Odds& o : table) {
    SCOPED_TRACE(o.top);
    scene->board().pageNo = o.top;
    std::map<int, int> drawn;
    for (int d = 1; d <= 100; ++d) ++drawn[s->board().kinokoSyutsugenPer(d)];
    const int low = std::max(1, o.top - 4);
    // Shows that no draw fell outside the window. It has to come before the loop, where looking up
    // an absent rank would add it to the map.
    ASSERT_EQ(drawn.size(), o.share.size());
    for (size_t i = 0; i < o.share.size(); ++i) EXPECT_EQ(drawn[low + static_cast<int>(i)], o.share[i]) << low + i;
  }
}

TEST_F(SpawnOddsTest, ASpawnLandsOnAFreeIdleTileAndItsCharacterHops) {
  scene->board().pageNo = 7;
  const int spawned = scene->achievements().kinokoHasseiJisseki;
  // Every tile taken but two; one of them is flown over by a merge.
  for (int y = 1; y <= 5; ++y) {
    // Rank 20 lies outside the window 3 to 7, so a filled tile cannot be taken for a spawned
    // piece.
    for (int x = 1; x <= 5; ++x) put(x, y, 20);
  }
  put(2, 2, 0);
  put(4, 4, 0);
  // The tile's rank is 0, yet it is reserved: the piece flying over it must not meet a new one
  // there.
  s->merge().kinokoMergeEvent[4][4] = MainScene::mergeEvent(1, MainScene::MERGE_FLYING);
  for (auto& e : s->lineup().charaJumpEvent) e = 0;
  scene->board().kinokoSyutsugen();
  EXPECT_GE(rank(2, 2), 3);
  EXPECT_LE(rank(2, 2), 7);
  EXPECT_TRUE(scene->board().kinoko[2][2]->visible);
  EXPECT_EQ(rank(4, 4), 0);
  // Maps ranks 3 to 7 onto places 1 to 5: a spawn of rank 3 makes the character at place 1 hop.
  EXPECT_EQ(s->lineup().charaJumpEvent[rank(2, 2) - 2], 1);
  EXPECT_EQ(scene->achievements().kinokoHasseiJisseki, spawned + 1);
  // Only the merge's tile is left: the spawn gives up after its bounded tries.
  scene->board().kinokoSyutsugen();
  EXPECT_EQ(rank(4, 4), 0);
  EXPECT_EQ(scene->achievements().kinokoHasseiJisseki, spawned + 1);
  // The timer stands at 0 even though this spawn placed nothing.
  EXPECT_EQ(s->board().kinokoSyutsugenTime, 0);
}

TEST_F(SpawnOddsTest, AFeverPhaseSpawnsTwoAndAFullBoardNone) {
  // With the window at rank 1 the outcome is fixed, so the pieces can be counted by rank.
  scene->board().pageNo = 1;
  scene->fever().feverEvent = 2;
  scene->board().kinokoSyutsugen();
  EXPECT_EQ(countRank(1), 2);
  // With one free tile the fever places one and the board is full.
  for (int y = 1; y <= 5; ++y) {
    for (int x = 1; x <= 5; ++x) put(x, y, 9);
  }
  put(5, 5, 0);
  scene->board().kinokoSyutsugen();
  EXPECT_EQ(rank(5, 5), 1);
  EXPECT_EQ(scene->board().getMapAki(), 0);
  EXPECT_EQ(scene->gomiCancelButton->currentFrame(), 2);
  scene->fever().feverEvent = 0;
}

TEST_F(SpawnOddsTest, ATimedSpawnComesEveryThirtySecondsOfGameTime) {
  scene->board().pageNo = 1;
  // Thirty seconds at 24 frames are 720 frames: 719 bring nothing and the next one brings the
  // piece.
  loop(24 * 30 - 1);
  EXPECT_EQ(pieces(), 0);
  loop(1);
  EXPECT_EQ(pieces(), 1);
}

TEST_F(SpawnOddsTest, NewRanksOfTheWindowWalkInAndOldOnesMoveAtOnce) {
  scene->board().changeSyutsugenKinoko(7);
  // The first change has set flags of its own; cleared, they show what the second change does.
  for (auto& e : s->lineup().kinokoUseEvent) e = 0;
  scene->board().changeSyutsugenKinoko(8);
  EXPECT_EQ(scene->board().pageNo, 8);
  // The window goes from 3 to 7 to 4 to 8, so four ranks remain and rank 8 alone is new.
  for (int i = 1; i <= 4; ++i) EXPECT_EQ(s->lineup().kinokoUseEvent[i], 0) << i;
  EXPECT_EQ(s->lineup().kinokoUseEvent[5], 1);
  // Ranks 4..7 stand on slots 1..4 at once; rank 8 starts off to the left.
  EXPECT_DOUBLE_EQ(scene->lineup().chara[1]->x, MainScene::CHARA_INIT_X[1]);
  EXPECT_DOUBLE_EQ(scene->lineup().chara[5]->x, MainScene::CHARA_INIT_X[5] - 640);
  for (auto& e : s->lineup().kinokoUseEvent) e = 0;
  // Ranks 16 to 20 share nothing with 4 to 8, so all five walk in.
  scene->board().changeSyutsugenKinoko(20);
  for (int i = 1; i <= 5; ++i) EXPECT_EQ(s->lineup().kinokoUseEvent[i], 1) << i;
  // From three down to two: the third place goes, the second stands between slots 3 and 4,
  // nobody walks in.
  scene->board().changeSyutsugenKinoko(3);
  for (auto& e : s->lineup().kinokoUseEvent) e = 0;
  scene->board().changeSyutsugenKinoko(2);
  for (int i = 1; i <= 5; ++i) EXPECT_EQ(s->lineup().kinokoUseEvent[i], 0) << i;
  EXPECT_FALSE(scene->lineup().chara[3]->visible);
  EXPECT_DOUBLE_EQ(scene->lineup().chara[2]->x, (MainScene::CHARA_INIT_X[3] + MainScene::CHARA_INIT_X[4]) / 2);
}

TEST_F(SpawnOddsTest, FreeTileSearchesSkipTilesInAMerge) {
  put(1, 1, 5);
  // The first index is the row, so this is the tile at x 2, y 1. The search goes along the row,
  // passes the piece at x 1 and this tile, and stops at x 3.
  s->merge().kinokoMergeEvent[1][2] = MainScene::mergeEvent(3, MainScene::MERGE_FLYING);
  int x = 0, y = 0;
  ASSERT_TRUE(scene->board().firstFreeTile(x, y));
  EXPECT_EQ(x, 3);
  EXPECT_EQ(y, 1);
  EXPECT_EQ(scene->board().getMapAki(), 24);  // the free-tile count still counts it
}

TEST_F(SpawnOddsTest, SeededSpawnsFollowTheOddsOfTheWindow) {
  // A fixed seed makes the draws repeatable, so the result does not change from run to run.
  platform::RandomSource::shared().reseed(5);
  struct Odds {
    int top;
    std::vector<int> percent;
  };
  for (const Odds& o : {Odds{2, {55, 45}}, Odds{7, {30, 25, 20, 15, 10}}}) {
    SCOPED_TRACE(o.top);
    scene->board().pageNo = o.top;
    constexpr int kSpawns = 4000;
    std::map<int, int> drawn;
    for (int i = 0; i < kSpawns; ++i) {
      scene->board().kinokoSyutsugen();
      // Empties the board after each spawn. The next one then finds room, and the piece found is
      // the one just placed.
      for (int y = 1; y <= 5; ++y) {
        for (int x = 1; x <= 5; ++x) {
          if (rank(x, y) == 0) continue;
          ++drawn[rank(x, y)];
          put(x, y, 0);
        }
      }
    }
    const int low = std::max(1, o.top - 4);
    for (size_t i = 0; i < o.percent.size(); ++i) {
      // For a share of 55 percent, 4000 draws have a standard deviation of about 0.8 points, so
      // 2.5 leaves about three of them as margin.
      EXPECT_NEAR(100.0 * drawn[low + static_cast<int>(i)] / kSpawns, o.percent[i], 2.5) << low + i;
    }
  }
}

}  // namespace
}  // namespace mellowcap

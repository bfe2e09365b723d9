/*
 * Pins down the main scene's constants and the small pure functions beside them, without building
 * a scene. Static assertions tie the data tables' sizes to the limits the scene reads them with,
 * so a mismatch stops the build. The tests then check encodings by decoding them again, formulas
 * by sample rows on both sides of each bend, and lists of codes or bits by collecting them and
 * looking for overlaps and gaps.
 */
#include "game/main_scene/MainSceneConst.h"

#include <gtest/gtest.h>

#include <numeric>
#include <set>

#include "app/Tables.h"

namespace mellowcap {
namespace {

using C = MainSceneConst;

// The data tables' grids have the sizes the main scene reads them with.
static_assert(Tables::MAP_ROWS == C::BOOK_RANK_MAX * C::MAP_DATA_BLOCK_ROWS);
// The added one leaves room for index 0: tiles count from 1, so column 5 needs a row of six cells.
static_assert(Tables::MAP_CELLS == C::MAP_X_MAX + 1 && C::MAP_X_MAX == C::MAP_Y_MAX);
static_assert(Tables::KINOKO_ROWS == C::KINOKO_MAX + 1);
static_assert(Tables::IRAINUSHI_ROWS == C::ORDER_CHARA_PICTURE_MAX + 1);
static_assert(Tables::JISSEKI_ROWS == C::JISSEKI_MAX + 1);
static_assert(Tables::OPENING_ROWS == C::TUTORIAL_OPENING_SERIFU_MAX + 1);
static_assert(Tables::ENDING2_ROWS == C::ENDING2_SERIFU_MAX + 1);

TEST(MainSceneConstTest, TileKeysAndPositions) {
  struct Row {
    int x, y, key;
    double posX, posY;
  };
  // The board is a slanted grid: a step right adds (79.1, 25), a step down adds (-45.7, 63.9).
  // Tile 3,3 is two of each from (254, 418), which gives (320.8, 595.8), and its key is 2 * 5 + 3
  // = 13.
  const Row rows[] = {
      {1, 1, 1, 254, 418},
      {5, 1, 5, 254 + 4 * 79.1, 418 + 4 * 25},
      {1, 2, 6, 254 - 45.7, 418 + 63.9},
      {3, 3, 13, 254 + 2 * -45.7 + 2 * 79.1, 418 + 2 * 63.9 + 2 * 25},
      {1, 5, 21, 254 + 4 * -45.7, 418 + 4 * 63.9},
      {5, 5, 25, 254 + 4 * -45.7 + 4 * 79.1, 418 + 4 * 63.9 + 4 * 25},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE("tile " + std::to_string(r.y) + "," + std::to_string(r.x));
    EXPECT_EQ(C::tileKey(r.x, r.y), r.key);
    EXPECT_EQ(C::tileKeyX(r.key), r.x);
    EXPECT_EQ(C::tileKeyY(r.key), r.y);
    EXPECT_DOUBLE_EQ(C::cellPosX(r.x, r.y), r.posX);
    EXPECT_DOUBLE_EQ(C::cellPosY(r.x, r.y), r.posY);
  }
  // Every tile has its own key 1..25 and decodes back to itself.
  std::set<int> keys;
  for (int y = 1; y <= C::MAP_Y_MAX; ++y) {
    for (int x = 1; x <= C::MAP_X_MAX; ++x) {
      const int key = C::tileKey(x, y);
      keys.insert(key);
      EXPECT_EQ(C::tileKeyX(key), x);
      EXPECT_EQ(C::tileKeyY(key), y);
    }
  }
  EXPECT_EQ(keys.size(), 25u);
  EXPECT_EQ(*keys.begin(), 1);
  EXPECT_EQ(*keys.rbegin(), C::TILE_KEY_MAX);
}

TEST(MainSceneConstTest, NeighboursGoUpRightDownLeftAndStayOnTheBoard) {
  // The same index in both arrays makes one step; y grows downwards, so up is (0, -1).
  EXPECT_EQ(C::NEIGHBOUR_DX, (std::array<int, 4>{0, 1, 0, -1}));
  EXPECT_EQ(C::NEIGHBOUR_DY, (std::array<int, 4>{-1, 0, 1, 0}));
  EXPECT_TRUE(C::isOnBoard(1, 1));
  EXPECT_TRUE(C::isOnBoard(5, 5));
  // Zero is off the board because tiles count from 1; the pairs leave it over each of the four
  // edges, and the last over two at once.
  for (auto [x, y] : {std::pair{0, 1}, {1, 0}, {6, 3}, {3, 6}, {-1, -1}}) {
    EXPECT_FALSE(C::isOnBoard(x, y)) << x << "," << y;
  }
}

TEST(MainSceneConstTest, BookRankSetsSprayerCapacityAndFeverLength) {
  struct Row {
    int bookRank, kirifukiMax, feverTime;
  };
  // Fever gains five seconds a rank, 30 + 5 * 5 = 55 at rank 6, and stops at 60 from rank 7.
  // Capacity holds at 40 through rank 14, then grows by one a rank: 40 + (24 - 14) = 50.
  const Row rows[] = {{1, 40, 30}, {6, 40, 55}, {7, 40, 60}, {14, 40, 60}, {15, 41, 60}, {24, 50, 60}};
  for (const Row& r : rows) {
    EXPECT_EQ(C::kirifukiMaxOf(r.bookRank), r.kirifukiMax) << "book rank " << r.bookRank;
    EXPECT_EQ(C::feverTimeOf(r.bookRank), r.feverTime) << "book rank " << r.bookRank;
  }
}

TEST(MainSceneConstTest, OrderRewardFactor) {
  EXPECT_DOUBLE_EQ(C::orderHousyuuK(1), 0.91);
  EXPECT_DOUBLE_EQ(C::orderHousyuuK(3), 0.95);
  EXPECT_DOUBLE_EQ(C::orderHousyuuK(18), 1.20);
  EXPECT_DOUBLE_EQ(C::orderHousyuuK(0), 0.90);
}

TEST(MainSceneConstTest, UnitLetters) {
  EXPECT_EQ(C::TANI.size(), 53u);
  EXPECT_EQ(C::KETA.size(), 53u);
  EXPECT_EQ(C::TANI[0], "");
  EXPECT_EQ(C::TANI[1], "A");
  EXPECT_EQ(C::TANI[26], "Z");
  EXPECT_EQ(C::TANI[27], "ZA");
  EXPECT_EQ(C::TANI[52], "ZZ");
  // The views compare by text, so a repeated unit would shrink the set. The empty unit, A to Z and
  // ZA to ZZ make 1 + 26 + 26 = 53.
  std::set<std::string_view> distinct(C::TANI.begin(), C::TANI.end());
  EXPECT_EQ(distinct.size(), 53u);
}

TEST(MainSceneConstTest, MergeStateEncoding) {
  for (int group = 1; group <= C::KINOKO_MERGE_GROUP_MAX; ++group) {
    for (int state : {C::MERGE_FOUND, C::MERGE_SETTLED, C::MERGE_CENTRE}) {
      // One integer carries both group and state, so each pair has to come back unchanged from the
      // two decoders.
      const int event = C::mergeEvent(group, state);
      EXPECT_EQ(C::mergeGroupOf(event), group);
      EXPECT_EQ(C::mergeStateOf(event), state);
    }
  }
  EXPECT_EQ(C::mergeEvent(3, C::MERGE_CENTRE), 399);
  // Groups start at 1, which leaves 0 to mean that a tile belongs to none.
  EXPECT_EQ(C::mergeGroupOf(C::MERGE_IDLE), 0);
}

TEST(MainSceneConstTest, ButtonCodesAreDistinctAndLeaveFourToNineFree) {
  const int codes[] = {C::BUTTON_MENU, C::BUTTON_JISYA, C::BUTTON_KINOKO, C::BUTTON_CHARA,
                       C::BUTTON_ORDER, C::BUTTON_MOKUHYOU, C::BUTTON_KINOKO_SYUTSUGEN,
                       C::BUTTON_ZUKAN, C::BUTTON_FEVER, C::BUTTON_FEVER_DOUGA, C::BUTTON_HELP,
                       C::BUTTON_KINOKO_SYUTSUGEN_RANK_MAX, C::BUTTON_ORDER_CHARA,
                       C::BUTTON_GOMI_CANCEL, C::BUTTON_RANK_HYOUJI, C::BUTTON_OPENING_SKIP,
                       C::BUTTON_KIRIFUKI_FUKIDASHI, C::BUTTON_GOMI_FUKIDASHI, C::BUTTON_GOMI,
                       C::BUTTON_SPO};
  std::set<int> seen(std::begin(codes), std::end(codes));
  // Twenty distinct codes between 1 and 26 with 4 to 9 left out use up every remaining number: 26
  // - 6 = 20.
  EXPECT_EQ(seen.size(), std::size(codes));
  for (int free = 4; free <= 9; ++free) EXPECT_EQ(seen.count(free), 0u) << free;
  EXPECT_EQ(*seen.begin(), 1);
  EXPECT_EQ(*seen.rbegin(), 26);
}

TEST(MainSceneConstTest, TutorialBitsMakeTheEndMask) {
  const int bits[] = {C::TUTORIAL_OPENING, C::TUTORIAL_MERGE, C::TUTORIAL_KIRIFUKI,
                      C::TUTORIAL_KAIHOU, C::TUTORIAL_TANI, C::TUTORIAL_FEVER, C::TUTORIAL_ORDER,
                      C::TUTORIAL_GOMI, C::TUTORIAL_SPO, C::TUTORIAL_HANTEI};
  int all = 0;
  for (int b : bits) {
    // Tested before the bit is merged in, since a bit used twice would leave no trace in the final
    // mask.
    EXPECT_EQ(all & b, 0) << "bit " << b << " used twice";
    all |= b;
  }
  EXPECT_EQ(all, C::TUTORIAL_END);
}

TEST(MainSceneConstTest, MossAndAchievementTables) {
  EXPECT_EQ(std::accumulate(C::KOKE_MAX.begin(), C::KOKE_MAX.end(), 0), C::KOKE_TOTAL);
  EXPECT_EQ(C::KOKE_MAX.size(), 14u);
  // The counter lists name each achievement in use exactly once.
  std::set<int> numbers;
  auto add = [&](auto list) { numbers.insert(std::begin(list), std::end(list)); };
  add(C::JISSEKI_NO_PLAY_TIME);
  add(C::JISSEKI_NO_GOMI_USE);
  add(C::JISSEKI_NO_GOMI_CANCEL);
  add(C::JISSEKI_NO_KINOKO_MERGE);
  add(C::JISSEKI_NO_ORDER_TASSEI);
  add(C::JISSEKI_NO_SUITEKI_KAISYUU);
  add(C::JISSEKI_NO_KIRIFUKI_USE);
  add(C::JISSEKI_NO_KINOKO_HASSEI);
  add(C::JISSEKI_NO_FEVER_NUM);
  add(C::JISSEKI_NO_KINOKO_CHARA_TAP);
  add(C::JISSEKI_NO_DOUGA);
  for (int n : {C::JISSEKI_NO_COMBO_NUM, C::JISSEKI_NO_COMBO_MAX, C::JISSEKI_NO_HOUCHI,
                C::JISSEKI_NO_CELL_FULL, C::JISSEKI_NO_ORDER_CHARA_FRIEND_POINT,
                C::JISSEKI_NO_KINOKO_KAIHOU, C::JISSEKI_NO_KINOKO_KAIHOU2}) {
    numbers.insert(n);
  }
  // A set of this size whose smallest member is 1 and largest is JISSEKI_NUM has no gap.
  EXPECT_EQ(numbers.size(), static_cast<size_t>(C::JISSEKI_NUM));
  EXPECT_EQ(*numbers.begin(), 1);
  EXPECT_EQ(*numbers.rbegin(), C::JISSEKI_NUM);
}

}  // namespace
}  // namespace mellowcap

namespace mellowcap {
namespace {

TEST(MainSceneConstTest, CountersAndCountdownsStayInRange) {
  using C = MainSceneConst;
  EXPECT_EQ(C::countUp(0), 1);
  EXPECT_EQ(C::countUp(C::JISSEKI_PARAM_MAX), C::JISSEKI_PARAM_MAX);
  EXPECT_EQ(C::countUp(C::JISSEKI_PARAM_MAX - 2, 5), C::JISSEKI_PARAM_MAX);
  // The true sum does not fit in an int, so the cap has to hold without an overflowing addition.
  EXPECT_EQ(C::countUp(2147483647, 2147483647), C::JISSEKI_PARAM_MAX);
  EXPECT_EQ(C::countDown(1), 0);
  // A countdown passes zero and goes on below it, down to INTERVAL_MIN, where it stays.
  EXPECT_EQ(C::countDown(0), -1);
  EXPECT_EQ(C::countDown(C::INTERVAL_MIN), C::INTERVAL_MIN);
  // The lowest int, written as a subtraction because 2147483648 itself is no int literal; a value
  // under the floor is lifted to it.
  EXPECT_EQ(C::countDown(-2147483647 - 1), C::INTERVAL_MIN);
}

}  // namespace
}  // namespace mellowcap

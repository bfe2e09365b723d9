#include <cctype>
#include <functional>
#include <string>

#include "game/clips/CellMark.h"
#include "game/clips/CellMark2.h"
#include "game/clips/RankHyouji.h"
#include "game/figures/Chara.h"
#include "tests/game/CorePlayFixture.h"

namespace mellowcap {
namespace {

using testing::CorePlayTest;

using DropTest = CorePlayTest;

// Every drop of a rank-4 piece from the bottom-left tile onto the centre tile: what stands on
// the two tiles afterwards, and whether a merge took the pieces. Where no merge happens the
// board keeps every piece.
struct DropCase {
  const char* name;
  std::vector<std::vector<int>> rows;
  int toX, toY;
  std::function<void(MainScene&)> prepare;
  int fromAfter, toAfter;
  bool merges;
};

const DropCase DROP_CASES[] = {
      {"empty tile", {{0, 0, 0, 0, 0}, {0, 0, 0, 0, 0}, {0, 0, 0, 0, 0}, {0, 0, 0, 0, 0}, {4, 0, 0, 0, 0}}, 3, 3, nullptr, 0,
       4, false},
      {"equal piece with an idle equal neighbour",
       {{0, 0, 0, 0, 0}, {0, 0, 4, 0, 0}, {0, 0, 4, 0, 0}, {0, 0, 0, 0, 0}, {4, 0, 0, 0, 0}}, 3, 3, nullptr, 0, 5, true},
      {"equal piece alone", {{0, 0, 0, 0, 0}, {0, 0, 0, 0, 0}, {0, 0, 4, 0, 0}, {0, 0, 0, 0, 0}, {4, 0, 0, 0, 0}}, 3, 3,
       nullptr, 4, 4, false},
      {"equal piece whose equal neighbour is in another merge",
       {{0, 0, 0, 0, 0}, {0, 0, 4, 0, 0}, {0, 0, 4, 0, 0}, {0, 0, 0, 0, 0}, {4, 0, 0, 0, 0}}, 3, 3,
       [](MainScene& p) { p.merge().kinokoMergeEvent[2][3] = MainScene::mergeEvent(1, MainScene::MERGE_SETTLED); }, 4, 4, false},
      {"rank 200 onto rank 200", {{0, 0, 0, 0, 0}, {0, 0, 200, 0, 0}, {0, 0, 200, 0, 0}, {0, 0, 0, 0, 0}, {200, 0, 0, 0, 0}},
       3, 3, nullptr, 200, 200, false},
      {"another rank", {{0, 0, 0, 0, 0}, {0, 0, 0, 0, 0}, {0, 0, 6, 0, 0}, {0, 0, 0, 0, 0}, {4, 0, 0, 0, 0}}, 3, 3, nullptr, 6,
       4, false},
      {"back on its own tile", {{0, 0, 0, 0, 0}, {0, 0, 0, 0, 0}, {0, 0, 0, 0, 0}, {0, 0, 0, 0, 0}, {4, 0, 0, 0, 0}}, 1, 5,
       nullptr, 4, 4, false},
      {"a target in a merge", {{0, 0, 0, 0, 0}, {0, 0, 0, 0, 0}, {0, 0, 7, 0, 0}, {0, 0, 0, 0, 0}, {4, 0, 0, 0, 0}}, 3, 3,
       [](MainScene& p) { p.merge().kinokoMergeEvent[3][3] = MainScene::mergeEvent(2, MainScene::MERGE_SETTLED); }, 4, 7, false},
      {"five merge groups taken",
       {{0, 0, 0, 0, 0}, {0, 0, 4, 0, 0}, {0, 0, 4, 0, 0}, {0, 0, 0, 0, 0}, {4, 0, 0, 0, 0}}, 3, 3,
       [](MainScene& p) {
         for (int g = 1; g <= 5; ++g) p.merge().kinokoMergeGroup[g] = 1;
       },
       4, 4, false},
  };

class DropTableTest : public testing::CorePlayTest, public ::testing::WithParamInterface<DropCase> {};

TEST_P(DropTableTest, KeepsEveryPieceWhereNoMergeHappens) {
  const DropCase& c = GetParam();
  board(c.rows);
  if (c.prepare) c.prepare(*s);
  const int before = pieces();
  drag(1, 5, c.toX, c.toY);
  settle();
  loop(20);  // a swapped piece slides home
  EXPECT_EQ(rank(1, 5), c.fromAfter);
  EXPECT_EQ(rank(c.toX, c.toY), c.toAfter);
  if (!c.merges) {
    EXPECT_EQ(pieces(), before);
    EXPECT_FALSE(anyGroupOn());
  } else {
    EXPECT_EQ(pieces(), 1);
  }
  EXPECT_EQ(s->carry().catchFlg, 0);
  EXPECT_FALSE(scene->carry().kinokoTemp->visible);
  for (int y = 1; y <= 5; ++y) {
    for (int x = 1; x <= 5; ++x) {
      if (rank(x, y) > 0) {
        EXPECT_TRUE(scene->board().kinoko[y][x]->visible) << x << "," << y;
        EXPECT_NEAR(scene->board().kinoko[y][x]->x, MainScene::cellPosX(x, y), 1e-9);
      }
    }
  }
  // Nothing of the drop is left in a merge state that no group will resolve.
  for (int y = 1; y <= 5; ++y) {
    for (int x = 1; x <= 5; ++x) {
      const int ev = state(x, y);
      if (ev != 0) {
        EXPECT_FALSE(s->merge().kinokoMergeFlg[MainScene::mergeGroupOf(ev)]) << x << "," << y;
        EXPECT_TRUE(c.prepare != nullptr) << x << "," << y;
      }
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Drops, DropTableTest, ::testing::ValuesIn(DROP_CASES),
                         [](const ::testing::TestParamInfo<DropCase>& info) {
                           std::string name = info.param.name;
                           for (char& ch : name) {
                             if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
                           }
                           return name;
                         });

TEST_F(DropTest, TheDragCountsAsAMoveFromTenUnitsInEitherAxis) {
  board({{0, 0, 0, 0, 0}, {0, 0, 0, 0, 0}, {0, 0, 0, 0, 0}, {0, 0, 0, 0, 0}, {4, 0, 0, 0, 0}});
  pressOn(1, 5);
  const double x0 = s->catchX, y0 = s->catchY;
  moveTo(x0 + 9, y0 + 9);
  EXPECT_EQ(s->carry().kinokoMoveOK, 0);
  moveTo(x0 + 9, y0 - 9.5);
  EXPECT_EQ(s->carry().kinokoMoveOK, 0);
  moveTo(x0, y0 + 10);
  EXPECT_EQ(s->carry().kinokoMoveOK, 1);
  // Once moved it stays a move, even back on the press point.
  moveTo(x0, y0);
  EXPECT_EQ(s->carry().kinokoMoveOK, 1);
  releaseHere();
}

TEST_F(DropTest, ATapPicksUpAndPutsBackAndMergesAGroupItAlreadySitsIn) {
  board({{0, 0, 0, 0, 0}, {0, 0, 0, 0, 0}, {0, 3, 3, 3, 0}, {0, 0, 0, 0, 0}, {0, 0, 0, 0, 0}});
  pressOn(3, 3);
  EXPECT_EQ(s->carry().catchFlg, 1);
  EXPECT_TRUE(scene->carry().kinokoTemp->visible);
  EXPECT_FALSE(scene->board().kinoko[3][3]->visible);
  EXPECT_EQ(scene->carry().kinokoTemp->rank, 3);
  releaseHere();
  EXPECT_TRUE(anyGroupOn());
  settle();
  EXPECT_EQ(rank(3, 3), 4);
  EXPECT_EQ(pieces(), 1);
}

TEST_F(DropTest, APieceInAMergeCannotBePickedUp) {
  board({{0, 0, 0, 0, 0}, {0, 0, 0, 0, 0}, {0, 0, 5, 0, 0}, {0, 0, 0, 0, 0}, {0, 0, 0, 0, 0}});
  s->merge().kinokoMergeEvent[3][3] = MainScene::mergeEvent(1, MainScene::MERGE_SETTLED);
  pressOn(3, 3);
  EXPECT_EQ(s->carry().catchFlg, 0);
  EXPECT_FALSE(scene->carry().kinokoTemp->visible);
  EXPECT_TRUE(scene->board().kinoko[3][3]->visible);
}

TEST_F(DropTest, APieceFedToTheSnailLeavesTheBoard) {
  board({{0, 0, 0, 0, 0}, {0, 0, 0, 0, 0}, {0, 0, 0, 0, 0}, {0, 0, 0, 0, 0}, {4, 0, 0, 0, 0}});
  auto box = scene->gomi->getChildByName("dummy2");
  ASSERT_NE(box, nullptr);
  pressOn(1, 5);
  const platform::Point at = box->localToGlobal({0, 0});
  // The copy floats above the finger; put its box on the snail's.
  moveTo(at.x, at.y + 0.38 * s->carry().kinokoTempPictureHeight() + 10);
  releaseHere();
  EXPECT_EQ(rank(1, 5), 0);
  EXPECT_EQ(scene->kinokoGomi1->rank, 4);
  EXPECT_EQ(s->snail().ticketGomiNum, 1);
  EXPECT_EQ(scene->achievements().gomiUseJisseki, 1);
}

TEST_F(DropTest, TheGuidePreviewsTheGroupAndWobblesOnlyFromThree) {
  board({{0, 0, 0, 0, 0}, {0, 0, 0, 0, 0}, {0, 0, 4, 4, 0}, {0, 0, 0, 0, 0}, {4, 0, 0, 0, 0}});
  pressOn(1, 5);
  moveOver(3, 3);
  // The hovered piece and its equal neighbour, with the carried piece: three.
  EXPECT_EQ(s->carry().kinokoMergeGuideNum, 3);
  EXPECT_TRUE(s->carry().kinokoMergeGuideFlg);
  EXPECT_TRUE(scene->board().cellMark[3][3]->visible);
  EXPECT_TRUE(scene->board().cellMark[3][4]->visible);
  loop(12);  // the neighbour moves toward the hovered tile and stands a quarter of the way
  EXPECT_NE(scene->board().kinoko[3][4]->x, MainScene::cellPosX(4, 3));
  // Over an empty tile far away: one, no wobble, every piece home.
  moveOver(5, 1);
  EXPECT_EQ(s->carry().kinokoMergeGuideNum, 1);
  EXPECT_FALSE(s->carry().kinokoMergeGuideFlg);
  EXPECT_FALSE(scene->board().cellMark[3][4]->visible);
  EXPECT_DOUBLE_EQ(scene->board().kinoko[3][4]->x, MainScene::cellPosX(4, 3));
  // Pieces of a running merge are never marked.
  s->merge().kinokoMergeEvent[3][4] = MainScene::mergeEvent(1, MainScene::MERGE_SETTLED);
  moveOver(3, 3);
  EXPECT_EQ(s->carry().kinokoMergeGuideNum, 1);
  EXPECT_FALSE(s->carry().kinokoMergeGuideFlg);
  s->merge().kinokoMergeEvent[3][4] = 0;
  releaseHere();
}

TEST_F(DropTest, ARank200PieceNeverStartsTheWobble) {
  board({{0, 0, 0, 0, 0}, {0, 0, 0, 0, 0}, {0, 0, 200, 200, 0}, {0, 0, 0, 0, 0}, {200, 0, 0, 0, 0}});
  s->board().kinokoMaxRank = 200;
  pressOn(1, 5);
  moveOver(3, 3);
  EXPECT_EQ(s->carry().kinokoMergeGuideNum, 3);
  EXPECT_FALSE(s->carry().kinokoMergeGuideFlg);
  EXPECT_FALSE(scene->board().cellMark[3][3]->visible);
  releaseHere();
}

TEST_F(DropTest, TheSnailRefusesTheLastPieceOfTheTopRank) {
  s->board().kinokoMaxRank = 200;
  s->board().pageNoMax = 150;
  board({{0, 0, 0, 0, 0}, {0, 0, 0, 0, 0}, {0, 0, 0, 0, 0}, {0, 0, 0, 0, 0}, {200, 0, 0, 0, 0}});
  EXPECT_TRUE(s->snail().snailRefuses(200));
  put(5, 1, 200);
  EXPECT_FALSE(s->snail().snailRefuses(200));
  s->board().pageNoMax = 200;
  put(5, 1, 0);
  EXPECT_FALSE(s->snail().snailRefuses(200));
  s->board().kinokoMaxRank = 20;
  s->board().pageNoMax = 10;
  EXPECT_TRUE(s->snail().snailRefuses(20));
  EXPECT_FALSE(s->snail().snailRefuses(19));
}

TEST_F(DropTest, PickingUpTheBestRankMarksItsPiecesOnlyFromThree) {
  s->board().kinokoMaxRank = 5;
  board({{5, 0, 0, 0, 5}, {0, 0, 0, 0, 0}, {0, 0, 0, 0, 0}, {0, 0, 0, 0, 0}, {0, 0, 0, 0, 0}});
  pressOn(1, 1);
  EXPECT_EQ(scene->board().kinoko[1][1]->newKinokoMC, nullptr);
  releaseHere();
  put(3, 5, 5);
  pressOn(1, 1);
  for (auto [x, y] : {std::pair{1, 1}, {5, 1}, {3, 5}}) EXPECT_NE(scene->board().kinoko[y][x]->newKinokoMC, nullptr);
  EXPECT_NE(scene->carry().kinokoTemp->newKinokoMC, nullptr);
  // The release takes every marker off again.
  releaseHere();
  for (auto [x, y] : {std::pair{1, 1}, {5, 1}, {3, 5}}) EXPECT_EQ(scene->board().kinoko[y][x]->newKinokoMC, nullptr);
  EXPECT_EQ(scene->carry().kinokoTemp->newKinokoMC, nullptr);
}

TEST_F(DropTest, ButtonCodesOfTheBoardAndTheFooter) {
  // A lineup character hops and greets once it rests.
  const int taps = scene->achievements().kinokoCharaTapJisseki;
  s->onButtonFlg = MainScene::BUTTON_CHARA;
  s->onButtonNo = 1;
  loop();
  EXPECT_EQ(scene->achievements().kinokoCharaTapJisseki, taps + 1);
  EXPECT_GT(scene->lineup().chara[1]->currentFrame(), 1);
  // The rank labels switch off and on again, fading in from nothing.
  put(2, 2, 7);
  const int before = s->hud().rankHyoujiFlg;
  s->onButtonFlg = MainScene::BUTTON_RANK_HYOUJI;
  loop();
  EXPECT_NE(s->hud().rankHyoujiFlg, before);
  if (s->hud().rankHyoujiFlg == 0) {
    s->onButtonFlg = MainScene::BUTTON_RANK_HYOUJI;
    loop();
  }
  EXPECT_EQ(s->hud().rankHyoujiFlg, 1);
  EXPECT_TRUE(scene->board().kinoko[2][2]->rankHyouji()->visible);
  // The give-back starts only when none runs; codes 4 to 9 do nothing.
  scene->kinokoGomi1->rank = 5;
  s->onButtonFlg = MainScene::BUTTON_GOMI_CANCEL;
  loop();
  EXPECT_EQ(s->snail().gomiCancelEvent, 2) << "the snail's phase has sent the mouthful on its way";
  for (int code = 4; code <= 9; ++code) {
    s->onButtonFlg = code;
    loop();
    EXPECT_EQ(s->onButtonFlg, 0);
  }
  // The highest-level shortcut moves the window up to the highest unlocked rank.
  scene->board().pageNo = 1;
  s->board().pageNoMax = 9;
  s->onButtonFlg = MainScene::BUTTON_KINOKO_SYUTSUGEN_RANK_MAX;
  loop();
  EXPECT_EQ(scene->board().pageNo, 9);
}

// The carried copy drawn over a tile, at its centre or just inside any of its four edges, marks
// that tile and lands on it, whatever row the tile is in.
TEST_F(DropTest, TheCopyLandsOnTheTileItIsDrawnOver) {
  struct Spot {
    const char* name;
    double alongRow, alongColumn;  // fractions of the step to the next tile of the row and column
  };
  const Spot spots[] = {{"centre", 0, 0},        {"left edge", -0.45, 0}, {"right edge", 0.45, 0},
                        {"upper edge", 0, -0.45}, {"lower edge", 0, 0.45}};
  for (int ty = 1; ty <= 5; ++ty) {
    for (int tx = 1; tx <= 5; ++tx) {
      for (const Spot& spot : spots) {
        SCOPED_TRACE(std::to_string(tx) + "," + std::to_string(ty) + " " + spot.name);
        const int fromX = tx == 1 && ty == 1 ? 5 : 1, fromY = fromX == 5 ? 5 : 1;
        board({{0, 0, 0, 0, 0}, {0, 0, 0, 0, 0}, {0, 0, 0, 0, 0}, {0, 0, 0, 0, 0}, {0, 0, 0, 0, 0}});
        put(fromX, fromY, 4);
        pressOn(fromX, fromY);
        const double cx = MainScene::cellPosX(tx, ty) + spot.alongRow * MainScene::MAP_CELL_X +
                          spot.alongColumn * MainScene::MAP_NEXT_LANE_CELL_X;
        const double cy = MainScene::cellPosY(tx, ty) + spot.alongRow * MainScene::MAP_CELL_Y +
                          spot.alongColumn * MainScene::MAP_NEXT_LANE_CELL_Y;
        moveTo(cx, cy + 0.38 * s->carry().kinokoTempPictureHeight() + 10);
        ASSERT_NEAR(scene->carry().kinokoTemp->x, cx, 1e-9);
        ASSERT_NEAR(scene->carry().kinokoTemp->y, cy, 1e-9);
        for (int y = 1; y <= 5; ++y) {
          for (int x = 1; x <= 5; ++x) {
            const bool marked = (x == tx && y == ty) || (x == fromX && y == fromY);
            EXPECT_EQ(scene->board().cellMark2[y][x]->visible, marked) << "mark on " << x << "," << y;
          }
        }
        releaseHere();
        EXPECT_EQ(rank(tx, ty), 4);
        EXPECT_EQ(rank(fromX, fromY), 0);
      }
    }
  }
}

}  // namespace
}  // namespace mellowcap

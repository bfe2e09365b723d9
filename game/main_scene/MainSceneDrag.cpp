// Carry and drop: the carried copy follows the finger, the tiles under it are marked and the
// merge the drop would make is previewed; the release moves, swaps, feeds the snail or puts the
// piece back and starts the merge check; the marks pulse while something is carried.
#include <cmath>

#include "app/Main.h"
#include "app/MyUtil.h"
#include "app/MySprite.h"
#include "app/SoundMaster.h"
#include "app/Tutility.h"
#include "game/clips/Cell.h"
#include "game/clips/CellMark.h"
#include "game/clips/CellMark2.h"
#include "game/clips/DummyMC.h"
#include "game/clips/NewKinokoMC.h"
#include "game/main_scene/MainScene.h"
#include "game/clips/RankHyouji.h"
#include "game/pieces/Kinoko.h"
#include "game/pieces/KinokoGomiOchiru.h"

namespace mellowcap {

namespace {

// How far the pointer must travel from the pick-up point, on either axis, before a drop on another
// tile counts. A tap with a slight slip therefore does not move the piece.
constexpr double DRAG_THRESHOLD = 10;
// The marks' alpha climbs from 0 to 0.7 in 14 steps of 0.05 and falls back in 14 more, so one
// pulse takes 28 passes.
constexpr double FF_STEP = 0.05;
constexpr double FF_MAX = 0.7;
constexpr double GOMI_MOUTH_X = 86;
constexpr double GOMI_MOUTH_X_EAT = 80;
constexpr double GOMI_MOUTH_ROTATION_EAT = -10;

}  // namespace

// ---- Hit tests ---------------------------------------------------------------------------------

bool MainScene::collision(const platform::DisplayObject& a, const platform::DisplayObject& b) {
  // Two boxes hit when their global points are closer than 0.4 of their summed sizes on both axes,
  // which asks for real overlap and not just touching edges. With two boxes 100 wide the limit is
  // 80: a distance of 79.9 is cut to 79 and hits, while 80.5 is cut to 80 and misses.
  const platform::Point pa = MyUtil::getGlobalPoint(a);
  const platform::Point pb = MyUtil::getGlobalPoint(b);
  const double dx = std::abs(std::trunc(pa.x - pb.x));
  if (!(dx < 0.4 * (a.width() + b.width()))) return false;
  const double dy = std::abs(std::trunc(pa.y - pb.y));
  return dy < 0.4 * (a.height() + b.height());
}

// Tiles are tried row by row from the top left and the first hit wins, so a box over two tiles
// resolves to the earlier one and not to the nearer one. Without a hit x and y keep the caller's
// values, so they must not be used as indices after a false result.
bool MainScene::boardHitTest(const platform::DisplayObject& box, int& x, int& y) const {
  for (int ty = 1; ty <= MAP_Y_MAX; ++ty) {
    for (int tx = 1; tx <= MAP_X_MAX; ++tx) {
      // Closed tiles cannot be hit, so a piece can never be dropped on them.
      if (map[ty][tx] <= 0 || !cell[ty][tx] || !cell[ty][tx]->dummy2) continue;
      if (!collision(box, *cell[ty][tx]->dummy2)) continue;
      x = tx;
      y = ty;
      return true;
    }
  }
  return false;
}

// ---- Carried copy and the snail ------------------------------------------------------------------

double MainScene::kinokoTempPictureHeight() const {
  if (!kinokoTemp || !kinokoTemp->kinokoSprite()) return 0;
  return kinokoTemp->kinokoSprite()->height() * kinokoTemp->scaleY;
}

// Lifts the copy above the finger so that it stays in view. A picture 100 high at scale 1.2 gives
// 120, so the copy sits 0.38 * 120 + 10 = 55.6 above the pointer.
void MainScene::placeKinokoTemp() {
  if (!kinokoTemp) return;
  kinokoTemp->x = catchX;
  kinokoTemp->y = catchY - 0.38 * kinokoTempPictureHeight() - 10;
}

// Protects the best piece from being fed away. With a best rank of 12 and pageNoMax at 8, rank 11
// is accepted and rank 12 refused, but a rank at or below pageNoMax is accepted even when it is
// the best.
bool MainScene::snailRefuses(int rank) const {
  if (rank < kinokoMaxRank || rank <= pageNoMax) return false;
  if (kinokoMaxRank < KINOKO_MAX) return true;
  // At the highest possible rank spare copies may be fed, but not the last one. A carried piece is
  // still counted, because its tile keeps the rank during the drag.
  int top = 0;
  for (int y = 1; y <= MAP_Y_MAX; ++y) {
    for (int x = 1; x <= MAP_X_MAX; ++x) {
      if (kinoko[y][x] && kinoko[y][x]->rank >= kinokoMaxRank) ++top;
    }
  }
  return top <= 1;
}

bool MainScene::isWantedRank(int rank) const {
  // A rank is wanted only while an order runs and a slot asking for it is not yet full. The best
  // rank never qualifies, even if a slot names it.
  if (orderFlg <= 0 || rank >= kinokoMaxRank) return false;
  return (rank == orderKinoko1Rank && orderKinoko1Num < orderKinoko1Max) ||
         (rank == orderKinoko2Rank && orderKinoko2Num < orderKinoko2Max) ||
         (rank == orderKinoko3Rank && orderKinoko3Num < orderKinoko3Max);
}

// While the inner bubble stands on frame 2 the snail takes no food: pick-up and drag put it to
// sleep, and the release skips feeding.
bool MainScene::snailShowsTicket() const {
  auto inner = childClip(gomiFukidashi, "fukidashi");
  return inner && inner->currentFrame() == 2;
}

void MainScene::gomiStay() {
  if (gomi) gomi->gotoAndStop("stay");
  if (kinokoGomi1) {
    kinokoGomi1->x = GOMI_MOUTH_X;
    kinokoGomi1->rotation = 0;
  }
}

// Relies on catchPlaceX and catchPlaceY still naming the tile picked up from. The rank and time
// come from that board piece, since the carried copy is given only the rank.
void MainScene::feedGomi() {
  const auto& source = kinoko[catchPlaceY][catchPlaceX];
  playSE("se_gomi");
  if (gomi) gomi->gotoAndPlay("eat2");
  // The piece from the previous feeding drops out first. Its rank has to be read here, before the
  // new one overwrites it below; when rank is 0 there is nothing to drop.
  if (kinokoGomi1 && kinokoGomi1->rank > 0 && kinokoGomiOchiru) {
    if (kinokoGomiOchiru->kinokoSprite()) kinokoGomiOchiru->kinokoSprite()->gotoFrame(kinokoGomi1->rank);
    kinokoGomiOchiru->visible = true;
    kinokoGomiOchiru->gotoAndPlay(3);
    if (kinokoGomiOchiru->kinoko) kinokoGomiOchiru->kinoko->gotoAndPlay(2);
  }
  if (kinokoGomi1) {
    kinokoGomi1->rank = source->rank;
    kinokoGomi1->time = source->time;
    showPieceRank(kinokoGomi1);
    kinokoGomi1->visible = false;
    kinokoGomi1->x = GOMI_MOUTH_X_EAT;
    kinokoGomi1->rotation = GOMI_MOUTH_ROTATION_EAT;
  }
  // Emptied only now, after rank and time have been handed to the snail's piece; any earlier and
  // both would be lost.
  emptyPiece(source);
  // The counter stops at its maximum instead of growing on, and each achievement in the list is
  // checked against the same value.
  gomiUseJisseki = std::min(gomiUseJisseki + 1, JISSEKI_PARAM_MAX);
  for (int n : JISSEKI_NO_GOMI_USE) jissekiUpdate(n, gomiUseJisseki);
  if (gomiCancelButton) {
    gomiCancelButton->visible = true;
    gomiCancelButton->gotoAndStop(1);
  }
  kirifukiFukidashiUpdate();
  gomiFukidashiUpdateMergeFuka();
  ++ticketGomiNum;
  gomiFukidashiUpdate(true);
  gomiEvent = 1;
  if (gomiCancelButton) Tutility::toEnabled(gomiCancelButton, true);
}

// Undoes the new-kind marking made at pick-up. It runs after every handled release, whatever
// became of the piece, so pieces without a mark are simply skipped.
void MainScene::releaseNewKinokoMarks() {
  if (main && main->soundMaster) main->soundMaster->stopSE("se_newKinoko");
  auto drop = [](const std::shared_ptr<Kinoko>& piece) {
    if (!piece || !piece->newKinokoMC) return;
    releaseClip(piece->newKinokoMC);
  };
  for (int y = 1; y <= MAP_Y_MAX; ++y) {
    for (int x = 1; x <= MAP_X_MAX; ++x) drop(kinoko[y][x]);
  }
  drop(kinokoTemp);
}

// ---- Pick-up (button code 3) ---------------------------------------------------------------------

void MainScene::pickUpKinoko(int key) {
  // Nothing can be picked up while a pop-up, a rank-up, a reward or another carry is in progress.
  if (houchiBonusPop || bookRankUpEvent != 0 || bookRankUpEnsyutsu || newKinokoEvent != 0 || newKinokoEnsyutsu) return;
  if (feverEvent >= 8 || feverResult || gomiCancelEvent != 0 || orderHousyuuKinokoEvent != 0 || orderHousyuuPop) return;
  if (kinoko200Pop || spoMC || catchFlg != 0 || spoCatchFlg != 0) return;
  if (key < 1 || key > TILE_KEY_MAX) return;
  const int x = tileKeyX(key);
  const int y = tileKeyY(key);
  const auto& piece = kinoko[y][x];
  // A piece already taking part in a merge cannot be lifted, since the merge still needs it on its
  // tile.
  if (!piece || piece->rank <= 0 || kinokoMergeEvent[y][x] != MERGE_IDLE) return;

  playSE("se_shikkeRankUp");
  catchFlg = 1;
  // The board piece is only hidden and keeps its rank and time until the release. Putting it back
  // is then just a matter of showing it again, and searches of the board must leave this tile out
  // by its position.
  catchPlaceX = x;
  catchPlaceY = y;
  kinokoTemp->rank = piece->rank;
  showPieceRank(kinokoTemp);
  kinokoTemp->visible = true;
  piece->visible = false;
  placeKinokoTemp();
  // The start point for the drag threshold, taken together with the reset of kinokoMoveOK so that
  // each carry has to pass the threshold anew.
  catchX_kioku = catchX;
  catchY_kioku = catchY;
  kinokoMoveOK = 0;
  setRankHyouji(kinokoTemp);

  // Best-rank marker: three of the best rank on the board would make a new kind.
  int same = 0;
  // The hidden source still has its rank, so the count includes the carried piece: two more on the
  // board are enough to reach three.
  for (int ty = 1; ty <= MAP_Y_MAX; ++ty) {
    for (int tx = 1; tx <= MAP_X_MAX; ++tx) {
      if (kinoko[ty][tx] && kinoko[ty][tx]->rank == piece->rank) ++same;
    }
  }
  if (same >= 3 && piece->rank >= kinokoMaxRank && kinokoMaxRank < KINOKO_MAX) {
    playSE("se_newKinoko");
    auto mark = [](const std::shared_ptr<Kinoko>& p) {
      if (!p) return;
      // A mark left on the piece is reused and merely restarted, so a piece never holds two.
      if (!p->newKinokoMC) {
        p->newKinokoMC = StageClip::create<NewKinokoMC>();
        // Inserting at the last child's index puts the mark just under the topmost child. With
        // three children it goes in at index 2 and the former top moves to 3.
        const int top = p->numChildren() > 0 ? p->numChildren() - 1 : 0;
        p->addChildAt(p->newKinokoMC, top);
        p->newKinokoMC->y = p->kinokoSprite() ? p->kinokoSprite()->y : 0;
      }
      p->newKinokoMC->gotoAndPlay(2);
    };
    for (int ty = 1; ty <= MAP_Y_MAX; ++ty) {
      for (int tx = 1; tx <= MAP_X_MAX; ++tx) {
        if (kinoko[ty][tx] && kinoko[ty][tx]->rank == piece->rank) mark(kinoko[ty][tx]);
      }
    }
    // The carried copy is not part of the board grid, so the loop above does not reach it.
    mark(kinokoTemp);
  }
  if (snailRefuses(piece->rank) || snailShowsTicket()) {
    if (gomi) gomi->gotoAndStop("sleep");
    if (kinokoGomi1) {
      kinokoGomi1->x = GOMI_MOUTH_X;
      kinokoGomi1->rotation = 0;
    }
  }
}

// ---- Phase 4: drag --------------------------------------------------------------------------------

void MainScene::pressAndDragPhase() {
  if ((onButtonDownFlg == 1 || onButtonDownFlg == 2) && catchFlg == 1 && kinokoTemp) {
    // Moved before the hit tests, because the drop box is a child of the copy and the tests must
    // see the new position.
    placeKinokoTemp();
    // Once passed, the threshold stays passed until the next pick-up, so returning close to the
    // start does not turn the drag back into a tap.
    if (kinokoMoveOK == 0 && (std::abs(catchX - catchX_kioku) >= DRAG_THRESHOLD ||
                              std::abs(catchY - catchY_kioku) >= DRAG_THRESHOLD)) {
      kinokoMoveOK = 1;
    }
    const int rank = kinokoTemp->rank;
    const bool refused = snailRefuses(rank);
    const bool ticket = snailShowsTicket();
    const bool snailReady = (tutorialEvent & TUTORIAL_KIRIFUKI) != 0;
    if (refused || ticket || !snailReady) {
      if (gomi) gomi->gotoAndStop("sleep");
      if (kinokoGomi1) {
        kinokoGomi1->x = GOMI_MOUTH_X;
        kinokoGomi1->rotation = 0;
      }
    }
    int tx = 0, ty = 0;
    const bool target = kinokoTemp->dummyMC && boardHitTest(*kinokoTemp->dummyMC, tx, ty);
    // The tile frames are rebuilt on every pass: all go dark, then the source tile and the tile
    // under the piece are lit, so no trail stays behind.
    for (int y = 1; y <= MAP_Y_MAX; ++y) {
      for (int x = 1; x <= MAP_X_MAX; ++x) {
        if (cellMark2[y][x]) cellMark2[y][x]->visible = false;
      }
    }
    if (cellMark2[catchPlaceY][catchPlaceX]) cellMark2[catchPlaceY][catchPlaceX]->visible = true;
    const bool move = kinokoMoveOK == 1 && target;
    if (move && cellMark2[ty][tx]) cellMark2[ty][tx]->visible = true;

    // A tile under the piece takes precedence; the snail opens its mouth only when the drag has no
    // tile to drop on.
    if (!move && !refused && !ticket && snailReady && gomi) {
      auto box = gomi->getChildByName("dummy2");
      if (box && kinokoTemp->dummyMC && collision(*kinokoTemp->dummyMC, *box)) {
        gomi->gotoAndStop("eat");
        if (kinokoGomi1) {
          kinokoGomi1->x = GOMI_MOUTH_X_EAT;
          kinokoGomi1->rotation = GOMI_MOUTH_ROTATION_EAT;
        }
      } else {
        gomiStay();
      }
    }

    // The source tile is previewed even before the threshold is passed, because letting go there
    // also starts a merge check.
    if (move || (target && tx == catchPlaceX && ty == catchPlaceY)) {
      kinokoMergeGuidePlaceX = tx;
      kinokoMergeGuidePlaceY = ty;
      // The carried piece is the first of the group, so two equal pieces joined to the hovered
      // tile complete the three.
      kinokoMergeGuideNum = 1;
      // The walk uses visible marks as its list of visited tiles. Marks left from the last pass
      // would stop it and make the group look too small.
      for (int y = 1; y <= MAP_Y_MAX; ++y) {
        for (int x = 1; x <= MAP_X_MAX; ++x) {
          if (cellMark[y][x]) cellMark[y][x]->visible = false;
        }
      }
      kinokoMergeGuide(tx, ty);
      if (kinokoMergeGuideNum >= 3 && rank < KINOKO_MAX) {
        for (int y = 1; y <= MAP_Y_MAX; ++y) {
          for (int x = 1; x <= MAP_X_MAX; ++x) {
            // A piece newly found by the walk has state 1 and is started here; one already
            // wobbling keeps its state, so its motion does not restart each pass.
            if (kinokoMergeGuideEvent[y][x] == 1) kinokoMergeGuideEvent[y][x] = 2;
            const bool marked = cellMark[y][x] && cellMark[y][x]->visible;
            // A piece that has dropped out of the group may be halfway through its wobble, so it
            // is set straight back on its tile.
            if (!marked && kinokoMergeGuideEvent[y][x] != 0) {
              kinokoMergeGuideEvent[y][x] = 0;
              if (kinoko[y][x]) {
                kinoko[y][x]->x = cellPosX(x, y);
                kinoko[y][x]->y = cellPosY(x, y);
              }
            }
          }
        }
        // Lit only after the walk. Lit earlier, an equal piece standing on the hovered tile would
        // pass for visited and be left out of the count.
        if (cellMark[ty][tx]) cellMark[ty][tx]->visible = true;
        // A preview that has just appeared starts its pulse from fully transparent; later passes
        // leave the pulse running.
        if (!kinokoMergeGuideFlg) {
          ffAlpha = 0;
          ffFlg = 0;
        }
        kinokoMergeGuideFlg = true;
      } else {
        kinokoMergeGuideReset(false);
      }
    } else {
      kinokoMergeGuideReset(false);
    }
  }
  onButtonDownFlg = 0;
}

// ---- Drag guide ------------------------------------------------------------------------------------

void MainScene::kinokoMergeGuide(int x, int y) {
  // Recursive walk over touching pieces of the carried rank. If the hovered tile itself holds an
  // equal piece, it is reached back through a neighbour: carried piece 1, neighbour 2, hovered
  // piece 3. Without such a neighbour the count stays at 1.
  const int rank = kinokoTemp ? kinokoTemp->rank : 0;
  for (size_t d = 0; d < NEIGHBOUR_DX.size(); ++d) {
    const int nx = x + NEIGHBOUR_DX[d];
    const int ny = y + NEIGHBOUR_DY[d];
    if (!isOnBoard(nx, ny) || map[ny][nx] <= 0) continue;
    // The source tile still has the carried rank, so without this test the carried piece would be
    // counted twice.
    if (nx == catchPlaceX && ny == catchPlaceY) continue;
    if (kinokoMergeEvent[ny][nx] != MERGE_IDLE) continue;
    // A lit mark means the tile was already counted, which is also what ends the recursion.
    if (!cellMark[ny][nx] || cellMark[ny][nx]->visible) continue;
    if (!kinoko[ny][nx] || kinoko[ny][nx]->rank != rank) continue;
    cellMark[ny][nx]->visible = true;
    if (kinokoMergeGuideEvent[ny][nx] == 0) kinokoMergeGuideEvent[ny][nx] = 1;
    ++kinokoMergeGuideNum;
    kinokoMergeGuide(nx, ny);
  }
}

// The drag passes false to keep the source and target frames it has just lit; the release passes
// true because no frame is needed any more.
void MainScene::kinokoMergeGuideReset(bool hideCellMark2) {
  for (int y = 1; y <= MAP_Y_MAX; ++y) {
    for (int x = 1; x <= MAP_X_MAX; ++x) {
      // Only the pieces the guide moved go home: others may be flying in a merge.
      if (kinokoMergeGuideEvent[y][x] != 0 && kinoko[y][x]) {
        kinoko[y][x]->x = cellPosX(x, y);
        kinoko[y][x]->y = cellPosY(x, y);
      }
      kinokoMergeGuideEvent[y][x] = 0;
      if (cellMark[y][x]) cellMark[y][x]->visible = false;
      if (hideCellMark2 && cellMark2[y][x]) cellMark2[y][x]->visible = false;
    }
  }
  kinokoMergeGuideFlg = false;
}

// Phase 12: the previewed pieces wobble toward the hovered tile and back, once a second.
void MainScene::mergeGuidePhase() {
  // State 2 sends a piece out (3), 4 is its rest at the far end, and 5 sends it home (6). Pieces
  // wait at 4 until the whole group is there, which keeps them in step.
  if (!kinokoMergeGuideFlg) return;
  const int cx = kinokoMergeGuidePlaceX, cy = kinokoMergeGuidePlaceY;
  if (!isOnBoard(cx, cy)) return;
  bool onlyRest = true;
  for (int y = 1; y <= MAP_Y_MAX; ++y) {
    for (int x = 1; x <= MAP_X_MAX; ++x) {
      auto& state = kinokoMergeGuideEvent[y][x];
      const auto& piece = kinoko[y][x];
      if (!piece) continue;
      const bool isCentre = x == cx && y == cy;
      const double homeX = cellPosX(x, y), homeY = cellPosY(x, y);
      switch (state) {
        case 2:
          // The piece on the hovered tile has nowhere to lean, so it stays put but passes through
          // the rest states, letting the others wait for it like any member.
          if (isCentre) {
            piece->x = homeX;
            piece->y = homeY;
            state = 4;
          } else {
            state = 3;
            // The lean covers a quarter of the way: from x 100 toward a centre at 200 the piece
            // goes to 125.
            startKinokoFlight(piece->x + (cellPosX(cx, cy) - piece->x) / 4, piece->y + (cellPosY(cx, cy) - piece->y) / 4, x,
                          y);
          }
          break;
        case 3:
        case 6:
          stepKinokoFlight(x, y);
          break;
        case 5:
          if (isCentre) {
            piece->x = homeX;
            piece->y = homeY;
            state = 2;
          } else {
            state = 6;
            startKinokoFlight(homeX, homeY, x, y);
          }
          break;
        default:
          break;
      }
      if (state != 0 && state != 4) onlyRest = false;
    }
  }
  // Any piece still starting or flying holds the whole group back. When all tiles are at 0 the
  // loop below changes nothing.
  if (!onlyRest) return;
  for (auto& row : kinokoMergeGuideEvent) {
    for (int& state : row) {
      if (state == 4) state = 5;
    }
  }
}

// ---- Phase 7: release ------------------------------------------------------------------------------

void MainScene::kinokoChange(const std::shared_ptr<Kinoko>& current, const std::shared_ptr<Kinoko>& target, int flg) {
  // Piece objects stay tied to their tiles; only rank and time change hands. With flg 1 the target
  // is overwritten and the source emptied, so whatever stood on the target is gone. Any other
  // value swaps the two.
  if (!current || !target) return;
  if (flg == 1) {
    playSE("se_shikkeRankDown");
    target->rank = current->rank;
    target->time = current->time;
    showPieceRank(target);
    target->visible = true;
    // The label takes over the source label's visibility and alpha, so it does not jump in its
    // fade when the piece moves.
    if (target->rankHyouji() && current->rankHyouji()) {
      target->rankHyouji()->visible = current->rankHyouji()->visible;
      target->rankHyouji()->alpha = current->rankHyouji()->alpha;
    }
    setRankHyouji(target);
    emptyPiece(current);
  } else {
    playSE("se_shikkeRankUp");
    // Kept aside because the target is overwritten before the source receives its values.
    const int keptRank = target->rank;
    const int keptTime = target->time;
    target->rank = current->rank;
    target->time = current->time;
    showPieceRank(target);
    target->visible = true;
    setRankHyouji(target);
    current->rank = keptRank;
    current->time = keptTime;
    showPieceRank(current);
    current->visible = true;
    setRankHyouji(current);
    kinokoChangePlaceX = current->placeX;
    kinokoChangePlaceY = current->placeY;
    // The source object now shows the displaced piece. It is placed on the target tile, and state
    // 1 makes the slide phase bring it home, so the swap is seen as a movement.
    current->x = target->x;
    current->y = target->y;
    if (isOnBoard(current->placeX, current->placeY)) kinokoChangeEvent[current->placeY][current->placeX] = 1;
  }
  gomiStay();
}

void MainScene::releasePhase() {
  if (onButtonUpFlg != 1 && onButtonUpFlg != 2) return;
  if (catchFlg == 1 && kinokoTemp) {
    // Done first, so that previewed pieces stand on their tiles again before any of them is moved
    // or merged.
    kinokoMergeGuideReset(true);
    const int sx = catchPlaceX, sy = catchPlaceY;
    const auto& source = kinoko[sy][sx];
    const int rank = kinokoTemp->rank;
    int tx = 0, ty = 0;
    const bool hit = kinokoTemp->dummyMC && boardHitTest(*kinokoTemp->dummyMC, tx, ty);
    // A tile busy merging takes no drop, and the piece goes back unless the snail gets it. Testing
    // hit first also keeps the unset 0, 0 from being used as an index.
    const bool counts = hit && kinokoMergeEvent[ty][tx] == MERGE_IDLE;
    const bool onSource = counts && tx == sx && ty == sy;

    bool dropped = false;
    int mergeCount = 0;  // 0: no merge check
    if (kinokoMoveOK == 1 && counts && !onSource) {
      const auto& target = kinoko[ty][tx];
      dropped = true;
      if (target->rank == 0) {
        kinokoChange(source, target, 1);
        mergeCount = 1;
      } else if (target->rank == rank) {
        // Replacing the equal piece only pays when a merge can start: an idle equal neighbour
        // and a free merge group. Otherwise the two swap and no piece is lost.
        bool partner = false;
        for (size_t d = 0; d < NEIGHBOUR_DX.size() && !partner; ++d) {
          const int nx = tx + NEIGHBOUR_DX[d];
          const int ny = ty + NEIGHBOUR_DY[d];
          // The source tile still shows the carried rank, so it must not pass as the partner of
          // its own piece.
          if (!isOnBoard(nx, ny) || map[ny][nx] <= 0 || (nx == sx && ny == sy)) continue;
          if (kinokoMergeEvent[ny][nx] != MERGE_IDLE) continue;
          partner = kinoko[ny][nx] && kinoko[ny][nx]->rank == rank;
        }
        if (rank < KINOKO_MAX && partner && freeMergeGroup() != 0) {
          kinokoChange(source, target, 1);
          // Two equal pieces now share one tile, so the check is given 2; one equal neighbour then
          // makes three, as in the preview.
          mergeCount = 2;
        } else {
          // Swapping equal ranks leaves the board's ranks as they were, so no merge check is asked
          // for.
          kinokoChange(source, target, 2);
        }
      } else {
        kinokoChange(source, target, 2);
        mergeCount = 1;
      }
    }
    bool putBack = false;
    if (!dropped) {
      const bool ticket = snailShowsTicket();
      auto box = gomi ? gomi->getChildByName("dummy2") : nullptr;
      // The same conditions as in the drag, so the snail eats only where it was ready to open its
      // mouth.
      if (!snailRefuses(rank) && !ticket && (tutorialEvent & TUTORIAL_KIRIFUKI) != 0 && box && kinokoTemp->dummyMC &&
          collision(*kinokoTemp->dummyMC, *box)) {
        feedGomi();
      } else {
        source->visible = true;
        gomiStay();
        // Only a release on its own tile asks for a merge check; a piece let go elsewhere returns
        // without one.
        putBack = onSource;
      }
      // Delivery into the order basket comes with the basket's screen.
    }
    kinokoTemp->visible = false;
    catchFlg = 0;
    if (mergeCount > 0) {
      kinokoMergeStart(tx, ty, mergeCount);
    } else if (putBack) {
      kinokoMergeStart(sx, sy, 1);
    }
  }
  // A carried dropper item comes with the dropper's screens.
  releaseNewKinokoMarks();
  onButtonUpFlg = 0;
}

// ---- Phase 9: the marks' pulse --------------------------------------------------------------------

void MainScene::cellMarkPulsePhase() {
  // One alpha serves all marks. It moves only while a piece or a dropper item is carried and
  // otherwise keeps its last value.
  if (catchFlg == 1 || spoCatchFlg == 1) {
    if (ffFlg == 0) {
      ffAlpha += FF_STEP;
      // Adding 0.05 repeatedly is not exact in binary, so the small tolerance makes the turn come
      // on the 14th step and not one later; the lower end does the same.
      if (ffAlpha >= FF_MAX - 1e-9) {
        ffAlpha = FF_MAX;
        ffFlg = 1;
      }
    } else {
      ffAlpha -= FF_STEP;
      if (ffAlpha <= 1e-9) {
        ffAlpha = 0;
        ffFlg = 0;
      }
    }
  }
  for (int y = 1; y <= MAP_Y_MAX; ++y) {
    for (int x = 1; x <= MAP_X_MAX; ++x) {
      if (cellMark[y][x]) cellMark[y][x]->alpha = ffAlpha;
      if (cellMark2[y][x]) cellMark2[y][x]->alpha = ffAlpha;
    }
  }
}

// ---- Phase 11: the slide of a piece pushed off its tile ----------------------------------------------

void MainScene::kinokoChangePhase() {
  for (int y = 1; y <= MAP_Y_MAX; ++y) {
    for (int x = 1; x <= MAP_X_MAX; ++x) {
      // Each tile runs its own slide. State 1, set by a swap, lets one pass go by, 2 starts the
      // flight from the tile dropped on, 3 advances it, and 4 returns the tile to rest.
      int& state = kinokoChangeEvent[y][x];
      switch (state) {
        case 1:
          state = 2;
          break;
        case 2:
          // The pushed-off piece slides home to its own tile (the tile picked up from).
          state = 3;
          startKinokoFlight(cellPosX(x, y), cellPosY(x, y), x, y);
          break;
        case 3:
          stepKinokoFlight(x, y);
          break;
        case 4:
          state = 0;
          break;
        default:
          break;
      }
    }
  }
}

}  // namespace mellowcap

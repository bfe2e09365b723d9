/*
 * Carries a piece from its tile to wherever the finger lets go. Taking a piece copies its rank to
 * kinokoTemp and only hides the original, whose rank stays on the board until a drop changes it,
 * so the neighbour searches skip the source tile. catchFlg is 1 during the carry: each dragged
 * frame moves the copy and previews the merge, and the release ends in a move, a swap, a meal for
 * the snail, a delivery or a return. The preview wobble and the swap slide are per-tile states,
 * each advanced by a phase of its own.
 */
#include "game/main_scene/CarryDrop.h"

#include <cmath>

#include "app/GameServices.h"
#include "app/MySprite.h"
#include "app/MyUtil.h"
#include "app/SoundMaster.h"
#include "app/Tutility.h"
#include "game/clips/Cell.h"
#include "game/clips/ChildDisplay.h"
#include "game/clips/CellMark.h"
#include "game/clips/CellMark2.h"
#include "game/clips/DummyMC.h"
#include "game/clips/NewKinokoMC.h"
#include "game/clips/RankHyouji.h"
#include "game/main_scene/MainScene.h"
#include "game/figures/Kinoko.h"
#include "game/figures/KinokoGomiOchiru.h"
#include "game/popups/OrderBox.h"

namespace mellowcap {

namespace {

// Measured on each axis alone: from (100, 100), a finger at (109, 109) has not begun to drag, one
// at (110, 100) has.
constexpr double DRAG_THRESHOLD = 10;
constexpr double FF_STEP = 0.05;
// At FF_STEP a call, the pulse climbs from 0 to 0.7 in 14 calls and falls back in 14 more.
constexpr double FF_MAX = 0.7;

}  // namespace

double CarryDrop::kinokoTempPictureHeight() const {
  if (!kinokoTemp || !kinokoTemp->kinokoSprite()) return 0;
  return kinokoTemp->kinokoSprite()->height() * kinokoTemp->scaleY;
}

// The copy floats above the finger: with a scaled picture 100 high it sits 38 + 10 = 48 higher.
// Without a sprite the height counts as 0 and only the 10 remains.
void CarryDrop::placeKinokoTemp() {
  if (!kinokoTemp) return;
  kinokoTemp->x = scene_.catchX;
  kinokoTemp->y = scene_.catchY - 0.38 * kinokoTempPictureHeight() - 10;
}

// Covers the whole board as well as the copy, because pickUpKinoko marks every piece of the
// carried rank and not just the one taken.
void CarryDrop::releaseNewKinokoMarks() {
  if (scene_.services) scene_.services->sound().stopSE("se_newKinoko");
  auto drop = [](const std::shared_ptr<Kinoko>& piece) {
    if (!piece || !piece->newKinokoMC) return;
    MainScene::releaseClip(piece->newKinokoMC);
  };
  for (int y = 1; y <= MAP_Y_MAX; ++y) {
    for (int x = 1; x <= MAP_X_MAX; ++x) drop(scene_.board().kinoko[y][x]);
  }
  drop(kinokoTemp);
}

// False when the order box, its mc.dummy2 child or the copy's own hit box is absent, so callers
// need no check of their own.
bool CarryDrop::overDropBox() const {
  const auto& box = scene_.popups().orderBox;
  auto dropBox = box ? child(box->mc, "mc.dummy2") : nullptr;
  return dropBox && kinokoTemp && kinokoTemp->dummyMC && scene_.board().collision(*kinokoTemp->dummyMC, *dropBox);
}

// key is a tile key from 1 to TILE_KEY_MAX, split into column and row. A second pick-up during a
// carry is refused, and so is an empty tile or a piece that is part of a merge.
void CarryDrop::pickUpKinoko(int key) {
  if (scene_.isBoardHeld() || catchFlg != 0 || scene_.dropper().holdsPickUp()) return;
  if (key < 1 || key > TILE_KEY_MAX) return;
  const int x = tileKeyX(key);
  const int y = tileKeyY(key);
  const auto& piece = scene_.board().kinoko[y][x];
  if (!piece || piece->rank <= 0 || scene_.merge().kinokoMergeEvent[y][x] != MERGE_IDLE) return;

  scene_.playSE("se_shikkeRankUp");
  catchFlg = 1;
  catchPlaceX = x;
  catchPlaceY = y;
  kinokoTemp->rank = piece->rank;
  scene_.board().showPieceRank(kinokoTemp);
  kinokoTemp->visible = true;
  // Hidden, not emptied: the piece keeps its rank, so the count below includes it and a return
  // only has to make it visible again.
  piece->visible = false;
  placeKinokoTemp();
  // The drag threshold is measured from this point, not from the centre of the tile.
  catchX_kioku = scene_.catchX;
  catchY_kioku = scene_.catchY;
  kinokoMoveOK = 0;
  scene_.hud().setRankHyouji(kinokoTemp);

  // Best-rank marker: three of the best rank on the board would make a new kind.
  int same = 0;
  for (int ty = 1; ty <= MAP_Y_MAX; ++ty) {
    for (int tx = 1; tx <= MAP_X_MAX; ++tx) {
      if (scene_.board().kinoko[ty][tx] && scene_.board().kinoko[ty][tx]->rank == piece->rank) ++same;
    }
  }
  // The taken piece is in the count, so 3 means two others. If the best rank is 5, taking one of
  // three rank 5 pieces sets the marks, wherever on the board they lie. At KINOKO_MAX there is no
  // higher kind to make.
  if (same >= 3 && piece->rank >= scene_.board().kinokoMaxRank && scene_.board().kinokoMaxRank < KINOKO_MAX) {
    scene_.playSE("se_newKinoko");
    auto mark = [](const std::shared_ptr<Kinoko>& p) {
      if (!p) return;
      if (!p->newKinokoMC) {
        p->newKinokoMC = StageClip::create<NewKinokoMC>();
        // Puts the mark just under the piece's topmost child: with 4 children it goes in at index
        // 3. A piece without children takes it at 0.
        const int top = p->numChildren() > 0 ? p->numChildren() - 1 : 0;
        p->addChildAt(p->newKinokoMC, top);
        p->newKinokoMC->y = p->kinokoSprite() ? p->kinokoSprite()->y : 0;
      }
      p->newKinokoMC->gotoAndPlay(2);
    };
    for (int ty = 1; ty <= MAP_Y_MAX; ++ty) {
      for (int tx = 1; tx <= MAP_X_MAX; ++tx) {
        if (scene_.board().kinoko[ty][tx] && scene_.board().kinoko[ty][tx]->rank == piece->rank) mark(scene_.board().kinoko[ty][tx]);
      }
    }
    mark(kinokoTemp);
  }
  if (scene_.snail().snailRefuses(piece->rank) || scene_.snail().snailShowsTicket()) {
    if (scene_.gomi) scene_.gomi->gotoAndStop("sleep");
    scene_.snail().placeMouthful(Snail::MOUTHFUL_REST_X, 0);
  }
  scene_.orders().basketOnPickUp(piece->rank);
}

// The button flag is cleared at the end even when nothing is carried. Dropper::spoDragPhase reads
// the same flag without clearing it, so it would find 0 if it ran after this in the same frame.
void CarryDrop::pressAndDragPhase() {
  if ((scene_.onButtonDownFlg == 1 || scene_.onButtonDownFlg == 2) && catchFlg == 1 && kinokoTemp) {
    placeKinokoTemp();
    // Once set, kinokoMoveOK stays 1 for the rest of the carry, so bringing the finger back to its
    // start does not turn the drag into a tap again.
    if (kinokoMoveOK == 0 && (std::abs(scene_.catchX - catchX_kioku) >= DRAG_THRESHOLD ||
                              std::abs(scene_.catchY - catchY_kioku) >= DRAG_THRESHOLD)) {
      kinokoMoveOK = 1;
    }
    const int rank = kinokoTemp->rank;
    const bool refused = scene_.snail().snailRefuses(rank);
    const bool ticket = scene_.snail().snailShowsTicket();
    const bool snailReady = (scene_.tutorials().tutorialEvent & TUTORIAL_KIRIFUKI) != 0;
    if (refused || ticket || !snailReady) {
      if (scene_.gomi) scene_.gomi->gotoAndStop("sleep");
      scene_.snail().placeMouthful(Snail::MOUTHFUL_REST_X, 0);
    }
    int tx = 0, ty = 0;
    const bool target = kinokoTemp->dummyMC && scene_.board().boardHitTest(*kinokoTemp->dummyMC, tx, ty);
    for (int y = 1; y <= MAP_Y_MAX; ++y) {
      for (int x = 1; x <= MAP_X_MAX; ++x) {
        if (scene_.board().cellMark2[y][x]) scene_.board().cellMark2[y][x]->visible = false;
      }
    }
    // The source tile stays marked throughout the drag; the hovered tile joins it only once the
    // threshold is passed.
    if (scene_.board().cellMark2[catchPlaceY][catchPlaceX]) scene_.board().cellMark2[catchPlaceY][catchPlaceX]->visible = true;
    const bool move = kinokoMoveOK == 1 && target;
    if (move && scene_.board().cellMark2[ty][tx]) scene_.board().cellMark2[ty][tx]->visible = true;

    // The snail and the basket react only while the copy is not aimed at a tile, so one position
    // never previews two outcomes.
    if (!move && !refused && !ticket && snailReady && scene_.gomi) {
      auto box = scene_.gomi->getChildByName("dummy2");
      if (box && kinokoTemp->dummyMC && scene_.board().collision(*kinokoTemp->dummyMC, *box)) {
        scene_.gomi->gotoAndStop("eat");
        scene_.snail().placeMouthful(Snail::MOUTHFUL_EAT_X, Snail::MOUTHFUL_EAT_ROTATION);
      } else {
        scene_.snail().gomiStay();
      }
    }
    if (!move) scene_.orders().basketOnDrag(rank, overDropBox());

    // The source tile is previewed even before the threshold is passed, since letting go there
    // also starts a merge check.
    if (move || (target && tx == catchPlaceX && ty == catchPlaceY)) {
      kinokoMergeGuidePlaceX = tx;
      kinokoMergeGuidePlaceY = ty;
      // The carried piece is the first of the count, so a preview needs two more from the fill.
      kinokoMergeGuideNum = 1;
      // The visible flag of cellMark is also the fill's record of visited tiles. Marks left from
      // the last frame would make it skip those tiles and count too few.
      for (int y = 1; y <= MAP_Y_MAX; ++y) {
        for (int x = 1; x <= MAP_X_MAX; ++x) {
          if (scene_.board().cellMark[y][x]) scene_.board().cellMark[y][x]->visible = false;
        }
      }
      kinokoMergeGuide(tx, ty);
      if (kinokoMergeGuideNum >= 3 && rank < KINOKO_MAX) {
        for (int y = 1; y <= MAP_Y_MAX; ++y) {
          for (int x = 1; x <= MAP_X_MAX; ++x) {
            // Only newly reached pieces start to lean. Those already wobbling keep their state, so
            // the motion does not restart on every dragged frame.
            if (kinokoMergeGuideEvent[y][x] == GUIDE_MARKED) kinokoMergeGuideEvent[y][x] = GUIDE_LEAN;
            const bool marked = scene_.board().cellMark[y][x] && scene_.board().cellMark[y][x]->visible;
            // A piece that was in the last preview but is not in this one snaps home at once, as
            // mergeGuidePhase would no longer bring it back.
            if (!marked && kinokoMergeGuideEvent[y][x] != GUIDE_IDLE) {
              kinokoMergeGuideEvent[y][x] = GUIDE_IDLE;
              if (scene_.board().kinoko[y][x]) {
                scene_.board().kinoko[y][x]->x = cellPosX(x, y);
                scene_.board().kinoko[y][x]->y = cellPosY(x, y);
              }
            }
          }
        }
        // The fill does not mark an empty hovered tile, because it matches on rank, so its mark is
        // lit here.
        if (scene_.board().cellMark[ty][tx]) scene_.board().cellMark[ty][tx]->visible = true;
        // The pulse restarts only when the preview comes on, not when it passes from one group
        // straight to another.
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
  scene_.onButtonDownFlg = 0;
}

// The caller hides all cellMarks and sets the count to 1 first. The start tile itself is not
// tested, but a neighbour can reach it: over an equal piece with one equal neighbour, the count
// goes 1, 2 for the neighbour, then 3 for the hovered piece.
void CarryDrop::kinokoMergeGuide(int x, int y) {
  const int rank = kinokoTemp ? kinokoTemp->rank : 0;
  for (size_t d = 0; d < NEIGHBOUR_DX.size(); ++d) {
    const int nx = x + NEIGHBOUR_DX[d];
    const int ny = y + NEIGHBOUR_DY[d];
    if (!isOnBoard(nx, ny) || scene_.board().map[ny][nx] <= 0) continue;
    // The hidden source piece still has the carried rank and would be counted a second time beside
    // the copy.
    if (nx == catchPlaceX && ny == catchPlaceY) continue;
    if (scene_.merge().kinokoMergeEvent[ny][nx] != MERGE_IDLE) continue;
    // An already visible mark means the tile has been counted; without this test two equal
    // neighbours would call each other without end.
    if (!scene_.board().cellMark[ny][nx] || scene_.board().cellMark[ny][nx]->visible) continue;
    if (!scene_.board().kinoko[ny][nx] || scene_.board().kinoko[ny][nx]->rank != rank) continue;
    scene_.board().cellMark[ny][nx]->visible = true;
    if (kinokoMergeGuideEvent[ny][nx] == GUIDE_IDLE) kinokoMergeGuideEvent[ny][nx] = GUIDE_MARKED;
    ++kinokoMergeGuideNum;
    kinokoMergeGuide(nx, ny);
  }
}

// The drag passes false to keep the cellMark2 marks it has just set; the release passes true, as
// no tile is aimed at any more. Pieces go home before the drop is resolved, so none is moved or
// swapped from a leaning position.
void CarryDrop::kinokoMergeGuideReset(bool hideCellMark2) {
  for (int y = 1; y <= MAP_Y_MAX; ++y) {
    for (int x = 1; x <= MAP_X_MAX; ++x) {
      // Only the pieces the guide moved go home: others may be flying in a merge.
      if (kinokoMergeGuideEvent[y][x] != GUIDE_IDLE && scene_.board().kinoko[y][x]) {
        scene_.board().kinoko[y][x]->x = cellPosX(x, y);
        scene_.board().kinoko[y][x]->y = cellPosY(x, y);
      }
      kinokoMergeGuideEvent[y][x] = GUIDE_IDLE;
      if (scene_.board().cellMark[y][x]) scene_.board().cellMark[y][x]->visible = false;
      if (hideCellMark2 && scene_.board().cellMark2[y][x]) scene_.board().cellMark2[y][x]->visible = false;
    }
  }
  kinokoMergeGuideFlg = false;
}

// The previewed pieces wobble toward the hovered tile and back, once a second.
void CarryDrop::mergeGuidePhase() {
  if (!kinokoMergeGuideFlg) return;
  const int cx = kinokoMergeGuidePlaceX, cy = kinokoMergeGuidePlaceY;
  if (!isOnBoard(cx, cy)) return;
  // Stays true only if no piece is under way. Distances to the centre differ, so this keeps the
  // group in step.
  bool onlyRest = true;
  for (int y = 1; y <= MAP_Y_MAX; ++y) {
    for (int x = 1; x <= MAP_X_MAX; ++x) {
      auto& state = kinokoMergeGuideEvent[y][x];
      const auto& piece = scene_.board().kinoko[y][x];
      if (!piece) continue;
      const bool isCentre = x == cx && y == cy;
      const double homeX = cellPosX(x, y), homeY = cellPosY(x, y);
      switch (state) {
        case GUIDE_LEAN:
          // The piece on the hovered tile has no distance to cover, so it passes straight to the
          // resting state and waits for the others.
          if (isCentre) {
            piece->x = homeX;
            piece->y = homeY;
            state = GUIDE_LEANED;
          } else {
            state = GUIDE_LEANING;
            // A quarter of the way: a piece at x 100 with the centre at 180 leans to 120.
            scene_.board().startKinokoFlight(piece->x + (cellPosX(cx, cy) - piece->x) / 4, piece->y + (cellPosY(cx, cy) - piece->y) / 4, x,
                          y);
          }
          break;
        case GUIDE_LEANING:
        case GUIDE_RETURNING:
          scene_.board().stepKinokoFlight(x, y);
          break;
        case GUIDE_BACK:
          if (isCentre) {
            piece->x = homeX;
            piece->y = homeY;
            state = GUIDE_LEAN;
          } else {
            state = GUIDE_RETURNING;
            scene_.board().startKinokoFlight(homeX, homeY, x, y);
          }
          break;
        default:
          break;
      }
      if (state != GUIDE_IDLE && state != GUIDE_LEANED) onlyRest = false;
    }
  }
  // The turn back starts for all leaned pieces together, once the last of them has arrived.
  if (!onlyRest) return;
  for (auto& row : kinokoMergeGuideEvent) {
    for (int& state : row) {
      if (state == GUIDE_LEANED) state = GUIDE_BACK;
    }
  }
}

// Piece objects stay bound to their tiles; only rank and time change hands. current is the piece
// on the source tile, target the one on the drop tile.
void CarryDrop::kinokoChange(const std::shared_ptr<Kinoko>& current, const std::shared_ptr<Kinoko>& target, ChangeMode mode) {
  if (!current || !target) return;
  if (mode == ChangeMode::Move) {
    scene_.playSE("se_shikkeRankDown");
    target->rank = current->rank;
    target->time = current->time;
    scene_.board().showPieceRank(target);
    target->visible = true;
    if (target->rankHyouji() && current->rankHyouji()) {
      target->rankHyouji()->visible = current->rankHyouji()->visible;
      target->rankHyouji()->alpha = current->rankHyouji()->alpha;
    }
    scene_.hud().setRankHyouji(target);
    // Emptied last, because the rank, the time and the look of the rank display are read from it
    // above.
    scene_.board().emptyPiece(current);
  } else {
    scene_.playSE("se_shikkeRankUp");
    const int keptRank = target->rank;
    const int keptTime = target->time;
    target->rank = current->rank;
    target->time = current->time;
    scene_.board().showPieceRank(target);
    target->visible = true;
    scene_.hud().setRankHyouji(target);
    current->rank = keptRank;
    current->time = keptTime;
    scene_.board().showPieceRank(current);
    current->visible = true;
    scene_.hud().setRankHyouji(current);
    kinokoChangePlaceX = current->placeX;
    kinokoChangePlaceY = current->placeY;
    // The source tile's piece now holds what was on the drop tile, so it is set down there and
    // slides home, which looks as if the displaced piece itself were moving.
    current->x = target->x;
    current->y = target->y;
    if (isOnBoard(current->placeX, current->placeY)) kinokoChangeEvent[current->placeY][current->placeX] = CHANGE_WAIT;
  }
  scene_.snail().gomiStay();
}

// Resolves the drop in order: a tile first, then the snail, then the basket, and otherwise the
// piece reappears at its source. The marks and the button flag are cleared on every release,
// carried piece or not.
void CarryDrop::releasePhase() {
  if (scene_.onButtonUpFlg != 1 && scene_.onButtonUpFlg != 2) return;
  if (catchFlg == 1 && kinokoTemp) {
    kinokoMergeGuideReset(true);
    const int sx = catchPlaceX, sy = catchPlaceY;
    const auto& source = scene_.board().kinoko[sy][sx];
    const int rank = kinokoTemp->rank;
    int tx = 0, ty = 0;
    const bool hit = kinokoTemp->dummyMC && scene_.board().boardHitTest(*kinokoTemp->dummyMC, tx, ty);
    // A tile whose piece is in a merge takes no drop; the release is then handled like one outside
    // the board.
    const bool counts = hit && scene_.merge().kinokoMergeEvent[ty][tx] == MERGE_IDLE;
    const bool onSource = counts && tx == sx && ty == sy;

    bool dropped = false;
    int mergeCount = 0;  // 0: no merge check
    if (kinokoMoveOK == 1 && counts && !onSource) {
      const auto& target = scene_.board().kinoko[ty][tx];
      dropped = true;
      if (target->rank == 0) {
        kinokoChange(source, target, ChangeMode::Move);
        mergeCount = 1;
      } else if (target->rank == rank) {
        // Replacing the equal piece only pays when a merge can start: an idle equal neighbour
        // and a free merge group. Otherwise the two swap and no piece is lost.
        bool partner = false;
        for (size_t d = 0; d < NEIGHBOUR_DX.size() && !partner; ++d) {
          const int nx = tx + NEIGHBOUR_DX[d];
          const int ny = ty + NEIGHBOUR_DY[d];
          // The source tile still holds the carried rank here, so it would pass as a partner of
          // its own piece.
          if (!isOnBoard(nx, ny) || scene_.board().map[ny][nx] <= 0 || (nx == sx && ny == sy)) continue;
          if (scene_.merge().kinokoMergeEvent[ny][nx] != MERGE_IDLE) continue;
          partner = scene_.board().kinoko[ny][nx] && scene_.board().kinoko[ny][nx]->rank == rank;
        }
        if (rank < KINOKO_MAX && partner && scene_.merge().freeMergeGroup() != 0) {
          kinokoChange(source, target, ChangeMode::Move);
          // The equal piece was overwritten, so this one tile stands for two: with the idle
          // neighbour found above that makes the three the preview asks for.
          mergeCount = 2;
        } else {
          kinokoChange(source, target, ChangeMode::Swap);
        }
      } else {
        kinokoChange(source, target, ChangeMode::Swap);
        // Only the drop tile is checked for a merge from here, not the tile the displaced piece
        // slides to.
        mergeCount = 1;
      }
    }
    bool putBack = false;
    if (!dropped) {
      const bool ticket = scene_.snail().snailShowsTicket();
      auto box = scene_.gomi ? scene_.gomi->getChildByName("dummy2") : nullptr;
      if (!scene_.snail().snailRefuses(rank) && !ticket && (scene_.tutorials().tutorialEvent & TUTORIAL_KIRIFUKI) != 0 && box && kinokoTemp->dummyMC &&
          scene_.board().collision(*kinokoTemp->dummyMC, *box)) {
        scene_.snail().feedGomi();
      } else {
        source->visible = true;
        scene_.snail().gomiStay();
        // A piece the basket takes leaves its tile, so nothing is put back there.
        const bool delivered = scene_.orders().basketTakes(rank, overDropBox()) && scene_.orders().offerToOrder(rank, sx, sy);
        // A return gets a merge check only when the finger let go over the source tile itself,
        // which includes a plain tap. Elsewhere the piece just reappears.
        putBack = onSource && !delivered;
      }
    }
    scene_.orders().basketLidDown();
    kinokoTemp->visible = false;
    catchFlg = 0;
    if (mergeCount > 0) {
      scene_.merge().kinokoMergeStart(tx, ty, mergeCount);
    } else if (putBack) {
      scene_.merge().kinokoMergeStart(sx, sy, 1);
    }
  }
  releaseNewKinokoMarks();
  scene_.onButtonUpFlg = 0;
}

// The alpha rises and falls in a straight line and stands still while neither a piece nor a
// dropper item is carried.
void CarryDrop::cellMarkPulsePhase() {
  if (catchFlg == 1 || scene_.dropper().spoCatchFlg == 1) {
    if (ffFlg == 0) {
      ffAlpha += FF_STEP;
      // Repeated steps of 0.05 gather rounding errors; the tolerance keeps a sum just under 0.7
      // from costing an extra step.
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
      if (scene_.board().cellMark[y][x]) scene_.board().cellMark[y][x]->alpha = ffAlpha;
      if (scene_.board().cellMark2[y][x]) scene_.board().cellMark2[y][x]->alpha = ffAlpha;
    }
  }
}

// After a swap the first call turns CHANGE_WAIT into CHANGE_START, the second starts the flight
// and the third takes its first step. Until then the piece rests where kinokoChange put it, on the
// drop tile.
void CarryDrop::kinokoChangePhase() {
  for (int y = 1; y <= MAP_Y_MAX; ++y) {
    for (int x = 1; x <= MAP_X_MAX; ++x) {
      int& state = kinokoChangeEvent[y][x];
      switch (state) {
        case CHANGE_WAIT:
          state = CHANGE_START;
          break;
        case CHANGE_START:
          // The pushed-off piece slides home to its own tile (the tile picked up from).
          state = CHANGE_SLIDING;
          scene_.board().startKinokoFlight(cellPosX(x, y), cellPosY(x, y), x, y);
          break;
        case CHANGE_SLIDING:
          scene_.board().stepKinokoFlight(x, y);
          break;
        case CHANGE_DONE:
          state = CHANGE_IDLE;
          break;
        default:
          break;
      }
    }
  }
}

}  // namespace mellowcap

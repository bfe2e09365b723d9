/*
 * Runs the board's merges in several groups at once, with each tile's event value holding its
 * group and its state within that group. A drop enters through kinokoMergeStart, which reserves a
 * group and flood-fills from the tile; a count of three or more raises the centre one rank and
 * sends the members flying to it. mergeDriverPhase then moves the tiles from state to state, turns
 * the count into bonus pieces once the members have arrived, and looks for a chain. A chain
 * repeats these steps, and a group without one is released. Ranks change ahead of the pictures, so
 * the two can differ during a merge.
 */
#include "game/clips/ChildDisplay.h"
#include "game/main_scene/MergeEngine.h"

#include <algorithm>
#include <array>

#include "app/MySprite.h"
#include "app/Tutility.h"
#include "game/clips/BookJouka.h"
#include "game/clips/ComboMC.h"
#include "game/clips/KinokoMergeMC.h"
#include "game/clips/NewKinokoHikari.h"
#include "game/main_scene/MainScene.h"
#include "game/figures/Chara.h"
#include "game/figures/ComboNumMC.h"
#include "game/figures/Kinoko.h"

namespace mellowcap {

namespace {

// Direction codes 1..8: up, right, down, left, up-right, down-right, down-left, up-left.
constexpr std::array<int, 9> DIR_DX = {0, 0, 1, 0, -1, 1, 1, -1, -1};
// y grows downward, so up is -1. Entry 0 is a filler, because code 0 means that no direction was
// found.
constexpr std::array<int, 9> DIR_DY = {0, -1, 0, 1, 0, -1, 1, 1, -1};

}  // namespace

namespace {

// Exp particles of one merge step: place in the spread and offset from the merge effect.
constexpr int EXP_PER_STEP = 5;
// The three tables share one index, the number of particles already taken in this step: the third
// particle gets place 3, 40 to the left of the effect and 12 above it.
constexpr int EXP_HAICHI[EXP_PER_STEP] = {0, 1, 3, 4, 2};
constexpr double EXP_OFFSET_X[EXP_PER_STEP] = {0, -20, -40, 40, 20};
constexpr double EXP_OFFSET_Y[EXP_PER_STEP] = {0, -6, -12, 12, 6};

// Keeps an achievement count at or below the shared maximum.
int capped(int value) { return std::min(value, MainSceneConst::JISSEKI_PARAM_MAX); }

}  // namespace

void MergeEngine::kinokoSearchFlgClear() {
  for (auto& row : kinokoSearchFlg) row.fill(0);
}

// Finds the direction in which one more piece of the given rank would complete a group of three,
// or 0. Empty neighbours are tried first, then neighbours already holding the rank, where the
// piece would be stacked. Within a pass the lowest direction code wins.
int MergeEngine::kinokoRensaHoukouHandan(int x, int y, int rank) const {
  auto rankAt = [this](int tx, int ty) { return scene_.board().kinoko[ty][tx] ? scene_.board().kinoko[ty][tx]->rank : 0; };
  auto usable = [this](int tx, int ty) {
    // The tile whose piece is being carried does not count, although the piece is still registered
    // there.
    return isOnBoard(tx, ty) && scene_.board().map[ty][tx] > 0 && !(scene_.carry().catchFlg != 0 && tx == scene_.carry().catchPlaceX && ty == scene_.carry().catchPlaceY);
  };
  auto counts = [&](int tx, int ty) { return usable(tx, ty) && rankAt(tx, ty) == rank; };

  for (int pass = 0; pass < 2; ++pass) {
    for (int d = 1; d <= 8; ++d) {
      const int nx = x + DIR_DX[d];
      const int ny = y + DIR_DY[d];
      if (!usable(nx, ny)) continue;
      const int held = rankAt(nx, ny);
      if (pass == 0 ? held != 0 : held != rank) continue;
      // The score starts with the piece to be placed. If a matching piece lies beside the tile and
      // another one beside that, it is 1 + 1 + 1 = 3 and the direction is taken. Looking two steps
      // out is enough for a threshold of three.
      int score = 1;
      if (held == rank) ++score;
      for (size_t m = 0; m < NEIGHBOUR_DX.size(); ++m) {
        const int mx = nx + NEIGHBOUR_DX[m];
        const int my = ny + NEIGHBOUR_DY[m];
        if (!counts(mx, my)) continue;
        ++score;
        for (size_t k = 0; k < NEIGHBOUR_DX.size(); ++k) {
          const int kx = mx + NEIGHBOUR_DX[k];
          const int ky = my + NEIGHBOUR_DY[k];
          if (kx == nx && ky == ny) continue;
          if (counts(kx, ky)) ++score;
        }
      }
      if (score >= 3) return d;
    }
  }
  return 0;
}

// Draws the equal neighbours of a stacked tile into group g as settled. That reserves them against
// other groups and lets the chain scan start from them.
void MergeEngine::kinokoBonusSamePlace(int x, int y, int g) {
  const int rank = scene_.board().kinoko[y][x] ? scene_.board().kinoko[y][x]->rank : 0;
  for (size_t d = 0; d < NEIGHBOUR_DX.size(); ++d) {
    const int nx = x + NEIGHBOUR_DX[d];
    const int ny = y + NEIGHBOUR_DY[d];
    if (!isOnBoard(nx, ny) || scene_.board().map[ny][nx] <= 0) continue;
    if (!scene_.board().kinoko[ny][nx] || scene_.board().kinoko[ny][nx]->rank != rank) continue;
    // A tile of another group stays in its own merge.
    const int ev = kinokoMergeEvent[ny][nx];
    if (ev != MERGE_IDLE && mergeGroupOf(ev) != g) continue;
    kinokoMergeEvent[ny][nx] = mergeEvent(g, MERGE_SETTLED);
  }
}

// Registers one bonus piece on its tile; the flight from the centre starts later, in
// mergeTilePass. The counts must drop here, since kinokoBonus uses them to tell when it is
// finished.
void MergeEngine::placeBonusPiece(int x, int y, int rank, bool isNew, int g) {
  const auto& piece = scene_.board().kinoko[y][x];
  // The tile already holds an equal piece. Its rank moves to the stacked copy, which kinokoMerge
  // later counts as one extra piece, so two pieces on one tile count as two. This has to happen
  // before the rank is overwritten.
  if (piece->rank > 0) {
    scene_.board().kinokoMergeTemp[y][x]->rank = piece->rank;
    kinokoBonusSamePlace(x, y, g);
  }
  piece->rank = rank;
  if (isNew) {
    --newKinokoNum[g];
  } else {
    --oldKinokoNum[g];
    // The combo bonus was added to the lower-rank pieces, so its label appears at the first of
    // these to be placed, and once per bonus.
    if (comboBonusFlg[g] != 0) {
      scene_.hud().setComboBonus(x, y);
      comboBonusFlg[g] = 0;
    }
  }
  piece->time = 0;
  kinokoMergeEvent[y][x] = mergeEvent(g, MERGE_BONUS_PLACED);
  // The board has changed, so tiles the search has already visited must be open to it again.
  kinokoSearchFlgClear();
}

// Places the group's bonus pieces around (x, y): first where they would start a chain, then on
// free neighbours, then further out by recursion. New pieces carry the centre's already raised
// rank and old ones the rank below it. Pieces that find no tile are not placed.
void MergeEngine::kinokoBonus(int x, int y, int searchNum, bool firstFlg, int g) {
  if (newKinokoNum[g] <= 0 && oldKinokoNum[g] <= 0) return;
  const auto& centre = scene_.board().kinoko[kinokoMergePlaceY[g]][kinokoMergePlaceX[g]];
  const int newRank = centre ? centre->rank : 0;
  const int oldRank = newRank - 1;
  const int here = scene_.board().kinoko[y][x] ? scene_.board().kinoko[y][x]->rank : 0;
  auto done = [this, g] { return newKinokoNum[g] <= 0 && oldKinokoNum[g] <= 0; };
  // A tile takes a bonus piece only when no other merge group uses it.
  auto ours = [this, g](int tx, int ty) {
    const int ev = kinokoMergeEvent[ty][tx];
    return ev == MERGE_IDLE || mergeGroupOf(ev) == g;
  };
  auto rankAt = [this](int tx, int ty) { return scene_.board().kinoko[ty][tx] ? scene_.board().kinoko[ty][tx]->rank : 0; };
  auto freeForUs = [&](int tx, int ty) {
    return isOnBoard(tx, ty) && scene_.board().map[ty][tx] > 0 && rankAt(tx, ty) == 0 && ours(tx, ty);
  };

  // The searches use the rank at (x, y). On the first call that is the centre's new rank; in the
  // recursion it can be another one, which is why placeInDirection checks what the target holds.
  const int newDir = newKinokoNum[g] > 0 ? kinokoRensaHoukouHandan(x, y, here) : 0;
  int oldDir = oldKinokoNum[g] > 0 ? kinokoRensaHoukouHandan(x, y, here - 1) : 0;
  // One tile cannot take both pieces, so the higher rank keeps the direction and the lower one
  // goes to the ordinary search.
  if (newDir == oldDir && newDir != 0) oldDir = 0;

  auto placeInDirection = [&](int dir, int rank, bool isNew) {
    if (dir == 0) return;
    const int tx = x + DIR_DX[dir];
    const int ty = y + DIR_DY[dir];
    // The direction search knows nothing of groups, so a tile in use by another merge is rejected
    // here.
    if (!isOnBoard(tx, ty) || scene_.board().map[ty][tx] <= 0 || !ours(tx, ty)) return;
    const int held = rankAt(tx, ty);
    if (held != 0 && held != rank) return;
    placeBonusPiece(tx, ty, rank, isNew, g);
  };
  placeInDirection(newDir, newRank, true);
  placeInDirection(oldDir, oldRank, false);
  if (done()) return;

  for (size_t d = 0; d < NEIGHBOUR_DX.size(); ++d) {
    const int code = static_cast<int>(d) + 1;
    // The two preferred directions were handled above. The comparison relies on the neighbour
    // table having the same order as the first direction codes.
    if (code != newDir && code != oldDir) {
      const int nx = x + NEIGHBOUR_DX[d];
      const int ny = y + NEIGHBOUR_DY[d];
      if (freeForUs(nx, ny)) {
        // New pieces are handed out before old ones, so the higher rank gets the nearest tiles.
        if (newKinokoNum[g] > 0) {
          placeBonusPiece(nx, ny, newRank, true, g);
        } else {
          placeBonusPiece(nx, ny, oldRank, false, g);
        }
      }
    }
    if (done()) return;
  }

  // Only the outermost call clears the marks; an inner call doing so would undo those of the calls
  // around it.
  if (firstFlg) kinokoSearchFlgClear();
  // Tiles that a piece of this group could still take; tiles of other merges do not count, so
  // the search ends when only those are left.
  auto freeTiles = [&] {
    int n = 0;
    for (int ty = 1; ty <= MAP_Y_MAX; ++ty) {
      for (int tx = 1; tx <= MAP_X_MAX; ++tx) n += freeForUs(tx, ty) ? 1 : 0;
    }
    return n;
  };
  // A radius past the board's size reaches nothing new (an open tile cut off from the centre).
  constexpr int RADIUS_MAX = MAP_X_MAX + MAP_Y_MAX;
  int s = searchNum;
  // The outermost call widens the search by one ring each round, starting at searchNum, while
  // inner calls count down to 0. At 0 a call still tries the tiles right around it, then returns.
  while (s > 0 && s <= RADIUS_MAX && freeTiles() > 0) {
    for (size_t d = 0; d < NEIGHBOUR_DX.size(); ++d) {
      const int nx = x + NEIGHBOUR_DX[d];
      const int ny = y + NEIGHBOUR_DY[d];
      // Occupied tiles are walked through as well, so a free tile behind a row of pieces is found.
      // A tile already marked is visited again just if it is still free for this group.
      if (isOnBoard(nx, ny) && scene_.board().map[ny][nx] > 0 && (kinokoSearchFlg[ny][nx] == 0 || freeForUs(nx, ny))) {
        kinokoSearchFlg[ny][nx] = 1;
        // The inner call may have placed the last piece, hence the test right after it.
        kinokoBonus(nx, ny, s - 1, false, g);
      }
      if (done()) return;
    }
    if (firstFlg) {
      ++s;
      kinokoSearchFlgClear();
    } else {
      --s;
    }
  }
}

// A member of group g has reached the centre: it waits hidden on its own tile; the first
// arrival of a merge step shows the centre's new rank with its effect, celebrates a new best
// rank, sends exp to the book meter and counts the combo and the merge.
void MergeEngine::mergeArrival(int x, int y, int g) {
  // The piece is put back on its own tile, hidden, so that it stands in the right place when the
  // tile is next used.
  const auto& piece = scene_.board().kinoko[y][x];
  piece->x = cellPosX(x, y);
  piece->y = cellPosY(x, y);
  piece->visible = false;

  auto& effect = kinokoMergeMC[g];
  if (!effect) {
    effect = StageClip::create<KinokoMergeMC>();
    scene_.insertBelow(scene_.layerKinokoMergeMCDummy, effect);
    effect->scaleX = effect->scaleY = 1.1;
  }
  const auto& centre = scene_.board().kinoko[kinokoMergePlaceY[g]][kinokoMergePlaceX[g]];
  const auto& sprite = centre ? centre->kinokoSprite() : nullptr;
  // tryMergeStep raises the centre's rank without touching its picture, so a sprite still on
  // another frame means this step has not been shown yet.
  const bool centreShowsRank = sprite && sprite->currentFrame == centre->rank;
  // True for the first arrival of a step. The block then updates the sprite and starts the effect,
  // so members arriving while the effect plays skip it and just change their state.
  if (centre && (effect->currentFrame() == 2 || !centreShowsRank)) {
    scene_.board().showPieceRank(centre);
    // The sprite sits inside the piece's inner clip, so its scene position is the sum of the three
    // offsets.
    effect->x = centre->x + (centre->kinoko ? centre->kinoko->x : 0) + (sprite ? sprite->x : 0);
    effect->y = centre->y + (centre->kinoko ? centre->kinoko->y : 0) + (sprite ? sprite->y : 0);
    // A new best rank replaces the normal effect with the glow. Event 1 starts the new-kind
    // sequence, which waits for the glow to play before its show.
    if (centre->rank > scene_.board().kinokoMaxRank) {
      scene_.playSE("se_newKinokoNarisou");
      MainScene::releaseClip(newKinokoHikari);
      newKinokoHikari = StageClip::create<NewKinokoHikari>();
      scene_.insertBelow(scene_.layerKinokoMergeMCDummy, newKinokoHikari);
      newKinokoHikari->scaleX = newKinokoHikari->scaleY = 1.1;
      newKinokoHikari->x = effect->x;
      newKinokoHikari->y = effect->y;
      newKinokoHikari->gotoAndPlay(3);
      centre->gotoAndPlay(Kinoko::APPEAR_FRAME);
      effect->visible = false;
      scene_.popups().newKinokoEvent = 1;
      scene_.board().kinokoMaxRank = centre->rank;
      // Tested for equality, so the unlock plays in the step where the best rank becomes exactly
      // this value, not at later records.
      if (scene_.board().kinokoMaxRank == FEVER_KAIHOU_KINOKO_MAX_RANK && scene_.feverButton) {
        scene_.feverButton->visible = true;
        scene_.feverButton->gotoAndPlay(3);
        if (auto mc = childClip(scene_.feverButton, "mc")) {
          mc->gotoAndPlay(2);
          if (auto waku = childClip(mc, "waku")) waku->gotoAndStop(1);
          for (const char* name : {"fever", "hikari"}) {
            if (auto part = mc->getChildByName(name)) part->visible = true;
          }
          for (const char* name : {"feverIntervalText", "nokoriText"}) {
            if (auto part = mc->getChildByName(name)) part->visible = false;
          }
        }
      }
      if (scene_.board().kinokoMaxRank == SPO_KAIHOU_KINOKO_MAX_RANK && scene_.spoButton) {
        scene_.spoButton->gotoAndStop(1);
        for (const char* name : {"spo0", "spo2", "spo3"}) {
          if (auto part = scene_.spoButton->getChildByName(name)) part->visible = true;
        }
      }
      for (int ty = 1; ty <= MAP_Y_MAX; ++ty) {
        for (int tx = 1; tx <= MAP_X_MAX; ++tx) {
          if (scene_.board().kinoko[ty][tx] && scene_.board().kinoko[ty][tx]->rank > 0) scene_.hud().setRankHyouji(scene_.board().kinoko[ty][tx]);
        }
      }
      scene_.book().zukanBikkuriVisibleFlg = 1;
      scene_.hud().bikkuriVisible(childClip(scene_.zukanButton, "bikkuri"), true);
    } else {
      scene_.playSE("se_kirakira");
      effect->visible = true;
      centre->gotoAndPlay(Kinoko::APPEAR_FRAME);
    }
    // Played even when hidden by the glow: an effect left on its rest frame 2 would make the next
    // arrival count as the first again.
    effect->gotoAndPlay(3);

    if (scene_.book().bookRank < BOOK_RANK_MAX) {
      int taken = 0;
      for (int i = 1; i <= BOOK_JOUKA_MAX && taken < EXP_PER_STEP; ++i) {
        // Only idle particles are taken, so a step sends fewer than five when most are still in
        // flight. The index taken, not i, picks the offset, which keeps the spread in order.
        if (scene_.book().bookJoukaEvent[i] != 0 || !scene_.book().bookJouka[i]) continue;
        scene_.book().bookJoukaEvent[i] = 1;
        scene_.book().bookJouka[i]->haichi = EXP_HAICHI[taken];
        scene_.book().bookJouka[i]->x = effect->x + EXP_OFFSET_X[taken];
        scene_.book().bookJouka[i]->y = effect->y + EXP_OFFSET_Y[taken];
        ++taken;
      }
    }

    // comboNum counts this group's steps and comboNumTotal those of all running groups together,
    // so two merges at the same time feed one combo.
    ++comboNum[g];
    ++comboNumTotal;
    // The first step is not a combo yet. If no label slot is empty the combo still counts, just
    // without a label.
    if (comboNumTotal >= 2) {
      for (int i = 1; i <= COMBO_MC_MAX; ++i) {
        if (scene_.hud().comboMC[i]) continue;
        auto label = StageClip::create<ComboMC>();
        scene_.insertBelow(scene_.layerComboDummy, label);
        label->scaleX = label->scaleY = 1.1;
        label->x = effect->x;
        label->y = effect->y - label->height();
        // Two digits show the total; past 99 the label stays at 99.
        const int total = std::min(comboNumTotal, 99);
        auto digit = [](const std::shared_ptr<ComboNumMC>& holder, int d, double at) {
          if (!holder) return;
          holder->change();
          holder->visible = true;
          holder->x = at;
          if (holder->comboNum) holder->comboNum->gotoFrame(d + 1);
        };
        // A total of 37 puts digit 3 (frame 4) at -10 and digit 7 (frame 8) at 10; a total of 5
        // uses just the first holder, centred at 0.
        if (comboNumTotal >= 10) {
          digit(label->combo1, total / 10, -10);
          digit(label->combo2, total % 10, 10);
        } else {
          digit(label->combo1, total, 0);
          if (label->combo2) label->combo2->visible = false;
        }
        label->gotoAndPlay(3);
        scene_.hud().comboMC[i] = label;
        break;
      }
      if (scene_.fever().feverEvent == 5) scene_.fever().feverComboNum = countUp(scene_.fever().feverComboNum);
      scene_.achievements().raise(scene_.achievements().comboNumJisseki, JISSEKI_NO_COMBO_NUM);
    }
    scene_.achievements().raise(scene_.achievements().kinokoMergeJisseki, JISSEKI_NO_KINOKO_MERGE);
    // The record is stored and reported only when beaten, unlike the two counts above, which rise
    // with every step that reaches them.
    if (scene_.achievements().comboMaxJisseki < comboNumTotal) {
      scene_.achievements().comboMaxJisseki = capped(comboNumTotal);
      scene_.achievements().jissekiUpdate(JISSEKI_NO_COMBO_MAX, scene_.achievements().comboMaxJisseki);
    }
    scene_.hud().setRankHyouji(centre);
  }
  // Later arrivals get this state too. The group waits until no member is left in flight.
  kinokoMergeEvent[y][x] = mergeEvent(g, MERGE_ARRIVED);
}

void MergeEngine::startKinokoMergeTempFlight(double endX, double endY, int x, int y) {
  const auto& stacked = scene_.board().kinokoMergeTemp[y][x];
  if (!stacked) return;
  // The first step is taken in the same call, so the copy moves in the frame in which its flight
  // starts.
  scene_.board().kinokoMergeTempFlight[y][x].start(*stacked, endX, endY, Flight::KINOKO_MERGE_TEMP);
  stepKinokoMergeTempFlight(x, y);
}

void MergeEngine::stepKinokoMergeTempFlight(int x, int y) {
  const auto& stacked = scene_.board().kinokoMergeTemp[y][x];
  if (!stacked) return;
  if (!scene_.board().kinokoMergeTempFlight[y][x].step(*stacked)) return;
  // The landing counts just while the tile still waits for this flight, so a tile that has since
  // been reset or given another state is not overwritten.
  const int ev = kinokoMergeEvent[y][x];
  if (ev == MERGE_IDLE || mergeStateOf(ev) != MERGE_BONUS_STACK_FLYING) return;
  stacked->x = cellPosX(x, y);
  stacked->y = cellPosY(x, y);
  // The copy is hidden but keeps its rank, because the next flood fill needs it as the second
  // piece of this tile.
  stacked->visible = false;
  if (scene_.board().kinoko[y][x]) scene_.board().kinoko[y][x]->visible = true;
  kinokoMergeEvent[y][x] = mergeEvent(mergeGroupOf(ev), MERGE_SETTLED);
}

// Recursive flood fill over equal neighbours, adding to kinokoMergeNum. The tile (x, y) itself
// must already be in the count: the centre through the start number, the others by the call that
// found them.
void MergeEngine::kinokoMerge(int x, int y, int g) {
  if (!isOnBoard(x, y) || !scene_.board().kinoko[y][x]) return;
  const int rank = scene_.board().kinoko[y][x]->rank;
  // An empty tile never starts or joins a merge: empty neighbours would "match" each other.
  if (rank <= 0) return;
  auto& stacked = scene_.board().kinokoMergeTemp[y][x];
  // A stacked copy is worth one extra piece. Clearing its rank as it is counted keeps it from
  // being counted twice.
  if (stacked && stacked->rank == rank) {
    stacked->rank = 0;
    ++kinokoMergeNum[g];
  }
  for (size_t d = 0; d < NEIGHBOUR_DX.size(); ++d) {
    const int nx = x + NEIGHBOUR_DX[d];
    const int ny = y + NEIGHBOUR_DY[d];
    if (!isOnBoard(nx, ny)) continue;
    if (scene_.board().map[ny][nx] <= 0) continue;
    if (nx == kinokoMergePlaceX[g] && ny == kinokoMergePlaceY[g]) continue;
    if (scene_.carry().catchFlg != 0 && nx == scene_.carry().catchPlaceX && ny == scene_.carry().catchPlaceY) continue;
    const int ev = kinokoMergeEvent[ny][nx];
    // Idle tiles and the group's own settled tiles can join; those of other groups cannot. Tiles
    // already marked as found fail this test too, which is what ends the recursion, so the mark
    // must be set before the call below.
    if (ev != MERGE_IDLE && ev != mergeEvent(g, MERGE_SETTLED)) continue;
    if (!scene_.board().kinoko[ny][nx] || scene_.board().kinoko[ny][nx]->rank != rank) continue;
    kinokoMergeEvent[ny][nx] = mergeEvent(g, MERGE_FOUND);
    ++kinokoMergeNum[g];
    kinokoMerge(nx, ny, g);
  }
}

// Groups are numbered from 1, which leaves 0 free to mean that none is available.
int MergeEngine::freeMergeGroup() const {
  for (int g = 1; g <= KINOKO_MERGE_GROUP_MAX; ++g) {
    if (kinokoMergeGroup[g] == 0) return g;
  }
  return 0;
}

bool MergeEngine::anyMergeGroupOn() const {
  for (int g = 1; g <= KINOKO_MERGE_GROUP_MAX; ++g) {
    if (kinokoMergeFlg[g]) return true;
  }
  return false;
}

// Locking is unconditional for the listed controls, but three buttons have conditions of their own
// for coming back on, so unlocking tests each of them separately.
void MergeEngine::setControlsLocked(bool locked) {
  const bool on = !locked;
  for (const auto& control : {childClip(scene_.header, "menuButton"), childClip(scene_.header, "jisyaButton"),
                              childClip(scene_.footer, "orderButton"), childClip(scene_.footer, "mokuhyouButton"),
                              childClip(scene_.footer, "rankHyoujiButton"), scene_.kinokoSyutsugenButton, scene_.zukanButton,
                              scene_.feverDougaButton, childClip(scene_.footer, "kirifukiFukidashi")}) {
    if (control) Tutility::toEnabled(control, on);
  }
  if (locked) {
    // The sprayer and help buttons stay as they are: the sprayer can be used while merges run.
    for (const auto& control : {scene_.feverButton, scene_.gomiCancelButton, scene_.spoButton}) {
      if (control) Tutility::toEnabled(control, false);
    }
    return;
  }
  if (auto sprayer = childClip(scene_.footer, "kirifukiButton")) Tutility::toEnabled(sprayer, true);
  // A fever that runs keeps its button off: a tap would start it again.
  if (scene_.feverButton && scene_.board().kinokoMaxRank >= FEVER_KAIHOU_KINOKO_MAX_RANK && scene_.fever().feverInterval <= 0 && scene_.fever().feverEvent == 0) {
    Tutility::toEnabled(scene_.feverButton, true);
  }
  // The button comes back only with room on the board, the counterpart of kinokoSyutsugen
  // switching it off on a full one.
  if (scene_.gomiCancelButton && scene_.board().getMapAki() > 0) {
    Tutility::toEnabled(scene_.gomiCancelButton, true);
    scene_.gomiCancelButton->gotoAndStop(1);
  }
  if (scene_.spoButton && scene_.board().kinokoMaxRank >= SPO_KAIHOU_KINOKO_MAX_RANK && scene_.dropper().spoFuka == 0) Tutility::toEnabled(scene_.spoButton, true);
}

// Turns a group on or off and adjusts what all groups share. When turning off, the group's tiles
// must already be idle, because the stacked copies are cleared just on idle tiles, and those of
// groups still running have to survive.
void MergeEngine::kinokoMergeFlgChange(bool on, int g) {
  kinokoMergeFlg[g] = on;
  if (!on) {
    kinokoMergeGroup[g] = 0;
    comboNum[g] = 0;
    comboNumKako[g] = 0;
    for (int y = 1; y <= MAP_Y_MAX; ++y) {
      for (int x = 1; x <= MAP_X_MAX; ++x) {
        const auto& stacked = scene_.board().kinokoMergeTemp[y][x];
        if (kinokoMergeEvent[y][x] != MERGE_IDLE || !stacked) continue;
        stacked->rank = 0;
        stacked->time = 0;
        stacked->visible = false;
      }
    }
  }
  // With another group still running the controls stay locked and the combo total goes on; both
  // are reset when the last group ends.
  if (anyMergeGroupOn()) {
    setControlsLocked(true);
  } else {
    comboNumTotal = 0;
    setControlsLocked(false);
  }
  // The bubbles depend on whether the board is full or stuck, which a merge can change.
  scene_.sprayer().kirifukiFukidashiUpdate();
  scene_.snail().gomiFukidashiUpdateMergeFuka();
}

// Tells whether the group still has tiles on their way. With countArrived false, members waiting
// at the centre do not count, as the resolution needs; with true they do, which holds back the
// chain search until the resolution has released them.
bool MergeEngine::groupHasState(int g, bool countArrived) const {
  for (int y = 1; y <= MAP_Y_MAX; ++y) {
    for (int x = 1; x <= MAP_X_MAX; ++x) {
      const int ev = kinokoMergeEvent[y][x];
      if (ev == MERGE_IDLE || mergeGroupOf(ev) != g) continue;
      const int s = mergeStateOf(ev);
      // The centre's state has to lie outside 1 to 98, or a group would wait for its own centre
      // and never be resolved.
      if (s < 1 || s > 98 || s == MERGE_SETTLED) continue;
      if (s == MERGE_ARRIVED && !countArrived) continue;
      return true;
    }
  }
  return false;
}

// Each tile is changed at most once per call, even if the target state is also in the list. Idle
// is written without a group number, so the tile belongs to no group afterwards.
void MergeEngine::setGroupStates(int g, std::initializer_list<int> from, int to) {
  for (int y = 1; y <= MAP_Y_MAX; ++y) {
    for (int x = 1; x <= MAP_X_MAX; ++x) {
      const int ev = kinokoMergeEvent[y][x];
      if (ev == MERGE_IDLE || mergeGroupOf(ev) != g) continue;
      const int s = mergeStateOf(ev);
      for (int f : from) {
        if (f != s) continue;
        kinokoMergeEvent[y][x] = to == MERGE_IDLE ? MERGE_IDLE : mergeEvent(g, to);
        break;
      }
    }
  }
}

// One merge attempt of group g with (x, y) as its centre: the flood fill, then either a new
// merge step (the centre rises one rank, its members are confirmed) or every tile of the attempt
// back to idle.
bool MergeEngine::tryMergeStep(int x, int y, int g, int startNum) {
  // startNum stands for what the caller already counts on the centre. With 1, two equal neighbours
  // make three and the step succeeds.
  kinokoMergeNum[g] = startNum;
  kinokoMergePlaceX[g] = x;
  kinokoMergePlaceY[g] = y;
  // Marked before the fill so that the fill cannot count the centre as a member.
  kinokoMergeEvent[y][x] = mergeEvent(g, MERGE_CENTRE);
  kinokoMergeFlgChange(true, g);
  kinokoMerge(x, y, g);
  const auto& centre = scene_.board().kinoko[y][x];
  const int rank = centre ? centre->rank : 0;
  // The top rank cannot rise further, so it does not merge however many pieces match.
  if (kinokoMergeNum[g] >= 3 && rank > 0 && rank < KINOKO_MAX) {
    centre->time = 0;
    centre->rank = rank + 1;
    setGroupStates(g, {MERGE_FOUND}, MERGE_CONFIRMED);
    return true;
  }
  // A failed attempt also takes the tried centre out of the settled tiles, so the chain scan does
  // not try it or the tiles found with it again.
  setGroupStates(g, {MERGE_FOUND, MERGE_CENTRE}, MERGE_IDLE);
  return false;
}

// Returns the number of the group that started, or 0 when there is no merge. The group is reserved
// before the attempt and released again if that fails.
int MergeEngine::kinokoMergeStart(int x, int y, int startNum) {
  if (!isOnBoard(x, y) || !scene_.board().kinoko[y][x] || scene_.board().kinoko[y][x]->rank <= 0) return 0;
  // With all five groups running the drop makes no merge; its move or swap stands.
  const int g = freeMergeGroup();
  if (g == 0) return 0;
  kinokoMergeGroup[g] = 1;
  if (tryMergeStep(x, y, g, startNum)) return g;
  kinokoMergeFlgChange(false, g);
  return 0;
}

void MergeEngine::mergeDriverPhase() {
  if (!anyMergeGroupOn()) return;
  // Tiles go first, so arrivals of this frame are seen by the group pass at once. Bonus pieces
  // placed by the group pass start flying in the next tile pass.
  mergeTilePass();
  mergeGroupPass();
}

void MergeEngine::mergeTilePass() {
  for (int y = 1; y <= MAP_Y_MAX; ++y) {
    for (int x = 1; x <= MAP_X_MAX; ++x) {
      const int ev = kinokoMergeEvent[y][x];
      if (ev == MERGE_IDLE) continue;
      const int g = mergeGroupOf(ev);
      const auto& piece = scene_.board().kinoko[y][x];
      if (!piece) continue;
      switch (mergeStateOf(ev)) {
        case MERGE_CONFIRMED: {
          // The rank goes to 0 at take-off but the sprite is not redrawn, so the piece still looks
          // like its old rank in flight. Its merge event keeps the tile closed to spawning
          // meanwhile.
          piece->rank = 0;
          piece->time = 0;
          kinokoMergeEvent[y][x] = mergeEvent(g, MERGE_FLYING);
          const int cx = kinokoMergePlaceX[g];
          const int cy = kinokoMergePlaceY[g];
          scene_.board().startKinokoFlight(cellPosX(cx, cy), cellPosY(cx, cy), x, y);
          break;
        }
        case MERGE_FLYING:
        // Merging and bonus pieces are both moved by the board's own flight step.
        case MERGE_BONUS_FLYING:
          scene_.board().stepKinokoFlight(x, y);
          break;
        case MERGE_BONUS_PLACED: {
          const auto& centre = scene_.board().kinoko[kinokoMergePlaceY[g]][kinokoMergePlaceX[g]];
          // Bonus pieces appear to come out of the centre, so the flight starts at the centre
          // piece's place.
          const double fromX = centre ? centre->x : piece->x;
          const double fromY = centre ? centre->y : piece->y;
          const auto& stacked = scene_.board().kinokoMergeTemp[y][x];
          // On a stacked tile the copy flies in while the piece on the tile stays where it is; on
          // an empty tile the piece itself makes the flight.
          if (stacked && stacked->rank > 0) {
            stacked->x = fromX;
            stacked->y = fromY;
            scene_.board().showPieceRank(stacked);
            stacked->visible = true;
            scene_.hud().setRankHyouji(stacked);
            kinokoMergeEvent[y][x] = mergeEvent(g, MERGE_BONUS_STACK_FLYING);
            startKinokoMergeTempFlight(cellPosX(x, y), cellPosY(x, y), x, y);
          } else {
            piece->x = fromX;
            piece->y = fromY;
            piece->visible = true;
            kinokoMergeEvent[y][x] = mergeEvent(g, MERGE_BONUS_FLYING);
            scene_.board().startKinokoFlight(cellPosX(x, y), cellPosY(x, y), x, y);
          }
          scene_.board().showPieceRank(piece);
          scene_.hud().setRankHyouji(piece);
          break;
        }
        case MERGE_BONUS_STACK_FLYING:
          stepKinokoMergeTempFlight(x, y);
          break;
        default:
          break;
      }
    }
  }
}

void MergeEngine::mergeGroupPass() {
  for (int g = 1; g <= KINOKO_MERGE_GROUP_MAX; ++g) {
    if (!kinokoMergeFlg[g]) continue;

    // Resolution: every member has arrived and no performance holds the board.
    if (!groupHasState(g, false) && !scene_.performanceUnderWay()) {
      scene_.wallet().setMoney();
      setGroupStates(g, {MERGE_CENTRE}, MERGE_SETTLED);
      setGroupStates(g, {MERGE_FOUND, MERGE_CONFIRMED, MERGE_FLYING, MERGE_ARRIVED, MERGE_BONUS_PLACED,
                         MERGE_BONUS_FLYING, MERGE_BONUS_STACK_FLYING},
                     MERGE_IDLE);
      const int n = kinokoMergeNum[g];
      if (scene_.fever().feverEvent == 5) scene_.fever().feverKinokoMergeNum = countUp(scene_.fever().feverKinokoMergeNum, n);
      // Three pieces make one of the new rank and the remainder returns at the old rank. Seven
      // give 7 / 3 = 2 new and 7 % 3 = 1 old; the centre is one of the new ones, so one of each is
      // left to place.
      newKinokoNum[g] = n >= 3 ? n / 3 : 0;
      oldKinokoNum[g] = n >= 3 ? n % 3 : 0;
      kinokoMergeNum[g] = 0;
      // The bonus needs a combo of at least two and a step by this group since its last
      // resolution, so a repeated pass does not pay it again.
      if (comboNumTotal >= 2 && comboNum[g] > comboNumKako[g]) {
        comboBonusFlg[g] = 1;
        ++oldKinokoNum[g];
      }
      comboNumKako[g] = comboNum[g];
      --newKinokoNum[g];  // the centre is the first new piece
      kinokoBonus(kinokoMergePlaceX[g], kinokoMergePlaceY[g], 1, true, g);
    }

    // Chain: once everything of the group has settled, from the centre, then from each settled
    // tile in row order.
    if (groupHasState(g, true)) continue;
    // The centre is tried first, counted as 1. In the scan below the first tile that succeeds
    // becomes the new centre and ends the search.
    if (tryMergeStep(kinokoMergePlaceX[g], kinokoMergePlaceY[g], g, 1)) continue;
    bool chained = false;
    for (int y = 1; y <= MAP_Y_MAX && !chained; ++y) {
      for (int x = 1; x <= MAP_X_MAX && !chained; ++x) {
        if (kinokoMergeEvent[y][x] != mergeEvent(g, MERGE_SETTLED)) continue;
        // A settled tile whose piece was carried away is empty: it cannot centre a merge.
        if (!scene_.board().kinoko[y][x] || scene_.board().kinoko[y][x]->rank <= 0) continue;
        chained = tryMergeStep(x, y, g, 1);
      }
    }
    if (chained || groupHasState(g, true)) continue;
    // Remaining tiles are set idle before the group is switched off, because the switch clears
    // stacked copies on idle tiles and may unlock the controls.
    setGroupStates(g, {MERGE_SETTLED, MERGE_CENTRE, MERGE_FOUND}, MERGE_IDLE);
    kinokoMergeFlgChange(false, g);
  }
}

}  // namespace mellowcap

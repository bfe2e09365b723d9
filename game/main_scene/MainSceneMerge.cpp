// The merge engine's groups: the flood fill that finds a merge step, the five merge slots with
// the lock of the header and footer buttons, the merge start of a drop, and the merge driver
// that flies, resolves and chains every group once a frame.
#include "app/Tutility.h"
#include "game/main_scene/MainScene.h"
#include "game/pieces/Kinoko.h"

namespace mellowcap {

// ---- Flood fill -----------------------------------------------------------------------------

void MainScene::kinokoMerge(int x, int y, int g) {
  if (!isOnBoard(x, y) || !kinoko[y][x]) return;
  const int rank = kinoko[y][x]->rank;
  // An empty tile never starts or joins a merge: empty neighbours would "match" each other.
  if (rank <= 0) return;
  auto& stacked = kinokoMergeTemp[y][x];
  if (stacked && stacked->rank == rank) {
    stacked->rank = 0;
    ++kinokoMergeNum[g];
  }
  for (size_t d = 0; d < NEIGHBOUR_DX.size(); ++d) {
    const int nx = x + NEIGHBOUR_DX[d];
    const int ny = y + NEIGHBOUR_DY[d];
    if (!isOnBoard(nx, ny)) continue;
    if (map[ny][nx] <= 0) continue;
    if (nx == kinokoMergePlaceX[g] && ny == kinokoMergePlaceY[g]) continue;
    if (catchFlg != 0 && nx == catchPlaceX && ny == catchPlaceY) continue;
    const int ev = kinokoMergeEvent[ny][nx];
    if (ev != MERGE_IDLE && ev != mergeEvent(g, MERGE_SETTLED)) continue;
    if (!kinoko[ny][nx] || kinoko[ny][nx]->rank != rank) continue;
    kinokoMergeEvent[ny][nx] = mergeEvent(g, MERGE_FOUND);
    ++kinokoMergeNum[g];
    kinokoMerge(nx, ny, g);
  }
}

// ---- Groups and the button lock ------------------------------------------------------------------

int MainScene::freeMergeGroup() const {
  for (int g = 1; g <= KINOKO_MERGE_GROUP_MAX; ++g) {
    if (kinokoMergeGroup[g] == 0) return g;
  }
  return 0;
}

bool MainScene::anyMergeGroupOn() const {
  for (int g = 1; g <= KINOKO_MERGE_GROUP_MAX; ++g) {
    if (kinokoMergeFlg[g]) return true;
  }
  return false;
}

void MainScene::setControlsLocked(bool locked) {
  const bool on = !locked;
  for (const auto& control : {childClip(header, "menuButton"), childClip(header, "jisyaButton"),
                              childClip(footer, "orderButton"), childClip(footer, "mokuhyouButton"),
                              childClip(footer, "rankHyoujiButton"), kinokoSyutsugenButton, zukanButton,
                              feverDougaButton, childClip(footer, "kirifukiFukidashi")}) {
    if (control) Tutility::toEnabled(control, on);
  }
  if (locked) {
    // The sprayer and help buttons stay as they are: the sprayer can be used while merges run.
    for (const auto& control : {feverButton, gomiCancelButton, spoButton}) {
      if (control) Tutility::toEnabled(control, false);
    }
    return;
  }
  if (auto sprayer = childClip(footer, "kirifukiButton")) Tutility::toEnabled(sprayer, true);
  // A fever that runs keeps its button off: a tap would start it again.
  if (feverButton && kinokoMaxRank >= FEVER_KAIHOU_KINOKO_MAX_RANK && feverInterval <= 0 && feverEvent == 0) {
    Tutility::toEnabled(feverButton, true);
  }
  if (gomiCancelButton && getMapAki() > 0) {
    Tutility::toEnabled(gomiCancelButton, true);
    gomiCancelButton->gotoAndStop(1);
  }
  if (spoButton && kinokoMaxRank >= SPO_KAIHOU_KINOKO_MAX_RANK && spoFuka == 0) Tutility::toEnabled(spoButton, true);
}

void MainScene::kinokoMergeFlgChange(bool on, int g) {
  kinokoMergeFlg[g] = on;
  if (!on) {
    kinokoMergeGroup[g] = 0;
    comboNum[g] = 0;
    comboNumKako[g] = 0;
    for (int y = 1; y <= MAP_Y_MAX; ++y) {
      for (int x = 1; x <= MAP_X_MAX; ++x) {
        const auto& stacked = kinokoMergeTemp[y][x];
        if (kinokoMergeEvent[y][x] != MERGE_IDLE || !stacked) continue;
        stacked->rank = 0;
        stacked->time = 0;
        stacked->visible = false;
      }
    }
  }
  if (anyMergeGroupOn()) {
    setControlsLocked(true);
  } else {
    comboNumTotal = 0;
    setControlsLocked(false);
  }
  kirifukiFukidashiUpdate();
  gomiFukidashiUpdateMergeFuka();
}

// ---- Group helpers ------------------------------------------------------------------------------

bool MainScene::groupHasState(int g, bool countArrived) const {
  for (int y = 1; y <= MAP_Y_MAX; ++y) {
    for (int x = 1; x <= MAP_X_MAX; ++x) {
      const int ev = kinokoMergeEvent[y][x];
      if (ev == MERGE_IDLE || mergeGroupOf(ev) != g) continue;
      const int s = mergeStateOf(ev);
      if (s < 1 || s > 98 || s == MERGE_SETTLED) continue;
      if (s == MERGE_ARRIVED && !countArrived) continue;
      return true;
    }
  }
  return false;
}

void MainScene::setGroupStates(int g, std::initializer_list<int> from, int to) {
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
bool MainScene::tryMergeStep(int x, int y, int g, int startNum) {
  kinokoMergeNum[g] = startNum;
  kinokoMergePlaceX[g] = x;
  kinokoMergePlaceY[g] = y;
  kinokoMergeEvent[y][x] = mergeEvent(g, MERGE_CENTRE);
  kinokoMergeFlgChange(true, g);
  kinokoMerge(x, y, g);
  const auto& centre = kinoko[y][x];
  const int rank = centre ? centre->rank : 0;
  if (kinokoMergeNum[g] >= 3 && rank > 0 && rank < KINOKO_MAX) {
    centre->time = 0;
    centre->rank = rank + 1;
    setGroupStates(g, {MERGE_FOUND}, MERGE_CONFIRMED);
    return true;
  }
  setGroupStates(g, {MERGE_FOUND, MERGE_CENTRE}, MERGE_IDLE);
  return false;
}

// ---- Merge start -----------------------------------------------------------------------------------

int MainScene::kinokoMergeStart(int x, int y, int startNum) {
  if (!isOnBoard(x, y) || !kinoko[y][x] || kinoko[y][x]->rank <= 0) return 0;
  // With all five groups running the drop makes no merge; its move or swap stands.
  const int g = freeMergeGroup();
  if (g == 0) return 0;
  kinokoMergeGroup[g] = 1;
  if (tryMergeStep(x, y, g, startNum)) return g;
  kinokoMergeFlgChange(false, g);
  return 0;
}

// ---- Merge driver -------------------------------------------------------------------------------

void MainScene::mergeDriverPhase() {
  if (!anyMergeGroupOn()) return;
  mergeTilePass();
  mergeGroupPass();
}

void MainScene::mergeTilePass() {
  for (int y = 1; y <= MAP_Y_MAX; ++y) {
    for (int x = 1; x <= MAP_X_MAX; ++x) {
      const int ev = kinokoMergeEvent[y][x];
      if (ev == MERGE_IDLE) continue;
      const int g = mergeGroupOf(ev);
      const auto& piece = kinoko[y][x];
      if (!piece) continue;
      switch (mergeStateOf(ev)) {
        case MERGE_CONFIRMED: {
          piece->rank = 0;
          piece->time = 0;
          kinokoMergeEvent[y][x] = mergeEvent(g, MERGE_FLYING);
          const int cx = kinokoMergePlaceX[g];
          const int cy = kinokoMergePlaceY[g];
          startKinokoFlight(cellPosX(cx, cy), cellPosY(cx, cy), x, y);
          break;
        }
        case MERGE_FLYING:
        case MERGE_BONUS_FLYING:
          stepKinokoFlight(x, y);
          break;
        case MERGE_BONUS_PLACED: {
          const auto& centre = kinoko[kinokoMergePlaceY[g]][kinokoMergePlaceX[g]];
          const double fromX = centre ? centre->x : piece->x;
          const double fromY = centre ? centre->y : piece->y;
          const auto& stacked = kinokoMergeTemp[y][x];
          if (stacked && stacked->rank > 0) {
            stacked->x = fromX;
            stacked->y = fromY;
            showPieceRank(stacked);
            stacked->visible = true;
            setRankHyouji(stacked);
            kinokoMergeEvent[y][x] = mergeEvent(g, MERGE_BONUS_STACK_FLYING);
            startKinokoMergeTempFlight(cellPosX(x, y), cellPosY(x, y), x, y);
          } else {
            piece->x = fromX;
            piece->y = fromY;
            piece->visible = true;
            kinokoMergeEvent[y][x] = mergeEvent(g, MERGE_BONUS_FLYING);
            startKinokoFlight(cellPosX(x, y), cellPosY(x, y), x, y);
          }
          showPieceRank(piece);
          setRankHyouji(piece);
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

bool MainScene::mergePerformanceUnderWay() const {
  return bookRankUpEvent > 0 || bookRankUpEnsyutsu || newKinokoEvent > 0 || newKinokoEnsyutsu || feverEvent == 8 ||
         feverResult;
}

void MainScene::mergeGroupPass() {
  for (int g = 1; g <= KINOKO_MERGE_GROUP_MAX; ++g) {
    if (!kinokoMergeFlg[g]) continue;

    // Resolution: every member has arrived and no performance holds the board.
    if (!groupHasState(g, false) && !mergePerformanceUnderWay()) {
      setMoney();
      setGroupStates(g, {MERGE_CENTRE}, MERGE_SETTLED);
      setGroupStates(g, {MERGE_FOUND, MERGE_CONFIRMED, MERGE_FLYING, MERGE_ARRIVED, MERGE_BONUS_PLACED,
                         MERGE_BONUS_FLYING, MERGE_BONUS_STACK_FLYING},
                     MERGE_IDLE);
      const int n = kinokoMergeNum[g];
      if (feverEvent == 5) feverKinokoMergeNum = countUp(feverKinokoMergeNum, n);
      newKinokoNum[g] = n >= 3 ? n / 3 : 0;
      oldKinokoNum[g] = n >= 3 ? n % 3 : 0;
      kinokoMergeNum[g] = 0;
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
    if (tryMergeStep(kinokoMergePlaceX[g], kinokoMergePlaceY[g], g, 1)) continue;
    bool chained = false;
    for (int y = 1; y <= MAP_Y_MAX && !chained; ++y) {
      for (int x = 1; x <= MAP_X_MAX && !chained; ++x) {
        if (kinokoMergeEvent[y][x] != mergeEvent(g, MERGE_SETTLED)) continue;
        // A settled tile whose piece was carried away is empty: it cannot centre a merge.
        if (!kinoko[y][x] || kinoko[y][x]->rank <= 0) continue;
        chained = tryMergeStep(x, y, g, 1);
      }
    }
    if (chained || groupHasState(g, true)) continue;
    setGroupStates(g, {MERGE_SETTLED, MERGE_CENTRE, MERGE_FOUND}, MERGE_IDLE);
    kinokoMergeFlgChange(false, g);
  }
}

}  // namespace mellowcap

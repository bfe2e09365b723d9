// Bonus pieces of a merge step: placed first where they start a chain (the chain direction),
// stacked on an equal piece or put on an empty tile, then on the free neighbours, then by a
// search that widens over the board.
#include <array>

#include "game/main_scene/MainScene.h"
#include "game/pieces/Kinoko.h"

namespace mellowcap {

namespace {

// Direction codes 1..8: up, right, down, left, up-right, down-right, down-left, up-left.
constexpr std::array<int, 9> DIR_DX = {0, 0, 1, 0, -1, 1, 1, -1, -1};
constexpr std::array<int, 9> DIR_DY = {0, -1, 0, 1, 0, -1, 1, 1, -1};

}  // namespace

void MainScene::kinokoSearchFlgClear() {
  for (auto& row : kinokoSearchFlg) row.fill(0);
}

int MainScene::kinokoRensaHoukouHandan(int x, int y, int rank) const {
  auto rankAt = [this](int tx, int ty) { return kinoko[ty][tx] ? kinoko[ty][tx]->rank : 0; };
  auto usable = [this](int tx, int ty) {
    return isOnBoard(tx, ty) && map[ty][tx] > 0 && !(catchFlg != 0 && tx == catchPlaceX && ty == catchPlaceY);
  };
  auto counts = [&](int tx, int ty) { return usable(tx, ty) && rankAt(tx, ty) == rank; };

  for (int pass = 0; pass < 2; ++pass) {
    for (int d = 1; d <= 8; ++d) {
      const int nx = x + DIR_DX[d];
      const int ny = y + DIR_DY[d];
      if (!usable(nx, ny)) continue;
      const int held = rankAt(nx, ny);
      if (pass == 0 ? held != 0 : held != rank) continue;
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

void MainScene::kinokoBonusSamePlace(int x, int y, int g) {
  const int rank = kinoko[y][x] ? kinoko[y][x]->rank : 0;
  for (size_t d = 0; d < NEIGHBOUR_DX.size(); ++d) {
    const int nx = x + NEIGHBOUR_DX[d];
    const int ny = y + NEIGHBOUR_DY[d];
    if (!isOnBoard(nx, ny) || map[ny][nx] <= 0) continue;
    if (!kinoko[ny][nx] || kinoko[ny][nx]->rank != rank) continue;
    // A tile of another group stays in its own merge.
    const int ev = kinokoMergeEvent[ny][nx];
    if (ev != MERGE_IDLE && mergeGroupOf(ev) != g) continue;
    kinokoMergeEvent[ny][nx] = mergeEvent(g, MERGE_SETTLED);
  }
}

void MainScene::placeBonusPiece(int x, int y, int rank, bool isNew, int g) {
  const auto& piece = kinoko[y][x];
  if (piece->rank > 0) {
    kinokoMergeTemp[y][x]->rank = piece->rank;
    kinokoBonusSamePlace(x, y, g);
  }
  piece->rank = rank;
  if (isNew) {
    --newKinokoNum[g];
  } else {
    --oldKinokoNum[g];
    if (comboBonusFlg[g] != 0) {
      setComboBonus(x, y);
      comboBonusFlg[g] = 0;
    }
  }
  piece->time = 0;
  kinokoMergeEvent[y][x] = mergeEvent(g, MERGE_BONUS_PLACED);
  kinokoSearchFlgClear();
}

void MainScene::kinokoBonus(int x, int y, int searchNum, bool firstFlg, int g) {
  if (newKinokoNum[g] <= 0 && oldKinokoNum[g] <= 0) return;
  const auto& centre = kinoko[kinokoMergePlaceY[g]][kinokoMergePlaceX[g]];
  const int newRank = centre ? centre->rank : 0;
  const int oldRank = newRank - 1;
  const int here = kinoko[y][x] ? kinoko[y][x]->rank : 0;
  auto done = [this, g] { return newKinokoNum[g] <= 0 && oldKinokoNum[g] <= 0; };
  // A tile takes a bonus piece only when no other merge group uses it.
  auto ours = [this, g](int tx, int ty) {
    const int ev = kinokoMergeEvent[ty][tx];
    return ev == MERGE_IDLE || mergeGroupOf(ev) == g;
  };
  auto rankAt = [this](int tx, int ty) { return kinoko[ty][tx] ? kinoko[ty][tx]->rank : 0; };
  auto freeForUs = [&](int tx, int ty) {
    return isOnBoard(tx, ty) && map[ty][tx] > 0 && rankAt(tx, ty) == 0 && ours(tx, ty);
  };

  const int newDir = newKinokoNum[g] > 0 ? kinokoRensaHoukouHandan(x, y, here) : 0;
  int oldDir = oldKinokoNum[g] > 0 ? kinokoRensaHoukouHandan(x, y, here - 1) : 0;
  if (newDir == oldDir && newDir != 0) oldDir = 0;

  auto placeInDirection = [&](int dir, int rank, bool isNew) {
    if (dir == 0) return;
    const int tx = x + DIR_DX[dir];
    const int ty = y + DIR_DY[dir];
    if (!isOnBoard(tx, ty) || map[ty][tx] <= 0 || !ours(tx, ty)) return;
    const int held = rankAt(tx, ty);
    if (held != 0 && held != rank) return;
    placeBonusPiece(tx, ty, rank, isNew, g);
  };
  placeInDirection(newDir, newRank, true);
  placeInDirection(oldDir, oldRank, false);
  if (done()) return;

  for (size_t d = 0; d < NEIGHBOUR_DX.size(); ++d) {
    const int code = static_cast<int>(d) + 1;
    if (code != newDir && code != oldDir) {
      const int nx = x + NEIGHBOUR_DX[d];
      const int ny = y + NEIGHBOUR_DY[d];
      if (freeForUs(nx, ny)) {
        if (newKinokoNum[g] > 0) {
          placeBonusPiece(nx, ny, newRank, true, g);
        } else {
          placeBonusPiece(nx, ny, oldRank, false, g);
        }
      }
    }
    if (done()) return;
  }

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
  while (s > 0 && s <= RADIUS_MAX && freeTiles() > 0) {
    for (size_t d = 0; d < NEIGHBOUR_DX.size(); ++d) {
      const int nx = x + NEIGHBOUR_DX[d];
      const int ny = y + NEIGHBOUR_DY[d];
      if (isOnBoard(nx, ny) && map[ny][nx] > 0 && (kinokoSearchFlg[ny][nx] == 0 || freeForUs(nx, ny))) {
        kinokoSearchFlg[ny][nx] = 1;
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

}  // namespace mellowcap

// Spawning: new mushrooms on free tiles by the spawn window's odds, the lineup of the window's
// characters with its hops and walk-ins, and the spawn button's range.
#include <algorithm>

#include "app/MySprite.h"
#include "app/Tutility.h"
#include "game/clips/KinokoEne.h"
#include "game/main_scene/MainScene.h"
#include "game/pieces/BookRankMC.h"
#include "game/pieces/Chara.h"
#include "game/pieces/Kinoko.h"

namespace mellowcap {

namespace {

// Odds of the window's places from its lowest rank up, by window size (1 to 5 ranks): the last
// draw of 1..100 that each place takes.
constexpr int ODDS_TOP[6][6] = {
    {0, 0, 0, 0, 0, 0},       {0, 100, 0, 0, 0, 0},      {0, 55, 100, 0, 0, 0},
    {0, 36, 70, 100, 0, 0},   {0, 35, 63, 85, 100, 0},   {0, 30, 55, 75, 90, 100},
};

}  // namespace

// An empty piece has rank 0, but frames start at 1, so rank 0 is shown as frame 1; callers hide or
// replace such a piece themselves.
void MainScene::showPieceRank(const std::shared_ptr<Kinoko>& piece) {
  if (piece && piece->kinokoSprite()) piece->kinokoSprite()->gotoFrame(std::max(1, piece->rank));
}

// Emptying keeps the piece object on its tile, because rank 0 on an existing piece is what
// getMapAki and isFreeTile read as an empty tile. The tile's merge event is left as it is, so a
// tile in a merge stays closed to spawning.
void MainScene::emptyPiece(const std::shared_ptr<Kinoko>& piece) {
  if (!piece) return;
  Tutility::_stopAllClips(piece);
  if (piece->kinokoEne()) piece->kinokoEne()->gotoAndStop(2);
  piece->rank = 0;
  piece->time = 0;
  piece->visible = false;
}

// Counts open tiles of rank 0 whatever their merge event, so the result can be higher than the
// number of tiles isFreeTile accepts: a piece flying to its merge centre already has rank 0.
int MainScene::getMapAki() const {
  int n = 0;
  for (int y = 1; y <= MAP_Y_MAX; ++y) {
    for (int x = 1; x <= MAP_X_MAX; ++x) {
      if (map[y][x] > 0 && kinoko[y][x] && kinoko[y][x]->rank == 0) ++n;
    }
  }
  return n;
}

// isOnBoard has to be tested first, since the later tests index the grids with x and y.
bool MainScene::isFreeTile(int x, int y) const {
  return isOnBoard(x, y) && map[y][x] > 0 && kinoko[y][x] && kinoko[y][x]->rank == 0 &&
         kinokoMergeEvent[y][x] == MERGE_IDLE;
}

// Scans row by row from the top left. On false, x and y keep the values the caller gave them.
bool MainScene::firstFreeTile(int& x, int& y) const {
  for (int ty = 1; ty <= MAP_Y_MAX; ++ty) {
    for (int tx = 1; tx <= MAP_X_MAX; ++tx) {
      if (!isFreeTile(tx, ty)) continue;
      x = tx;
      y = ty;
      return true;
    }
  }
  return false;
}

// Turns a draw of 1 to 100 into a rank of the spawn window. With pageNo 7 the window has five
// places, and a draw of 60 passes 30 and 55 and stops at 75, so place 3 and rank 7 - 5 + 3 = 5.
// The call also starts that character's hop and raises the spawn counts, so it must be made once
// per mushroom really placed.
int MainScene::kinokoSyutsugenPer(int d) {
  const int p = std::clamp(pageNo, 1, KINOKO_MAX);
  const int size = std::min(p, PAGE_CHARA_MAX);
  int place = size;
  for (int i = 1; i <= size; ++i) {
    if (d <= ODDS_TOP[size][i]) {
      place = i;
      break;
    }
  }
  const int rank = p - size + place;
  charaJumpEvent[place] = 1;
  if (feverEvent == 5) feverKinokoSyutsugenNum = countUp(feverKinokoSyutsugenNum);
  kinokoHasseiJisseki = std::min(kinokoHasseiJisseki + 1, JISSEKI_PARAM_MAX);
  for (int n : JISSEKI_NO_KINOKO_HASSEI) jissekiUpdate(n, kinokoHasseiJisseki);
  return rank;
}

// Grows one mushroom, or two while a fever event is on, on randomly drawn tiles. The bubbles are
// refreshed and the spawn clock restarted even when the board was full and nothing grew.
void MainScene::kinokoSyutsugen() {
  int free = getMapAki();
  if (free > 0) {
    int remain = feverEvent > 0 ? 2 : 1;
    int miss = 0;
    while (remain > 0 && free > 0) {
      const int x = Tutility::getRandom(1, MAP_X_MAX);
      const int y = Tutility::getRandom(1, MAP_Y_MAX);
      if (isFreeTile(x, y)) {
        const auto& piece = kinoko[y][x];
        piece->rank = kinokoSyutsugenPer(Tutility::getRandom(1, 100));
        piece->time = 0;
        showPieceRank(piece);
        piece->gotoAndPlay(Kinoko::APPEAR_FRAME);
        piece->visible = true;
        setRankHyouji(piece);
        --remain;
        --free;
        miss = 0;
      }
      // Tiles that count as free while a merge flies over them are never chosen: give up.
      if (++miss >= LOOP_MAX) {
        // Giving up writes off one mushroom and one tile. The miss count stays at its limit, so
        // the next draw either succeeds or gives up as well, which bounds the loop.
        --remain;
        --free;
      }
    }
  }
  // The board is counted again because the spawn may have taken the last tile. cellFullJisseki
  // works as a latch, so the achievement is reported once.
  if (getMapAki() == 0) {
    if (cellFullJisseki == 0 && bookRank >= MAP_MAX_BOOK_RANK) {
      cellFullJisseki = 1;
      jissekiUpdate(JISSEKI_NO_CELL_FULL, 1);
    }
    if (gomiCancelButton) {
      gomiCancelButton->gotoAndStop(2);
      Tutility::toEnabled(gomiCancelButton, false);
    }
  }
  kirifukiFukidashiUpdate();
  gomiFukidashiUpdateMergeFuka();
  kinokoSyutsugenTime = 0;
}

// Moves the spawn window so that its highest rank is level, and lets the ranks that are new to it
// walk in. From pageNo 5 to 6 the old window marks ranks 1 to 5, the new one is 2 to 6, and just
// rank 6, on place 5, walks in.
void MainScene::changeSyutsugenKinoko(int level) {
  const int top = std::clamp(level, 1, KINOKO_MAX);
  // The old window has to be marked before pageNo is overwritten below, or no rank would count as
  // new.
  kinokoUseFlg.fill(0);
  const int low = pageNo < PAGE_CHARA_MAX ? 1 : pageNo - PAGE_CHARA_MAX + 1;
  for (int r = std::max(1, low); r <= std::min(pageNo, KINOKO_MAX); ++r) kinokoUseFlg[r] = 1;
  for (int i = 1; i <= PAGE_CHARA_MAX; ++i) {
    if (charaFukidashi[i]) charaFukidashi[i]->gotoAndStop(2);
  }
  pageNo = top;
  for (int i = 1; i <= PAGE_CHARA_MAX; ++i) {
    if (!chara[i]) continue;
    const int rank = top < PAGE_CHARA_MAX ? i : top - PAGE_CHARA_MAX + i;
    chara[i]->change(setCharaMC(rank));
    chara[i]->visible = top >= i;
  }
  // Must come after the visibility changes, which decide the spacing, and before the walk-in
  // offsets, which it would overwrite.
  setCharaXY();
  for (int i = 1; i <= PAGE_CHARA_MAX; ++i) {
    const int rank = top < PAGE_CHARA_MAX ? i : top - PAGE_CHARA_MAX + i;
    if (rank > top || rank < 1 || kinokoUseFlg[rank] != 0) continue;
    kinokoUseFlg[rank] = 1;
    if (chara[i]) {
      // The newcomer starts left of and above its final place, and its use event then takes over.
      chara[i]->x -= 640;
      chara[i]->y -= 94;
    }
    kinokoUseEvent[i] = 1;
  }
}

// With three characters the places are slots 2, 3 and 4. With two, the first stands midway between
// slots 2 and 3 and the second midway between 3 and 4.
platform::Point MainScene::lineupPlace(int i, int n) {
  if (n % 2 == 1) {
    // Odd counts stand on slots, centred on slot 3.
    const int slot = i + (PAGE_CHARA_MAX - n) / 2;
    return {CHARA_INIT_X[slot], CHARA_INIT_Y[slot]};
  }
  // Even counts stand between slots.
  const int slot = i + (PAGE_CHARA_MAX - 1 - n) / 2;
  return {(CHARA_INIT_X[slot] + CHARA_INIT_X[slot + 1]) / 2, (CHARA_INIT_Y[slot] + CHARA_INIT_Y[slot + 1]) / 2};
}

// The last visible place gives the size of the lineup, so call this after visibility has been set.
// The bubbles follow their characters, raised by their own height, and the spawn button is redrawn
// from pageNo.
void MainScene::setCharaXY() {
  int n = 0;
  for (int i = 1; i <= PAGE_CHARA_MAX; ++i) {
    if (chara[i] && chara[i]->visible) n = i;
  }
  for (int i = 1; i <= n; ++i) {
    const platform::Point place = lineupPlace(i, n);
    chara[i]->x = place.x;
    chara[i]->y = place.y;
  }
  for (int i = 1; i <= PAGE_CHARA_MAX; ++i) {
    if (!charaFukidashi[i] || !chara[i]) continue;
    charaFukidashi[i]->x = chara[i]->x;
    charaFukidashi[i]->y = chara[i]->y - charaFukidashi[i]->height();
  }
  setKinokoSyutsugenButton();
}

void MainScene::setKinokoSyutsugenButton() {
  if (!kinokoSyutsugenButton) return;
  // Same lower bound as in changeSyutsugenKinoko: pageNo 7 gives ranks 3 to 7, while a pageNo
  // below the window size starts at 1.
  const int low = pageNo < PAGE_CHARA_MAX ? 1 : pageNo - PAGE_CHARA_MAX + 1;
  const int high = pageNo;
  for (const auto& [name, rank] : {std::pair{"chara1", low}, std::pair{"chara2", high}}) {
    auto holder = kinokoSyutsugenButton->getChild<Chara>(name);
    if (!holder) continue;
    holder->change(setCharaMC(rank));
    if (auto mc = holder->charaMC()) mc->gotoAndStop("new");
  }
  // Digits 14 apart, centred on x -29 for the low rank and x 43 for the high one.
  auto show = [this](const char* prefix, int rank, double centreX) {
    const int digits = rank >= 100 ? 3 : rank >= 10 ? 2 : 1;
    const int values[3] = {rank / 100 % 10, rank / 10 % 10, rank % 10};
    for (int k = 1; k <= 3; ++k) {
      auto holder = kinokoSyutsugenButton->getChild<BookRankMC>(std::string(prefix) + std::to_string(k));
      if (!holder) continue;
      if (k > digits) {
        holder->visible = false;
        continue;
      }
      holder->visible = true;
      holder->x = centreX + (k - 1) * 14 - (digits - 1) * 7;
      // The digits are right-aligned in values, and digit 0 is on frame 1. Rank 47 has two digits:
      // holder 1 takes values[1] = 4 on frame 5 at centreX - 7, holder 2 takes values[2] = 7 on
      // frame 8 at centreX + 7.
      if (holder->rank) holder->rank->gotoFrame(values[3 - digits + k - 1] + 1);
    }
  };
  show("rank1_", low, -29);
  show("rank2_", high, 43);
}

}  // namespace mellowcap

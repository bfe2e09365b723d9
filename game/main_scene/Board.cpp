/*
 * Holds the rules of the tile grid: which tiles are open, which are free, what spawns on them and
 * what happens when a moving piece lands. Map data opens tiles for the book rank, spawning fills
 * free ones by a weighted draw, and flights carry pieces until their arrival advances the merge,
 * guide or slide state kept by the neighbouring rooms. A tile counts as empty when its piece
 * exists with rank 0, so pieces are reused and not removed. Grids are indexed [y][x] from 1, while
 * most methods take x first.
 */
#include "game/clips/ChildDisplay.h"
#include "game/main_scene/Board.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "app/GameServices.h"
#include "app/MySprite.h"
#include "app/MyUtil.h"
#include "app/Pro.h"
#include "app/SoundMaster.h"
#include "app/Sutility.h"
#include "app/Tables.h"
#include "app/Tutility.h"
#include "game/clips/BookJouka.h"
#include "game/clips/Cell.h"
#include "game/clips/CellMark.h"
#include "game/clips/CellMark2.h"
#include "game/clips/ComboMC.h"
#include "game/clips/DummyMC.h"
#include "game/clips/KinokoEne.h"
#include "game/clips/KinokoMergeMC.h"
#include "game/clips/NewKinokoHikari.h"
#include "game/clips/NewKinokoMC.h"
#include "game/clips/RankHyouji.h"
#include "game/main_scene/MainScene.h"
#include "platform/io/Log.h"
#include "store/Value.h"
#include "game/figures/BookRankMC.h"
#include "game/figures/Chara.h"
#include "game/figures/ComboNumMC.h"
#include "game/figures/Kinoko.h"
#include "game/figures/KinokoGomiOchiru.h"
#include "platform/display/TextField.h"

namespace mellowcap {

namespace {

// Odds of the window's places from its lowest rank up, by window size (1 to 5 ranks): the last
// draw of 1..100 that each place takes.
constexpr int ODDS_TOP[6][6] = {
    {0, 0, 0, 0, 0, 0},       {0, 100, 0, 0, 0, 0},      {0, 55, 100, 0, 0, 0},
    {0, 36, 70, 100, 0, 0},   {0, 35, 63, 85, 100, 0},   {0, 30, 55, 75, 90, 100},
};

}  // namespace

// Boxes touch when their origins are closer than 0.4 of the summed sizes on both axes. Two boxes
// 100 wide have a limit of 80, so origins 79 apart touch and 81 apart do not. The negated test
// also turns a NaN distance into a miss.
bool Board::collision(const platform::DisplayObject& a, const platform::DisplayObject& b) {
  const platform::Point pa = MyUtil::getGlobalPoint(a);
  const platform::Point pb = MyUtil::getGlobalPoint(b);
  const double dx = std::abs(std::trunc(pa.x - pb.x));
  if (!(dx < 0.4 * (a.width() + b.width()))) return false;
  const double dy = std::abs(std::trunc(pa.y - pb.y));
  return dy < 0.4 * (a.height() + b.height());
}

// Rows are searched from the top and the first touching tile wins, even if the box overlaps
// another one more. On a miss x and y keep their old values.
bool Board::boardHitTest(const platform::DisplayObject& box, int& x, int& y) const {
  for (int ty = 1; ty <= MAP_Y_MAX; ++ty) {
    for (int tx = 1; tx <= MAP_X_MAX; ++tx) {
      if (map[ty][tx] <= 0 || !cell[ty][tx] || !cell[ty][tx]->dummy2) continue;
      if (!collision(box, *cell[ty][tx]->dummy2)) continue;
      x = tx;
      y = ty;
      return true;
    }
  }
  return false;
}

// Takes the first step at once, so the piece already moves in the frame that starts the flight.
void Board::startKinokoFlight(double endX, double endY, int x, int y) {
  if (!kinoko[y][x]) return;
  kinokoFlight[y][x].start(*kinoko[y][x], endX, endY, Flight::KINOKO);
  stepKinokoFlight(x, y);
}

void Board::stepKinokoFlight(int x, int y) {
  const auto& piece = kinoko[y][x];
  if (!piece) return;
  // The rule is chosen again on each step, so it follows the guide state of the moment and not the
  // one at the start.
  Flight& flight = kinokoFlight[y][x];
  // The preview wobble goes its whole way in equal steps.
  if (scene_.carry().kinokoMergeGuideEvent[y][x] != GUIDE_IDLE) {
    flight.rule = Flight::stepping(flight.disMax / Flight::KINOKO_GUIDE_STEPS);
  } else {
    flight.rule = Flight::KINOKO;
  }
  // Everything below is the arrival and runs only once the flight reports its end.
  if (!flight.step(*piece)) return;

  // One event number packs the merge group and its state. Merge states are tested before the guide
  // and slide states, so a piece marked in more than one gets a single arrival.
  const int ev = scene_.merge().kinokoMergeEvent[y][x];
  const int g = mergeGroupOf(ev);
  const int s = mergeStateOf(ev);
  const double homeX = cellPosX(x, y), homeY = cellPosY(x, y);
  if (ev != MERGE_IDLE && s == MERGE_FLYING) {
    scene_.merge().mergeArrival(x, y, g);
  } else if (ev != MERGE_IDLE && s == MERGE_BONUS_FLYING) {
    // Arrivals that end at home set the exact tile position, so no remainder of the stepping is
    // left over.
    piece->x = homeX;
    piece->y = homeY;
    scene_.merge().kinokoMergeEvent[y][x] = mergeEvent(g, MERGE_SETTLED);
  } else if (scene_.carry().kinokoMergeGuideEvent[y][x] == GUIDE_LEANING) {
    const int cx = scene_.carry().kinokoMergeGuidePlaceX, cy = scene_.carry().kinokoMergeGuidePlaceY;
    // A lean ends a quarter of the way to the guide's centre tile: from home 100 toward 180 the
    // piece rests at 120.
    piece->x = homeX + (cellPosX(cx, cy) - homeX) / 4;
    piece->y = homeY + (cellPosY(cx, cy) - homeY) / 4;
    scene_.carry().kinokoMergeGuideEvent[y][x] = GUIDE_LEANED;
  } else if (scene_.carry().kinokoMergeGuideEvent[y][x] == GUIDE_RETURNING) {
    piece->x = homeX;
    piece->y = homeY;
    scene_.carry().kinokoMergeGuideEvent[y][x] = GUIDE_LEAN;
  } else if (scene_.carry().kinokoChangeEvent[y][x] == CHANGE_SLIDING) {
    piece->x = homeX;
    piece->y = homeY;
    scene_.carry().kinokoChangeEvent[y][x] = CHANGE_DONE;
  }
}

void Board::showPieceRank(const std::shared_ptr<Kinoko>& piece) {
  // Pictures count from 1, so an empty piece of rank 0 is held at picture 1.
  if (piece && piece->kinokoSprite()) piece->kinokoSprite()->gotoFrame(std::max(1, piece->rank));
}

// The object stays in its grid, because the free-tile tests need a piece with rank 0 there; a null
// entry would make the tile unusable for spawning.
void Board::emptyPiece(const std::shared_ptr<Kinoko>& piece) {
  if (!piece) return;
  Tutility::_stopAllClips(piece);
  if (piece->kinokoEne()) piece->kinokoEne()->gotoAndStop(2);
  piece->rank = 0;
  piece->time = 0;
  piece->visible = false;
}

// Ignores merges, so the result can be higher than the number of tiles isFreeTile accepts.
int Board::getMapAki() const {
  int n = 0;
  for (int y = 1; y <= MAP_Y_MAX; ++y) {
    for (int x = 1; x <= MAP_X_MAX; ++x) {
      if (map[y][x] > 0 && kinoko[y][x] && kinoko[y][x]->rank == 0) ++n;
    }
  }
  return n;
}

bool Board::isFreeTile(int x, int y) const {
  // The board test must come first, as it guards the grid indexes that follow.
  return isOnBoard(x, y) && map[y][x] > 0 && kinoko[y][x] && kinoko[y][x]->rank == 0 &&
         scene_.merge().kinokoMergeEvent[y][x] == MERGE_IDLE;
}

bool Board::firstFreeTile(int& x, int& y) const {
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

// The window holds up to five ranks ending at pageNo, and the draw picks a place in it. With
// pageNo 7 and d 60 the size is 5, the row reads 30, 55, 75, so place 3 is taken and the rank is 7
// - 5 + 3 = 5. The call also triggers the hop and raises counters, so make it only for a piece
// that is really placed.
int Board::kinokoSyutsugenPer(int d) {
  const int p = std::clamp(pageNo, 1, KINOKO_MAX);
  const int size = std::min(p, PAGE_CHARA_MAX);
  // A draw above the last limit falls to the highest rank of the window.
  int place = size;
  for (int i = 1; i <= size; ++i) {
    if (d <= ODDS_TOP[size][i]) {
      place = i;
      break;
    }
  }
  const int rank = p - size + place;
  scene_.lineup().charaJumpEvent[place] = 1;
  if (scene_.fever().feverEvent == 5) scene_.fever().feverKinokoSyutsugenNum = countUp(scene_.fever().feverKinokoSyutsugenNum);
  scene_.achievements().raise(scene_.achievements().kinokoHasseiJisseki, JISSEKI_NO_KINOKO_HASSEI);
  return rank;
}

void Board::spawnOnFreeTiles(int count) {
  int free = getMapAki();
  int miss = 0;
  // A placed piece and a given-up one both lower the two counts, so the loop ends even when no
  // tile can be hit.
  while (count > 0 && free > 0) {
    const int x = Tutility::getRandom(1, MAP_X_MAX);
    const int y = Tutility::getRandom(1, MAP_Y_MAX);
    if (isFreeTile(x, y)) {
      const auto& piece = kinoko[y][x];
      piece->rank = kinokoSyutsugenPer(Tutility::getRandom(1, 100));
      piece->time = 0;
      showPieceRank(piece);
      piece->gotoAndPlay(Kinoko::APPEAR_FRAME);
      piece->visible = true;
      scene_.hud().setRankHyouji(piece);
      --count;
      --free;
      miss = 0;
    }
    // Tiles that count as free while a merge flies over them are never chosen: give up.
    if (++miss >= LOOP_MAX) {
      --count;
      --free;
    }
  }
}

void Board::cellFullJissekiCheck() {
  // The counter serves as a flag here: once it is 1, later full boards return at once.
  if (scene_.achievements().cellFullJisseki != 0 || scene_.book().bookRank < MAP_MAX_BOOK_RANK) return;
  scene_.achievements().cellFullJisseki = 1;
  scene_.achievements().jissekiUpdate(JISSEKI_NO_CELL_FULL, 1);
}

void Board::kinokoSyutsugen() {
  // A running fever spawns two pieces a time instead of one.
  spawnOnFreeTiles(scene_.fever().feverEvent > 0 ? 2 : 1);
  freeTilesChanged();
  kinokoSyutsugenTime = 0;
}

void Board::freeTilesChanged() {
  if (getMapAki() == 0) {
    cellFullJissekiCheck();
    if (scene_.gomiCancelButton) {
      scene_.gomiCancelButton->gotoAndStop(2);
      Tutility::toEnabled(scene_.gomiCancelButton, false);
    }
  }
  scene_.sprayer().kirifukiFukidashiUpdate();
  scene_.snail().gomiFukidashiUpdateMergeFuka();
}

// Moves the spawn window and marks the ranks that are new in it. Going from level 5 to 6, the old
// window flags 1 to 5 and the new one is 2 to 6, so only rank 6 in place 5 is shifted and gets its
// event.
void Board::changeSyutsugenKinoko(int level) {
  const int top = std::clamp(level, 1, KINOKO_MAX);
  scene_.lineup().kinokoUseFlg.fill(0);
  const int low = pageNo < PAGE_CHARA_MAX ? 1 : pageNo - PAGE_CHARA_MAX + 1;
  for (int r = std::max(1, low); r <= std::min(pageNo, KINOKO_MAX); ++r) scene_.lineup().kinokoUseFlg[r] = 1;
  for (int i = 1; i <= PAGE_CHARA_MAX; ++i) {
    if (scene_.lineup().charaFukidashi[i]) scene_.lineup().charaFukidashi[i]->gotoAndStop(2);
  }
  // The old window must be flagged before this assignment, since it is worked out from pageNo.
  pageNo = top;
  for (int i = 1; i <= PAGE_CHARA_MAX; ++i) {
    if (!scene_.lineup().chara[i]) continue;
    const int rank = top < PAGE_CHARA_MAX ? i : top - PAGE_CHARA_MAX + i;
    scene_.lineup().chara[i]->change(scene_.hud().setCharaMC(rank));
    // Below five ranks the upper places stay hidden: at level 3, places 4 and 5.
    scene_.lineup().chara[i]->visible = top >= i;
  }
  scene_.lineup().setCharaXY();
  for (int i = 1; i <= PAGE_CHARA_MAX; ++i) {
    const int rank = top < PAGE_CHARA_MAX ? i : top - PAGE_CHARA_MAX + i;
    if (rank > top || rank < 1 || scene_.lineup().kinokoUseFlg[rank] != 0) continue;
    scene_.lineup().kinokoUseFlg[rank] = 1;
    if (scene_.lineup().chara[i]) {
      // The shift is relative to where setCharaXY left the character, so it has to follow that
      // call.
      scene_.lineup().chara[i]->x -= 640;
      scene_.lineup().chara[i]->y -= 94;
    }
    scene_.lineup().kinokoUseEvent[i] = 1;
  }
}

// The button shows both ends of the spawn window, each as a character and a number of up to three
// digits.
void Board::setKinokoSyutsugenButton() {
  if (!scene_.kinokoSyutsugenButton) return;
  const int low = pageNo < PAGE_CHARA_MAX ? 1 : pageNo - PAGE_CHARA_MAX + 1;
  const int high = pageNo;
  for (const auto& [name, rank] : {std::pair{"chara1", low}, std::pair{"chara2", high}}) {
    auto holder = scene_.kinokoSyutsugenButton->getChild<Chara>(name);
    if (!holder) continue;
    holder->change(scene_.hud().setCharaMC(rank));
    if (auto mc = holder->charaMC()) mc->gotoAndStop("new");
  }
  // Digits 14 apart, centred on x -29 for the low rank and x 43 for the high one.
  auto show = [this](const char* prefix, int rank, double centreX) {
    const int digits = rank >= 100 ? 3 : rank >= 10 ? 2 : 1;
    const int values[3] = {rank / 100 % 10, rank / 10 % 10, rank % 10};
    for (int k = 1; k <= 3; ++k) {
      auto holder = scene_.kinokoSyutsugenButton->getChild<BookRankMC>(std::string(prefix) + std::to_string(k));
      if (!holder) continue;
      if (k > digits) {
        holder->visible = false;
        continue;
      }
      holder->visible = true;
      // Spreads the digits evenly around the centre: rank 12 around -29 puts its digits at -36 and
      // -22, while a single digit sits on the centre itself.
      holder->x = centreX + (k - 1) * 14 - (digits - 1) * 7;
      // Skips the leading zeros: for rank 12 the first holder reads index 1, the digit 1, and
      // shows picture 2.
      if (holder->rank) holder->rank->gotoFrame(values[3 - digits + k - 1] + 1);
    }
  };
  show("rank1_", low, -29);
  show("rank2_", high, 43);
}

int Board::kinokoMergeFukaKensyutsu() const {
  std::array<int, KINOKO_MAX + 1> count{};
  for (int y = 1; y <= MAP_Y_MAX; ++y) {
    for (int x = 1; x <= MAP_X_MAX; ++x) {
      if (map[y][x] == 0) continue;
      const int rank = kinoko[y][x] ? kinoko[y][x]->rank : 0;
      // One open tile without a mushroom, or without a built piece, means there is still room, so
      // the answer is 0 straight away.
      if (rank <= 0) return 0;
      if (rank <= KINOKO_MAX) ++count[rank];
    }
  }
  for (int r = 1; r <= KINOKO_MAX; ++r) {
    if (count[r] >= 3) return 0;
  }
  return 1;
}

bool Board::isNextKaihouReady() const {
  if (pageNoMax >= KINOKO_MAX) return false;
  const int next = pageNoMax + 1;
  // Money alone is not enough: the next rank must already have been reached on the board.
  if (kinokoMaxRank < next) return false;
  const double price = kaihouPrice(next);
  return !std::isnan(price) && scene_.wallet().money >= price;
}

double Board::kaihouPrice(int rank) const {
  Tables* t = scene_.tables();
  if (!t) return NaN;
  const double price = Value::parseNumber(t->getKinokoData(rank, 3));
  // Remembering the rank keeps repeated queries for it from filling the log; the field is mutable
  // because this is a const query.
  if (std::isnan(price) && kaihouPriceBadRank_ != rank) {
    kaihouPriceBadRank_ = rank;
    platform::logWarning("MainScene", "the price of rank " + std::to_string(rank) + " is no number; it cannot be bought");
  }
  return price;
}

// Each book rank owns one block of rows. The experience stands in row `head` and tile row y in row
// head + 1 + y, so the tiles start two rows below the head. Any nonzero entry becomes 1, which
// callers compare against.
void Board::readMapData() {
  Tables* t = scene_.tables();
  if (!t || scene_.book().bookRank < 1 || scene_.book().bookRank > BOOK_RANK_MAX) return;
  const int head = (scene_.book().bookRank - 1) * MAP_DATA_BLOCK_ROWS;  // the block's first line: its experience
  for (int y = 1; y <= MAP_Y_MAX; ++y) {
    for (int x = 1; x <= MAP_X_MAX; ++x) {
      map[y][x] = MyUtil::toInt(t->getMapData(head + 1 + y, x)) != 0 ? 1 : 0;
    }
  }
  if (scene_.book().bookRank < BOOK_RANK_MAX) scene_.book().nextExp = MyUtil::toInt(t->getMapData(head, 1));
}

// Compares the blocks of two neighbouring ranks with the same row layout as readMapData and
// returns the first tile closed in one and open in the next. Tiles count from 1, so (0, 0) cannot
// be mistaken for a real one.
std::pair<int, int> Board::tileOpenedAfter(int rank) const {
  Tables* t = scene_.tables();
  if (!t || rank < 1 || rank >= BOOK_RANK_MAX) return {0, 0};
  auto open = [t](int atRank, int x, int y) {
    return MyUtil::toInt(t->getMapData((atRank - 1) * MAP_DATA_BLOCK_ROWS + 1 + y, x)) != 0;
  };
  for (int y = 1; y <= MAP_Y_MAX; ++y) {
    for (int x = 1; x <= MAP_X_MAX; ++x) {
      if (!open(rank, x, y) && open(rank + 1, x, y)) return {x, y};
    }
  }
  return {0, 0};
}

void Board::kinokoToSaveVectors() {
  // A tile whose piece is not built keeps its entry.
  kinokoRank.resize(TILE_KEY_MAX + 1, 0);
  // Resizing keeps the entries already there and fills just the added ones with 0.
  kinokoTime.resize(TILE_KEY_MAX + 1, 0);
  for (int y = 1; y <= MAP_Y_MAX; ++y) {
    for (int x = 1; x <= MAP_X_MAX; ++x) {
      if (const auto& piece = kinoko[y][x]) {
        kinokoRank[tileKey(x, y)] = piece->rank;
        kinokoTime[tileKey(x, y)] = piece->time;
      }
    }
  }
}

}  // namespace mellowcap

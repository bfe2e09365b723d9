#pragma once
#include <memory>
#include <utility>
#include <vector>

#include "game/main_scene/MainSceneRoom.h"

namespace mellowcap {

// The board: its tiles, tile marks and stacked pieces, the pieces' flights, the board queries
// and the spawning of new pieces.
class Board : public MainSceneRoom {
 public:
  using MainSceneRoom::MainSceneRoom;

  // Reads the open tiles of the current book rank into `map` and, below the last book rank,
  // the experience it needs into `nextExp`. Without the tables nothing changes.
  void readMapData();
  // The tile (x, y) that book rank `rank` + 1 opens beyond the tiles of `rank`, from the map
  // data; (0, 0) when none does or without the tables.
  std::pair<int, int> tileOpenedAfter(int rank) const;
  // Copies the board's pieces into kinokoRank and kinokoTime by tile key (entry 0 stays 0).
  void kinokoToSaveVectors();

  // The scene's hit test of two boxes by their stage origins and sizes.
  static bool collision(const platform::DisplayObject& a, const platform::DisplayObject& b);
  // The first open tile whose drop box the box touches; false when none does.
  bool boardHitTest(const platform::DisplayObject& box, int& x, int& y) const;
  int getMapAki() const;
  // Whether a tile can take a new piece: on the board, open, empty and in no merge.
  bool isFreeTile(int x, int y) const;
  // The first open, empty, merge-idle tile in row order; false when there is none.
  bool firstFreeTile(int& x, int& y) const;
  void showPieceRank(const std::shared_ptr<Kinoko>& piece);
  void emptyPiece(const std::shared_ptr<Kinoko>& piece);
  // 1 when every open tile holds a mushroom and no rank is there three times.
  int kinokoMergeFukaKensyutsu() const;
  // Flights: a start from where the sprite stands toward (endX, endY), then one step a frame
  // that also does the arrival.
  void startKinokoFlight(double endX, double endY, int x, int y);
  void stepKinokoFlight(int x, int y);
  // Spawning and the lineup.
  void kinokoSyutsugen();
  // Up to `count` new pieces on random free tiles by the spawn odds; a thousand draws in a row
  // that find no free tile give one up (tiles under a merge count free but are never drawn).
  void spawnOnFreeTiles(int count);
  // A full board from book rank 14 on earns its achievement once.
  void cellFullJissekiCheck();
  // After pieces came onto free tiles: a full board is counted for its achievement (from the
  // last book rank) and stops the give-back, and the sprayer and snail bubbles are redrawn.
  void freeTilesChanged();
  // The rank for a draw d of 1..100 under the window top in force; the spawned rank's
  // character hops and the spawn is counted.
  int kinokoSyutsugenPer(int d);
  void changeSyutsugenKinoko(int level);
  void setKinokoSyutsugenButton();
  // Whether the next spawn level can be bought now: below 200, reached on the board, paid for.
  bool isNextKaihouReady() const;
  // The price of unlocking `rank` (column 3 of the kind data); NaN, logged, when the data holds no
  // number there: such a rank cannot be bought.
  double kaihouPrice(int rank) const;

  // Saved (new-game values).
  std::vector<int> kinokoRank = std::vector<int>(TILE_KEY_MAX + 1, 0);  // board ranks by tile key
  std::vector<int> kinokoTime = std::vector<int>(TILE_KEY_MAX + 1, 0);  // pieces' seconds counters
  int kinokoMaxRank = 1;  // best rank reached on the board
  int pageNo = 1;         // spawn level: spawned ranks are max(1, pageNo - 4) .. pageNo
  int pageNoMax = 1;      // highest unlocked spawn level
  // This scene's.
  Grid<std::shared_ptr<Kinoko>> kinoko{};  // the piece on each tile (rank 0 empty)
  Grid<int> map{};                         // 1 open tile, 0 closed, for the current book rank
  Grid<std::shared_ptr<Kinoko>> kinokoMergeTemp{};  // the stacked piece of each tile
  Grid<std::shared_ptr<Cell>> cell{};
  Grid<std::shared_ptr<CellMark>> cellMark{};
  Grid<std::shared_ptr<CellMark2>> cellMark2{};
  Grid<Flight> kinokoFlight{};
  Grid<Flight> kinokoMergeTempFlight{};
  int kinokoSyutsugenTime = 0;
 private:
  mutable int kaihouPriceBadRank_ = 0;  // the last rank whose unreadable price was logged
};

}  // namespace mellowcap

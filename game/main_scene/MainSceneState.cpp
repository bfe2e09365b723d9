#include "game/clips/ChildDisplay.h"
#include "game/main_scene/MainSceneState.h"

#include <cmath>

#include "app/GameServices.h"
#include "app/MyUtil.h"
#include "app/Tables.h"
#include "app/Tutility.h"
#include "game/main_scene/MoneyFormat.h"
#include "game/figures/Kinoko.h"
#include "platform/display/Clip.h"
#include "platform/display/TextField.h"
#include "platform/io/Log.h"

namespace mellowcap {

MainSceneState::MainSceneState() : services(GameServices::current()) {}

MainSceneState::~MainSceneState() = default;

MySqlLite* MainSceneState::store() const { return services ? &services->store() : nullptr; }

Tables* MainSceneState::tables() const { return services ? &services->tables() : nullptr; }

void MainSceneState::readMapData() {
  Tables* t = tables();
  if (!t || bookRank < 1 || bookRank > BOOK_RANK_MAX) return;
  const int head = (bookRank - 1) * MAP_DATA_BLOCK_ROWS;  // the block's first line: its experience
  for (int y = 1; y <= MAP_Y_MAX; ++y) {
    for (int x = 1; x <= MAP_X_MAX; ++x) {
      map[y][x] = MyUtil::toInt(t->getMapData(head + 1 + y, x)) != 0 ? 1 : 0;
    }
  }
  if (bookRank < BOOK_RANK_MAX) nextExp = MyUtil::toInt(t->getMapData(head, 1));
}

std::pair<int, int> MainSceneState::tileOpenedAfter(int rank) const {
  Tables* t = tables();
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

void MainSceneState::kinokoToSaveVectors() {
  // A tile whose piece is not built keeps its entry.
  kinokoRank.resize(TILE_KEY_MAX + 1, 0);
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

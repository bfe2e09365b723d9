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

namespace {

// Header children come with the layout art and may be absent: each helper skips a missing one.
void setChildX(const MainSceneState::ClipPtr& parent, const char* name, double x) {
  if (!parent) return;
  if (auto child = parent->getChildByName(name)) child->x = x;
}

}  // namespace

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

std::array<std::string, 3> MainSceneState::getMoneySpecStringText(double value) {
  return MoneyFormat::getMoneySpecStringText(value);
}

void MainSceneState::setMoney() {
  if (std::isnan(money)) {
    // A broken amount was added somewhere: drop that change rather than let it reach the save.
    platform::logWarning("MainScene", "money was not a number; kept the last amount shown");
    money = moneyShown_;
  }
  if (money > MONEY_MAX) money = MONEY_MAX;
  moneyShown_ = money;

  const auto text = getMoneySpecStringText(money);
  setText(header, "money1Text", text[0]);
  setText(header, "money2Text", text[1]);
  setText(header, "money3Text", text[2]);
  const bool withUnit = !text[2].empty();
  setChildX(header, "money1Text", withUnit ? -73 : -45);
  for (const char* name : {"money2Text", "money3Text", "moneyPointText"}) {
    setVisible(header, name, withUnit);
  }

  if (kinokoSyutsugenButton) {
    bikkuriVisible(kinokoSyutsugenButton->getChild<platform::Clip>("bikkuri"), isNextKaihouReady());
  }
}

bool MainSceneState::isNextKaihouReady() {
  if (pageNoMax >= KINOKO_MAX) return false;
  const int next = pageNoMax + 1;
  if (kinokoMaxRank < next) return false;
  Tables* t = tables();
  if (!t) return false;
  return money >= MyUtil::toNumber(t->getKinokoData(next, 3));
}

void MainSceneState::setSpec() {
  spec = 0;
  if (Tables* t = tables()) {
    for (int y = 1; y <= MAP_Y_MAX; ++y) {
      for (int x = 1; x <= MAP_X_MAX; ++x) {
        const auto& piece = kinoko[y][x];
        if (!piece || piece->rank <= 0 || piece->rank > KINOKO_MAX) continue;
        spec += MyUtil::toNumber(t->getKinokoData(piece->rank, 2));
      }
    }
  }
  if (std::isnan(spec)) spec = 0;
  if (spec > MONEY_MAX) spec = MONEY_MAX;

  const auto text = getMoneySpecStringText(spec);
  setText(header, "spec1Text", text[0]);
  setText(header, "spec2Text", text[1]);
  setText(header, "spec3Text", text[2]);
  const bool withUnit = !text[2].empty();
  setChildX(header, "spec1Text", withUnit ? -60 : -39);
  for (const char* name : {"spec2Text", "spec3Text", "specPointText"}) {
    setVisible(header, name, withUnit);
  }
  setChildX(header, "spec4Text", withUnit ? 53 : 13);

  if (specHiScore < spec) specHiScore = spec;
}

void MainSceneState::bikkuriVisible(const ClipPtr& badge, bool flg) {
  if (!badge) return;
  badge->visible = flg;
  if (flg) {
    badge->gotoAndPlay(bikkuriFrame);
  } else {
    Tutility::_stopAllClips(badge.get());
  }
  Tutility::toEnabled(badge.get(), false);
}

}  // namespace mellowcap

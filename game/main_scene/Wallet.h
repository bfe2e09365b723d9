#pragma once
#include <array>
#include <string>

#include "game/main_scene/MainSceneRoom.h"

namespace mellowcap {

// The money: the player's money and the board's income per second, shown in the header, and
// the best income ever shown.
class Wallet : public MainSceneRoom {
 public:
  using MainSceneRoom::MainSceneRoom;

  // Caps money at MONEY_MAX (a NaN keeps the last amount shown), shows it in the header and
  // sets the spawn button's badge.
  void setMoney();
  // Recomputes the income per second from the board, shows it and raises specHiScore.
  void setSpec();

  // Saved (new-game values).
  double money = 0;        // at most MONEY_MAX
  double specHiScore = 0;  // the best income per second shown; order rewards scale with it
  // This scene's.
  double spec = 0;  // income per second of the board

 private:
  double moneyShown_ = 0;  // money at the last setMoney, to fall back on
};

}  // namespace mellowcap

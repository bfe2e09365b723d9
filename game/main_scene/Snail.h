#pragma once
#include "game/main_scene/MainSceneRoom.h"

namespace mellowcap {

// The snail: it eats a dropped piece, chews, gives the last mouthful back on request, and its
// bubble.
class Snail : public MainSceneRoom {
 public:
  using MainSceneRoom::MainSceneRoom;

  void gomiPhase();
  void gomiStay();
  void feedGomi();
  void gomiFukidashiUpdate(bool shown);
  void gomiFukidashiUpdateMergeFuka();
  void startKinokoGomiFlight(double endX, double endY);
  void stepKinokoGomiFlight();
  bool snailRefuses(int rank) const;
  bool isWantedRank(int rank) const;
  bool snailShowsTicket() const;

  int gomiEvent = 0;                                   // the snail chewing
  int gomiCancelEvent = 0;                             // give-back: 1 start, 2 flying, 3 landed
  int gomiCancelPlaceX = 0, gomiCancelPlaceY = 0;
  int gomiFukidashiKeikaFrame = 0;
  Flight kinokoGomiFlight;
};

}  // namespace mellowcap

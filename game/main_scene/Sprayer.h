#pragma once
#include "game/main_scene/MainSceneRoom.h"

namespace mellowcap {

// The sprayer: the press that sprays a new piece, the refill clock, the button's gauge and its
// bubble.
class Sprayer : public MainSceneRoom {
 public:
  using MainSceneRoom::MainSceneRoom;

  void kirifukiPressPhase();
  void kirifukiReleasePhase();
  bool kirifukiUseAllowed() const;
  // Sprayer display and bubbles, touch judgement.
  void kirifukiStart();
  void kirifukiKaifukuTimeUpdate();
  void kirifukiKaifukuKanryou();
  void kirifukiFukidashiUpdate();
  void changeHantei();
  void kirifukiRefillSecond();

  // Saved (new-game values).
  int kirifukiRank = 1;  // saved and loaded; no rule reads it
  int kirifuki = KIRIFUKI_MAX;  // charges left
  int kirifukiKaifukuTime = 0;  // seconds of refill done while refilling
  int kirifukiTicket = 0;
  // This scene's.
  int kirifukiMax = KIRIFUKI_MAX;
  int kirifukiKaifukuFlg = 0;      // 1 while the emptied sprayer refills
  int kirifukiKaifukuTimeMax = 0;  // 900 while refilling
  int kirifukiButtonDownFlg = 0;
  int getRewardKirifuki = 0;
};

}  // namespace mellowcap

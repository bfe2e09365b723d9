#pragma once
#include <memory>

#include "game/main_scene/MainSceneRoom.h"

namespace mellowcap {

class WaterMC1;
class WaterMC2;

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
  // A ticket spent on the refill offer: one ticket less and the refill complete at once, as a
  // watched video completes it, but counting no video.
  void kirifukiTicketRefill();
  // The refill offer's video has been watched: the refill complete at once.
  void setRewardKirifuki();
  // The footer's gauge (charges over capacity) and its two numbers.
  void showKirifukiGauge();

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
  // The water of a completed refill on its way to the sprayer button, and its splash there.
  std::shared_ptr<WaterMC1> waterMC1;
  std::shared_ptr<WaterMC2> waterMC2;

 private:
  // The refill made complete from the offer: the screen sends its water (or, closed already,
  // fills the sprayer when it goes), the offer closes and neither takes taps any more.
  void refillNow();
};

}  // namespace mellowcap

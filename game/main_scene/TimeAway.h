#pragma once
#include <cstdint>

#include "game/main_scene/MainSceneRoom.h"

namespace mellowcap {

// Time spent in the background or closed, made good on return: the catch-up advances what runs
// on game time (the sprayer's refill, the fever, the order and dropper waits and the spawning)
// by the time away, measured from its pause stamp in the save store, written when the game is
// suspended.
class TimeAway : public MainSceneRoom {
 public:
  using MainSceneRoom::MainSceneRoom;

  // Store keys of the two pause stamps (milliseconds of the wall clock).
  static constexpr const char* MONEY_STAMP_KEY = "chudanTimeMoney";
  static constexpr const char* OTHER_STAMP_KEY = "chudanTimeOther";

  // Catches the waits and the spawning up by the time since the other stamp, then stamps now,
  // so that the next catch-up counts only the time after this one.
  void houchiOther();
  // The pause stamps, written on suspension when their flag allows it or none is stored yet.
  void chudan_money();
  void chudan_other();

  // A stamp stored under `key`: a finite number, or one that a text spells (stamps come back
  // from the store as texts after a restart). NaN when none is stored or it is no number.
  static double storedStamp(const char* key);
  // Milliseconds away since a stamp (0 for a stamp from the future), at most seven days, and
  // the whole seconds of them.
  static double msAway(double stamp);
  static int secondsAway(double ms);

  double chudanTimeMoney = NaN;   // the money stamp of this scene's entry or its last bonus
  double chudanTimeOther = NaN;   // the other stamp of this scene's entry or its last catch-up

 private:
  void catchUpSprayer(int seconds);
  void catchUpFever(int seconds);
  void catchUpSpawns(int seconds);
  void releaseFeverScenery();
};

}  // namespace mellowcap

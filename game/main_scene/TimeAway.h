#pragma once
#include <cstdint>

#include "game/main_scene/MainSceneRoom.h"

namespace mellowcap {

// Time spent in the background or closed, made good on return: the idle bonus pays the board's
// income for the time away (in full for an hour, then less and less, offered in the idle-bonus
// popup), and the catch-up advances what runs on game time (the sprayer's refill, the fever,
// the order and dropper waits and the spawning). Each measures the time away from its own pause
// stamp in the save store, written when the game is suspended.
class TimeAway : public MainSceneRoom {
 public:
  using MainSceneRoom::MainSceneRoom;

  // Store keys of the two pause stamps (milliseconds of the wall clock).
  static constexpr const char* MONEY_STAMP_KEY = "chudanTimeMoney";
  static constexpr const char* OTHER_STAMP_KEY = "chudanTimeOther";

  // Works out the idle bonus since the money stamp and offers it in the idle-bonus popup (a
  // kept popup is started again). Pays nothing itself: closing the popup or its video does.
  // The money stamp stays put while a bonus is on offer, so a bonus not yet taken is offered
  // again for the whole time since.
  void houchiBonus();
  // Catches the waits and the spawning up by the time since the other stamp, then stamps now,
  // so that the next catch-up counts only the time after this one.
  void houchiOther();
  // The pause stamps, written on suspension when their flag allows it or none is stored yet.
  void chudan_money();
  void chudan_other();
  // The resume: the idle bonus when nothing forbids it, then the catch-up in every case.
  void resumeStep();
  // The grant of the doubling video: the bonus doubled and paid at once, the popup's paid look.
  void setRewardHouchiBonus();
  // The idle-bonus popup's close: the bonus is paid unless the video has paid it.
  void settleOnClose();

  // A stamp stored under `key`: a finite number, or one that a text spells (stamps come back
  // from the store as texts after a restart). NaN when none is stored or it is no number.
  static double storedStamp(const char* key);
  // Milliseconds away since a stamp (0 for a stamp from the future), at most seven days, and
  // the whole seconds of them.
  static double msAway(double stamp);
  static int secondsAway(double ms);
  // The idle bonus for `seconds` away with an income of `spec` a second: the first hour in
  // full, a straight fall from 100 % to 5 % over the next nine hours, 5 % after that.
  static double bonusFor(double spec, int seconds);

  double houchiMoney = NaN;      // the idle bonus on offer
  int getRewardHouchiBonus = 0;  // 1 once the video has doubled and paid the bonus on offer

  double chudanTimeMoney = NaN;   // the money stamp of this scene's entry or its last bonus
  double chudanTimeOther = NaN;   // the other stamp of this scene's entry or its last catch-up

 private:
  void catchUpSprayer(int seconds);
  void catchUpFever(int seconds);
  void catchUpSpawns(int seconds);
  void releaseFeverScenery();
};

}  // namespace mellowcap

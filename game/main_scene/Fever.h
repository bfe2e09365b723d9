#pragma once
#include <array>
#include <memory>

#include "game/main_scene/MainSceneRoom.h"

namespace mellowcap {

// Fever: the countdown to the next fever, the running fever's frame and the border sparkles.
class Fever : public MainSceneRoom {
 public:
  using MainSceneRoom::MainSceneRoom;

  void feverPhase();
  // The running fever's frame: the lineup's dance, the border sparkles, the end and the
  // last-five-seconds count.
  void feverRunning();
  void feverSecond();
  // The fever button turns ready when it still shows its wait: its glow and name back, the
  // wait texts gone, the video button leaving and an open fever offer closing; the button
  // takes taps, the video button none.
  void feverButtonReady();
  // The fever button ready whatever it showed: its ready look, the video button and an open
  // video offer withdrawn, the button taking taps.
  void turnFeverReady();
  // A fever starts: the button pressed and deaf, the video button hidden, the length by the
  // book rank, the fever's show under way and the fever counted.
  void feverStart();
  // The fever offer's video has been watched: the wait is over and the fever starts at once.
  void setRewardFever();
  void setFeverEf();
  // The time-left banner, once its closing has ended, is released.
  void feverNokoriPhase();
  // The fever button's inner looks: ready to start a fever (its label and glow), or waiting
  // with the wait shown in minutes and seconds.
  void showReadyLook();
  void showWaitLook();

  // Saved (new-game values): the running fever, the wait for the next, the records and the
  // counts of the current or last fever.
  int feverTime = 0;      // seconds left in the running fever
  int feverInterval = 0;  // seconds until a fever can start again (below 0 counts as 0)
  int feverKinokoMergeMax = 0;
  int feverKinokoSyutsugenMax = 0;
  int feverComboMax = 0;
  int feverKinokoMergeNum = 0;
  int feverKinokoSyutsugenNum = 0;
  int feverComboNum = 0;
  double feverBonus = 0;  // paid when the fever result closes, or by the next construction

  // This scene's; the result popup shows the new-record marks.
  int feverEvent = 0;  // 0 none, 1-4 opening show, 5 running, 6-7 closing show, 8 result
  int feverKeikaFrame = 0;
  int feverKinokoMergeNew = 0;
  int feverKinokoSyutsugenNew = 0;
  int feverComboNew = 0;
  FeverGrid<int> feverEfMap{};
  std::array<std::shared_ptr<FeverEf>, FEVER_EF_MAX + 1> feverEf{};
  int getRewardFever = 0;
};

}  // namespace mellowcap

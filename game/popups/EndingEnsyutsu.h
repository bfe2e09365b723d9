#pragma once

#include "game/popups/EndingSummary.h"

namespace mellowcap {

// The first ending, when rank 99 is unlocked (and again from the menu): the old kinds gathered
// on a sunny hill. It plays its own music once it stands, and after four seconds brings back the
// scene's music and its OK.
class EndingEnsyutsu : public EndingSummary {
 public:
  static constexpr const char* kSymbol = "EndingEnsyutsu";
  // Seconds standing before the OK comes.
  static constexpr int OK_SECONDS = 4;

  EndingEnsyutsu();

  void _start(MainScene* mainScene);
  void _loop();

 private:
  int frameCount_ = 0;
};

}  // namespace mellowcap

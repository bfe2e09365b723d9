#pragma once
#include "game/clips/StageClip.h"

namespace mellowcap {

// The cleansing sparkle over a moss patch at a book rank-up: rests at frame 2; played from 3 it
// stops at its last frame, 32.
class BookJoukaEnsyutsu : public StageClip {
 public:
  static constexpr const char* kSymbol = "BookJoukaEnsyutsu";
  BookJoukaEnsyutsu();
};

}  // namespace mellowcap

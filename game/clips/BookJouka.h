#pragma once
#include "game/clips/StageClip.h"

namespace mellowcap {

// An experience particle that flies from a merge to the book meter: rests at frame 1; played
// from 2 on arrival it bursts and goes back to rest at 28. `haichi` is its place (0 to 4) in the
// spread of five particles of one merge step.
class BookJouka : public StageClip {
 public:
  static constexpr const char* kSymbol = "BookJouka";
  BookJouka();

  int haichi = 0;
};

}  // namespace mellowcap

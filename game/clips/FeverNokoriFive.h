#pragma once
#include <memory>

#include "game/clips/StageClip.h"

namespace mellowcap {

// The last-five-seconds count of a fever: it rests hidden at frame 2; each second its owner
// shows it, sets `mc` to the seconds left (frame 1 to 5) and plays it from 3; it hides itself
// again when it comes back to frame 2 at 27.
class FeverNokoriFive : public StageClip {
 public:
  static constexpr const char* kSymbol = "FeverNokoriFive";
  FeverNokoriFive();

  std::shared_ptr<platform::Clip> mc;

 protected:
  void bindChildren() override;
};

}  // namespace mellowcap

#pragma once
#include <memory>

#include "game/clips/StageClip.h"

namespace mellowcap {

// The water of a sprayer refill: rests at frame 2; played from 3 a drop `water` wells up out of
// the meter (the owner listens at 26 and 40) and the clip stops at its last frame, 50, with
// the drop at its final offset.
class WaterMC1 : public StageClip {
 public:
  static constexpr const char* kSymbol = "WaterMC1";
  WaterMC1();

  std::shared_ptr<platform::Clip> water;

  void _delete();

 protected:
  void bindChildren() override;
};

}  // namespace mellowcap

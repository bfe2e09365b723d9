#pragma once
#include <memory>

#include "game/clips/StageClip.h"

namespace mellowcap {

class ComboNumMC;

// The combo label over a merge: rests at frame 2; played from 3 it pops up and stops at its last
// frame, 36. Its inner clip `mc` carries the two digits `combo1` and `combo2`, built when the
// label is made.
class ComboMC : public StageClip {
 public:
  static constexpr const char* kSymbol = "ComboMC";
  ComboMC();

  std::shared_ptr<platform::Clip> mc;
  std::shared_ptr<ComboNumMC> combo1;
  std::shared_ptr<ComboNumMC> combo2;

 protected:
  void bindChildren() override;
};

}  // namespace mellowcap

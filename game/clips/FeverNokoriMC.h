#pragma once
#include <memory>

#include "game/clips/StageClip.h"

namespace platform {
class TextField;
}

namespace mellowcap {

// The fever's time-left banner: rests at frame 2; played from 3 it drops in and stops at 14;
// played from 15 it leaves and stops at its last frame, 21. Its panel `mc` holds the seconds
// text `nokoriText`.
class FeverNokoriMC : public StageClip {
 public:
  static constexpr const char* kSymbol = "FeverNokoriMC";
  FeverNokoriMC();

  std::shared_ptr<platform::Clip> mc;
  std::shared_ptr<platform::TextField> nokoriText;

  void _delete();

 protected:
  void bindChildren() override;
};

}  // namespace mellowcap
